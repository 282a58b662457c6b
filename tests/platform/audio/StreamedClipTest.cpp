/*
 * Writes a stereo file of two chirps, opens it once decoded whole and once streamed, and plays
 * both through a Voice in the same way. Each entry of kPlayings scripts a voice: play() sets it
 * up, mixes a block, then alternates a step with another block and returns everything mixed. The
 * two recordings are then compared sample by sample. A separate test checks which clips
 * AudioClip::open chooses to stream.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Voice.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <vector>

// A long clip kept encoded must sound exactly like the same clip decoded
// whole, wherever the player goes: on from the start, across the loop, after
// a jump and through a pause whose fade-out reads on while the voice waits.

namespace {

namespace fs = std::filesystem;
constexpr int kRate = engine::Mixer::kSampleRate;
// Tied to the engine's threshold, so the clip stays long enough to stream if that limit is
// changed.
constexpr double kSeconds = engine::AudioClip::kStreamAfterSeconds + 1;

struct Format {
    const char* file;
    int format;
};

// GoogleTest finds this by argument-dependent lookup and shows the file name in place of the
// struct's raw bytes.
void PrintTo(const Format& f, std::ostream* out) {
    *out << f.file;
}

// A falling chirp on the left and a rising one on the right, so that a frame
// read from the wrong place or the wrong side shows.
fs::path writeChirps(const fs::path& dir, const Format& f) {
    const fs::path path = dir / f.file;
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = f.format;
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(out, nullptr) << sf_strerror(nullptr);
    const auto frames = static_cast<long long>(kSeconds * kRate);
    std::vector<float> samples;
    samples.reserve(static_cast<std::size_t>(frames * 2));
    for (long long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The frequency heard is the slope of the phase, so the factor 20 counts twice: the left
        // is at 900 - 40t Hz and the right at 200 + 40t Hz. After 5 seconds that is 700 Hz and 400
        // Hz.
        samples.push_back(0.4f * static_cast<float>(std::sin(2 * std::numbers::pi * (900 - 20 * t) * t)));
        samples.push_back(0.4f * static_cast<float>(std::sin(2 * std::numbers::pi * (200 + 20 * t) * t)));
    }
    sf_writef_float(out, samples.data(), frames);
    // Closing completes the file on disk, so it has to come before the path is handed to a reader.
    sf_close(out);
    return path;
}

// What a voice does between mixes, and how long each mix is.
struct Playing {
    const char* name;
    // Runs after the clip is set and before play(); it is given the clip's length in frames so
    // that a case can place itself relative to the end.
    std::function<void(engine::Voice&, long long frames)> setUp;
    // One step before each further mix, so two steps make three blocks. An empty lambda just lets
    // the voice play on.
    std::vector<std::function<void(engine::Voice&)>> between;
};

std::vector<float> play(const std::shared_ptr<const engine::AudioClip>& clip, const Playing& p) {
    engine::Voice voice;
    voice.setClip(clip);
    p.setUp(voice, clip->frames());
    voice.play();
    std::vector<float> mixed;
    auto mix = [&] {
        // Interleaved stereo, hence two floats for each of the 6000 frames. It is zeroed for every
        // mix, so whatever the voice leaves unwritten, as it may while paused, reads as silence in
        // both recordings.
        std::vector<float> block(2 * 6000, 0.0f);
        voice.mixInto(block.data(), 6000, 1.0f, false);
        mixed.insert(mixed.end(), block.begin(), block.end());
    };
    mix();
    for (const auto& step : p.between) {
        step(voice);
        mix();
    }
    return mixed;
}

// The loop case starts 7000 frames before the end: the first block of 6000 stops short of it, and
// the second crosses it after 1000 more. The jump case goes forward past nine seconds and then
// back almost to the start, so a streamed clip must seek both ways. The pause case mixes one block
// while paused and two after unpausing.
const Playing kPlayings[] = {
    {"fromTheStart", [](engine::Voice&, long long) {}, {[](engine::Voice&) {}, [](engine::Voice&) {}}},
    {"acrossTheLoop",
     [](engine::Voice& v, long long frames) {
         v.setLoop(true);
         v.setPosition(frames - 7000);
     },
     {[](engine::Voice&) {}, [](engine::Voice&) {}}},
    {"afterAJump",
     [](engine::Voice&, long long) {},
     {[](engine::Voice& v) { v.setPosition(kRate * 9 + 123); }, [](engine::Voice& v) { v.setPosition(17); }}},
    {"throughAPause",
     [](engine::Voice& v, long long) { v.setPosition(kRate * 3); },
     {[](engine::Voice& v) { v.pause(); }, [](engine::Voice& v) { v.unpause(); }, [](engine::Voice&) {}}},
};

class StreamedClip : public testing::TestWithParam<Format> {
protected:
    // Kept in the build tree; create_directories is content when the directory already exists.
    fs::path dir = fs::path(GEMSORT_BINARY_DIR) / "streamed-clip-test";
    void SetUp() override { fs::create_directories(dir); }
};

} // namespace

TEST_P(StreamedClip, SoundsLikeTheClipDecodedWhole) {
    const fs::path path = writeChirps(dir, GetParam());
    const auto whole = engine::AudioClip::load(path);
    const auto streamed = engine::AudioClip::open(path);
    ASSERT_TRUE(whole) << whole.error();
    ASSERT_TRUE(streamed) << streamed.error();
    // These two checks give the comparison its meaning: if both clips were held the same way,
    // equal output would prove nothing about streaming.
    ASSERT_FALSE(whole.value()->streamed());
    ASSERT_TRUE(streamed.value()->streamed());
    EXPECT_TRUE(streamed.value()->samples().empty());
    ASSERT_EQ(streamed.value()->frames(), whole.value()->frames());
    EXPECT_EQ(streamed.value()->firstFrame(), whole.value()->firstFrame());
    // Decoding the streamed clip in one go must match exactly; the mixes further down are allowed
    // a difference of 1e-6.
    EXPECT_EQ(streamed.value()->decodeAll(), whole.value()->samples());

    for (const auto& p : kPlayings) {
        const auto expected = play(whole.value(), p);
        const auto got = play(streamed.value(), p);
        // Fatal, because the loop below indexes both vectors by the length of one.
        ASSERT_EQ(got.size(), expected.size()) << p.name;
        double loudest = 0;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            loudest = std::max(loudest, std::abs(static_cast<double>(expected[i])));
            differing += std::abs(got[i] - expected[i]) > 1e-6f ? 1 : 0;
        }
        // Two silent recordings would also be equal, so the expected one must reach a level that
        // can be heard.
        EXPECT_GT(loudest, 0.1) << p.name << ": the case plays nothing";
        EXPECT_EQ(differing, 0u) << p.name;
    }
}

// Test names may not contain a dot, so the name function drops the seven characters of "chirps."
// and leaves "flac" or "ogg".
INSTANTIATE_TEST_SUITE_P(Formats, StreamedClip,
                         testing::Values(Format{"chirps.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
                                         Format{"chirps.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}),
                         [](const auto& info) { return std::string(info.param.file).substr(7); });

// Short sounds, and long ones at another rate (which need converting), are
// decoded whole as before.
TEST(StreamedClipChoice, OnlyLongClipsAtTheMixerRateStream) {
    const fs::path dir = fs::path(GEMSORT_BINARY_DIR) / "streamed-clip-test";
    fs::create_directories(dir);
    struct Case {
        int rate;
        double seconds;
        bool streams;
    };
    // Each of the first two cases breaks one condition, length or rate, and the third meets both.
    for (const Case c :
         {Case{kRate, 2.0, false}, Case{22050, kSeconds, false}, Case{kRate, kSeconds, true}}) {
        // The same file is written anew for each case, which works because the cases run one after
        // another.
        const fs::path path = dir / "choice.wav";
        SF_INFO info{};
        info.samplerate = c.rate;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(out, nullptr);
        const std::vector<float> silence(static_cast<std::size_t>(c.seconds * c.rate), 0.0f);
        sf_writef_float(out, silence.data(), static_cast<sf_count_t>(silence.size()));
        sf_close(out);
        const auto clip = engine::AudioClip::open(path);
        ASSERT_TRUE(clip) << clip.error();
        EXPECT_EQ(clip.value()->streamed(), c.streams) << c.rate << " Hz, " << c.seconds << " s";
        EXPECT_NEAR(clip.value()->length(), c.seconds, 1e-3);
    }
}
