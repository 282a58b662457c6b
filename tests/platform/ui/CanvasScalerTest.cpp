/*
 * Checks how a screen size in pixels becomes a canvas size in reference units of 2340 x 1080. A
 * table of cases tests the bare calculation, then two tests on a live world check the scaler
 * component and the conversion of pixel points to canvas points.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

namespace uitest {
namespace {

using engine::CanvasScaler;
using engine::Vec2;

// A match of 0 fits the width and 1 fits the height.
struct FitCase {
    const char* name;
    Vec2 screen;
    float match;
    Vec2 canvas;
};

// The expected sizes are rounded to two decimals, hence the tolerance.
void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
}

class Fits : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fits, CanvasInReferenceUnits) {
    const auto& c = GetParam();
    expectNear(CanvasScaler::canvasSizeFor(c.screen, c.match), c.canvas);
}

// Fitting 1920 x 1080 by width gives a scale of 1920 / 2340, about 0.8205, so the height becomes
// 1080 / 0.8205 = 1316.25.
INSTANTIATE_TEST_SUITE_P(
    Screens, Fits,
    ::testing::Values(FitCase{"ReferenceScreen", {2340, 1080}, 0.5f, {2340, 1080}},
                      FitCase{"HalfSizeScreen", {1170, 540}, 0.3f, {2340, 1080}},
                      // A 16:9 screen is narrower than the reference.
                      FitCase{"SixteenNineFitWidth", {1920, 1080}, 0, {2340, 1316.25f}},
                      FitCase{"SixteenNineFitHeight", {1920, 1080}, 1, {1920, 1080}},
                      // Halfway in log space: the geometric mean of the two scales.
                      FitCase{"SixteenNineHalfway", {1920, 1080}, 0.5f, {2119.62f, 1192.29f}},
                      FitCase{"WideFitHeight", {3200, 1080}, 1, {3200, 1080}},
                      FitCase{"MatchBeyondOneIsOne", {1920, 1080}, 3, {1920, 1080}},
                      FitCase{"NoScreenYet", {0, 0}, 0.5f, {2340, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

// The scaler sizes the world's canvas from the screen, follows the screen
// as it changes, and lays out top-level objects in the new canvas.
TEST_F(UiTest, ScalerSizesTheWorldsCanvas) {
    engine::Screen::of(world).setSize({1920, 1080});
    auto& canvas = box("canvas", {0, 0}, {0, 0});
    // Anchored to the corners with no extra size, the box takes the canvas's own size, which shows
    // that layout follows the scaler.
    canvas.rect().anchorMin = {0, 0};
    canvas.rect().anchorMax = {1, 1};
    canvas.rect().sizeDelta = {0, 0};
    auto* scaler = canvas.addComponent<CanvasScaler>();
    expectNear(world.canvasSize(), {2340, 1316.25f});
    // The new match takes effect without a frame, while the screen change below is given one.
    scaler->setMatchWidthOrHeight(1);
    expectNear(world.canvasSize(), {1920, 1080});
    expectNear(canvas.size(), {1920, 1080});
    engine::Screen::of(world).setSize({2340, 1080});
    frames(1);
    expectNear(world.canvasSize(), {2340, 1080});
}

// Pixel y runs down and canvas y runs up: at scale 0.5, pixel y 135 becomes 1080 - 270 = 810.
TEST_F(UiTest, ScreenPixelsToCanvasUnits) {
    engine::Screen::of(world).setSize({1170, 540});
    EXPECT_EQ(engine::screenToCanvas(world, {0, 0}), (Vec2{0, 1080}));
    EXPECT_EQ(engine::screenToCanvas(world, {1170, 540}), (Vec2{2340, 0}));
    EXPECT_EQ(engine::screenToCanvas(world, {585, 135}), (Vec2{1170, 810}));
}

} // namespace
} // namespace uitest
