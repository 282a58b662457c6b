/*
 * Checks how SetupLevel() turns a level's stored keys into the button's state and, for a solved
 * level, into a fog width. Each test builds a small graph, writes the keys straight to the store
 * and only then calls SetupLevel(), which reads them. The fog area belongs to the menu manager,
 * which is found by its tag, so one test removes that tag.
 */
#include "ProgressFixture.h"
#include "platform/services/Services.h"

#include "base/PrefKeys.h"

#include <optional>
#include <ostream>
#include <string>

namespace gemsort {
namespace {

using testing_progress::level;
using testing_progress::MenuWithLevels;
using State = LevelButtonInfo::State;

// One set-up: the level's two keys, the stored fog width if any, the width
// and values before, and what the set-up shows and leaves.
struct SetupCase {
    const char* name;
    // Found by googletest through argument-dependent lookup, so a failing case prints its name and
    // not its raw bytes.
    friend void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }
    int solvedKey;
    int unlockedKey;
    // Left empty, the "FogOfWar" key stays absent, and a solved level adds its multiplier to the
    // current width.
    std::optional<float> storedFog;
    float width;
    float multiplier;
    bool affects;
    State state;
    float widthAfter;
};

class ProgressLevelButton : public MenuWithLevels {};

class ProgressLevelSetup : public MenuWithLevels, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(ProgressLevelSetup, FollowsTheKeysAndWidensTheFogWhenSolved) {
    const auto& c = GetParam();
    LevelGraph graph;
    // Level 0 only fills the first place, so that the level under test has index 1 and a condition
    // to name.
    graph.levels = {level({}, {}), level({0}, {}, c.multiplier, c.affects)};
    build(graph);
    // Must follow build(), which sets the area to kFogSize.
    fogArea->setSize({c.width, kFogSize.y});
    PrefKeys::levelSolved(1).set(services.prefs, c.solvedKey);
    PrefKeys::levelUnlocked(1).set(services.prefs, c.unlockedKey);
    if (c.storedFog) {
        PrefKeys::FogOfWar.set(services.prefs, *c.storedFog);
    }

    button(1).SetupLevel();

    EXPECT_EQ(button(1).GetState(), c.state);
    // Compared with the key and not with the state, since a level can be solved and still show
    // Locked.
    EXPECT_EQ(button(1).GetIsSolved(), c.solvedKey == 1);
    EXPECT_EQ(button(1).GetIsUnlocked(), c.unlockedKey == 1);
    EXPECT_EQ(fogWidthNow(), c.widthAfter);
    EXPECT_EQ(fogArea->size().y, kFogSize.y);
}

// A stored width replaces the current one: 250 stays 250 and gains no share of 2. Without it, 100
// + 2 gives 102, while 597.7 + 0.2 must end exactly on kFogOfWarMaxWidth.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressLevelSetup,
    ::testing::Values(
        SetupCase{"Locked", 0, 0, std::nullopt, 100.0f, 2.0f, true, State::Locked, 100.0f},
        SetupCase{"SolvedButNeverUnlockedIsLocked", 1, 0, std::nullopt, 100.0f, 2.0f, true, State::Locked,
                  100.0f},
        SetupCase{"Unlocked", 0, 1, std::nullopt, 100.0f, 2.0f, true, State::Unlocked, 100.0f},
        SetupCase{"OnlyOneCountsAsSolved", 2, 1, std::nullopt, 100.0f, 2.0f, true, State::Unlocked, 100.0f},
        SetupCase{"SolvedTakesTheStoredWidth", 1, 1, 250.0f, 100.0f, 2.0f, true, State::Solved, 250.0f},
        SetupCase{"SolvedWithoutStoredWidthAddsItsShare", 1, 1, std::nullopt, 100.0f, 2.0f, true,
                  State::Solved, 102.0f},
        SetupCase{"SolvedShareHeldAtTheCap", 1, 1, std::nullopt, 597.7f, 0.2f, true, State::Solved,
                  kFogOfWarMaxWidth},
        SetupCase{"SolvedLevelThatLeavesTheFogAlone", 1, 1, 250.0f, 100.0f, 2.0f, false, State::Solved,
                  100.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressLevelButton, SolvedSetupWithoutAMenuManagerLeavesTheFogAlone) {
    LevelGraph graph;
    graph.levels = {level({}, {})};
    build(graph);
    // The manager stays alive but can no longer be found by tag. Had it been found, the default
    // multiplier of 1 would have widened the fog from 100 to 101.
    menu->object().setTag("Untagged");
    PrefKeys::levelSolved(0).set(services.prefs, 1);
    PrefKeys::levelUnlocked(0).set(services.prefs, 1);

    button(0).SetupLevel();

    EXPECT_EQ(button(0).GetState(), State::Solved);
    EXPECT_EQ(fogWidthNow(), kFogSize.x);
}

} // namespace
} // namespace gemsort
