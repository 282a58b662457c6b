#include "puzzle/BoardFit.h"
#include "base/PrefKeys.h"
#include "game/GameComponents.h"
#include "game/PuzzleChoice.h"
#include "platform/core/World.h"
#include "platform/data/SceneFiles.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Screen.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/SortingGame.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;

struct ScreenSize {
    float width;
    float height;
};

// Tablets of 4:3 and 5:4, the 16:9 desktop, phones of 19.5:9 and 18.5:9,
// and a window turned to portrait.
constexpr ScreenSize kScreens[] = {{1024, 768},  {1280, 1024}, {1920, 1080},
                                   {2340, 1080}, {2960, 1440}, {1080, 1920}};

// The puzzle scene's controls beside the board, by path.
const char* const kControls[] = {"Canvas/GamePlay/Goal", "Canvas/GamePlay/MovesGauge",
                                 "Canvas/GamePlay/LevelPlate", "Canvas/GamePlay/Controls"};

// A drawn part of the screen, in canvas units, named for the report.
struct Part {
    std::string name;
    // Which of kControls it belongs to; -1 for the board's parts.
    int control = -1;
    engine::Vec2 min;
    engine::Vec2 max;

    bool overlaps(const Part& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

Part partOf(const engine::Object& object, const std::string& name) {
    const auto corners = object.worldCorners();
    return {name, -1, corners[0], corners[2]};
}

std::string describe(const Part& p) {
    std::ostringstream out;
    out << p.name << " (" << p.min.x << ", " << p.min.y << ")-(" << p.max.x << ", " << p.max.y << ")";
    return out.str();
}

// Everything the controls draw; their focus rings too, which show while a
// control is selected.
std::vector<Part> controlParts(const engine::World& world) {
    std::vector<Part> parts;
    for (int c = 0; c < static_cast<int>(std::size(kControls)); ++c) {
        const char* path = kControls[c];
        const engine::Object* control = world.findByName("Canvas")->find(std::string(path).substr(7));
        EXPECT_TRUE(control) << path;
        if (!control) {
            continue;
        }
        control->forEachInTree(true, [&](const engine::Object& o) {
            if (o.getComponent<engine::Graphic>()) {
                Part part = partOf(o, std::string(path) + "/…/" + o.name());
                part.control = c;
                parts.push_back(part);
            }
        });
    }
    return parts;
}

// Every shipped puzzle, as the game loads it, on each screen shape the game
// runs on: the board keeps clear of the controls and every pillar answers a
// tap on its middle, its gems lifted in the clear too.
class ShippedBoardFit : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        engine::registerEngineComponents(services);
        gemsort::registerGameComponents(services);
    }

    std::unique_ptr<engine::World> open(int number) {
        EXPECT_TRUE(gemsort::choosePuzzle(services, number));
        gemsort::PrefKeys::showInGameTutorial.set(services.prefs, 0);
        auto world = std::make_unique<engine::World>(services);
        engine::SceneFiles::install(*world);
        engine::Screen::of(*world).setSize({kScreens[0].width, kScreens[0].height});
        world->loadSceneNow("GameLevel");
        world->step(kFrame);
        // The one-way lesson's overlay covers the board until it is closed.
        engine::Object* canvas = world->findByName("Canvas");
        for (const auto& child : canvas->children()) {
            if (child->name().find("Overlay") != std::string::npos) {
                world->destroy(child.get());
            }
        }
        world->step(kFrame);
        return world;
    }

    servicestest::TempFolder folder;
    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS, .persistentPath = folder.path()}};
};

TEST_P(ShippedBoardFit, NoPillarCountOrLiftedHeapLiesUnderAControlAndEveryPillarTakesItsTap) {
    for (int number = GetParam() * 10 + 1; number <= GetParam() * 10 + 10; ++number) {
        const auto world = open(number);
        auto games = world->findComponents<gemsort::SortingGame>();
        ASSERT_EQ(games.size(), 1u);
        gemsort::SortingGame& game = *games.front();
        ASSERT_GT(game.slots(), 0) << "puzzle " << number << " is built";
        auto& input = engine::InputRouter::of(*world);
        for (const ScreenSize screen : kScreens) {
            SCOPED_TRACE("puzzle " + std::to_string(number) + " on " + std::to_string(int(screen.width)) +
                         " x " + std::to_string(int(screen.height)));
            engine::Screen::of(*world).setSize({screen.width, screen.height});
            // A frame for the canvas to take the screen's shape, one for the
            // board to follow it.
            world->step(kFrame);
            world->step(kFrame);
            const engine::Vec2 canvas = world->canvasSize();
            ASSERT_NEAR(canvas.x / canvas.y, screen.width / screen.height, 1e-3);
            const std::vector<Part> controls = controlParts(*world);
            // The controls stay apart, on the screen.
            for (const Part& a : controls) {
                EXPECT_TRUE(a.min.x >= 0 && a.max.x <= canvas.x && a.min.y >= 0 && a.max.y <= canvas.y)
                    << describe(a) << " leaves the screen";
                for (const Part& b : controls) {
                    EXPECT_FALSE(a.control < b.control && a.overlaps(b))
                        << describe(a) << " under " << describe(b);
                }
            }
            const auto clear = [&](const Part& part) {
                EXPECT_GE(part.min.x, 0) << describe(part) << " leaves the screen";
                EXPECT_LE(part.max.x, canvas.x) << describe(part) << " leaves the screen";
                EXPECT_GE(part.min.y, 0) << describe(part) << " leaves the screen";
                EXPECT_LE(part.max.y, canvas.y) << describe(part) << " leaves the screen";
                for (const Part& control : controls) {
                    EXPECT_FALSE(part.overlaps(control)) << describe(part) << " under " << describe(control);
                }
            };
            for (int s = 0; s < game.slots(); ++s) {
                const engine::Object& pillar = game.uiSlots()[static_cast<size_t>(s)]->object();
                const auto* info = pillar.getComponent<gemsort::ButtonInfo>();
                ASSERT_TRUE(info && info->numberSprite);
                clear(partOf(pillar, "pillar " + std::to_string(s)));
                const Part count =
                    partOf(info->numberSprite->object(), "count of pillar " + std::to_string(s));
                clear(count);
                // On a 1280 x 720 window, the default on small desktops, a
                // count's numeral (three eighths of its picture) is at least
                // 16 pixels tall.
                if (screen.width == 1920) {
                    EXPECT_GE((count.max.y - count.min.y) * 720 / canvas.y * 3 / 8, 16) << describe(count);
                }
                // The room a heap of 16 takes (tests/puzzle/BoardFitTest.cpp
                // lifts one); the gems this puzzle lifts are checked below.
                const engine::Vec3 hover = info->center->worldPosition();
                const float w = pillar.size().x * pillar.worldScale().x;
                using gemsort::BoardFit;
                clear({"room of the heap over pillar " + std::to_string(s),
                       -1,
                       {hover.x - BoardFit::kHeapHalfWidth * w, hover.y - BoardFit::kHeapBelow * w},
                       {hover.x + BoardFit::kHeapHalfWidth * w, hover.y + BoardFit::kHeapAbove * w}});

                const Part whole = partOf(pillar, "");
                const engine::Vec2 middle{(whole.min.x + whole.max.x) / 2, (whole.min.y + whole.max.y) / 2};
                input.pointerDown(middle);
                input.pointerUp(middle);
                world->step(kFrame);
                ASSERT_EQ(game.prevSlot(), s) << "a tap at " << middle.x << ", " << middle.y;
                // The gems rise for 1 s, then bob for 1 to 2 s a cycle.
                for (int t = 0; t < 12; ++t) {
                    world->step(0.25);
                    for (const auto& gem : game.pillarGems()[static_cast<size_t>(s)]) {
                        if (gem && gem->activeInHierarchy()) {
                            clear(partOf(*gem, "a gem lifted over pillar " + std::to_string(s)));
                        }
                    }
                }
                game.CancelClick();
                world->step(kFrame);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TenPuzzlesEach, ShippedBoardFit, ::testing::Range(0, 10), [](const auto& info) {
    return "puzzles" + std::to_string(info.param * 10 + 1) + "to" + std::to_string(info.param * 10 + 10);
});

} // namespace
