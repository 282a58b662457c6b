/*
 * Checks the board rules on puzzles built in memory: moves are played on a BoardModel, then
 * verdicts, gem counts, moves left and the move log are compared with worked values. In the
 * table-driven tests each case builds its own model, so no state passes between cases. The tests
 * that play several moves on one model depend on call order, because a legal move changes the
 * counts and uses up one move of the limit. The shape test at the end works on Puzzle alone.
 */
#include "puzzle/BoardModel.h"

#include <gtest/gtest.h>

namespace gemsort {
namespace {

struct PathEntry {
    int from;
    int to;
    int32_t value;
};

// Entries are one-way: {0, 1, 1} sets paths[0][1] and leaves paths[1][0] at 0, which the model
// treats as no path. The indices go straight into the matrix unchecked, so they must be below
// counts.size().
Puzzle board(IntList counts, std::vector<PathEntry> entries, IntList goal = {}, int32_t limit = 5) {
    const auto n = static_cast<int32_t>(counts.size());
    IntMatrix paths(counts.size(), IntList(counts.size(), 0));
    for (const auto& e : entries) {
        paths[e.from][e.to] = e.value;
    }
    // An omitted goal still gets one number per pillar, so the three parts of the puzzle agree in
    // size.
    if (goal.empty()) {
        goal.assign(counts.size(), kMaxGems);
    }
    // counts is moved from here, so n, the matrix and the default goal all have to take its size
    // earlier.
    return Puzzle{n, std::move(counts), std::move(goal), std::move(paths), limit};
}

// Together the rows pin down which refusal wins when several apply: an empty source comes before a
// missing path, and both a missing path and a short source come before a full destination. A
// pillar onto itself without a self path is Deselected, even when it is empty.
struct MoveCase {
    std::string name;
    IntList counts;
    std::vector<PathEntry> paths;
    int from;
    int to;
    MoveVerdict verdict;
    std::string_view textId;
    // Differs from counts only for a legal move between two pillars; a legal self path puts its
    // gems back where they were.
    IntList after;
};

class MoveRule : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveRule, AnswersAndChangesTheBoard) {
    const auto& c = GetParam();
    BoardModel model(board(c.counts, c.paths));
    const bool legal = c.verdict == MoveVerdict::Legal;

    EXPECT_EQ(model.judge(c.from, c.to), c.verdict);
    // Runs on the same model as judge, so a judge that changed the board or spent a move would
    // show in the counts or moves left below.
    EXPECT_EQ(model.attempt(c.from, c.to), c.verdict);
    EXPECT_EQ(refusalTextId(c.verdict), c.textId);
    EXPECT_EQ(model.counts(), c.after);
    // board() gives a limit of 5 here, so a legal move leaves 4 and a refusal leaves 5.
    EXPECT_EQ(model.movesLeft(), legal ? 4 : 5);
    // The log has its full length from the start, so entry 0 can be read even after a refusal. The
    // self path 0 -> 0 logs the same value as an unused entry, so there only the moves left show
    // that a move was spent.
    EXPECT_EQ(model.moveLog()[0], (legal ? Move{c.from, c.to} : Move{}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveRule,
    testing::Values(
        //        name                                counts      paths                  a  b  verdict                         id     after
        MoveCase{"CarriesThePathsCount",             {3, 0, 0}, {{0, 1, 1}, {0, 2, 2}}, 0, 2, MoveVerdict::Legal,           "",    {1, 0, 2}},
        MoveCase{"NegativeEntryCarriesItsSize",      {3, 0},    {{0, 1, -2}},           0, 1, MoveVerdict::Legal,           "",    {1, 2}},
        MoveCase{"FillsToExactlySixteen",            {2, 14},   {{0, 1, 2}},            0, 1, MoveVerdict::Legal,           "",    {0, 16}},
        MoveCase{"RefusesSeventeen",                 {3, 14},   {{0, 1, 3}},            0, 1, MoveVerdict::DestinationFull, "328", {3, 14}},
        MoveCase{"EmptySourceWithoutPath",           {0, 5},    {},                     0, 1, MoveVerdict::SourceEmpty,     "326", {0, 5}},
        MoveCase{"EmptySourceWithPath",              {0, 5},    {{0, 1, 1}},            0, 1, MoveVerdict::SourceEmpty,     "326", {0, 5}},
        MoveCase{"EmptySourceBeforeFullDestination", {0, 16},   {{0, 1, 1}},            0, 1, MoveVerdict::SourceEmpty,     "326", {0, 16}},
        MoveCase{"GemsButNoPath",                    {3, 0},    {},                     0, 1, MoveVerdict::NoPath,          "329", {3, 0}},
        MoveCase{"FullDestinationButNoPath",         {3, 16},   {},                     0, 1, MoveVerdict::NoPath,          "329", {3, 16}},
        MoveCase{"AgainstAOneWayPath",               {0, 3},    {{0, 1, 1}},            1, 0, MoveVerdict::NoPath,          "329", {0, 3}},
        MoveCase{"OneGemOnAPathOfTwo",               {1, 0},    {{0, 1, 2}},            0, 1, MoveVerdict::SourceShort,     "327", {1, 0}},
        MoveCase{"ShortSourceBeforeFullDestination", {1, 16},   {{0, 1, 2}},            0, 1, MoveVerdict::SourceShort,     "327", {1, 16}},
        MoveCase{"SamePillarWithoutSelfPath",        {3, 0},    {{0, 1, 1}},            0, 0, MoveVerdict::Deselected,      "",    {3, 0}},
        MoveCase{"EmptySamePillarWithoutSelfPath",   {0, 3},    {},                     0, 0, MoveVerdict::Deselected,      "",    {0, 3}},
        MoveCase{"SelfPathUsesAMove",                {3, 0},    {{0, 0, 2}},            0, 0, MoveVerdict::Legal,           "",    {3, 0}},
        MoveCase{"SelfPathFromEmpty",                {0, 0},    {{0, 0, 1}},            0, 0, MoveVerdict::SourceEmpty,     "326", {0, 0}},
        MoveCase{"SelfPathOverSixteen",              {15},      {{0, 0, 2}},            0, 0, MoveVerdict::DestinationFull, "328", {15}},
        MoveCase{"PillarNotOnTheBoard",              {3, 0},    {{0, 1, 1}},            0, 2, MoveVerdict::Unplayable,      "",    {3, 0}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });
// clang-format on

TEST(MoveLog, RecordsLegalMovesInOrder) {
    BoardModel model(board({3, 0, 0}, {{0, 1, 1}, {0, 2, 2}, {1, 2, 1}}, {}, 3));
    ASSERT_EQ(model.moveLog().size(), 3U);
    EXPECT_EQ(model.attempt(0, 2), MoveVerdict::Legal);
    EXPECT_EQ(model.attempt(2, 1), MoveVerdict::NoPath);
    EXPECT_EQ(model.attempt(0, 1), MoveVerdict::Legal);
    // From 3, 0, 0 the first move carries two gems to give 1, 0, 2, and the last carries one to
    // give 0, 1, 2. The refused 2 -> 1 between them takes no entry, and the third entry stays
    // unused.
    EXPECT_EQ(model.moveLog(), (std::vector<Move>{{0, 2}, {0, 1}, {0, 0}}));
    EXPECT_EQ(model.counts(), (IntList{0, 1, 2}));
    EXPECT_EQ(model.movesLeft(), 1);
}

struct LastMoveCase {
    std::string name;
    int from;
    int to;
    bool solved;
    // Not the same as having no moves left: a last move that solves the puzzle leaves 0 moves, yet
    // this is false.
    bool outOfMoves;
    int32_t movesLeft;
};

class LastMove : public testing::TestWithParam<LastMoveCase> {};

// One move left on 2, 1, 0 with the goal 0, 1, 2: 0 -> 2 solves, 1 -> 2 does
// not, 2 -> 0 is refused.
TEST_P(LastMove, DecidesTheOutcome) {
    const auto& c = GetParam();
    BoardModel model(board({2, 1, 0}, {{0, 2, 2}, {1, 2, 1}}, {0, 1, 2}, 1));
    // Shows that the start is not already a solution, so a true result below comes from the move.
    EXPECT_FALSE(model.solved());
    model.attempt(c.from, c.to);
    EXPECT_EQ(model.solved(), c.solved);
    EXPECT_EQ(model.outOfMoves(), c.outOfMoves);
    EXPECT_EQ(model.movesLeft(), c.movesLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastMove,
                         testing::Values(LastMoveCase{"SolvingMoveWins", 0, 2, true, false, 0},
                                         LastMoveCase{"OtherMoveRunsOut", 1, 2, false, true, 0},
                                         LastMoveCase{"RefusalKeepsTheMove", 2, 0, false, false, 1}),
                         [](const testing::TestParamInfo<LastMoveCase>& info) { return info.param.name; });

TEST(NoMovesLeft, NothingMoves) {
    BoardModel model(board({2, 0}, {{0, 1, 1}}, {0, 2}, 1));
    ASSERT_EQ(model.attempt(0, 1), MoveVerdict::Legal);
    // Pillar 0 still has a gem and the path is still there, so only the spent limit can refuse
    // this move, which would otherwise reach the goal.
    EXPECT_EQ(model.attempt(0, 1), MoveVerdict::Unplayable);
    EXPECT_EQ(model.counts(), (IntList{1, 1}));
    EXPECT_EQ(model.movesLeft(), 0);
    EXPECT_TRUE(model.outOfMoves());
}

TEST(BoardModelSetUp, TakesTheFirstSlotsPillars) {
    Puzzle puzzle = board({1, 2, 3}, {{0, 1, 1}}, {2, 1, 3}, 4);
    // The lists and the matrix keep their three pillars; only the slot count shrinks, and the
    // model must cut the counts and the goal to match.
    puzzle.slots = 2;
    const BoardModel model(puzzle);
    EXPECT_EQ(model.pillars(), 2);
    EXPECT_EQ(model.counts(), (IntList{1, 2}));
    EXPECT_EQ(model.goal(), (IntList{2, 1}));
    EXPECT_EQ(model.maxMoves(), 4);
    EXPECT_EQ(model.moveLog(), std::vector<Move>(4));
}

TEST(PuzzleShape, WellFormedOnlyWhenTheBoardCanBeBuilt) {
    const Puzzle good = board({1, 2}, {{0, 1, 1}}, {2, 1}, 3);
    EXPECT_TRUE(good.wellFormed());
    // Each change is made to a new copy of the good puzzle, so a refusal is down to that one
    // change.
    auto broken = [&](auto change) {
        Puzzle p = good;
        change(p);
        return !p.wellFormed();
    };
    EXPECT_TRUE(broken([](Puzzle& p) { p.slots = 0; }));
    // Three slots need more pillars than the lists have. The opposite case, lists longer than
    // slots, is accepted by the model in the test above.
    EXPECT_TRUE(broken([](Puzzle& p) { p.slots = 3; }));
    EXPECT_TRUE(broken([](Puzzle& p) { p.start[1] = 17; }));
    EXPECT_TRUE(broken([](Puzzle& p) { p.goal[0] = -1; }));
    EXPECT_TRUE(broken([](Puzzle& p) { p.moveLimit = -1; }));
    EXPECT_TRUE(broken([](Puzzle& p) { p.moveLimit = kMaxMoveLimit + 1; }));
    EXPECT_TRUE(broken([](Puzzle& p) { p.paths[1].pop_back(); }));
}

} // namespace
} // namespace gemsort
