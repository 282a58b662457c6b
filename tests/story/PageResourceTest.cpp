#include "StoryFixture.h"

namespace storytest {
namespace {

using gemsort::CutSceneManager;

// Where a page is found: voiced pages ("scene" in lower case) carry the
// voice-over language, with Kannada while none was chosen.
struct PathCase {
    const char* what;
    const char* page;
    const char* voiceOver; // nullptr: never chosen
    const char* path;
};

class PageResourcePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(PageResourcePath, FollowsTheVoiceOverChoice) {
    const PathCase& c = GetParam();
    engine::Services services;
    if (c.voiceOver) {
        gemsort::PrefKeys::VOSelected.set(services.prefs, c.voiceOver);
    }
    EXPECT_EQ(CutSceneManager::pageResourcePath(c.page, services.prefs), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PageResourcePath,
    ::testing::Values(PathCase{"VoicedWithNoChoice", "V1_Hosapete_scene", nullptr,
                               "CutSceneHolder/V1_Hosapete_scene_Kannada"},
                      PathCase{"VoicedInEnglish", "V1_Hosapete_scene", "English",
                               "CutSceneHolder/V1_Hosapete_scene_English"},
                      PathCase{"VoicedInKannada", "Intro_scene_Malli", "Kannada",
                               "CutSceneHolder/Intro_scene_Malli_Kannada"},
                      PathCase{"CapitalSceneIsNoVoice", "01Scene_Intro", "English",
                               "CutSceneHolder/01Scene_Intro"},
                      PathCase{"PuzzleCutscene", "DSIG12", "English", "CutSceneHolder/DSIG12"},
                      PathCase{"AnimatedPage", "Intro_Valley", nullptr, "CutSceneHolder/Intro_Valley"}),
    [](const auto& info) { return std::string(info.param.what); });

// The canvas match before a page loads: voiced pages fit the height on
// screens nearly as wide as 19.5:9 and the width on narrower ones; others
// blend the two.
struct FitCase {
    const char* what;
    const char* page;
    float width;
    float height;
    float match;
};

class PageScreenFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PageScreenFit, DependsOnThePageAndTheScreen) {
    const FitCase& c = GetParam();
    EXPECT_EQ(CutSceneManager::screenFitFor(c.page, {c.width, c.height}), c.match);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PageScreenFit,
    ::testing::Values(FitCase{"VoicedOnTheReferenceScreen", "V1_Hosapete_scene", 2340, 1080, 1},
                      FitCase{"VoicedOn2160", "V1_Hosapete_scene", 2160, 1080, 1},
                      FitCase{"VoicedOnSixteenByNine", "V1_Hosapete_scene", 1920, 1080, 0},
                      FitCase{"CapitalSceneBlends", "01Scene_Intro", 2340, 1080, 0.5f},
                      FitCase{"PuzzleCutsceneBlends", "DSIG12", 1920, 1080, 0.5f}),
    [](const auto& info) { return std::string(info.param.what); });

// The reveal takes 1, 2 or 3 s by the length of the text id alone.
struct RevealCase {
    std::size_t keyLength;
    float seconds;
};

class RevealLength : public ::testing::TestWithParam<RevealCase> {};

TEST_P(RevealLength, ComesFromTheLengthOfTheKey) {
    EXPECT_EQ(CutSceneManager::revealSecondsFor(std::string(GetParam().keyLength, 'k')), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Table, RevealLength,
                         ::testing::Values(RevealCase{3, 1}, RevealCase{40, 1}, RevealCase{41, 2},
                                           RevealCase{80, 2}, RevealCase{81, 3}));

TEST(RevealLength, CountsUtf16UnitsNotBytes) {
    // 40 Kannada letters are 120 bytes but 40 units; one emoji is two.
    std::string kannada;
    for (int i = 0; i < 40; ++i) {
        kannada += "ಕ";
    }
    EXPECT_EQ(CutSceneManager::revealSecondsFor(kannada), 1);
    EXPECT_EQ(CutSceneManager::revealSecondsFor(std::string(39, 'k') + "😀"), 2);
}

} // namespace
} // namespace storytest
