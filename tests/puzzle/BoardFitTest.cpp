#include "puzzle/BoardFit.h"
#include "puzzle/PuzzleSceneFixture.h"

#include <string>
#include <vector>

namespace gemsort::testing_scene {
namespace {

using engine::Vec2;

struct ClearCase {
    std::string name;
    Vec2 canvas;
    std::vector<CanvasBox> obstacles;
    Vec2 board;
    CanvasBox expected;
};

// The free box is the one in which the board can be largest, kept off the
// edges and the obstacles by the margin, and the most central among equals.
TEST(BoardFitClearBox, TakesTheBoxWhereTheBoardIsLargest) {
    constexpr float m = BoardFit::kMargin;
    const std::vector<ClearCase> cases{
        {"nothing in the way", {1000, 500}, {}, {100, 50}, {{m, m}, {1000 - m, 500 - m}}},
        {"a column on the right: the box stops short of it",
         {1000, 500},
         {{{900, 0}, {1000, 500}}},
         {100, 50},
         {{m, m}, {900 - m, 500 - m}}},
        // A wide board loses less height under a top corner control than
        // width beside it; a tall one the other way round.
        {"a wide board goes under a control in the corner",
         {1000, 500},
         {{{800, 400}, {1000, 500}}},
         {400, 100},
         {{m, m}, {1000 - m, 400 - m}}},
        {"a tall board goes beside it",
         {1000, 500},
         {{{800, 400}, {1000, 500}}},
         {100, 400},
         {{m, m}, {800 - m, 500 - m}}},
        {"of two equal boxes beside a middle column, the first found of the nearest",
         {1000, 500},
         {{{450, 0}, {550, 500}}},
         {100, 100},
         {{m, m}, {450 - m, 500 - m}}},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto box = BoardFit::clearBox(c.canvas, c.obstacles, c.board);
        ASSERT_TRUE(box);
        EXPECT_FLOAT_EQ(box->min.x, c.expected.min.x);
        EXPECT_FLOAT_EQ(box->min.y, c.expected.min.y);
        EXPECT_FLOAT_EQ(box->max.x, c.expected.max.x);
        EXPECT_FLOAT_EQ(box->max.y, c.expected.max.y);
        for (const CanvasBox& o : c.obstacles) {
            EXPECT_FALSE(box->overlaps(o));
        }
    }
    EXPECT_FALSE(BoardFit::clearBox({100, 100}, {{{0, 0}, {100, 100}}}, {10, 10})) << "no room at all";
}

// A board on a canvas with a control in its way (placed from the lower left): it shrinks and moves into
// the room left, never grows past its layout's size, and follows the canvas.
class BoardFitPlacing : public PuzzleScene {
protected:
    engine::Object* control(const std::string& name, Vec2 position, Vec2 size) {
        engine::Object* o = world.createObject(name);
        o->rect().anchorMin = {0, 0};
        o->rect().anchorMax = {0, 0};
        o->rect().anchoredPosition = position;
        o->setSize(size);
        o->addComponent<engine::Image>();
        return o;
    }
};

TEST_F(BoardFitPlacing, ShrinksIntoTheRoomLeftAndNeverGrowsPastItsLayout) {
    openLevels({LevelRow{}});
    world.setCanvasSize({1440, 1080});
    play();
    engine::Object* board = game->slotsCanvas();
    ASSERT_TRUE(board);
    const auto before = BoardFit::footprint(*puzzleParent);
    ASSERT_TRUE(before);
    // A control taking the canvas's left half.
    engine::Object* left = control("Left", {360, 540}, {720, 1080});
    SortingGame::ObjectList controls{left->handle()};
    ASSERT_TRUE(BoardFit::fit(*puzzleParent, controls, world.canvasSize()));
    const auto after = BoardFit::footprint(*puzzleParent);
    ASSERT_TRUE(after);
    EXPECT_GE(after->min.x, 720 + BoardFit::kMargin - 1e-3);
    EXPECT_LE(after->max.x, 1440 - BoardFit::kMargin + 1e-3);
    EXPECT_NEAR(after->width(), 720 - 2 * BoardFit::kMargin, 1e-2) << "as large as the room allows";
    EXPECT_NEAR(after->width() / after->height(), before->width() / before->height(), 1e-3)
        << "kept in shape";
    // The control gone, the board comes back to its layout's size, no larger.
    left->setActive(false);
    ASSERT_TRUE(BoardFit::fit(*puzzleParent, controls, world.canvasSize()));
    const auto freed = BoardFit::footprint(*puzzleParent);
    EXPECT_NEAR(freed->width(), before->width(), 1e-2);
    EXPECT_FLOAT_EQ(puzzleParent->localScale().x, 1);
    const Vec2 middle = freed->centre();
    EXPECT_NEAR(middle.x, 720, 1e-2);
    EXPECT_NEAR(middle.y, 540, 1e-2);
}

// The room BoardFit keeps over each pillar for its lifted gems holds a full
// heap of 16 on every shipped grid, through the rise and the bobbing.
struct Grid {
    const char* pattern;
    int pillars;
};

class LiftedHeap : public PuzzleScene, public ::testing::WithParamInterface<Grid> {};

TEST_P(LiftedHeap, SixteenLiftedGemsStayInTheRoomKeptForThem) {
    services.app.setDataPath(GEMSORT_SOURCE_ASSETS);
    services.prefabs.clear();
    const int slots = GetParam().pillars;
    std::string full;
    std::string none;
    for (int s = 0; s < slots; ++s) {
        full += (s ? "," : "") + std::string("16");
        none += (s ? "," : "") + std::string("0");
    }
    std::string matrix;
    for (int s = 0; s < slots; ++s) {
        matrix += (s ? "|" : "") + none;
    }
    LevelRow row;
    row.pattern = GetParam().pattern;
    row.slots = slots;
    row.start = full;
    row.goal = full;
    row.matrix = matrix;
    openLevels({row});
    play();
    ASSERT_EQ(game->slots(), slots) << "the level is built";
    for (int s = 0; s < slots; ++s) {
        SCOPED_TRACE("pillar " + std::to_string(s));
        tap(s);
        const engine::Vec3 hover = info(s).center->worldPosition();
        const float w = info(s).object().size().x * info(s).object().worldScale().x;
        const CanvasBox room{{hover.x - BoardFit::kHeapHalfWidth * w, hover.y - BoardFit::kHeapBelow * w},
                             {hover.x + BoardFit::kHeapHalfWidth * w, hover.y + BoardFit::kHeapAbove * w}};
        for (int step = 0; step < 16; ++step) {
            advance(0.25);
            for (int g = 0; g < 16; ++g) {
                const auto corners = gem(s, g).worldCorners();
                EXPECT_GE(corners[0].x, room.min.x) << "gem " << g;
                EXPECT_GE(corners[0].y, room.min.y) << "gem " << g;
                EXPECT_LE(corners[2].x, room.max.x) << "gem " << g;
                EXPECT_LE(corners[2].y, room.max.y) << "gem " << g;
            }
        }
        game->CancelClick();
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedGrids, LiftedHeap,
                         ::testing::Values(Grid{"2x1_001", 2}, Grid{"2x2_006", 3}, Grid{"3x1_003", 3},
                                           Grid{"3x2_019", 4}, Grid{"4x1_017", 4}, Grid{"4x2_040", 5}),
                         [](const auto& info) { return std::string(info.param.pattern); });

} // namespace
} // namespace gemsort::testing_scene
