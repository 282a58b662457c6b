#include "Generator.h"

#include "Lessons.h"
#include "puzzle/Solver.h"
#include "puzzle/SortingGame.h"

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

// The puzzle scene explains one-way paths on this level, so none comes before
// it, and it shows the player exactly one.
constexpr int kFirstOneWay = gemsort::SortingGame::kUniTutorialPuzzle;

// What a level may show of one-way paths, by its place on the map.
enum class OneWay {
    // None yet: the player has not been told what an arrow means.
    None,
    // The level that explains them: one path is one-way, and the level cannot
    // be won without it, so the arrow is plain to see and matters.
    Introduced,
    // As many as the village's plan gives by chance.
    AsPlanned,
};

OneWay oneWayAt(int index) {
    if (index < kFirstOneWay) {
        return OneWay::None;
    }
    return index == kFirstOneWay ? OneWay::Introduced : OneWay::AsPlanned;
}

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
// The first village's opening lessons come before its generated levels. No
// one-way path comes before the level that explains them; the two villages
// from there on have the most, so the player practises what was just shown
// (later boards have more paths, so fewer in a hundred still give most levels one).
constexpr std::array<VillagePlan, kVillages> kPlans{{
    {10, 3, 3, 4, 4, 4, 5, 2, 6, 0, 30},
    {11, 3, 4, 3, 3, 3, 6, 3, 8, 0, 35},
    {12, 3, 4, 3, 3, 4, 7, 3, 9, 0, 40},
    {12, 4, 5, 2, 2, 5, 8, 4, 10, 60, 40},
    {13, 4, 5, 2, 2, 5, 9, 4, 11, 50, 45},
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
    OneWay oneWay = OneWay::AsPlanned;
    // The level comes after others of its village that it must not be easier than.
    double leastDifficulty = 0;
};

// The `index`-th of a village's `count` generated levels, standing at `mapIndex` on the map.
Target targetFor(const VillagePlan& plan, int index, int count, int mapIndex) {
    const bool late = 2 * index >= count;
    Target target;
    target.oneWay = oneWayAt(mapIndex);
    target.style = {late ? plan.mostPillars : plan.fewestPillars, plan.maxCarried,
                    target.oneWay == OneWay::AsPlanned ? plan.oneWayPercent : 0, plan.extraLinkPercent};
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

// Turns one of the layout's paths, chosen by chance, one-way; returns its place in the list.
size_t makeOneWay(Random& random, Layout& layout) {
    const auto chosen = static_cast<size_t>(random.between(0, static_cast<int>(layout.links.size()) - 1));
    Link& link = layout.links[chosen];
    link.oneWay = true;
    if (random.percent(50)) {
        std::swap(link.a, link.b);
    }
    return chosen;
}

// True when the level cannot be won within its limit once the path is taken away.
bool needsPath(const Level& level, size_t link) {
    Layout without = level.layout;
    without.links.erase(without.links.begin() + static_cast<std::ptrdiff_t>(link));
    Puzzle puzzle = level.puzzle;
    puzzle.paths = pathMatrixOf(without);
    return gemsort::solve(puzzle).status == gemsort::SolveStatus::Unsolvable;
}

size_t oneWayPaths(const Layout& layout) {
    return static_cast<size_t>(std::count_if(layout.links.begin(), layout.links.end(),
                                             [](const Link& link) { return link.oneWay; }));
}

IntList randomStart(Random& random, int pillars, int maxStart) {
    IntList start(static_cast<size_t>(pillars));
    for (auto& count : start) {
        count = random.between(0, maxStart);
    }
    return start;
}

// The hardest of several random boards whose goal lies exactly `optimal`
// moves from the start, among those the target allows.
std::optional<Level> searchLevel(Random& random, const Target& target, const std::set<std::string>& used) {
    std::optional<Level> best;
    int boards = 0;
    for (int tries = 0; tries < kMaxTries && boards < kBoardsPerLevel; ++tries) {
        Layout layout = randomLayout(random, target.style);
        const size_t introduced = target.oneWay == OneWay::Introduced ? makeOneWay(random, layout) : 0;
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
        bool taken = false;
        for (int g = 0; g < kGoalsPerBoard; ++g) {
            const auto goal =
                goals[static_cast<size_t>(random.between(0, static_cast<int>(goals.size()) - 1))];
            level.puzzle.goal = gemsort::unpackCounts(goal, target.style.pillars);
            if (used.contains(levelKey(level))) {
                continue;
            }
            level.difficulty = measure(level.puzzle, forward, level.optimal);
            if (level.difficulty.figure < target.leastDifficulty ||
                (target.oneWay == OneWay::Introduced && !needsPath(level, introduced))) {
                continue;
            }
            taken = true;
            if (!best || level.difficulty.figure > best->difficulty.figure) {
                best = level;
            }
        }
        boards += taken ? 1 : 0;
    }
    return best;
}

// Orders the levels from `first` on by difficulty, easiest first.
void sortByDifficulty(std::vector<Level>& village, size_t first) {
    std::stable_sort(
        village.begin() + static_cast<std::ptrdiff_t>(first), village.end(),
        [](const Level& a, const Level& b) { return a.difficulty.figure < b.difficulty.figure; });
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
        const OneWay rule = oneWayAt(static_cast<int>(i));
        if (rule == OneWay::None && oneWayPaths(level.layout) > 0) {
            return name + " has a one-way path before level " + std::to_string(kFirstOneWay + 1) +
                   " explains them";
        }
        if (rule == OneWay::Introduced) {
            const auto& links = level.layout.links;
            const auto oneWay =
                std::find_if(links.begin(), links.end(), [](const Link& l) { return l.oneWay; });
            if (oneWayPaths(level.layout) != 1 ||
                !needsPath(level, static_cast<size_t>(oneWay - links.begin()))) {
                return name + " explains one-way paths, so it needs exactly one, which its solution uses";
            }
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
        const int firstGenerated = static_cast<int>(result.levels.size() + taught);
        // Levels are ordered by difficulty within each run under the same
        // one-way rule, so the level that introduces one-way paths keeps its
        // place; a later run is never easier than the one before it.
        size_t run = taught;
        double leastDifficulty = 0;
        for (int i = 0; i < generated; ++i) {
            if (i > 0 && oneWayAt(firstGenerated + i) != oneWayAt(firstGenerated + i - 1)) {
                sortByDifficulty(village, run);
                run = village.size();
                leastDifficulty = village.back().difficulty.figure;
            }
            Target target = targetFor(plan, i, generated, firstGenerated + i);
            target.leastDifficulty = leastDifficulty;
            auto level = searchLevel(random, target, used);
            if (!level) {
                result.error =
                    "no board found for level " + std::to_string(i + 1) + " of village " + std::to_string(v);
                return result;
            }
            used.insert(levelKey(*level));
            village.push_back(std::move(*level));
        }
        sortByDifficulty(village, run);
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
