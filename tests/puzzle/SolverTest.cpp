#include "puzzle/Solver.h"

#include <gtest/gtest.h>

namespace gemsort {
namespace {

// Paths listed once per pair; `oneWay` leaves the way back empty.
struct Link {
    int a;
    int b;
    int32_t carried;
    bool oneWay = false;
};

Puzzle board(IntList start, IntList goal, std::vector<Link> links, int32_t limit) {
    IntMatrix paths(start.size(), IntList(start.size(), 0));
    for (const auto& link : links) {
        paths[link.a][link.b] = link.carried;
        if (!link.oneWay) {
            paths[link.b][link.a] = link.carried;
        }
    }
    const auto n = static_cast<int32_t>(start.size());
    return Puzzle{n, std::move(start), std::move(goal), std::move(paths), limit};
}

// Two gems, three pillars in a row joined by paths of one: each gem walks two
// steps, so four moves, and the six boards of two gems are all reachable.
Puzzle walkAlongARow(int32_t limit) {
    return board({2, 0, 0}, {0, 0, 2}, {{0, 1, 1}, {1, 2, 1}}, limit);
}

// Pillar 1 only ever changes by three and starts empty, so it can never hold
// one; the five reachable boards are 5,0,0 2,3,0 3,0,2 0,3,2 1,0,4.
Puzzle remainderOfThree() {
    return board({5, 0, 0}, {4, 1, 0}, {{0, 1, 3}, {0, 2, 2}}, 20);
}

struct SolveCase {
    std::string name;
    Puzzle puzzle;
    int64_t cap;
    SolveStatus status;
    size_t length;
    int64_t states;
};

class KnownAnswer : public testing::TestWithParam<SolveCase> {};

TEST_P(KnownAnswer, IsFound) {
    const auto& c = GetParam();
    const Solution solution = solve(c.puzzle, c.cap);
    EXPECT_EQ(solution.status, c.status);
    EXPECT_EQ(solution.moves.size(), c.length);
    EXPECT_EQ(solution.statesExplored, c.states);
    if (c.status != SolveStatus::Solved) {
        return;
    }
    BoardModel model(c.puzzle);
    for (const Move& move : solution.moves) {
        ASSERT_EQ(model.attempt(move.from, move.to), MoveVerdict::Legal);
    }
    EXPECT_TRUE(model.solved());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, KnownAnswer,
    testing::Values(
        SolveCase{"SolvedAtStart", board({1, 2}, {1, 2}, {{0, 1, 1}}, 3), kDefaultStateCap,
                  SolveStatus::Solved, 0, 1},
        SolveCase{"TwoLoadsOfTwo", board({6, 0}, {2, 4}, {{0, 1, 2}}, 5), kDefaultStateCap,
                  SolveStatus::Solved, 2, 3},
        SolveCase{"WalkAlongARow", walkAlongARow(10), kDefaultStateCap, SolveStatus::Solved, 4, 6},
        SolveCase{"WalkBeyondTheLimit", walkAlongARow(3), kDefaultStateCap, SolveStatus::Unsolvable, 0, 5},
        SolveCase{"WalkCapped", walkAlongARow(10), 5, SolveStatus::Undecided, 0, 5},
        SolveCase{"LoadTooHeavy", board({1, 0}, {0, 1}, {{0, 1, 2}}, 9), kDefaultStateCap,
                  SolveStatus::Unsolvable, 0, 1},
        SolveCase{"RemainderOfThree", remainderOfThree(), kDefaultStateCap, SolveStatus::Unsolvable, 0, 5},
        SolveCase{"RemainderOfThreeCapped", remainderOfThree(), 3, SolveStatus::Undecided, 0, 3},
        SolveCase{"AgainstOneWayPaths", board({0, 0, 2}, {2, 0, 0}, {{0, 1, 1, true}, {1, 2, 1, true}}, 9),
                  kDefaultStateCap, SolveStatus::Unsolvable, 0, 1},
        SolveCase{"ThirteenPillars", board(IntList(13, 1), IntList(13, 0), {}, 9), kDefaultStateCap,
                  SolveStatus::Undecided, 0, 0}),
    [](const testing::TestParamInfo<SolveCase>& info) { return info.param.name; });

TEST(ShortestSolution, MakesRoomBeforeFilling) {
    // Pillar 1 holds 15, so the load of two from pillar 0 only fits once a gem
    // has left for pillar 2.
    const Puzzle puzzle = board({3, 15, 0}, {1, 16, 1}, {{0, 1, 2}, {1, 2, 1}}, 6);
    const Solution solution = solve(puzzle);
    ASSERT_EQ(solution.status, SolveStatus::Solved);
    EXPECT_EQ(solution.moves, (std::vector<Move>{{1, 2}, {0, 1}}));
}

TEST(ShortestSolution, NeverSpendsAMoveOnASelfPath) {
    Puzzle puzzle = board({6, 0}, {2, 4}, {{0, 1, 2}}, 5);
    puzzle.paths[0][0] = 1;
    const Solution solution = solve(puzzle);
    EXPECT_EQ(solution.moves, (std::vector<Move>{{0, 1}, {0, 1}}));
}

} // namespace
} // namespace gemsort
