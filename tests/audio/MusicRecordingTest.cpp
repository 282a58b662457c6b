#include "audio/ManagerFixture.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/World.h"

#include "platform/audio/MixCapture.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

// Loudness of a recording, one value per 10 ms window, read back from the file
// as an outside tool would.
std::vector<double> loudnessOf(const std::filesystem::path& file, int& rate) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) {
        return {};
    }
    rate = info.samplerate;
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    const std::size_t window = static_cast<std::size_t>(rate / 100 * info.channels);
    std::vector<double> out;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i) {
            sum += samples[i] * samples[i];
        }
        out.push_back(std::sqrt(sum / static_cast<double>(window)));
    }
    return out;
}

// A headless run that changes the music leaves a recording in which the old
// tune dips and the new one rises, at the times the fades say.
TEST(SoundManagerRecording, ShowsTheDipAndTheRise) {
    const auto file = std::filesystem::path(GEMSORT_BINARY_DIR) / "music-change.wav";
    {
        engine::Services services;
        engine::World world{services};
        ASSERT_TRUE(engine::recordAudio(world, file));
        gemsort::SoundManager* manager = nullptr;
        audiotest::makeManagerObject(world, &manager);
        manager->PlayMusic(audiotest::steadyClip("old", 10, 0.8f));
        world.run(2);
        manager->PlayMusic(audiotest::steadyClip("new", 10, 0.4f));
        world.run(2);
    }
    int rate = 0;
    const auto level = loudnessOf(file, rate);
    ASSERT_EQ(rate, engine::Mixer::kSampleRate);
    ASSERT_EQ(level.size(), 400u);
    // Window k covers [k * 10 ms, (k + 1) * 10 ms); the change is at 2 s.
    const auto at = [&](double seconds) {
        return level[static_cast<std::size_t>(std::llround(seconds * 100))];
    };
    // A fade moves in whole frames, so a window's level may be off by one
    // frame's change: at most 0.4 of volume per second of 0.8, for 1/60 s.
    constexpr double kTolerance = 0.012;
    EXPECT_NEAR(at(1.9), 0.8 * 0.7, kTolerance) << "the old tune at the music level";
    EXPECT_NEAR(at(2.25), 0.8 * 0.5, kTolerance) << "half-way down";
    EXPECT_NEAR(at(2.46), 0.8 * 0.32, kTolerance) << "near the bottom of the dip";
    EXPECT_NEAR(at(2.52), 0.4 * 0.31, kTolerance) << "the new tune begins low";
    EXPECT_NEAR(at(3.0), 0.4 * 0.5, kTolerance) << "half-way up";
    EXPECT_NEAR(at(3.6), 0.4 * 0.7, kTolerance) << "the new tune at the music level";
    // Down all through the dip, up all through the rise.
    for (double t = 2.0; t < 2.47; t += 0.01) {
        EXPECT_GE(at(t) + 1e-3, at(t + 0.01)) << t;
    }
    for (double t = 2.5; t < 3.47; t += 0.01) {
        EXPECT_LE(at(t), at(t + 0.01) + 1e-3) << t;
    }
}

} // namespace
