#include "platform/sdl/WindowPlacement.h"
#include "platform/sdl/InputMapping.h"
#include "platform/sdl/WindowLoop.h"

#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

namespace engine {
std::ostream& operator<<(std::ostream& out, const WindowPlacement& p) {
    return out << p.window.width << "x" << p.window.height << " at " << p.window.x << "," << p.window.y
               << (p.fullscreen ? ", full screen" : "");
}
} // namespace engine

namespace {

using engine::DesktopRect;
using engine::WindowPlacement;

struct FitCase {
    DesktopRect usable;
    float width;
    float height;
};

class WindowFit : public testing::TestWithParam<FitCase> {};

// The largest 16:9 size within 80 % of the desktop, whatever its shape.
TEST_P(WindowFit, IsTheLargestSixteenByNineWithinMostOfTheDesktop) {
    const engine::Vec2 size = engine::fittedWindowSize(GetParam().usable);
    EXPECT_EQ(size.x, GetParam().width);
    EXPECT_EQ(size.y, GetParam().height);
    EXPECT_EQ(size.x * 9, size.y * 16);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowFit,
    testing::Values(FitCase{{0, 0, 1920, 1080}, 1536, 864}, FitCase{{0, 27, 1920, 1053}, 1488, 837},
                    FitCase{{0, 0, 1280, 720}, 1024, 576}, FitCase{{0, 0, 1024, 768}, 816, 459},
                    FitCase{{0, 0, 3440, 1400}, 1984, 1116}, FitCase{{0, 0, 2560, 1600}, 2048, 1152}));

// Where a window opens: the size asked for, else the last run's placement
// on a display that is still there, else the fitted size, centred.
TEST(WindowPlacement, FirstPlacementFollowsWhatIsKnown) {
    const std::vector<DesktopRect> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 720}};
    const WindowPlacement fitted{{192, 108, 1536, 864}, false};
    EXPECT_EQ(engine::firstPlacement(displays, std::nullopt, std::nullopt), fitted);
    EXPECT_EQ(engine::firstPlacement({}, std::nullopt, std::nullopt),
              (WindowPlacement{{128, 72, 1024, 576}}));

    const WindowPlacement onSecond{{2000, 50, 1000, 600}, true};
    EXPECT_EQ(engine::firstPlacement(displays, onSecond, std::nullopt), onSecond);
    // Larger than its display now: made to fit it.
    EXPECT_EQ(engine::firstPlacement(displays, WindowPlacement{{1950, 10, 1600, 900}, false}, std::nullopt),
              (WindowPlacement{{1920, 0, 1280, 720}, false}));
    // On a display that has gone: the fitted size on the main one.
    EXPECT_EQ(engine::firstPlacement(displays, WindowPlacement{{4000, 100, 800, 450}, true}, std::nullopt),
              fitted);

    // A size asked for wins, windowed, on the main display's centre.
    EXPECT_EQ(engine::firstPlacement(displays, onSecond, engine::Vec2{1280, 720}),
              (WindowPlacement{{320, 180, 1280, 720}, false}));
    EXPECT_EQ(engine::firstPlacement(displays, std::nullopt, engine::Vec2{2340, 1080}),
              (WindowPlacement{{0, 0, 1920, 1080}, false}));
}

TEST(WindowPlacement, ThePlacementFileKeepsEveryField) {
    servicestest::TempFolder folder;
    const auto file = folder.path() / engine::kWindowPlacementFile;
    EXPECT_FALSE(engine::readPlacement(file)) << "none yet";
    const WindowPlacement kept{{-40, 30, 1600, 900}, true};
    ASSERT_TRUE(engine::writePlacement(file, kept));
    EXPECT_EQ(engine::readPlacement(file), kept);
    for (const char* broken : {"x 1\ny 2\nwidth 3\n", "x 1 y 2 width 0 height 4 fullscreen 0", "window\n"}) {
        std::ofstream(file) << broken;
        EXPECT_FALSE(engine::readPlacement(file)) << broken;
    }
}

TEST(WindowKeys, F11AndAltEnterSwitchFullScreen) {
    EXPECT_TRUE(engine::togglesFullscreen(SDLK_F11, KMOD_NONE));
    EXPECT_TRUE(engine::togglesFullscreen(SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(engine::togglesFullscreen(SDLK_RETURN, KMOD_RALT));
    EXPECT_TRUE(engine::togglesFullscreen(SDLK_KP_ENTER, KMOD_LALT | KMOD_NUM));
    EXPECT_FALSE(engine::togglesFullscreen(SDLK_RETURN, KMOD_NONE)) << "Enter alone is the game's";
    EXPECT_FALSE(engine::togglesFullscreen(SDLK_F10, KMOD_NONE));
    EXPECT_FALSE(engine::togglesFullscreen(SDLK_a, KMOD_LALT));
}

// A real window on SDL's display-less driver (the tests run with
// SDL_VIDEODRIVER=dummy, whose one display is 1024 x 768): each run keeps
// the window's placement in the data folder and the next opens there.
class WindowRuns : public testing::Test {
protected:
    WindowPlacement runOnce(std::optional<engine::Vec2> size) {
        engine::Services services{{.persistentPath = folder.path()}};
        engine::World world(services);
        EXPECT_EQ(engine::runWindowed(world, "window test", 3, size), 0);
        world.quit();
        const auto kept = engine::readPlacement(file);
        EXPECT_TRUE(kept);
        return kept.value_or(WindowPlacement{});
    }

    servicestest::TempFolder folder;
    std::filesystem::path file = folder.path() / engine::kWindowPlacementFile;
};

TEST_F(WindowRuns, OpenFittedThenAsAskedThenAsLeft) {
    EXPECT_EQ(runOnce(std::nullopt), (WindowPlacement{{104, 154, 816, 459}, false}));
    EXPECT_EQ(runOnce(engine::Vec2{640, 360}), (WindowPlacement{{192, 204, 640, 360}, false}));
    EXPECT_EQ(runOnce(std::nullopt), (WindowPlacement{{192, 204, 640, 360}, false}))
        << "as the last run left it";
    const WindowPlacement full{{10, 20, 800, 450}, true};
    ASSERT_TRUE(engine::writePlacement(file, full));
    EXPECT_EQ(runOnce(std::nullopt), full) << "full screen, and the window to go back to";
}

} // namespace
