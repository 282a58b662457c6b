#include "puzzle/PuzzleSceneFixture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gemsort::testing_scene {
namespace {

class SortingGameMove : public PuzzleScene {};

TEST_F(SortingGameMove, LegalMoveChangesCountsLogAndGems) {
    openLevels({LevelRow{.start = "3,0,0", .goal = "0,1,2", .matrix = "0,1,2|0,0,0|0,0,0"}});
    play();
    tap(0);
    EXPECT_EQ(game->prevSlot(), 0);
    EXPECT_TRUE(animator(0).getBool("isPillarClicked"));
    tap(2);

    EXPECT_EQ(game->prevSlot(), -1);
    EXPECT_EQ(game->CurrentPillarClicked(), 2);
    EXPECT_EQ(game->curState(), (IntList{1, 0, 2}));
    EXPECT_EQ(game->numMoves(), 4);
    EXPECT_EQ(game->movesPlayed()[0], (Move{0, 2}));
    EXPECT_EQ(game->movesPlayed()[1], (Move{0, 0}));
    EXPECT_EQ(info(0).numberSprite->sprite.name(), "Count_1");
    EXPECT_EQ(info(2).numberSprite->sprite.name(), "Count_2");
    EXPECT_EQ(game->numMovesText->text, "4");
    EXPECT_EQ(gauge->MovesLeft, 4.0f);
    EXPECT_FALSE(game->AnimationCompleted());

    // The top two gems of pillar 0 jump, drawn above the board.
    world.step(0.05);
    EXPECT_TRUE(game->Failed());
    EXPECT_EQ(gem(0, 1).parent(), foreground);
    EXPECT_EQ(gem(0, 2).parent(), foreground);
    EXPECT_EQ(gem(0, 0).parent(), info(0).gemsParent.get());
    advance(0.95);
    // Landed: the destination's own gems show at their places, the movers are home and hidden.
    EXPECT_FALSE(game->Failed());
    EXPECT_EQ(shownGems(2), 2);
    EXPECT_EQ(gem(0, 1).parent(), info(0).gemsParent.get());
    EXPECT_FALSE(gem(0, 1).activeSelf());
    EXPECT_FALSE(gem(0, 2).activeSelf());
    advance(1.0);
    EXPECT_TRUE(game->AnimationCompleted());
    expectAtRest(0, 1);
    expectAtRest(1, 0);
    expectAtRest(2, 2);
}

// A moving gem glides on a shallow bow 8 units below the straight line from
// where it hovered to its place, and lands on the place.
TEST_F(SortingGameMove, AGemJumpsOnAShallowBowOntoItsPlace) {
    openLevels({LevelRow{.start = "1,0,0", .goal = "0,0,1", .matrix = "0,0,1|0,0,0|0,0,0"}});
    play();
    tap(0);
    advance(1.0);
    tap(2);
    const engine::Vec3 from = gem(0, 0).worldPosition();
    const engine::Vec3 to = glow(2, 0).worldPosition();
    ASSERT_GT(std::abs(to.x - from.x), 100);
    advance(0.5);
    const engine::Vec3 mid = gem(0, 0).worldPosition();
    EXPECT_NEAR(mid.x, (from.x + to.x) / 2, 1e-2);
    EXPECT_NEAR(mid.y, (from.y + to.y) / 2 - 8, 1e-2);
    advance(0.5);
    expectAtRest(2, 1);
}

// A second tap that the move rule refuses, with the message the banner
// then shows.
struct Refusal {
    const char* what;
    const char* start;
    const char* matrix;
    int from;
    int to;
    const char* message;
};

class SortingGameRefusal : public PuzzleScene, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SortingGameRefusal, LeavesTheBoardAndShowsItsMessage) {
    const Refusal& r = GetParam();
    openLevels({LevelRow{.start = r.start, .goal = "16,0,0", .matrix = r.matrix}});
    play();
    const IntList before = game->curState();
    tap(r.from);
    tap(r.to);
    EXPECT_EQ(game->curState(), before);
    EXPECT_EQ(game->numMoves(), 5);
    EXPECT_EQ(game->movesPlayed()[0], (Move{0, 0}));
    EXPECT_EQ(game->prevSlot(), -1);
    EXPECT_FALSE(game->AnimationCompleted());
    world.step(0.05);
    EXPECT_EQ(finder->Key, r.message);
    EXPECT_TRUE(game->PopupAnim());
    // The banner slides down 210, stays 2 s and slides back up.
    advance(0.5);
    EXPECT_NEAR(game->feedbackText->localPosition().y, -210, 1e-3);
    advance(2.3);
    EXPECT_NEAR(game->feedbackText->localPosition().y, 0, 1e-3);
    EXPECT_FALSE(game->PopupAnim());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SortingGameRefusal,
    ::testing::Values(Refusal{"EmptySourceWithoutPath", "0,3,0", "0,0,0|0,0,0|0,0,0", 0, 2, "326"},
                      Refusal{"EmptySourceWithPath", "0,3,0", "0,1,0|0,0,0|0,0,0", 0, 1, "326"},
                      Refusal{"FewerThanCarried", "1,0,0", "0,2,0|0,0,0|0,0,0", 0, 1, "327"},
                      Refusal{"DestinationOver16", "2,15,0", "0,2,0|0,0,0|0,0,0", 0, 1, "328"},
                      Refusal{"NoPath", "3,0,0", "0,1,0|0,0,0|0,0,0", 0, 2, "329"},
                      Refusal{"NoPathBack", "3,0,0", "0,1,0|0,0,0|0,0,0", 1, 0, "326"}),
    [](const auto& info) { return std::string(info.param.what); });

// Legal moves at the edges of the rule: counts after the move.
struct EdgeMove {
    const char* what;
    const char* start;
    const char* matrix;
    IntList after;
};

class SortingGameEdgeMove : public PuzzleScene, public ::testing::WithParamInterface<EdgeMove> {};

TEST_P(SortingGameEdgeMove, IsMade) {
    openLevels({LevelRow{.start = GetParam().start, .goal = "16,0,0", .matrix = GetParam().matrix}});
    play();
    tap(0);
    tap(1);
    EXPECT_EQ(game->curState(), GetParam().after);
    EXPECT_EQ(game->numMoves(), 4);
    advance(2);
    expectAtRest(0, GetParam().after[0]);
    expectAtRest(1, GetParam().after[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SortingGameEdgeMove,
    ::testing::Values(EdgeMove{"NegativeEntryCarriesItsSize", "3,0,0", "0,-2,0|0,0,0|0,0,0", {1, 2, 0}},
                      EdgeMove{"DestinationReaches16", "2,14,0", "0,2,0|0,0,0|0,0,0", {0, 16, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SortingGameMove, TappingTheSelectedPillarAgainDropsItSilently) {
    openLevels({LevelRow{}});
    play();
    tap(0);
    tap(0);
    EXPECT_EQ(game->prevSlot(), -1);
    EXPECT_EQ(game->numMoves(), 5);
    EXPECT_FALSE(animator(0).getBool("isPillarClicked"));
    advance(3);
    EXPECT_EQ(finder->Key, "");
    EXPECT_FALSE(game->PopupAnim());
    expectAtRest(0, 3);
}

TEST_F(SortingGameMove, SelfPathUsesAMoveAndChangesNothing) {
    openLevels({LevelRow{.matrix = "1,0,0|0,0,0|0,0,0"}});
    play();
    tap(0);
    tap(0);
    EXPECT_EQ(game->curState(), (IntList{3, 0, 0}));
    EXPECT_EQ(game->numMoves(), 4);
    EXPECT_EQ(game->movesPlayed()[0], (Move{0, 0}));
}

TEST_F(SortingGameMove, SecondRefusalWhileTheBannerIsOutIsNotShown) {
    openLevels({LevelRow{.start = "3,0,0", .matrix = "0,0,0|0,0,0|0,0,0"}});
    play();
    tap(0);
    tap(2);
    advance(1.0);
    tap(1);
    tap(0);
    advance(1.3);
    EXPECT_EQ(finder->Key, "329");
}

// A refused move between two pillars, and whether the flag of rest comes
// back once the returning gems arrive.
struct RefusedRest {
    const char* what;
    const char* start;
    int from;
    int to;
    bool restsAfterReturn;
};

class SortingGameRefusedRest : public PuzzleScene, public ::testing::WithParamInterface<RefusedRest> {};

TEST_P(SortingGameRefusedRest, FollowsTheReturningGems) {
    const RefusedRest& c = GetParam();
    openLevels({LevelRow{.start = c.start, .matrix = "0,0,0|0,0,0|0,0,0"}});
    play();
    tap(c.from);
    tap(c.to);
    EXPECT_FALSE(game->AnimationCompleted());
    advance(0.9);
    EXPECT_FALSE(game->AnimationCompleted());
    advance(0.2);
    EXPECT_EQ(game->AnimationCompleted(), c.restsAfterReturn);
}

INSTANTIATE_TEST_SUITE_P(Refusals, SortingGameRefusedRest,
                         ::testing::Values(RefusedRest{"SourceHoldsGems", "3,0,0", 0, 2, true},
                                           RefusedRest{"BothEmpty", "3,0,0", 1, 2, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Gems still in the air when the player goes on: the next selection lands
// them at once, so the board snaps to rest with nothing left flying.
class GemsInTheAir : public PuzzleScene {
protected:
    // Gem objects drawn anywhere: on their pillars or flying.
    int drawnGems() const {
        int drawn = 0;
        for (const auto& pillarGems : game->pillarGems()) {
            for (const auto& g : pillarGems) {
                drawn += g->activeInHierarchy() ? 1 : 0;
            }
        }
        return drawn;
    }
};

TEST_F(GemsInTheAir, SelectingThePillarAGemFliesToDrawsEachGemOnce) {
    openLevels({LevelRow{.start = "3,1,0", .goal = "0,0,4", .matrix = "0,1,0|0,0,0|0,0,0"}});
    play();
    tap(0);
    tap(1);
    advance(0.3);
    ASSERT_TRUE(game->Failed());
    ASSERT_EQ(drawnGems(), 4);
    tap(1);
    EXPECT_EQ(drawnGems(), 4) << "the flying gem and its place at pillar 1 are one gem";
    EXPECT_FALSE(game->Failed());
    EXPECT_EQ(foreground->children().size(), 0u);
    // Pillar 1 is the one selected: lit, both its gems lifted and hovering.
    EXPECT_EQ(game->prevSlot(), 1);
    EXPECT_TRUE(animator(1).getBool("isPillarClicked"));
    advance(1.0);
    EXPECT_EQ(drawnGems(), 4);
    EXPECT_EQ(shownGems(1), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_GT(gem(1, k).worldPosition().y, glow(1, k).worldPosition().y + 40) << "gem " << k;
    }
    expectAtRest(0, 2);
}

// A jump whose own pillar is refilled before it lands, and the moves after.
TEST_F(GemsInTheAir, RefillingTheSourceOfAFlyingGemLeavesLaterMovesJumping) {
    openLevels({LevelRow{.start = "1,0,2", .goal = "0,0,3", .maxMoves = 9, .matrix = "0,1,0|0,0,0|1,1,0"}});
    play();
    tap(0);
    tap(1);
    advance(0.3);
    ASSERT_TRUE(game->Failed());
    // Pillar 0's only gem is in the air; pillar 2 gives it one back.
    tap(2);
    tap(0);
    advance(2.0);
    EXPECT_FALSE(game->Failed());
    expectAtRest(0, 1);
    expectAtRest(1, 1);
    expectAtRest(2, 1);
    // Each later move still jumps: its gem flies above the board, then lands.
    for (const auto& [from, to] : {std::pair{2, 1}, std::pair{0, 1}}) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        tap(from);
        advance(0.5);
        tap(to);
        advance(0.5);
        EXPECT_TRUE(game->Failed());
        ASSERT_EQ(foreground->children().size(), 1u);
        const engine::Vec3 mid = foreground->children().front()->worldPosition();
        EXPECT_GT(std::abs(mid.x - info(from).object().worldPosition().x), 50);
        EXPECT_GT(std::abs(mid.x - info(to).object().worldPosition().x), 50);
        advance(1.5);
        EXPECT_FALSE(game->Failed());
    }
    expectAtRest(0, 0);
    expectAtRest(1, 3);
    expectAtRest(2, 0);
}

TEST_F(GemsInTheAir, ASelectionLandsTheGemsOfTheLastMoveAndTheNextMoveJumps) {
    openLevels({LevelRow{.start = "2,0,0", .goal = "2,0,0", .matrix = "0,1,1|0,0,0|0,0,0"}});
    play();
    tap(0);
    tap(1);
    advance(0.5);
    ASSERT_TRUE(game->Failed());
    tap(0);
    // Landed at once: pillar 1 shows its gem at home, the mover is back home
    // and hidden, and pillar 0's last gem hovers.
    EXPECT_FALSE(game->Failed());
    expectAtRest(1, 1);
    EXPECT_EQ(shownGems(0), 1);
    tap(2);
    world.step(0.05);
    EXPECT_TRUE(game->Failed());
    EXPECT_EQ(gem(0, 0).parent(), foreground);
    advance(2.5);
    EXPECT_FALSE(game->Failed());
    expectAtRest(0, 0);
    expectAtRest(1, 1);
    expectAtRest(2, 1);
}

TEST_F(SortingGameMove, LastMoveThatDoesNotSolveShowsOutOfMoves) {
    openLevels({LevelRow{.start = "3,0,0", .goal = "0,0,3", .maxMoves = 1}});
    play();
    // A refusal on the last move uses nothing.
    tap(1);
    tap(0);
    EXPECT_EQ(game->numMoves(), 1);
    tap(0);
    tap(1);
    EXPECT_EQ(game->numMoves(), 0);
    advance(0.5);
    EXPECT_NEAR(outOfMoves->localPosition().y, -220, 1e-3);
    EXPECT_TRUE(game->PopupAnim());
    advance(3);
    // The popup stays down.
    EXPECT_NEAR(outOfMoves->localPosition().y, -220, 1e-3);
    EXPECT_FALSE(game->PopupAnim());
    // Taps now only shake it.
    tap(0);
    EXPECT_EQ(game->prevSlot(), -1);
    float farthest = 0;
    for (int frame = 0; frame < 10; ++frame) {
        world.step(0.05);
        const engine::Vec3 at = outOfMoves->localPosition();
        farthest = std::max(farthest, std::hypot(at.x, at.y + 220));
    }
    EXPECT_GT(farthest, 1.0f);
    EXPECT_LE(farthest, 5.0f + 1e-3f);
    advance(0.5);
    EXPECT_NEAR(outOfMoves->localPosition().x, 0, 1e-3);
    EXPECT_NEAR(outOfMoves->localPosition().y, -220, 1e-3);
}

TEST_F(SortingGameMove, CancelClickDropsTheSelection) {
    openLevels({LevelRow{}});
    play();
    tap(0);
    advance(1);
    game->CancelClick();
    EXPECT_EQ(game->prevSlot(), -1);
    advance(1);
    EXPECT_TRUE(game->AnimationCompleted());
    expectAtRest(0, 3);
}

} // namespace
} // namespace gemsort::testing_scene
