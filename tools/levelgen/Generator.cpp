#include "Generator.h"

#include "Lessons.h"
#include "puzzle/Solver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <span>

namespace levelgen {
namespace {

using gemsort::IntList;
using gemsort::Puzzle;

// Fixed, so every build makes the same levels; any value would do.
constexpr uint64_t kSeed = 0x67656d736f7274ULL;

// Searches are cut off here: a board whose reach within its limit is larger
// is discarded, which keeps generation to seconds.
constexpr size_t kStateCap = 20000;

// Each generated level is the hardest of this many boards and goals.
constexpr int kBoardsPerLevel = 3;
constexpr int kGoalsPerBoard = 2;
// Far more boards than any level needs; reaching it means the plan asks for
// something the boards cannot give.
constexpr int kMaxTries = 5000;

// How one village's levels are made. Pillars, solution length and load grow
// through the map and the slack over the optimal solution shrinks; within a
// village the first half is gentler than the second.
struct VillagePlan {
    int levels;
    int fewestPillars;
    int mostPillars;
    int32_t slack;
    int32_t lateSlack;
    int32_t firstOptimal;
    int32_t lastOptimal;
    int maxCarried;
    int maxStart;
    int oneWayPercent;
    int extraLinkPercent;
};

// levels, pillars (fewest, most), slack (first half, second half), optimal
// length (first, last), largest load, largest start count, one-way %, extra path %.
// The first village's opening lessons come before its generated levels.
constexpr std::array<VillagePlan, kVillages> kPlans{{
    {10, 3, 3, 4, 4, 4, 5, 2, 6, 15, 30},
    {11, 3, 4, 3, 3, 3, 6, 3, 8, 20, 35},
    {12, 3, 4, 3, 3, 4, 7, 3, 9, 25, 40},
    {12, 4, 5, 2, 2, 5, 8, 4, 10, 25, 40},
    {13, 4, 5, 2, 2, 5, 9, 4, 11, 30, 45},
    {13, 5, 6, 1, 1, 6, 10, 5, 12, 30, 45},
    {14, 5, 6, 1, 1, 7, 11, 5, 14, 35, 50},
    {15, 6, 7, 1, 0, 8, 12, 5, 16, 35, 50},
}};

constexpr int plannedLevels() {
    int total = 0;
    for (const auto& plan : kPlans) {
        total += plan.levels;
    }
    return total;
}
static_assert(plannedLevels() == kLevelCount);

// What one generated level must be.
struct Target {
    LayoutStyle style;
    int maxStart = 0;
    int32_t optimal = 0;
    int32_t slack = 0;
};

Target targetFor(const VillagePlan& plan, int index, int count) {
    const bool late = 2 * index >= count;
    Target target;
    target.style = {late ? plan.mostPillars : plan.fewestPillars, plan.maxCarried, plan.oneWayPercent,
                    plan.extraLinkPercent};
    target.maxStart = plan.maxStart;
    const int span = plan.lastOptimal - plan.firstOptimal;
    target.optimal = plan.firstOptimal + (count > 1 ? (span * index + (count - 1) / 2) / (count - 1) : 0);
    target.slack = late ? plan.lateSlack : plan.slack;
    return target;
}

// Levels drawn alike share a board layout; levels alike in every respect are refused.
std::string boardKey(const Level& level) {
    return gridText(level.layout) + "/" + gemsort::formatIntMatrix(level.puzzle.paths) + "/" +
           gemsort::formatIntList(level.puzzle.goal);
}

std::string levelKey(const Level& level) {
    return boardKey(level) + "/" + gemsort::formatIntList(level.puzzle.start);
}

gemsort::BoardSearch searchFromStart(const Puzzle& puzzle) {
    return gemsort::searchBoards(gemsort::packCounts(puzzle.start), gemsort::pathMoves(puzzle),
                                 puzzle.moveLimit, kStateCap);
}

Level levelOf(const Layout& layout, IntList start, IntList goal, int32_t optimal, int32_t slack) {
    Level level;
    level.layout = layout;
    level.puzzle = Puzzle{static_cast<int32_t>(layout.cells.size()), std::move(start), std::move(goal),
                          pathMatrixOf(layout), optimal + slack};
    level.optimal = optimal;
    return level;
}

Level lessonLevel(const Lesson& lesson, int32_t slack) {
    Level level = levelOf(lesson.layout, lesson.start, lesson.goal, lesson.optimal, slack);
    level.lesson = lesson.idea;
    level.difficulty = measure(level.puzzle, searchFromStart(level.puzzle), level.optimal);
    return level;
}

IntList randomStart(Random& random, int pillars, int maxStart) {
    IntList start(static_cast<size_t>(pillars));
    for (auto& count : start) {
        count = random.between(0, maxStart);
    }
    return start;
}

// The hardest of several random boards whose goal lies exactly `optimal`
// moves from the start.
std::optional<Level> searchLevel(Random& random, const Target& target, const std::set<std::string>& used) {
    std::optional<Level> best;
    int boards = 0;
    for (int tries = 0; tries < kMaxTries && boards < kBoardsPerLevel; ++tries) {
        const Layout layout = randomLayout(random, target.style);
        Level level = levelOf(layout, randomStart(random, target.style.pillars, target.maxStart), {},
                              target.optimal, target.slack);
        const auto forward = searchFromStart(level.puzzle);
        std::vector<gemsort::PackedCounts> goals;
        for (const auto& node : forward.nodes) {
            if (node.depth == target.optimal) {
                goals.push_back(node.board);
            }
        }
        if (forward.end == gemsort::BoardSearch::End::Capped || goals.empty()) {
            continue;
        }
        ++boards;
        for (int g = 0; g < kGoalsPerBoard; ++g) {
            const auto goal =
                goals[static_cast<size_t>(random.between(0, static_cast<int>(goals.size()) - 1))];
            level.puzzle.goal = gemsort::unpackCounts(goal, target.style.pillars);
            if (used.contains(levelKey(level))) {
                continue;
            }
            level.difficulty = measure(level.puzzle, forward, level.optimal);
            if (!best || level.difficulty.figure > best->difficulty.figure) {
                best = level;
            }
        }
    }
    return best;
}

// Names each board layout after its grid and the first level that shows it.
void namePatterns(std::vector<Level>& levels) {
    std::map<std::string, std::string> names;
    for (size_t i = 0; i < levels.size(); ++i) {
        Level& level = levels[i];
        char name[32];
        std::snprintf(name, sizeof name, "%dx%d_%03zu", level.layout.cols, level.layout.rows, i + 1);
        level.pattern = names.try_emplace(boardKey(level), name).first->second;
    }
}

// Every level is checked against the board pieces and proven with the game's
// own solver before the file is written; a lesson's hand-worked optimum too.
std::string proofFault(const std::vector<Level>& levels) {
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        const std::string name =
            "level " + std::to_string(i + 1) + (level.lesson.empty() ? "" : " (\"" + level.lesson + "\")");
        if (const auto fault = layoutFault(level.layout); !fault.empty()) {
            return name + ": " + fault;
        }
        const auto solution = gemsort::solve(level.puzzle);
        if (solution.status != gemsort::SolveStatus::Solved ||
            solution.moves.size() != static_cast<size_t>(level.optimal)) {
            return name + " is not solved in exactly " + std::to_string(level.optimal) + " moves";
        }
    }
    return {};
}

} // namespace

Generation generateLevels() {
    Generation result;
    Random random(kSeed);
    std::set<std::string> used;
    for (int v = 0; v < kVillages; ++v) {
        const VillagePlan& plan = kPlans[static_cast<size_t>(v)];
        std::vector<Level> village;
        if (v == 0) {
            for (const Lesson& lesson : lessons()) {
                village.push_back(lessonLevel(lesson, plan.slack));
                used.insert(levelKey(village.back()));
            }
        }
        const size_t taught = village.size();
        const int generated = plan.levels - static_cast<int>(taught);
        for (int i = 0; i < generated; ++i) {
            auto level = searchLevel(random, targetFor(plan, i, generated), used);
            if (!level) {
                result.error =
                    "no board found for level " + std::to_string(i + 1) + " of village " + std::to_string(v);
                return result;
            }
            used.insert(levelKey(*level));
            village.push_back(std::move(*level));
        }
        std::stable_sort(
            village.begin() + static_cast<std::ptrdiff_t>(taught), village.end(),
            [](const Level& a, const Level& b) { return a.difficulty.figure < b.difficulty.figure; });
        for (size_t i = 0; i < village.size(); ++i) {
            village[i].village = v;
            village[i].villageLevel = static_cast<int>(i);
            result.levels.push_back(std::move(village[i]));
        }
    }
    namePatterns(result.levels);
    result.error = proofFault(result.levels);
    return result;
}

} // namespace levelgen
