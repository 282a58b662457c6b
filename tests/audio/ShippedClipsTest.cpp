#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <numeric>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kAudio = fs::path(GEMSORT_SOURCE_ASSETS) / "Audio";
constexpr int kRate = engine::Mixer::kSampleRate;

enum class Kind { Music, Effect, Voice };

// What each shipped clip must be: its kind and the range its length keeps.
// A voice row names the start of its clips' names: the story's voice lines,
// one clip per line and voice-over language.
struct Expected {
    const char* name;
    Kind kind;
    double shortest;
    double longest;

    bool matches(const std::string& clip) const {
        return kind == Kind::Voice ? clip.rfind(name, 0) == 0 : clip == name;
    }
};

// Effects by their place in the puzzle's clip list (6 is played by nothing),
// then the controls' click and the loading sound; then the music loops, the
// story's cues and its voice lines.
const Expected kClips[] = {
    {"Sfx_Refuse", Kind::Effect, 0.3, 0.8},
    {"Sfx_Select", Kind::Effect, 0.15, 0.5},
    {"Sfx_LevelComplete", Kind::Effect, 1.4, 2.6},
    {"Sfx_Shake", Kind::Effect, 0.3, 0.8},
    {"Sfx_Pause", Kind::Effect, 0.25, 0.7},
    {"Sfx_BannerSlide", Kind::Effect, 0.4, 1.0},
    {"Sfx_LevelCompleteScreen", Kind::Effect, 2.5, 3.5},
    {"Sfx_Button", Kind::Effect, 0.1, 0.4},
    {"Sfx_OutOfMoves", Kind::Effect, 0.6, 1.3},
    {"Sfx_GemLand", Kind::Effect, 0.2, 0.6},
    {"Sfx_PillarLight", Kind::Effect, 0.7, 1.5},
    {"Sfx_GemJump", Kind::Effect, 0.2, 0.6},
    {"Sfx_Click", Kind::Effect, 0.08, 0.35},
    {"Sfx_Loading", Kind::Effect, 1.3, 2.3},
    {"Music_Menu", Kind::Music, 110, 130},
    {"Music_Village1", Kind::Music, 110, 130},
    {"Music_Village2", Kind::Music, 110, 130},
    {"Music_Village3", Kind::Music, 110, 130},
    {"Music_Village4", Kind::Music, 110, 130},
    {"Music_Village5", Kind::Music, 110, 130},
    {"Music_Village6", Kind::Music, 110, 130},
    {"Music_Village7", Kind::Music, 110, 130},
    {"Music_Village8", Kind::Music, 110, 130},
    {"Music_StoryDawn", Kind::Music, 110, 130},
    {"Music_StoryRiver", Kind::Music, 110, 130},
    {"Music_StoryFinale", Kind::Music, 110, 130},
    {"VO_", Kind::Voice, 0.5, 12},
};

// Levels in dBFS. Music sits near -15 RMS in the file, so that at the sound
// manager's music level (0.7, -3.1 dB) it is heard near -18; voices sit near
// -16, above it, and effects peak near -3, so that nobody has to turn them
// up; nothing comes near full scale.
constexpr double kMusicRms = -15;
constexpr double kMusicRmsTolerance = 2;
constexpr double kVoiceRms = -16;
constexpr double kVoiceRmsTolerance = 1;
constexpr double kEffectPeakLow = -4.5;
constexpr double kEffectPeakHigh = -1.5;
constexpr double kCeiling = -1;
// About -54 dBFS: a short struck sound keeps a trace of its first swing.
constexpr double kDcLimit = 0.002;

double decibels(double value) {
    return 20 * std::log10(std::max(1e-12, value));
}

double rms(std::span<const float> s) {
    const double sum = std::inner_product(s.begin(), s.end(), s.begin(), 0.0);
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, s.size())));
}

double peak(std::span<const float> s) {
    double top = 0;
    for (const float v : s) {
        top = std::max(top, static_cast<double>(std::abs(v)));
    }
    return top;
}

// The clip's frames as one channel.
std::vector<float> mono(const engine::AudioClip& clip) {
    const auto& s = clip.samples();
    const auto channels = static_cast<std::size_t>(clip.channels());
    std::vector<float> out(s.size() / channels);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float sum = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            sum += s[i * channels + c];
        }
        out[i] = sum / static_cast<float>(channels);
    }
    return out;
}

// The rate written in the file itself: the loader converts to the mixer's
// rate, which would hide a clip that has to be resampled at every start.
int fileRate(const fs::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) {
        return 0;
    }
    sf_close(sound);
    return info.samplerate;
}

// How a loop's end meets its start, measured on the loop played twice.
struct Seam {
    // The step from the last sample to the first over the largest step
    // between neighbours within 10 ms of the join: a click is well above 1.
    double jumpOverSteps;
    // The RMS of the second centred on the join over that of the 8 s around
    // it, in dB: a gap or a jump in level moves it away from 0.
    double levelAroundDb;
    // The RMS of that second over the whole loop's, in dB: a loop that fades
    // out and in again at its ends shows here.
    double levelToClipDb;
};

Seam measureSeam(const std::vector<float>& loop) {
    const std::size_t around = std::min<std::size_t>(4 * kRate, loop.size() / 2);
    std::vector<float> joined(loop.end() - static_cast<std::ptrdiff_t>(around), loop.end());
    joined.insert(joined.end(), loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(around));
    const std::size_t join = around;
    const std::size_t edge = kRate / 100;
    double steps = 0;
    for (std::size_t i = join - edge; i < join + edge; ++i) {
        if (i != join) {
            steps = std::max(steps, static_cast<double>(std::abs(joined[i] - joined[i - 1])));
        }
    }
    const double jump = std::abs(joined[join] - joined[join - 1]);
    const std::size_t half = std::min<std::size_t>(kRate / 2, around);
    const auto centre = std::span<const float>(joined).subspan(join - half, 2 * half);
    return {jump / std::max(steps, 1e-9), decibels(rms(centre)) - decibels(rms(joined)),
            decibels(rms(centre)) - decibels(rms(loop))};
}

// A loop joins without a seam: no step at the join, and the level there is
// that of the music on either side of it and not far under the clip's own.
void expectSeamless(const std::string& name, const std::vector<float>& loop) {
    const Seam seam = measureSeam(loop);
    EXPECT_LE(seam.jumpOverSteps, 1.0) << name << " clicks where it loops";
    EXPECT_LE(std::abs(seam.levelAroundDb), 1.0) << name << " changes level where it loops";
    EXPECT_GE(seam.levelToClipDb, -6.0) << name << " goes quiet where it loops";
}

// Every shipped clip is one the game expects, written at the mixer's rate,
// as long as its kind should be and mastered to its kind's level with room
// below full scale and no DC; an effect starts and ends quietly, a music
// loop's end meets its start.
TEST(ShippedAudioClips, AreMasteredAndJoinCleanly) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(kAudio)) {
        const auto loaded = engine::AudioClip::load(entry.path());
        ASSERT_TRUE(loaded) << loaded.error();
        const auto& clip = loaded.value();
        const std::string& name = clip->name();
        const auto* expected = std::find_if(std::begin(kClips), std::end(kClips),
                                            [&](const Expected& e) { return e.matches(name); });
        ASSERT_NE(expected, std::end(kClips)) << "unexpected clip " << name;
        found.insert(expected->name);

        EXPECT_EQ(fileRate(entry.path()), kRate) << name;
        EXPECT_GE(clip->length(), expected->shortest) << name;
        EXPECT_LE(clip->length(), expected->longest) << name;

        const std::vector<float> s = mono(*clip);
        const double top = decibels(peak(s));
        EXPECT_LT(top, kCeiling) << name;
        const double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
        EXPECT_LT(std::abs(mean), kDcLimit) << name << " has a DC offset";

        if (expected->kind == Kind::Music) {
            EXPECT_NEAR(decibels(rms(s)), kMusicRms, kMusicRmsTolerance) << name;
            expectSeamless(name, s);
            // The game plays music from its encoded file: the length its
            // header declares must be the length decoded, or the loop would
            // skip or pause at its seam.
            const auto streamed = engine::AudioClip::open(entry.path());
            ASSERT_TRUE(streamed) << streamed.error();
            EXPECT_TRUE(streamed.value()->streamed()) << name;
            EXPECT_EQ(streamed.value()->frames(), clip->frames()) << name;
        } else if (expected->kind == Kind::Voice) {
            EXPECT_NEAR(decibels(rms(s)), kVoiceRms, kVoiceRmsTolerance) << name;
            const auto all = std::span<const float>(s);
            EXPECT_LT(decibels(rms(all.first(kRate / 100))), -40) << name << " starts in the middle of a word";
            EXPECT_LT(decibels(rms(all.last(kRate / 100))), -40) << name << " is cut off";
        } else {
            EXPECT_GE(top, kEffectPeakLow) << name << " is too quiet";
            EXPECT_LE(top, kEffectPeakHigh) << name << " is too loud";
            // Rising from silence within the first half millisecond, and died
            // away over the last 10 ms: no click at either end.
            const auto all = std::span<const float>(s);
            EXPECT_LT(std::abs(s.front()), 0.01f) << name;
            EXPECT_LT(std::abs(s.back()), 0.01f) << name;
            EXPECT_LT(decibels(rms(all.first(kRate / 2000))), -30) << name << " starts with a click";
            EXPECT_LT(decibels(rms(all.last(kRate / 100))), -50) << name << " is cut off";
        }
    }
    EXPECT_EQ(found.size(), std::size(kClips));
}

// A steady tone of `cycles` cycles round a loop `seconds` long; a whole
// number of cycles joins cleanly.
std::vector<float> toneLoop(double seconds, double cycles) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(s.size());
        s[i] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * cycles * t));
    }
    return s;
}

// The seam measure passes a clean loop and catches the faults it is there
// for: a tone cut mid-cycle, a loop that ends in silence, one that fades out.
TEST(ShippedAudioClips, SeamMeasureCatchesBrokenLoops) {
    const std::vector<float> clean = toneLoop(12, 12 * 220);
    const Seam good = measureSeam(clean);
    EXPECT_LE(good.jumpOverSteps, 1.0);
    EXPECT_NEAR(good.levelAroundDb, 0, 0.1);
    EXPECT_NEAR(good.levelToClipDb, 0, 0.1);

    const std::vector<float> cut = toneLoop(12, 12 * 220 + 0.25);
    EXPECT_GT(measureSeam(cut).jumpOverSteps, 3.0);

    std::vector<float> gap = clean;
    std::fill(gap.end() - kRate / 2, gap.end(), 0.0f);
    EXPECT_LT(measureSeam(gap).levelAroundDb, -1.0);

    std::vector<float> faded = clean;
    for (std::size_t i = 0; i < faded.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(faded.size());
        faded[i] *= static_cast<float>(std::min({1.0, 10 * t, 10 * (1 - t)}));
    }
    EXPECT_LT(measureSeam(faded).levelToClipDb, -6.0);
}

} // namespace
