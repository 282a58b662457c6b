#include "base/PrefKeys.h"
#include "game/GameComponents.h"
#include "platform/core/World.h"
#include "platform/data/SceneFiles.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60;

// A tablet of 4:3, the 16:9 desktop and a 21:9 monitor.
constexpr engine::Vec2 kScreens[] = {{1024, 768}, {1920, 1080}, {2560, 1080}};

// The menu's framed screens: what each shows, and the part of the screen its
// frame leaves clear ("Content", inset by the frame's width).
struct FramedScreen {
    const char* screen;
    const char* body;
};
constexpr FramedScreen kFramed[] = {{"Gallery", "Panel"}, {"Settings", "SettingsBody"}};

// Parts that are meant to cover the frame: the full-screen picture viewer,
// the story player's page and the popups, which dim the whole screen.
bool coversTheFrame(const engine::Object& object) {
    for (const engine::Object* o = &object; o; o = o->parent()) {
        const std::string& name = o->name();
        if (name == "PictureCanvas" || name == "GalleryCutScene" || name.ends_with("Popup")) {
            return true;
        }
    }
    return false;
}

std::string describe(const engine::Object& object, const std::array<engine::Vec2, 4>& c) {
    std::ostringstream out;
    out << object.name() << " under " << (object.parent() ? object.parent()->name() : "") << " (" << c[0].x
        << ", " << c[0].y << ")-(" << c[2].x << ", " << c[2].y << ")";
    return out.str();
}

// Every card, tab, button and caption of the gallery and the settings lies
// inside its frame on every screen shape, on every page and tab (shown or
// not), so none is drawn over the frame's border or under its corners.
TEST(FramedScreensFit, EveryPartOfAFramedScreenLiesInsideItsFrame) {
    servicestest::TempFolder folder;
    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS, .persistentPath = folder.path()}};
    engine::registerEngineComponents(services);
    gemsort::registerGameComponents(services);
    gemsort::PrefKeys::LanguagePopup.set(services.prefs, 0);
    gemsort::PrefKeys::isFirstTime.set(services.prefs, 0);
    auto world = std::make_unique<engine::World>(services);
    engine::SceneFiles::install(*world);
    world->loadSceneNow("MainMenu");
    world->step(kFrame);
    const engine::Object* screens = world->findByName("Canvas")->find("Screens");
    ASSERT_TRUE(screens);
    for (const engine::Vec2 size : kScreens) {
        engine::Screen::of(*world).setSize(size);
        world->step(kFrame);
        world->step(kFrame);
        for (const FramedScreen& framed : kFramed) {
            SCOPED_TRACE(std::string(framed.screen) + " on " + std::to_string(int(size.x)) + " x " +
                         std::to_string(int(size.y)));
            const engine::Object* content = screens->find(std::string(framed.screen) + "/Content");
            const engine::Object* body = screens->find(std::string(framed.screen) + "/" + framed.body);
            ASSERT_TRUE(content && body);
            const auto inside = content->worldCorners();
            int parts = 0;
            body->forEachInTree(true, [&](const engine::Object& o) {
                if (!o.getComponent<engine::Graphic>() || coversTheFrame(o)) {
                    return;
                }
                ++parts;
                const auto c = o.worldCorners();
                EXPECT_TRUE(c[0].x >= inside[0].x - 0.5f && c[2].x <= inside[2].x + 0.5f &&
                            c[0].y >= inside[0].y - 0.5f && c[2].y <= inside[2].y + 0.5f)
                    << describe(o, c) << " leaves the frame's inside (" << inside[0].x << ", " << inside[0].y
                    << ")-(" << inside[2].x << ", " << inside[2].y << ")";
            });
            EXPECT_GT(parts, 0) << "the screen draws nothing";
        }
    }
}

}  // namespace
