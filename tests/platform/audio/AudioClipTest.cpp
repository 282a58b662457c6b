/*
 * Writes short sound files with libsndfile, loads them through the engine and checks the decoded
 * clip against the numbers the file was made from. The parameterised test covers formats that must
 * load, whatever their own rate. The last test covers files that must be refused with a reason.
 * Both work in the same folder under the build directory, which each creates if needed.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Resampler.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// `frames` counts samples per channel, so a stereo case writes twice as many floats; `rate` is the
// file's own rate, not the mixer's.
struct FileCase {
    const char* file;
    int format;
    int rate;
    int channels;
    long long frames;
};

std::ostream& operator<<(std::ostream& out, const FileCase& c) {
    return out << c.file;
}

// Writes a 440 Hz tone at half scale in the given format.
void writeTone(const fs::path& path, const FileCase& c) {
    SF_INFO info{};
    info.samplerate = c.rate;
    info.channels = c.channels;
    info.format = c.format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // A failed ASSERT returns from this helper only, which is why it returns void; the calling
    // test carries on.
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    std::vector<float> samples;
    for (long long i = 0; i < c.frames; ++i) {
        const auto v =
            0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / c.rate));
        for (int ch = 0; ch < c.channels; ++ch) {
            samples.push_back(v);
        }
    }
    // The writef call counts frames, not floats: every channel of a frame must already sit side by
    // side in the buffer.
    sf_writef_float(f, samples.data(), c.frames);
    // Closing completes the file, so it has to happen before the clip is loaded from it.
    sf_close(f);
}

class AudioClipFiles : public testing::TestWithParam<FileCase> {
protected:
    fs::path dir = fs::path(GEMSORT_BINARY_DIR) / "audio-clip-test";
    void SetUp() override { fs::create_directories(dir); }
};

TEST_P(AudioClipFiles, DecodesAtTheMixerRate) {
    const FileCase c = GetParam();
    const fs::path path = dir / c.file;
    writeTone(path, c);
    const auto loaded = engine::AudioClip::load(path);
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& clip = loaded.value();
    EXPECT_EQ(clip->name(), path.stem().string());
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sourceRate(), c.rate);
    EXPECT_EQ(clip->frames(), engine::resampledLength(c.frames, c.rate, engine::Mixer::kSampleRate));
    EXPECT_NEAR(clip->length(), static_cast<double>(c.frames) / c.rate, 1e-4);
    EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(clip->frames() * c.channels));
    // The tone survives decoding and conversion at about its level.
    float peak = 0;
    for (const float s : clip->samples()) {
        peak = std::max(peak, std::abs(s));
    }
    // The tolerance leaves room for Vorbis being lossy and for ripple from the rate conversion.
    EXPECT_NEAR(peak, 0.5f, 0.03f);
}

// The tones last 1 s, 0.75 s and 0.25 s. The last is already at the mixer's 48 kHz, the others
// need converting. Test names may not contain a dot, so the extension is used without it.
INSTANTIATE_TEST_SUITE_P(
    Formats, AudioClipFiles,
    testing::Values(FileCase{"tone22.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 22050},
                    FileCase{"tone44.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 33075},
                    FileCase{"tone48.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 1, 12000}),
    [](const auto& info) { return fs::path(info.param.file).extension().string().substr(1); });

TEST(AudioClip, RefusesWhatItCannotPlay) {
    const fs::path dir = fs::path(GEMSORT_BINARY_DIR) / "audio-clip-test";
    fs::create_directories(dir);
    const fs::path notSound = dir / "not-sound.wav";
    {
        std::FILE* f = std::fopen(notSound.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("this is text", f);
        std::fclose(f);
    }
    // A well-formed file this time: its six channels are the reason for the refusal.
    const fs::path surround = dir / "surround.wav";
    writeTone(surround, {"surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 6, 480});

    for (const fs::path& path : {dir / "missing.ogg", notSound, surround}) {
        const auto clip = engine::AudioClip::load(path);
        EXPECT_FALSE(clip) << path;
        // The reason names the file, ready for the caller's log.
        EXPECT_NE(clip.error().find(path.stem().string()), std::string::npos) << clip.error();
    }
}

} // namespace
