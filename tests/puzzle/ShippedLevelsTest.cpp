/*
 * Checks the rows of the shipped sort.sdb as data: how the villages divide the levels, how sizes,
 * slack and difficulty progress, and whether the boards can be drawn and told apart. The suite
 * opens the database once, read-only, and parses every row into a static vector that the tests
 * share, with level id n at index n - 1. The village helper filters that vector without reordering
 * it, so the first and last entry of its result are the first and last level of the village. The
 * solver runs on one level alone, the one that explains one-way paths.
 */
#include "puzzle/LevelRecord.h"
#include "puzzle/Solver.h"
#include "puzzle/SortingGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace gemsort {
namespace {

namespace Column = LevelColumn;

// Ids must run from 1 to this number without a gap, since the suite loads them by counting.
constexpr int kLevels = 100;
constexpr int kVillages = 8;

// One shipped row with the columns the map and these checks use.
struct ShippedLevel {
    LevelRecord record;
    // Counted from 0, so the last village is kVillages - 1.
    int village = 0;
    // Taken from the row as stored; the slack checks subtract it from the move limit and do not
    // solve the level again.
    int optimal = 0;
    double difficulty = 0;
    // Empty for a level that teaches nothing new.
    std::string lesson;
    // One cell per pillar, in pillar order, as column and then row.
    IntMatrix grid;
};

// The paths open one way only, as (from, to): the matrix has a load there and a zero back.
std::vector<std::pair<size_t, size_t>> oneWayPaths(const Puzzle& p) {
    std::vector<std::pair<size_t, size_t>> found;
    const auto n = static_cast<size_t>(p.slots);
    for (size_t a = 0; a < n; ++a) {
        for (size_t b = a + 1; b < n; ++b) {
            // True when exactly one of the two directions is empty. With 0 from pillar 0 to 2 and
            // 3 from 2 to 0, the pair is reported as (2, 0); a pair with no path at all, or with
            // loads both ways, is passed over.
            if ((p.paths[a][b] == 0) != (p.paths[b][a] == 0)) {
                found.push_back(p.paths[a][b] != 0 ? std::pair{a, b} : std::pair{b, a});
            }
        }
    }
    return found;
}

class ShippedLevels : public testing::Test {
protected:
    static void SetUpTestSuite() {
        auto opened = LevelDatabase::open(std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "sort.sdb",
                                          LevelDatabase::Mode::ReadOnly);
        ASSERT_TRUE(opened) << opened.error();
        // Kept open after loading, because two tests query the database itself and not just the
        // parsed rows.
        database_ = std::move(opened).value();
        for (int64_t id = 1; id <= kLevels; ++id) {
            auto reader = database_->selectLevel(id);
            auto read = readLevelRecord(reader, id);
            ASSERT_TRUE(read) << read.error();
            // No step is taken here, so this and the columns below rely on the reader still
            // standing on the row that readLevelRecord used.
            auto grid = parseIntMatrix(reader.text(Column::kGridLayout), false);
            ASSERT_TRUE(grid) << "level " << id << ": " << grid.error();
            // The values follow the order of the fields in ShippedLevel. Village and optimal moves
            // are both int, so swapping them would still compile.
            levels_.push_back({std::move(read).value(), static_cast<int>(reader.integer(Column::kVillage)),
                               static_cast<int>(reader.integer(Column::kOptimalMoves)),
                               reader.real(Column::kDifficulty), reader.text(Column::kLesson),
                               std::move(grid).value()});
        }
    }
    static void TearDownTestSuite() {
        levels_.clear();
        database_.reset();
    }

    // Returns pointers into levels_, in id order. They stay valid because the vector does not grow
    // once the suite is set up, and a test may compare them by address.
    static std::vector<const ShippedLevel*> village(int v) {
        std::vector<const ShippedLevel*> found;
        for (const auto& level : levels_) {
            if (level.village == v) {
                found.push_back(&level);
            }
        }
        return found;
    }

    static inline std::unique_ptr<LevelDatabase> database_;
    static inline std::vector<ShippedLevel> levels_;
};

TEST_F(ShippedLevels, CarryAContentVersion) {
    // A database without a version counts as 0 and fails.
    EXPECT_GE(database_->contentVersion().value_or(0), 1);
}

TEST_F(ShippedLevels, FillEightVillagesInOrder) {
    auto sizes = database_->prepare("SELECT villageIndex, firstLevelId, levelCount FROM Village ORDER BY 1");
    // The id at which the next village has to start: if village 0 has 12 levels, village 1 must
    // begin at 13.
    int first = 1;
    for (int v = 0; v < kVillages; ++v) {
        ASSERT_TRUE(sizes.step()) << sizes.error();
        const auto members = village(v);
        EXPECT_EQ(sizes.integer(0), v);
        EXPECT_EQ(sizes.integer(1), first);
        EXPECT_EQ(sizes.integer(2), static_cast<int64_t>(members.size()));
        EXPECT_GE(members.size(), 10U);
        EXPECT_LE(members.size(), 15U);
        // A village's levels are one run of ids.
        EXPECT_EQ(members.front(), &levels_[static_cast<size_t>(first - 1)]);
        first += static_cast<int>(members.size());
    }
    EXPECT_FALSE(sizes.step());
    // The sizes add up to all the levels, so none lies outside the eight villages. It also rules
    // out gaps: the last village starts at its first id and has as many levels as remain, so it
    // fills the tail, and the same holds for each village before it.
    EXPECT_EQ(first, kLevels + 1);
}

TEST_F(ShippedLevels, GrowFromTwoPillarsToSeven) {
    EXPECT_EQ(levels_.front().record.puzzle.slots, 2);
    EXPECT_EQ(levels_.back().record.puzzle.slots, 7);
    // Compares the smallest board of each village with that of the village before. It may stay the
    // same but not shrink, while a single level may still be smaller than an earlier one.
    int fewestBefore = 2;
    for (int v = 0; v < kVillages; ++v) {
        int fewest = 99;
        for (const auto* level : village(v)) {
            fewest = std::min(fewest, level->record.puzzle.slots);
            EXPECT_LE(level->record.puzzle.slots, 7);
        }
        EXPECT_GE(fewest, fewestBefore) << "village " << v;
        fewestBefore = fewest;
    }
}

TEST_F(ShippedLevels, LeaveLessSlackFurtherOn) {
    // The least slack of the village before, which caps every level of the next. After a village
    // with slacks of 4 and 3, a level with 4 fails even if its neighbours have less.
    int leastBefore = 4;
    for (int v = 0; v < kVillages; ++v) {
        int most = 0;
        int least = 99;
        for (const auto* level : village(v)) {
            const int slack = level->record.puzzle.moveLimit - level->optimal;
            most = std::max(most, slack);
            least = std::min(least, slack);
        }
        EXPECT_LE(most, leastBefore) << "village " << v;
        leastBefore = least;
    }
    for (const auto* level : village(0)) {
        EXPECT_EQ(level->record.puzzle.moveLimit - level->optimal, 4);
    }
    for (const auto* level : village(kVillages - 1)) {
        EXPECT_LE(level->record.puzzle.moveLimit - level->optimal, 1);
    }
}

TEST_F(ShippedLevels, AreAllDifferentAndNoneSolvedAtTheStart) {
    std::set<std::string> seen;
    for (size_t i = 0; i < levels_.size(); ++i) {
        const Puzzle& p = levels_[i].record.puzzle;
        EXPECT_NE(p.start, p.goal) << "level " << i + 1;
        // The move limit is not part of the key, so two levels that differ in nothing else count
        // as a repeat.
        const std::string key = formatIntMatrix(levels_[i].grid) + "/" + formatIntMatrix(p.paths) + "/" +
                                formatIntList(p.start) + "/" + formatIntList(p.goal);
        EXPECT_TRUE(seen.insert(key).second) << "level " << i + 1 << " repeats an earlier one";
    }
}

// Loads of 1 to 5, two-way paths alike both ways, and only between pillars
// that stand next to each other without two diagonals crossing.
TEST_F(ShippedLevels, HavePathsTheBoardCanDraw) {
    int oneWay = 0;
    for (size_t i = 0; i < levels_.size(); ++i) {
        const auto& level = levels_[i];
        const Puzzle& p = level.record.puzzle;
        const auto n = static_cast<size_t>(p.slots);
        // Fatal, because the loops below index the grid by pillar number.
        ASSERT_EQ(level.grid.size(), n) << "level " << i + 1;
        std::set<std::pair<int, int>> places;
        for (const auto& cell : level.grid) {
            EXPECT_TRUE(places.insert({cell[0], cell[1]}).second) << "level " << i + 1;
        }
        // Each diagonal is filed under the smallest column and row of the two-by-two block it
        // spans. Cells (0,0) and (1,1) give a product of 1 and go to the falling set under (0,0);
        // cells (1,0) and (0,1) give -1 and go to the rising set under the same block, so the two
        // cross.
        std::set<std::pair<int, int>> fallingDiagonals;
        std::set<std::pair<int, int>> risingDiagonals;
        for (size_t a = 0; a < n; ++a) {
            EXPECT_EQ(p.paths[a][a], 0) << "level " << i + 1;
            for (size_t b = a + 1; b < n; ++b) {
                const int there = p.paths[a][b];
                const int back = p.paths[b][a];
                if (there == 0 && back == 0) {
                    continue;
                }
                // Loads of 3 and 3 or 3 and 0 pass; 3 and 2 fail.
                EXPECT_TRUE(there == back || there == 0 || back == 0) << "level " << i + 1;
                EXPECT_LE(std::max(there, back), 5);
                EXPECT_GE(std::min(there, back), 0);
                const int dc = level.grid[b][0] - level.grid[a][0];
                const int dr = level.grid[b][1] - level.grid[a][1];
                // One step at most along either axis, and not zero along both, which would be the
                // same place.
                EXPECT_EQ(std::max(std::abs(dc), std::abs(dr)), 1) << "level " << i + 1;
                if (dc != 0 && dr != 0) {
                    const std::pair block{std::min(level.grid[a][0], level.grid[b][0]),
                                          std::min(level.grid[a][1], level.grid[b][1])};
                    (dc * dr > 0 ? fallingDiagonals : risingDiagonals).insert(block);
                }
            }
        }
        for (const auto& block : fallingDiagonals) {
            EXPECT_FALSE(risingDiagonals.contains(block)) << "level " << i + 1 << " crosses diagonals";
        }
        oneWay += static_cast<int>(oneWayPaths(p).size());
    }
    // Keeps one-way paths in real use across the levels, so the rules for them are not met by
    // having none.
    EXPECT_GT(oneWay, 10);
}

// The puzzle scene explains the arrows on one level: an arrow before it would
// puzzle the player, and the level itself shows exactly one, which it cannot
// be won without.
TEST_F(ShippedLevels, ShowNoOneWayPathBeforeTheLevelThatExplainsThem) {
    // An index from 0, so the level's id is one higher.
    const auto explained = static_cast<size_t>(SortingGame::kUniTutorialPuzzle);
    ASSERT_LT(explained, levels_.size());
    for (size_t i = 0; i < explained; ++i) {
        EXPECT_EQ(oneWayPaths(levels_[i].record.puzzle), (std::vector<std::pair<size_t, size_t>>{}))
            << "level " << i + 1;
    }
    // A copy, since the arrow is taken out of it below and the other tests share levels_.
    Puzzle shown = levels_[explained].record.puzzle;
    const auto arrows = oneWayPaths(shown);
    ASSERT_EQ(arrows.size(), 1U) << "level " << explained + 1;
    // Solvable with the arrow first, so that the failure below can be put down to its removal.
    ASSERT_EQ(solve(shown).status, SolveStatus::Solved);
    shown.paths[arrows[0].first][arrows[0].second] = 0;
    // Undecided would not do: the solver must have ruled out every way to win within the move
    // limit, not stopped at its cap.
    EXPECT_EQ(solve(shown).status, SolveStatus::Unsolvable) << "level " << explained + 1 << " needs no arrow";
}

TEST_F(ShippedLevels, OpenWithOneLessonEach) {
    std::set<std::string> ideas;
    size_t lessons = 0;
    // Lessons form one unbroken run from the first level. The count stops at the first empty one,
    // and the loop after it fails if a lesson turns up later.
    while (lessons < levels_.size() && !levels_[lessons].lesson.empty()) {
        EXPECT_TRUE(ideas.insert(levels_[lessons].lesson).second);
        ++lessons;
    }
    EXPECT_GE(lessons, 5U);
    for (size_t i = lessons; i < levels_.size(); ++i) {
        EXPECT_EQ(levels_[i].lesson, "") << "level " << i + 1;
    }
}

TEST_F(ShippedLevels, GetHarderWithADipAtEachVillage) {
    double meanBefore = 0;
    double lastBefore = 0;
    for (int v = 0; v < kVillages; ++v) {
        const auto members = village(v);
        double sum = 0;
        for (size_t i = 0; i < members.size(); ++i) {
            sum += members[i]->difficulty;
            // The level right after a lesson may be easier or harder than the lesson; any other
            // must not be easier than the one before it.
            if (i > 0 && members[i - 1]->lesson.empty()) {
                EXPECT_GE(members[i]->difficulty, members[i - 1]->difficulty) << "village " << v;
            }
        }
        const double mean = sum / static_cast<double>(members.size());
        EXPECT_GT(mean, meanBefore) << "village " << v;
        // Difficulties of 1, 2, 3 followed by 2.5, 3, 3.5 pass: the mean rises from 2 to 3, yet
        // the new village opens at 2.5, below the 3 that closed the last.
        if (v > 0) {
            EXPECT_LT(members.front()->difficulty, lastBefore) << "village " << v;
        }
        meanBefore = mean;
        lastBefore = members.back()->difficulty;
    }
}

TEST_F(ShippedLevels, ShareABoardLayoutOnlyWhenDrawnAlike) {
    std::map<std::string, std::string> drawing;
    for (const auto& level : levels_) {
        const Puzzle& p = level.record.puzzle;
        const std::string look =
            formatIntMatrix(level.grid) + "/" + formatIntMatrix(p.paths) + "/" + formatIntList(p.goal);
        // The first level with a pattern stores its look, and try_emplace hands that same entry
        // back for later ones. The start is left out of the look, so levels may share a layout and
        // begin with different gems.
        EXPECT_EQ(drawing.try_emplace(level.record.pattern, look).first->second, look)
            << level.record.pattern;
    }
}

} // namespace
} // namespace gemsort
