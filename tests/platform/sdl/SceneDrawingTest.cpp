/*
 * Loads scene files into a world, draws them on an offscreen target and checks the pixels, once
 * against a stored reference picture and then at chosen points for several screen shapes. Both
 * kinds of test go through the fixture's `draw`, which sizes the screen, loads, steps and draws in
 * that order and hands back a copy of the pixels.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/data/SceneFiles.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/services/Services.h"
#include "platform/ui/Screen.h"
#include "text/ImageCompare.h"

#include <SDL.h>
#include <array>
#include <cstring>

namespace {

// The scenes of the whole-program tests, drawn headless at the reference
// size, as a play script's screenshot would be.
class SceneDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        engine::registerEngineComponents(services);
        engine::SceneFiles::install(world);
    }
    void TearDown() override { SDL_Quit(); }

    Picture draw(const std::string& scene, int width, int height) {
        engine::OffscreenTarget target(width, height, services);
        // Set before the scene is loaded and stepped, so the layout is worked out for this
        // target's shape.
        engine::Screen::of(world).setSize(target.size());
        world.loadSceneNow(scene);
        world.step(1.0 / 60);
        world.step(1.0 / 60);
        target.draw(world);
        SDL_Surface* s = target.surface();
        Picture picture{s->w, s->h, std::vector<std::uint8_t>(static_cast<std::size_t>(s->w * s->h * 4))};
        // Copied row by row because a surface's pitch may be longer than width * 4, while
        // `Picture` rows follow each other without gaps. The copy also outlives `target`, which
        // ends with this function.
        for (int y = 0; y < s->h; ++y) {
            std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y * s->w * 4),
                        static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w * 4));
        }
        return picture;
    }

    engine::Services services{
        {.dataPath = std::string(GEMSORT_SOURCE_ASSETS) + "/../tests/cli/fixtures/assets"}};
    // Built from `services`, so it must stay declared after it.
    engine::World world{services};
};

} // namespace

TEST_F(SceneDrawingTest, TwentyOneLanguagesMatchTheReference) {
    const Picture actual = draw("Languages", 2340, 1080);
    const auto expected = loadPng(std::string(GEMSORT_TEST_FIXTURES) + "/languages-scene.png");
    // Guards the dereference of `expected` below.
    ASSERT_TRUE(expected);
    // Channels may differ by up to 2 before a pixel counts as beyond.
    const auto difference = comparePictures(actual, *expected, 2);
    EXPECT_TRUE(difference.sameSize);
    EXPECT_EQ(difference.pixelsBeyond, 0u) << "largest channel difference " << difference.largest;
    if (difference.pixelsBeyond != 0) {
        // Written only on a mismatch, so the drawn picture can be set beside the reference.
        savePng(actual, std::string(GEMSORT_BINARY_DIR) + "/languages-scene-actual.png");
    }
}

struct ScreenCase {
    int width;
    int height;
};

// The fixture is already a Test, so the parameter comes through WithParamInterface; TestWithParam
// would add a second Test base.
class ScreenShapes : public SceneDrawingTest, public ::testing::WithParamInterface<ScreenCase> {};

// Whatever the screen's shape, the canvas covers all of it (nothing is
// letterboxed) and a box anchored to the canvas's top-right corner sits in
// the screen's top-right corner, at the height-matched scale.
TEST_P(ScreenShapes, TheCanvasFillsTheScreen) {
    const auto [width, height] = GetParam();
    const Picture picture = draw("Stretch", width, height);
    // `at` computes its index from the picture's size, so a wrong size must stop the test here.
    ASSERT_EQ(picture.width, width);
    const auto at = [&](int x, int y) {
        const auto* p = &picture.pixels[static_cast<std::size_t>((y * picture.width + x) * 4)];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> river{0x2F, 0xA6, 0xA0};
    const std::array<int, 3> marker{0x8A, 0x5A, 0x2B};
    EXPECT_EQ(at(0, height - 1), river);
    EXPECT_EQ(at(width / 2, 0), river);
    EXPECT_EQ(at(0, 0), river);
    // The marker is 100 units wide and the scale follows the height: 100 pixels at 1080, 66 at
    // 720, 71 at 768, fractions dropped. The points below keep 2 or 3 pixels from the edges, so
    // that fraction does not matter.
    const int side = static_cast<int>(100.0 * height / 1080);
    EXPECT_EQ(at(width - 3, 2), marker);
    EXPECT_EQ(at(width - side + 2, side - 2), marker);
    EXPECT_EQ(at(width - side - 3, side + 3), river);
}

// The reference shape, 16:9 at two sizes, and 4:3, the narrowest.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(ScreenCase{2340, 1080}, ScreenCase{1920, 1080}, ScreenCase{1280, 720},
                                           ScreenCase{1024, 768}));
