/*
 * Checks the rules of level progress: what a first run stores, which levels a solve unlocks, how
 * far the fog widens, and what the developer unlock and the reset leave behind. Most tests build a
 * graph, call InitValues() for a known start, run one operation of the menu manager and compare
 * the store with the buttons, which have to agree. A solve goes in two steps, recording the level
 * and then unlocking its followers. The chosen level, the chosen puzzle and the tap guard are
 * static, so the fixture resets them before each test.
 */
#include "ProgressFixture.h"

#include "base/PrefKeys.h"
#include "platform/core/Argument.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

#include <map>
#include <ostream>
#include <set>
#include <string>

namespace gemsort {
namespace {

using testing_progress::chain;
using testing_progress::level;
using testing_progress::MenuWithLevels;

// A name of its own for the plain tests, since TEST_F takes the suite's name from the fixture
// class.
class Progress : public MenuWithLevels {};

TEST_F(Progress, FreshInstallLocksEveryLevelButTheFirst) {
    build(chain(6));
    // Leftovers from an earlier run: the initialisation must overwrite both keys and not only fill
    // in missing ones.
    PrefKeys::levelSolved(3).set(services.prefs, 1);
    PrefKeys::levelUnlocked(4).set(services.prefs, 1);

    menu->InitValues();

    EXPECT_EQ(PrefKeys::isFirstTime.get(services.prefs), 0);
    EXPECT_EQ(PrefKeys::unlockedLevel.get(services.prefs), 0);
    EXPECT_EQ(PrefKeys::curLevel.get(services.prefs), 0);
    EXPECT_EQ(PrefKeys::prevLevel.get(services.prefs), -1);
    EXPECT_EQ(PrefKeys::playProgressAnim.get(services.prefs), 0);
    EXPECT_EQ(PrefKeys::showTutorial.get(services.prefs), 1);
    EXPECT_EQ(PrefKeys::showInGameTutorial.get(services.prefs), 1);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Presence is checked apart from the value, because an absent key that reads as 0 would
        // otherwise pass.
        EXPECT_TRUE(PrefKeys::levelSolved(i).isPresent(services.prefs));
        EXPECT_EQ(PrefKeys::levelSolved(i).get(services.prefs), 0);
        EXPECT_EQ(PrefKeys::levelUnlocked(i).get(services.prefs), i == 0 ? 1 : 0);
        EXPECT_FALSE(button(i).GetIsSolved());
        EXPECT_EQ(button(i).GetIsUnlocked(), i == 0);
        EXPECT_EQ(button(i).GetState(),
                  i == 0 ? LevelButtonInfo::State::Unlocked : LevelButtonInfo::State::Locked);
    }
}

// One case of the unlock rule: a graph, the levels solved in order, and the
// levels unlocked afterwards.
struct UnlockCase {
    const char* name;
    friend void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }
    // A level's position in this list is its index, which the conditions and the next levels refer
    // to.
    std::vector<LevelNode> levels;
    // Order matters: each solve is recorded and its followers are checked before the next one
    // begins.
    std::vector<int> solved;
    // Has to contain 0, which InitValues() unlocks before any solve.
    std::set<int> unlocked;
};

class ProgressUnlockStep : public MenuWithLevels, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(ProgressUnlockStep, UnlocksOnlyLevelsWhoseConditionsAreAllSolved) {
    LevelGraph graph;
    graph.levels = GetParam().levels;
    build(graph);
    menu->InitValues();
    for (const int index : GetParam().solved) {
        solve(index);
    }
    // Goes over every level, so one unlocked by mistake fails as surely as one left locked.
    for (int i = 0; i < static_cast<int>(graph.levels.size()); ++i) {
        SCOPED_TRACE(i);
        const bool expected = GetParam().unlocked.count(i) == 1;
        EXPECT_EQ(PrefKeys::levelUnlocked(i).get(services.prefs), expected ? 1 : 0);
        EXPECT_EQ(button(i).GetIsUnlocked(), expected);
    }
}

// A solve looks only at the levels it lists, and unlocks those whose conditions are all solved.
// With two conditions {0, 1} on level 2, solving 0 unlocks 1 but not 2; solving 1 then unlocks 2,
// provided level 1 lists it. If it does not, level 2 stays locked although both conditions hold.
// In the last case level 2 lists level 3 and finds condition 1 already solved earlier.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressUnlockStep,
    ::testing::Values(
        UnlockCase{"EmptyConditionsUnlockWhenListed", {level({}, {1}), level({}, {})}, {0}, {0, 1}},
        UnlockCase{"OneSolvedConditionUnlocks", {level({}, {1}), level({0}, {})}, {0}, {0, 1}},
        UnlockCase{"UnlistedLevelStaysLocked", {level({}, {1}), level({0}, {}), level({}, {})}, {0}, {0, 1}},
        UnlockCase{"FirstOfTwoConditionsIsNotEnough",
                   {level({}, {1, 2}), level({0}, {2}), level({0, 1}, {})},
                   {0},
                   {0, 1}},
        UnlockCase{"SecondOfTwoConditionsUnlocks",
                   {level({}, {1, 2}), level({0}, {2}), level({0, 1}, {})},
                   {0, 1},
                   {0, 1, 2}},
        UnlockCase{"SecondConditionMustListIt",
                   {level({}, {1, 2}), level({0}, {}), level({0, 1}, {})},
                   {0, 1},
                   {0, 1}},
        UnlockCase{"SolvedConditionSeenThroughAnotherLevel",
                   {level({}, {1, 2}), level({0}, {}), level({0}, {3}), level({1, 2}, {})},
                   {0, 1, 2},
                   {0, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Progress, ProgressUnlockStepEndsTheTapGuardEvenWhenNothingUnlocks) {
    build(chain(3));
    menu->InitValues();
    MainMenuManager::LevelClicked = true;

    // Level 2 ends the chain and lists no followers, so the guard must be cleared outside the
    // unlocking itself. The call does not unlock level 2 either, as the key check below shows.
    menu->UnlockLevels(2);

    EXPECT_FALSE(MainMenuManager::LevelClicked);
    EXPECT_EQ(PrefKeys::levelUnlocked(2).get(services.prefs), 0);
}

TEST_F(Progress, StatusWritesKeepTheButtonInStep) {
    build(chain(3));
    menu->SetSolvedStatusInPrefs(1, 1);
    menu->SetUnlockedStatusInPrefs(2, 1);
    EXPECT_TRUE(button(1).GetIsSolved());
    EXPECT_TRUE(button(2).GetIsUnlocked());
    EXPECT_EQ(MainMenuManager::GetSolvedStatusInPrefs(services.prefs, 1), 1);
    EXPECT_EQ(MainMenuManager::GetUnlockedStatusInPrefs(services.prefs, 2), 1);

    // Only the value 1 counts as set.
    menu->SetSolvedStatusInPrefs(1, 2);
    // The store keeps the 2 as given; only the button's flag narrows it to solved or not solved.
    EXPECT_EQ(MainMenuManager::GetSolvedStatusInPrefs(services.prefs, 1), 2);
    EXPECT_FALSE(button(1).GetIsSolved());
}

TEST_F(Progress, StatusWriteForALevelWithoutButtonIsLoggedAndSkipped) {
    build(chain(3));
    services.log.startCapture();
    // Index 3 is one past the last button of a chain of three, and -1 lies before the first. Each
    // call logs one line and writes no key.
    menu->SetSolvedStatusInPrefs(3, 1);
    menu->SetUnlockedStatusInPrefs(-1, 1);
    const auto lines = services.log.stopCapture();

    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(PrefKeys::levelSolved(3).isPresent(services.prefs));
    EXPECT_FALSE(PrefKeys::levelUnlocked(-1).isPresent(services.prefs));
}

TEST_F(Progress, SolvedLevelThatWasNeverUnlockedShowsLocked) {
    build(chain(3));
    menu->InitValues();

    menu->PrepareSolvedLevel(0);
    // Level 2 is recorded as solved without its unlocked key ever being set. The button keeps the
    // solved flag but shows Locked, because the state needs both keys.
    menu->PrepareSolvedLevel(2);

    EXPECT_EQ(button(0).GetState(), LevelButtonInfo::State::Solved);
    EXPECT_EQ(button(2).GetState(), LevelButtonInfo::State::Locked);
    EXPECT_TRUE(button(2).GetIsSolved());
}

// One instant fog step: the width before, the level's values, the width after.
struct FogCase {
    const char* name;
    friend void PrintTo(const FogCase& c, std::ostream* os) { *os << c.name; }
    float width;
    float multiplier;
    // When false, the step must neither change the width nor write the "FogOfWar" key.
    bool affects;
    float expected;
};

class ProgressFogStep : public MenuWithLevels, public ::testing::WithParamInterface<FogCase> {};

TEST_P(ProgressFogStep, GrowsByTheMultiplierUpToTheCap) {
    const auto& c = GetParam();
    LevelGraph graph;
    graph.levels = {level({}, {}, c.multiplier, c.affects)};
    build(graph);
    // Set after build(), which would otherwise put the width back to kFogSize.
    fogArea->setSize({c.width, kFogSize.y});

    menu->animateFogofwarcomplete(0);

    // Exact comparison works here: 100 + 0.5 has an exact float value, and the capped cases end on
    // the constant itself.
    EXPECT_EQ(fogWidthNow(), c.expected);
    EXPECT_EQ(fogArea->size().y, kFogSize.y);
    EXPECT_EQ(PrefKeys::FogOfWar.isPresent(services.prefs), c.affects);
    if (c.affects) {
        EXPECT_EQ(PrefKeys::FogOfWar.get(services.prefs), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressFogStep,
    ::testing::Values(FogCase{"Grows", 100.0f, 0.5f, true, 100.5f},
                      FogCase{"StopsExactlyAtTheCap", 597.7f, 0.2f, true, kFogOfWarMaxWidth},
                      FogCase{"StaysAtTheCap", kFogOfWarMaxWidth, 0.2f, true, kFogOfWarMaxWidth},
                      FogCase{"LevelThatLeavesTheFogAlone", 100.0f, 0.5f, false, 100.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Progress, ProgressFogStepWithoutAFogAreaStoresNothing) {
    build(chain(2));
    // Level 1 does affect the fog, so the missing key can only come from the missing area.
    menu->ContentToControl.reset();
    menu->animateFogofwarcomplete(1);
    EXPECT_FALSE(PrefKeys::FogOfWar.isPresent(services.prefs));
}

TEST_F(Progress, DeveloperUnlockRunsOnceInTheNextFrame) {
    build(chain(6));
    menu->InitValues();
    // With a width in the store, setting up a solved level takes that value and adds no share of
    // its own, so each level's step counts once in the sum below.
    PrefKeys::FogOfWar.set(services.prefs, kFogSize.x);
    // The number of levels to solve: 3 solves levels 0, 1 and 2 and leaves level 3 as the next one
    // open.
    menu->openSaysMe = 3;
    menu->UnlockDhem = true;

    // Setting the flag does nothing by itself; the work happens in the frame that follows.
    world.step(1.0 / 60.0);

    EXPECT_FALSE(menu->UnlockDhem);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PrefKeys::levelSolved(i).get(services.prefs), i < 3 ? 1 : 0);
        // One level further than the solved ones, because level 2 lists level 3 as its follower.
        EXPECT_EQ(PrefKeys::levelUnlocked(i).get(services.prefs), i <= 3 ? 1 : 0);
        EXPECT_EQ(button(i).GetIsSolved(), i < 3);
    }
    // Levels 0, 1 and 2 widen the fog by 1, 2 and 3.
    EXPECT_EQ(fogWidthNow(), kFogSize.x + 6.0f);
    EXPECT_EQ(PrefKeys::FogOfWar.get(services.prefs), kFogSize.x + 6.0f);
    EXPECT_EQ(PrefKeys::showTutorial.get(services.prefs), 0);
    EXPECT_EQ(PrefKeys::showInGameTutorial.get(services.prefs), 0);

    // A second frame shows the flag was used up: a repeated run would widen the fog by another 6.
    world.step(1.0 / 60.0);
    EXPECT_EQ(fogWidthNow(), kFogSize.x + 6.0f);
}

TEST_F(Progress, DeveloperUnlockPastTheLastButtonIsRefused) {
    build(chain(3));
    menu->InitValues();
    // Equal to the number of buttons, so the level to be left open, index 3, does not exist. The
    // whole command is refused with one log line: not even level 0 is solved, and the tutorial key
    // keeps its 1.
    menu->openSaysMe = 3;

    services.log.startCapture();
    menu->UnlockCommand();
    EXPECT_EQ(services.log.stopCapture().size(), 1u);

    EXPECT_EQ(PrefKeys::levelSolved(0).get(services.prefs), 0);
    EXPECT_EQ(PrefKeys::showTutorial.get(services.prefs), 1);
}

TEST_F(Progress, UnlockAllLeavesTheLastPuzzleUnsolved) {
    // One more than kLastPuzzle, so that kLastPuzzle itself is a valid index.
    build(chain(MainMenuManager::kLastPuzzle + 1));
    menu->InitValues();

    menu->UnlockAllLevels();

    for (int i = 0; i <= MainMenuManager::kLastPuzzle; ++i) {
        SCOPED_TRACE(i);
        // The last puzzle is opened but left to be played, so it shows Unlocked and not Solved.
        const bool last = i == MainMenuManager::kLastPuzzle;
        EXPECT_EQ(PrefKeys::levelSolved(i).get(services.prefs), last ? 0 : 1);
        EXPECT_EQ(PrefKeys::levelUnlocked(i).get(services.prefs), 1);
        EXPECT_EQ(button(i).GetState(),
                  last ? LevelButtonInfo::State::Unlocked : LevelButtonInfo::State::Solved);
    }
    EXPECT_EQ(PrefKeys::showTutorial.get(services.prefs), 0);
    EXPECT_EQ(PrefKeys::showInGameTutorial.get(services.prefs), 0);
}

TEST_F(Progress, ClearPrefsLeavesExactlyTheFirstRunKeys) {
    build(chain(4));
    // Fills the store with progress to clear. The keys after it are not among the first-run keys,
    // so the reset has to remove them and not set them to 0.
    menu->UnlockAllLevels();
    PrefKeys::FogOfWar.set(services.prefs, 300.0f);
    PrefKeys::curMenuScreen.set(services.prefs, "LevelSelect");
    PrefKeys::RatedR.set(services.prefs, 1);
    PrefKeys::puzzleRestarts(0, 1).set(services.prefs, 3);

    menu->ClearPrefs();

    // Comparing whole maps fails on an extra key as well as on a missing one. No language or voice
    // key is expected, as this fixture builds neither a language reader nor a voice-over chooser.
    const std::map<std::string, int> expected{
        {"isFirstTime", 0},      {"unlockedLevel", 0}, {"curLevel", 0},           {"prevLevel", -1},
        {"playProgressAnim", 0}, {"showTutorial", 1},  {"showInGameTutorial", 1}, {"LanguagePopup", 0},
        {"0_solved", 0},         {"1_solved", 0},      {"2_solved", 0},           {"3_solved", 0},
        {"0_unlocked", 1},       {"1_unlocked", 0},    {"2_unlocked", 0},         {"3_unlocked", 0}};
    std::map<std::string, int> stored;
    for (const auto& entry : services.prefs.entries()) {
        EXPECT_EQ(entry.kind, engine::PreferenceStore::Kind::Int) << entry.key;
        // The fallback of -99 is no expected value, so a failed read cannot pass for a stored one.
        stored[entry.key] = services.prefs.getInt(entry.key, -99);
    }
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(button(0).GetState(), LevelButtonInfo::State::Unlocked);
    EXPECT_EQ(button(3).GetState(), LevelButtonInfo::State::Locked);
}

TEST_F(Progress, ChosenLevelIsProcessWide) {
    // No menu is built here: the setters are static and need no object.
    MainMenuManager::SetLevel(2);
    MainMenuManager::SetPuzzle(27);
    EXPECT_EQ(MainMenuManager::GetLevel(), 2);
    EXPECT_EQ(MainMenuManager::GetPuzzle(), 27);

    // Resets the level along with the puzzle, and also writes a 0 under the progress key, which is
    // why it needs the store.
    MainMenuManager::ResetPuzzle(services.prefs);
    EXPECT_EQ(MainMenuManager::GetLevel(), 0);
    EXPECT_EQ(MainMenuManager::GetPuzzle(), 0);
    EXPECT_TRUE(PrefKeys::progress.isPresent(services.prefs));
    EXPECT_EQ(PrefKeys::progress.get(services.prefs), 0);
}

TEST_F(Progress, SceneControlsReachTheOperationsByName) {
    build(chain(3));
    // Controls in a scene name their operation as text, so renaming a method without its
    // registered name would break them. The return value tells whether the name was known.
    EXPECT_TRUE(menu->invokeOperation("SetLevel", engine::Argument{4}));
    EXPECT_TRUE(menu->invokeOperation("SetPuzzle", engine::Argument{40}));
    EXPECT_EQ(MainMenuManager::mainLevelNum, 4);
    EXPECT_EQ(MainMenuManager::puzzleNum, 40);

    EXPECT_TRUE(menu->invokeOperation("UnlockAllLevels", {}));
    EXPECT_EQ(PrefKeys::levelSolved(2).get(services.prefs), 1);
    EXPECT_TRUE(menu->invokeOperation("ClearPrefs", {}));
    EXPECT_EQ(PrefKeys::levelSolved(2).get(services.prefs), 0);
    // The reset just before set every solved key to 0, so the 1 read for level 0 can only come
    // from this command.
    menu->openSaysMe = 1;
    EXPECT_TRUE(menu->invokeOperation("UnlockCommand", {}));
    EXPECT_EQ(PrefKeys::levelSolved(0).get(services.prefs), 1);
    EXPECT_TRUE(menu->invokeOperation("ResetPuzzle", {}));
    EXPECT_EQ(MainMenuManager::puzzleNum, 0);

    // An unknown name is reported by the return value and not by a crash or an exception.
    EXPECT_FALSE(menu->invokeOperation("UnlockEverything", {}));
}

} // namespace
} // namespace gemsort
