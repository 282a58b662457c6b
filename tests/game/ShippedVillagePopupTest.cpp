/*
 * Opens the shipped main menu once per language, presses each village button and checks the
 * description that the popup then shows. The fixture builds a fresh world for each language from
 * shared services whose preferences carry the language choice, and the test compares the popup's
 * text with paragraphs read through the scene's own LanguageReader. The same text then goes to
 * FitChecker at each screen size, so one world serves all the buttons of a language and keeps the
 * last screen size set.
 */
#include "TextFit.h"

#include "base/PrefKeys.h"
#include "game/GameComponents.h"
#include "localisation/LanguageReader.h"
#include "localisation/LanguageTable.h"
#include "menu/MapSceneManager.h"
#include "menu/VillageInfo.h"
#include "platform/core/World.h"
#include "platform/data/SceneFiles.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;

// The menu scene as the game loads it in one language, the map's village
// information buttons and the popup they open.
class ShippedVillagePopup : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerEngineComponents(services);
        gemsort::registerGameComponents(services);
        // A returning player's, whose chosen language the menu keeps.
        gemsort::PrefKeys::LanguagePopup.set(services.prefs, 0);
        gemsort::PrefKeys::isFirstTime.set(services.prefs, 0);
    }

    // The language preference is written before the scene loads, and the test confirms through
    // LanguageLoaded that the reader took it up. The world refers to the fixture's services, so it
    // must be released before they are.
    std::unique_ptr<engine::World> menuIn(const std::string& language) {
        gemsort::PrefKeys::language.set(services.prefs, language);
        auto world = std::make_unique<engine::World>(services);
        engine::SceneFiles::install(*world);
        world->loadSceneNow("MainMenu");
        world->step(kFrame);
        return world;
    }

    servicestest::TempFolder folder;
    // Declared after folder because its initializer calls folder.path(); members are built in
    // declaration order.
    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS, .persistentPath = folder.path()}};
};

// Each village's button opens a description made of that village's own
// paragraphs, none of them missing or empty, and the whole of it fits the
// popup's text box in every language on both screens.
TEST_F(ShippedVillagePopup, EveryVillageOpensItsDescriptionAndItFitsInEveryLanguage) {
    // Built once outside the loops, so one font table and one renderer serve all languages and
    // screens.
    textfit::FitChecker checker(services);
    for (const std::string& language : gemsort::languageNames()) {
        const auto world = menuIn(language);
        const auto popups = world->findComponents<gemsort::MapSceneManager>(true);
        ASSERT_EQ(popups.size(), 1u) << language;
        gemsort::MapSceneManager& popup = *popups.front();
        engine::Text* description = popup.Description.get();
        ASSERT_NE(description, nullptr);
        const auto readers = world->findComponents<gemsort::LanguageReader>(true);
        ASSERT_FALSE(readers.empty());
        const gemsort::LanguageReader& reader = *readers.front();
        ASSERT_EQ(reader.LanguageLoaded, language);

        const auto buttons = world->findComponents<gemsort::VillageInfo>(true);
        // A set, so two buttons matching the same village count once in the final comparison with
        // the table.
        std::set<std::string> opened;
        for (gemsort::VillageInfo* button : buttons) {
            button->OpenPopUp();
            world->step(kFrame);
            const std::string where = language + ": " + button->VillageName + ": ";
            ASSERT_NE(description->text, gemsort::MapSceneManager::kNotFound) << where;
            for (const auto& village : gemsort::MapSceneManager::descriptions()) {
                // A row matches when its name occurs anywhere in VillageName, and the break below
                // lets only the first match count, so table order matters if one name contains
                // another.
                if (button->VillageName.find(village.name) == std::string::npos) {
                    continue;
                }
                opened.insert(std::string(village.name));
                std::string expected;
                for (const std::string& id : village.ids) {
                    const std::string paragraph = reader.textOr(id, "");
                    EXPECT_FALSE(paragraph.empty()) << where << "text " << id << " is empty or missing";
                    // The separator goes in only once there is text before it: paragraphs A and B
                    // give A, a blank line, then B.
                    expected += (expected.empty() ? "" : "\n\n") + paragraph;
                }
                EXPECT_EQ(description->text, expected) << where;
                break;
            }
            for (const textfit::ScreenSize screen : textfit::kScreens) {
                engine::Screen::of(*world).setSize(
                    {static_cast<float>(screen.width), static_cast<float>(screen.height)});
                world->step(kFrame);
                // Pixels per canvas unit, read after the step that follows the resize: 1280 pixels
                // over a canvas 1600 units wide would give 0.8. The checker multiplies the box's
                // world size by it.
                const float scale = static_cast<float>(screen.width) / world->canvasSize().x;
                const textfit::Label label{"MainMenu", textfit::pathOf(description->object()),
                                           button->VillageName, language, screen};
                for (const auto& problem : checker.problems(label, *description, scale)) {
                    ADD_FAILURE() << problem;
                }
            }
        }
        // Every village of the table has its button on the map.
        EXPECT_EQ(opened.size(), gemsort::MapSceneManager::descriptions().size()) << language;
    }
}

} // namespace
