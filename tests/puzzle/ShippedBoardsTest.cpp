#include "base/PrefKeys.h"
#include "puzzle/PuzzleSceneFixture.h"
#include "puzzle/Solver.h"

#include <vector>

namespace gemsort::testing_scene {
namespace {

// The shipped layouts against the shipped level records, played through the
// pillar buttons as the player would.
class ShippedBoards : public PuzzleScene {};

TEST_F(ShippedBoards, FirstLevelOfEachGridSizeBuildsAndPlaysToSuccess) {
    engine::Application::setDataPath(GEMSORT_SOURCE_ASSETS);
    engine::Prefabs::clear();
    testing_support::openDatabase(std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "sort.sdb",
                                  LevelSelection::dbconn);
    // The first level of each grid size ("3x2" of "3x2_015"): reading every
    // layout would take the better part of a minute under the sanitizers.
    auto firsts = LevelSelection::dbconn->prepare(
        "SELECT MIN(gameSubLevelId) FROM GameSubLevel GROUP BY substr(pattern, 1, instr(pattern, '_'))");
    std::vector<int> puzzles;
    while (firsts.step()) {
        puzzles.push_back(static_cast<int>(firsts.integer(0)) - 1);
    }
    ASSERT_GT(puzzles.size(), 1u);
    for (const int puzzle : puzzles) {
        SCOPED_TRACE("level index " + std::to_string(puzzle));
        PrefKeys::curLevel.set(0);
        engine::Log::startCapture();
        play(puzzle);
        const auto lines = engine::Log::stopCapture();
        ASSERT_NE(world.activeSceneName(), "MainMenu") << ::testing::PrintToString(lines);
        ASSERT_EQ(game->uiSlots().size(), static_cast<size_t>(game->slots()));
        for (int s = 0; s < game->slots(); ++s) {
            expectAtRest(s, game->curState()[static_cast<size_t>(s)]);
        }

        const Solution solution = solve(Puzzle{game->slots(), game->startState(), game->endState(),
                                               game->pathMatrix(), game->maxMoves()});
        ASSERT_EQ(solution.status, SolveStatus::Solved);
        for (const Move& move : solution.moves) {
            tap(move.from);
            tap(move.to);
            advance(2.0);
            for (int s = 0; s < game->slots() && !game->checkEndResultWithoutPillaranim(); ++s) {
                expectAtRest(s, game->curState()[static_cast<size_t>(s)]);
            }
        }
        EXPECT_EQ(game->curState(), game->endState());
        advance(2.0);
        EXPECT_EQ(PrefKeys::curLevel.get(), puzzle + 1);
        world.loadSceneNow("GameLevel");
    }
}

} // namespace
} // namespace gemsort::testing_scene
