/*
 * Follows solved levels from the stored keys into the map: what is recorded, which level opens,
 * when the ending is asked for and how far the fog-of-war area widens. The keys are the input, so
 * a test first calls startAfterFirstRun(), then adds the keys it needs, and only then build(),
 * since the menu reads them as it starts. prepare() binds the fog area while the manager is still
 * inactive. The fog growth tests start AnimateFogOfWar() directly and check both the live width
 * and the stored one.
 */
#include "menu/MenuSceneFixture.h"

#include "menu/FogOfWar.h"

#include <algorithm>

#include <string>
#include <vector>

namespace menutest {
namespace {

using gemsort::MainMenuManager;
namespace PrefKeys = gemsort::PrefKeys;

// A menu after the first run with the map's fog-of-war area bound.
class MenuWithFog : public MenuScene {
protected:
    static constexpr engine::Vec2 kFogSize{300, 1080};

    void prepare() override {
        fogArea = world.createObject("FogOfWar", &levelSelect->object());
        fogArea->setSize(kFogSize);
        menu->ContentToControl = fogArea->handle();
    }

    void startAfterFirstRun() {
        PrefKeys::LanguagePopup.set(prefs(), 0);
        PrefKeys::isFirstTime.set(prefs(), 0);
        PrefKeys::levelUnlocked(0).set(prefs(), 1);
        keepManagerObject();
    }

    // The keys a puzzle leaves when it is solved for the first time.
    void solvedInAPuzzle(int level) {
        // For level 0 this stores prevLevel 0 and curLevel 1. levelSolved(0) and levelUnlocked(1)
        // are left out, because writing those is the map's job that the tests check.
        PrefKeys::prevLevel.set(prefs(), level);
        PrefKeys::playProgressAnim.set(prefs(), 1);
        PrefKeys::curLevel.set(prefs(), level + 1);
        PrefKeys::curMenuScreen.set(prefs(), "LevelSelect");
        PrefKeys::levelUnlocked(level).set(prefs(), 1);
    }

    float fogWidthNow() const { return gemsort::fogWidth(*fogArea); }

    engine::Object* fogArea = nullptr;
};

TEST_F(MenuWithFog, AStoredWidthIsAppliedAtTheStart) {
    startAfterFirstRun();
    PrefKeys::FogOfWar.set(prefs(), 412.5f);
    build();
    EXPECT_FLOAT_EQ(fogWidthNow(), 412.5f);
    EXPECT_FLOAT_EQ(fogArea->size().y, kFogSize.y);
}

TEST_F(MenuWithFog, TheMapRecordsTheSolveItOwes) {
    startAfterFirstRun();
    solvedInAPuzzle(0);
    // Set before the start, so that false at the end shows that the menu cleared it.
    MainMenuManager::LevelClicked = true;
    build();
    world.step(kFrame);

    EXPECT_EQ(screensShown(), std::vector<std::string>{"LevelSelect"});
    EXPECT_EQ(PrefKeys::levelSolved(0).get(prefs()), 1);
    EXPECT_EQ(PrefKeys::levelUnlocked(1).get(prefs()), 1) << "the level it leads to opens";
    EXPECT_EQ(PrefKeys::playProgressAnim.get(prefs(), -1), 0);
    EXPECT_TRUE(menu->levelButtons[0]->GetIsSolved());
    EXPECT_TRUE(menu->levelButtons[1]->GetIsUnlocked());
    EXPECT_FALSE(MainMenuManager::LevelClicked);
    // Level 0 leaves the fog alone; the growth is level 1's share.
    ASSERT_FALSE(menu->levelButtons[0]->AffectsFogOfWar);
    // No fog width was stored, so the growth counts from the 300 set in prepare().
    const float target = gemsort::grownFogWidth(kFogSize.x, menu->levelButtons[1]->MultiplierOfEffect);
    EXPECT_FLOAT_EQ(PrefKeys::FogOfWar.get(prefs()), target);
    EXPECT_EQ(PrefKeys::prevLevel.get(prefs()), 0) << "the puzzle's keys stay";
    EXPECT_EQ(PrefKeys::curLevel.get(prefs()), 1);
}

TEST_F(MenuWithFog, TheLastPuzzlesProgressLeadsToTheEnding) {
    startAfterFirstRun();
    // 99 is the index of the last level, so curLevel becomes 100, which no level answers to.
    solvedInAPuzzle(99);
    build();
    world.step(kFrame);

    EXPECT_EQ(PrefKeys::levelSolved(99).get(prefs()), 1);
    EXPECT_EQ(PrefKeys::CutSceneName.get(prefs()), "Village_8_ENDGAME");
    // The launcher beside the manager takes the request in the same frame;
    // the ending has no holder yet, so it is dropped and the map stays.
    EXPECT_FALSE(launcher->LoadCScene);
    EXPECT_EQ(PrefKeys::LoadCutScene.get(prefs()), 0);
    const auto& lines = services.log.captured();
    // Looks for the name alone, so the wording of the log line may change freely.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Village_8_ENDGAME") != std::string::npos;
    }));
    EXPECT_TRUE(levelSelect->object().activeSelf());
    EXPECT_EQ(screensShown(), std::vector<std::string>{"LevelSelect"});
    stepSeconds(0.5);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(MenuWithFog, TheEndingIsAskedForThroughTheLauncher) {
    startAfterFirstRun();
    build();
    // No frame follows the call, so the request can still be read here; after a step the launcher
    // would have taken it, as in the test before.
    menu->LoadEndGame();
    EXPECT_EQ(PrefKeys::LoadCutScene.get(prefs()), 1);
    EXPECT_EQ(PrefKeys::CutSceneName.get(prefs()), "Village_8_ENDGAME");
    EXPECT_TRUE(launcher->LoadCScene);
}

// The fog's growth after a solve: the width it aims at and stores at once.
struct FogCase {
    const char* name;
    float start;
    float multiplier;
    float stored;
};

class FogGrowth : public MenuWithFog, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogGrowth, StoresTheTargetAtOnceAndEasesTowardsIt) {
    const FogCase& c = GetParam();
    startAfterFirstRun();
    build();
    // Set after build(), so the growth starts from the row's width and not from the 300 of
    // prepare().
    fogArea->setSize({c.start, kFogSize.y});
    menu->levelButtons[4]->MultiplierOfEffect = c.multiplier;

    menu->startRoutine(menu->AnimateFogOfWar(4));
    // Checked before a frame is stepped: the routine has to store the target before its first
    // wait.
    EXPECT_FLOAT_EQ(PrefKeys::FogOfWar.get(prefs()), c.stored);
    stepSeconds(0.5);
    EXPECT_GT(fogWidthNow(), c.start);
    EXPECT_LT(fogWidthNow(), c.stored);
    stepSeconds(2.6);
    EXPECT_LE(fogWidthNow(), c.stored);
    EXPECT_NEAR(fogWidthNow(), c.stored, 0.05f) << "close to, not exactly at, the target";
    EXPECT_FLOAT_EQ(fogArea->size().y, kFogSize.y);
}

// The multiplier is added to the width: 500 + 0.2 gives 500.2. 597.7 + 0.2 would be 597.9, so the
// result is held at 597.82.
INSTANTIATE_TEST_SUITE_P(Widths, FogGrowth,
                         ::testing::Values(FogCase{"HeldAtTheCap", 597.7f, 0.2f, 597.82f},
                                           FogCase{"BelowTheCap", 500.0f, 0.2f, 500.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuWithFog, ALevelThatLeavesTheFogAloneStoresNothing) {
    startAfterFirstRun();
    build();
    menu->levelButtons[4]->AffectsFogOfWar = false;
    menu->startRoutine(menu->AnimateFogOfWar(4));
    stepSeconds(3.5);
    EXPECT_FALSE(PrefKeys::FogOfWar.isPresent(prefs()));
    EXPECT_FLOAT_EQ(fogWidthNow(), kFogSize.x);
}

TEST_F(MenuWithFog, NoLevelPastTheLastGrowsTheFog) {
    startAfterFirstRun();
    build();
    // Level indexes end at 99, so 100 must be turned away before it is used to pick a button.
    menu->startRoutine(menu->AnimateFogOfWar(100));
    stepSeconds(3.5);
    EXPECT_FALSE(PrefKeys::FogOfWar.isPresent(prefs()));
    EXPECT_FLOAT_EQ(fogWidthNow(), kFogSize.x);
}

TEST_F(MenuWithFog, TheDeveloperUnlockActsOnceAtTheNextFrame) {
    startAfterFirstRun();
    build();
    // With 3 here, level 2 is checked as solved and level 3 as open, so the solved levels end just
    // below the number given.
    menu->openSaysMe = 3;
    menu->UnlockDhem = true;
    world.step(kFrame);
    EXPECT_FALSE(menu->UnlockDhem);
    EXPECT_EQ(PrefKeys::levelSolved(2).get(prefs()), 1);
    EXPECT_EQ(PrefKeys::levelUnlocked(3).get(prefs()), 1);
    EXPECT_EQ(playButton->sprite.name(), "Resume") << "the play button follows the journey";
}

} // namespace
} // namespace menutest
