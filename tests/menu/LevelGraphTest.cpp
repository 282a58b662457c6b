/*
 * Checks the level graph in three stages. The shipped graph is loaded and built into a menu before
 * each LevelGraphShipped test, which then reads its structure, plays it through by solving levels,
 * or compares it with the level database. Small JSON texts, put together by two helpers, next
 * drive the parser through its refusals and one good read. Last, a graph is applied to a list of
 * buttons of the wrong length, which must be refused and leave the buttons as they were.
 */
#include "ProgressFixture.h"

#include "base/LevelDatabase.h"
#include "base/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace gemsort {
namespace {

using testing_progress::MenuWithLevels;

bool lists(const std::vector<int32_t>& levels, int32_t level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// The graph the game ships, with the menu built from it.
class LevelGraphShipped : public MenuWithLevels {
protected:
    void SetUp() override {
        MenuWithLevels::SetUp();
        // The database test builds its path from this data path too, so it depends on this line as
        // well as the graph does.
        engine::Application::setDataPath(GEMSORT_SOURCE_ASSETS);
        auto loaded = LevelGraph::load(LevelGraph::shippedFile());
        // A fatal failure here ends SetUp and keeps the test body from running, so no test works
        // on an empty graph.
        ASSERT_TRUE(loaded) << loaded.error();
        graph = std::move(loaded).value();
        build(graph);
        fogArea->setSize({graph.fogOfWarStartWidth, kFogSize.y});
        menu->InitValues();
    }

    // The checked at() turns a bad index from the graph's own lists into an exception, which fails
    // the test. A negative level becomes a huge index in the cast and is caught the same way.
    const LevelNode& node(int32_t level) const { return graph.levels.at(static_cast<std::size_t>(level)); }
    int count() const { return static_cast<int>(graph.levels.size()); }

    LevelGraph graph;
};

TEST_F(LevelGraphShipped, HasOnePuzzleForEveryLevelIndex) {
    EXPECT_EQ(count(), MainMenuManager::kLastPuzzle + 1);
}

TEST_F(LevelGraphShipped, VillagesFollowEachOtherAndMarkTheirEnds) {
    EXPECT_EQ(node(0).village, 0);
    EXPECT_EQ(node(count() - 1).village, 7);
    for (int i = 0; i < count(); ++i) {
        SCOPED_TRACE(i);
        // A village's edges are worked out from its neighbours' numbers and then compared with the
        // stored flags. The index tests come first so that node(-1) and node(count()) are not
        // asked for.
        const bool first = i == 0 || node(i - 1).village != node(i).village;
        const bool last = i == count() - 1 || node(i + 1).village != node(i).village;
        if (i > 0) {
            // Where the number changes it must rise by exactly one: 2 to 3 passes, 2 to 4 or 3 to
            // 2 fails. With the ends fixed at 0 and 7 above, each village is one unbroken run of
            // levels.
            EXPECT_EQ(node(i).village, node(i - 1).village + (first ? 1 : 0));
        }
        EXPECT_EQ(node(i).isStartOfVillage, first);
        EXPECT_EQ(node(i).isEndOfVillage, last);
        EXPECT_EQ(button(i).villageNumber, node(i).village);
        EXPECT_EQ(button(i).levelNumber, i);
    }
}

TEST_F(LevelGraphShipped, LevelsUnlockOnlyForwardWithinAVillageAndIntoTheNext) {
    for (int i = 0; i < count(); ++i) {
        for (const int32_t next : node(i).nextLevelsToUnlock) {
            SCOPED_TRACE(std::to_string(i) + " -> " + std::to_string(next));
            if (node(next).village == node(i).village) {
                EXPECT_GT(next, i);
            } else {
                EXPECT_TRUE(node(i).isEndOfVillage);
                EXPECT_TRUE(node(next).isStartOfVillage);
                EXPECT_EQ(node(next).village, node(i).village + 1);
            }
        }
    }
}

TEST_F(LevelGraphShipped, EachVillageOpensWithThePreviousVillagesLastLevel) {
    EXPECT_TRUE(node(0).unlockConditions.empty());
    for (int i = 1; i < count(); ++i) {
        if (node(i).isStartOfVillage) {
            SCOPED_TRACE(i);
            EXPECT_EQ(node(i).unlockConditions, std::vector<int32_t>{i - 1});
            EXPECT_TRUE(node(i - 1).isEndOfVillage);
            EXPECT_TRUE(lists(node(i - 1).nextLevelsToUnlock, i));
        }
    }
}

// Whichever condition is solved last tries the level, so no order of solving
// can leave it locked for good.
TEST_F(LevelGraphShipped, EveryConditionTriesTheLevelItGuards) {
    int joins = 0;
    for (int i = 0; i < count(); ++i) {
        // Levels with two conditions are counted so that the test cannot pass on a graph where the
        // order of solving would not matter.
        joins += node(i).unlockConditions.size() == 2 ? 1 : 0;
        for (const int32_t condition : node(i).unlockConditions) {
            SCOPED_TRACE(std::to_string(condition) + " guards " + std::to_string(i));
            EXPECT_TRUE(lists(node(condition).nextLevelsToUnlock, i));
        }
    }
    EXPECT_GT(joins, 0);
}

TEST_F(LevelGraphShipped, SolvingInIndexOrderUnlocksEveryLevel) {
    for (int i = 0; i < count(); ++i) {
        // Stops at the first locked level, since solving past it would only blur which unlock is
        // absent.
        ASSERT_TRUE(button(i).GetIsUnlocked()) << "level " << i << " is still locked when its turn comes";
        solve(i);
    }
    for (int i = 0; i < count(); ++i) {
        EXPECT_EQ(PrefKeys::levelUnlocked(i).get(), 1) << i;
        EXPECT_EQ(button(i).GetState(), LevelButtonInfo::State::Solved) << i;
    }
}

TEST_F(LevelGraphShipped, EveryLevelIsReachedWhateverTheOrderOfSolving) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        // Without this reset the second seed would find the levels already solved, leave the loop
        // at once and count none.
        menu->ClearPrefs();
        std::mt19937 random(seed);
        int solved = 0;
        // Solved levels drop out of the list and newly unlocked ones join it. A dead end also
        // empties the list, but then fewer levels than count() have been solved.
        for (;;) {
            std::vector<int> playable;
            for (int i = 0; i < count(); ++i) {
                if (button(i).GetState() == LevelButtonInfo::State::Unlocked) {
                    playable.push_back(i);
                }
            }
            if (playable.empty()) {
                break;
            }
            // The distribution includes both ends, hence the minus one; the break above rules out
            // an empty list, where it would wrap around.
            solve(playable[std::uniform_int_distribution<std::size_t>(0, playable.size() - 1)(random)]);
            ++solved;
        }
        EXPECT_EQ(solved, count());
    }
}

// The map grows the fog for the level after each one solved; the last growth
// must land exactly on the cap and none before it.
TEST_F(LevelGraphShipped, FogReachesItsFullWidthWithTheLastGrowth) {
    float before = fogWidthNow();
    for (int i = 0; i + 1 < count(); ++i) {
        solve(i);
        menu->animateFogofwarcomplete(i + 1);
        const float width = fogWidthNow();
        SCOPED_TRACE(i);
        EXPECT_GE(width, before);
        // Exempts only the final growth: with 5 levels, i runs from 0 to 3 and the widths after i
        // = 0, 1 and 2 must stay below the cap.
        if (i + 2 < count()) {
            EXPECT_LT(width, kFogOfWarMaxWidth);
        }
        before = width;
    }
    solve(count() - 1);
    EXPECT_EQ(fogWidthNow(), kFogOfWarMaxWidth);
    EXPECT_EQ(PrefKeys::FogOfWar.get(), kFogOfWarMaxWidth);
}

TEST_F(LevelGraphShipped, VillagesAgreeWithTheLevelDatabase) {
    auto database =
        LevelDatabase::open(engine::Application::dataPath() / "sort.sdb", LevelDatabase::Mode::ReadOnly);
    ASSERT_TRUE(database) << database.error();
    auto rows =
        (*database)->prepare("SELECT gameSubLevelId, villageIndex FROM GameSubLevel ORDER BY gameSubLevelId");
    int rowCount = 0;
    while (rows.step()) {
        SCOPED_TRACE(rowCount);
        // Database ids count from 1 and graph indexes from 0, so id 1 belongs to node 0. A gap or
        // a repeated id fails here.
        EXPECT_EQ(rows.integer(0), rowCount + 1);
        // Fatal, because a surplus row would make the node lookup below throw.
        ASSERT_LT(rowCount, count());
        EXPECT_EQ(rows.integer(1), node(rowCount).village);
        ++rowCount;
    }
    // The end of the loop alone does not tell whether the rows ran out or reading failed.
    ASSERT_TRUE(rows.ok()) << rows.error();
    EXPECT_EQ(rowCount, count());
}

// A broken graph text and the words its error must contain.
struct BrokenCase {
    const char* name;
    std::string text;
    std::vector<std::string> mentions;
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

// The conditions go in as raw JSON, so a case can pass "0" where a list belongs. A non-empty extra
// replaces the default multiplier and must bring its own leading comma; a single space therefore
// leaves the multiplier out and the record still valid JSON.
std::string record(int level, const std::string& conditions, const std::string& extra = "") {
    return "{\"level\": " + std::to_string(level) + ", \"village\": 0, \"unlockConditions\": " + conditions +
           ", \"nextLevelsToUnlock\": [], \"AffectsFogOfWar\": true, \"isStartOfVillage\": false, "
           "\"isEndOfVillage\": false" +
           (extra.empty() ? std::string(", \"MultiplierOfEffect\": 1") : extra) + "}";
}

// The first record is well formed and the second sits at index 1, which is why the cases expect
// "level 1" in the error.
std::string graphText(const std::string& second) {
    return "{\"fogOfWarStartWidth\": 10, \"levels\": [" + record(0, "[]") + ", " + second + "]}";
}

class LevelGraphBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(LevelGraphBroken, IsRefusedWithTheReason) {
    const auto graph = LevelGraph::parse(GetParam().text);
    ASSERT_FALSE(graph);
    for (const auto& word : GetParam().mentions) {
        EXPECT_NE(graph.error().find(word), std::string::npos) << graph.error();
    }
}

// These texts hold two levels, so 2 is the first index out of range, and a record numbered 2 in
// second place is out of order.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelGraphBroken,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"levels\": [", {"JSON"}},
        BrokenCase{"NoStartWidth", "{\"levels\": []}", {"fogOfWarStartWidth"}},
        BrokenCase{"NoLevels", "{\"fogOfWarStartWidth\": 10}", {"levels"}},
        BrokenCase{"LevelOutOfPlace", graphText(record(2, "[0]")), {"level 1", "\"level\""}},
        BrokenCase{"ConditionOutOfRange", graphText(record(1, "[2]")), {"level 1", "unlockConditions"}},
        BrokenCase{"ConditionNotAList", graphText(record(1, "0")), {"level 1", "unlockConditions"}},
        BrokenCase{"MultiplierNotANumber",
                   graphText(record(1, "[0]", ", \"MultiplierOfEffect\": \"x\"")),
                   {"level 1", "MultiplierOfEffect"}},
        BrokenCase{"MultiplierMissing", graphText(record(1, "[0]", " ")), {"level 1", "MultiplierOfEffect"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelGraphParse, ReadsEveryValueOfALevel) {
    const auto graph = LevelGraph::parse(graphText(record(1, "[0]", ", \"MultiplierOfEffect\": 2.5")));
    ASSERT_TRUE(graph) << graph.error();
    EXPECT_EQ(graph->fogOfWarStartWidth, 10.0f);
    ASSERT_EQ(graph->levels.size(), 2u);
    EXPECT_EQ(graph->levels[1].unlockConditions, std::vector<int32_t>{0});
    // 2.5 has an exact binary form, so plain equality is enough, and it differs from the 1 that
    // record() writes by default.
    EXPECT_EQ(graph->levels[1].MultiplierOfEffect, 2.5f);
    EXPECT_TRUE(graph->levels[1].AffectsFogOfWar);
}

TEST(LevelGraphApply, RefusesAMapWithAnotherNumberOfButtons) {
    engine::World world;
    LevelGraph graph = testing_progress::chain(3);
    std::vector<engine::Handle<LevelButtonInfo>> buttons;
    for (int i = 0; i < 2; ++i) {
        auto* button = world.createObject("Level")->addComponent<LevelButtonInfo>();
        // 7 is not an index in a graph of three levels, so a button that was written to would show
        // it.
        button->levelNumber = 7;
        buttons.emplace_back(button);
    }
    engine::Log::startCapture();
    EXPECT_FALSE(graph.applyTo(buttons));
    // Capture surrounds just the one call, so the refusal must log exactly one entry.
    EXPECT_EQ(engine::Log::stopCapture().size(), 1u);
    EXPECT_EQ(buttons[1]->levelNumber, 7);
    EXPECT_TRUE(buttons[0]->nextLevelsToUnlock.empty());
}

} // namespace
} // namespace gemsort
