#include "PrototypeBoardFixture.h"

#include "puzzle/PawnColliderScript.h"

namespace gemsort::prototype_test {
namespace {

// Six pawns on slot 1 and a move to slot 4: pawns 0 to 2 are held still
// where they are, slot 1's top opens and pawns 3 to 5 drop through it, are
// caught under the board and dropped onto slot 4, and once the first is
// caught slot 1 closes and the held pawns settle back onto it.
TEST_F(PrototypeBoard, SixPawnsFromSlotOneToFourHoldThreeAndDropThree) {
    build(5, 6, 1);
    std::vector<Vec2> before;
    for (int k = 0; k < 6; ++k) {
        expectStacked(k, 1, 5 - k);
        before.push_back(at(k));
    }
    board->OnSlotClicked(1);
    board->OnSlotClicked(4);
    EXPECT_EQ(board->prevSlot, -1);
    EXPECT_EQ(board->moveFromTag, 1);
    EXPECT_EQ(board->moveToTag, 4);
    ASSERT_EQ(board->unMovedPawns.size(), 3u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(pawnBody(k).isKinematic(), k < 3) << "pawn " << k;
        if (k < 3) {
            EXPECT_EQ(board->unMovedPawns[static_cast<size_t>(k)].get(), pawns[static_cast<size_t>(k)]);
        }
    }
    EXPECT_FALSE(top(1).enabled());
    EXPECT_TRUE(top(4).enabled());

    seconds(0.5);
    for (int k = 0; k < 6; ++k) {
        if (k < 3) {
            EXPECT_EQ(at(k), before[static_cast<size_t>(k)]) << "held pawn " << k;
        } else {
            EXPECT_LT(at(k).y, before[static_cast<size_t>(k)].y - 1) << "falling pawn " << k;
        }
    }

    seconds(4);
    EXPECT_TRUE(top(1).enabled());
    // The lowest pawn is caught first, so each stack keeps its order.
    expectStacked(5, 4, 0);
    expectStacked(4, 4, 1);
    expectStacked(3, 4, 2);
    expectStacked(2, 1, 0);
    expectStacked(1, 1, 1);
    expectStacked(0, 1, 2);
    for (int k = 0; k < 6; ++k) {
        EXPECT_FALSE(pawnBody(k).isKinematic()) << "pawn " << k;
    }
}

// The first catch lifts the pawn six metres above the destination's top,
// closes the source and lets the held pawns go, in the same step.
TEST_F(PrototypeBoard, TheFirstCatchLiftsThePawnClosesTheSourceAndFreesTheHeld) {
    build(5, 6, 1);
    board->prevSlot = 1;
    board->MoveTo(4);
    int frames = 0;
    while (!top(1).enabled() && frames < 300) {
        world.step(kStep);
        ++frames;
    }
    ASSERT_TRUE(top(1).enabled());
    EXPECT_NEAR(at(5).x, slotTop(4).x, 1e-4);
    EXPECT_NEAR(at(5).y, slotTop(4).y + GameController::kDropHeight, 1e-4);
    for (int k = 3; k < 5; ++k) {
        EXPECT_LT(at(k).y, slotTop(1).y) << "pawn " << k << " is still on its way down";
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(pawnBody(k).isKinematic()) << "pawn " << k;
    }
    EXPECT_EQ(board->unMovedPawns.size(), 3u) << "the catch zone does not forget them";
}

// A move carrying more pawns than there are holds none and drops them all.
TEST_F(PrototypeBoard, AMoveCarryingMoreThanThereAreHoldsNone) {
    build(5, 2, 0);
    board->prevSlot = 0;
    board->MoveTo(4);
    EXPECT_TRUE(board->unMovedPawns.empty());
    EXPECT_FALSE(pawnBody(0).isKinematic());
    seconds(5);
    expectStacked(1, 4, 0);
    expectStacked(0, 4, 1);
}

TEST_F(PrototypeBoard, BothSlotsOfAMoveGetThePlainPicture) {
    build(5, 3, 1);
    const auto lit = material("Lit");
    for (int i = 0; i < 5; ++i) {
        picture(i).material = lit;
    }
    board->prevSlot = 1;
    board->MoveTo(3);
    for (int i = 0; i < 5; ++i) {
        const bool plainNow = i == 1 || i == 3;
        EXPECT_EQ(picture(i).material.get(), plainNow ? plain.get() : lit.get()) << "slot " << i;
    }
}

TEST_F(PrototypeBoard, TheFirstClickChoosesAndTheSecondMoves) {
    build(5, 6, 1);
    board->OnSlotClicked(1);
    EXPECT_EQ(board->prevSlot, 1);
    EXPECT_TRUE(top(1).enabled()) << "no move yet";
    EXPECT_TRUE(board->unMovedPawns.empty());
    board->OnSlotClicked(2);
    EXPECT_EQ(board->prevSlot, -1);
    EXPECT_EQ(board->moveFromTag, 1);
    EXPECT_EQ(board->moveToTag, 2);
    EXPECT_EQ(board->unMovedPawns.size(), 5u);
}

// Only the board's pawns are caught: anything else falls on through, and
// the board is left as it was.
TEST_F(PrototypeBoard, TheCatchZoneIgnoresWhatIsNoPawn) {
    build(5, 3, 1);
    engine::Object& stranger = place("Stranger", {slotTop(2).x, 4});
    stranger.addComponent<engine::Rigidbody>();
    stranger.addComponent<engine::CircleCollider>()->radius = 0.3f;
    seconds(2);
    EXPECT_LT(stranger.getComponent<engine::Rigidbody>()->position().y, 0);
    expectStacked(0, 1, 2);
}

// A board with a pawn catcher between slot 1's top and the catch zone, low
// enough that the three pawns a move from slot 1 carries are all through the
// top when the first is caught.
class CaughtOnTheWay : public PrototypeBoard {
protected:
    PawnColliderScript& catcherUnderSlotOne() {
        engine::Object& catcher = place("Catcher", {slotTop(1).x, 2.2f});
        catcher.addComponent<engine::Rigidbody>()->setBodyType(engine::BodyType::Static);
        auto* zone = catcher.addComponent<engine::BoxCollider>();
        zone->isTrigger = true;
        zone->size = {1.2f, 0.4f};
        return *catcher.addComponent<PawnColliderScript>();
    }
};

// A pawn catcher beside (here under) the board drops what it catches from
// ten metres above the destination, and the board forgets the held pawns.
TEST_F(CaughtOnTheWay, APawnCatcherDropsFromHigherAndForgetsTheHeld) {
    build(5, 6, 1);
    catcherUnderSlotOne().controller = board;
    board->prevSlot = 1;
    board->MoveTo(4);
    ASSERT_EQ(board->unMovedPawns.size(), 3u);
    int frames = 0;
    while (!board->unMovedPawns.empty() && frames < 300) {
        world.step(kStep);
        ++frames;
    }
    ASSERT_TRUE(board->unMovedPawns.empty());
    EXPECT_NEAR(at(5).y, slotTop(4).y + GameController::kStrayDropHeight, 1e-4);
    EXPECT_TRUE(top(1).enabled());
    EXPECT_FALSE(pawnBody(0).isKinematic());
    seconds(5);
    expectStacked(5, 4, 0);
    expectStacked(3, 4, 2);
    expectStacked(0, 1, 2);
}

TEST_F(CaughtOnTheWay, ACatcherWithoutItsBoardDoesNothing) {
    build(5, 6, 1);
    catcherUnderSlotOne();
    board->prevSlot = 1;
    board->MoveTo(4);
    seconds(5);
    // The catch zone under the board still does its work.
    expectStacked(5, 4, 0);
    EXPECT_EQ(board->unMovedPawns.size(), 3u);
}

} // namespace
} // namespace gemsort::prototype_test
