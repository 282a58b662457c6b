#include "PrototypeBoardFixture.h"

#include "platform/ui/InputRouter.h"

namespace gemsort::prototype_test {
namespace {

// Six slots with their tap handlers, lighting a slot when pressed.
class SlotTaps : public PrototypeBoard {
protected:
    void SetUp() override {
        build(6, 6, 2);
        for (int i = 0; i < 6; ++i) {
            auto* listener = slots[static_cast<size_t>(i)]->addComponent<MouseClickListener>();
            listener->slotNumber = i;
            listener->highlighted = lit;
            listener->controller = board;
        }
    }
    // The middle of slot `slot`'s pillar picture, in canvas units.
    static Vec2 onPicture(int slot) {
        const Vec2 top = engine::PhysicsWorld::toCanvas(slotTop(slot));
        return {top.x, top.y - kPillarSize.y / 2};
    }
    void press(Vec2 at, int pointer = engine::InputRouter::kMouse) {
        input.pointerDown(at, pointer);
        input.pointerUp(at, pointer);
        world.step(kFrame);
    }

    engine::Asset<engine::Material> lit = material("Lit");
    engine::InputRouter& input = engine::InputRouter::of(world);
};

// A first tap on slot 2 chooses it; a second on slot 5 moves from slot 2
// by MoveTo(5) and clears the choice.
TEST_F(SlotTaps, AFirstTapChoosesAndASecondMovesFromTheChosenSlot) {
    press(onPicture(2));
    EXPECT_EQ(board->prevSlot, 2);
    EXPECT_EQ(picture(2).material.get(), lit.get());
    EXPECT_TRUE(top(2).enabled()) << "no move yet";

    press(onPicture(5));
    EXPECT_EQ(board->prevSlot, -1);
    EXPECT_EQ(board->moveFromTag, 2);
    EXPECT_EQ(board->moveToTag, 5);
    EXPECT_FALSE(top(2).enabled());
    // Three pawns carried, three held.
    EXPECT_EQ(board->unMovedPawns.size(), 3u);
    // The move gives both slots the plain picture after the tap lit slot 5.
    EXPECT_EQ(picture(2).material.get(), plain.get());
    EXPECT_EQ(picture(5).material.get(), plain.get());

    seconds(5);
    expectStacked(5, 5, 0);
    expectStacked(3, 5, 2);
}

// Only the primary pointer makes moves; presses off the slots do nothing.
TEST_F(SlotTaps, OtherFingersAndPressesBesideTheSlotsDoNothing) {
    press(onPicture(1), 1);
    EXPECT_EQ(board->prevSlot, -1);
    EXPECT_NE(picture(1).material.get(), lit.get());
    press(onPicture(1) + Vec2{kSlotSpacing * 50, 0});
    EXPECT_EQ(board->prevSlot, -1);
    press(onPicture(1), 0);
    EXPECT_EQ(board->prevSlot, 1) << "the first finger counts";
}

TEST_F(SlotTaps, AHandlerWithoutItsBoardOnlyLightsTheSlot) {
    slots[3]->getComponent<MouseClickListener>()->controller.reset();
    press(onPicture(3));
    EXPECT_EQ(picture(3).material.get(), lit.get());
    EXPECT_EQ(board->prevSlot, -1);
}

} // namespace
} // namespace gemsort::prototype_test
