#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kAudio = fs::path(GEMSORT_SOURCE_ASSETS) / "Audio";

// Effects by their place in the puzzle's clip list (6 is played by nothing),
// then the controls' click and the loading sound.
const std::set<std::string> kEffects{
    "Sfx_Refuse",     "Sfx_Select",      "Sfx_LevelComplete",       "Sfx_Shake",
    "Sfx_Pause",      "Sfx_BannerSlide", "Sfx_LevelCompleteScreen", "Sfx_Button",
    "Sfx_OutOfMoves", "Sfx_GemLand",     "Sfx_PillarLight",         "Sfx_GemJump",
    "Sfx_Click",      "Sfx_Loading"};
const std::set<std::string> kMusic{"Music_Menu",     "Music_Village1", "Music_Village2",
                                   "Music_Village3", "Music_Village4", "Music_Village5",
                                   "Music_Village6", "Music_Village7", "Music_Village8"};

double decibels(float value) {
    return 20 * std::log10(std::max(1e-9f, value));
}

// Every shipped clip decodes, is as long as its kind should be, stays well
// below full scale and starts and ends quietly (no click at either end; a
// music loop's end meets its start).
TEST(ShippedAudioClips, LoadAndStaySoft) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(kAudio)) {
        const auto loaded = engine::AudioClip::load(entry.path());
        ASSERT_TRUE(loaded) << loaded.error();
        const auto& clip = loaded.value();
        const std::string& name = clip->name();
        found.insert(name);
        const bool music = kMusic.contains(name);
        ASSERT_TRUE(music || kEffects.contains(name)) << "unexpected clip " << name;

        if (music) {
            EXPECT_GE(clip->length(), 20) << name;
            EXPECT_LE(clip->length(), 60) << name;
        } else {
            EXPECT_GE(clip->length(), 0.05) << name;
            EXPECT_LE(clip->length(), 3.5) << name;
        }
        float peak = 0;
        for (const float s : clip->samples()) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LT(decibels(peak), -10) << name;
        EXPECT_GT(decibels(peak), -24) << name << " is too quiet to hear";

        const auto& s = clip->samples();
        const float first = s.front();
        const float last = s[s.size() - static_cast<std::size_t>(clip->channels())];
        if (music) {
            EXPECT_LT(std::abs(first - last), 0.05f) << name << " jumps where it loops";
        } else {
            EXPECT_LT(std::abs(first), 0.01f) << name;
            EXPECT_LT(std::abs(last), 0.01f) << name;
        }
    }
    EXPECT_EQ(found.size(), kEffects.size() + kMusic.size());
}

} // namespace
