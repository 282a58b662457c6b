#include "localisation/LanguageTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = GEMSORT_SOURCE_ASSETS;

// The first component of type `type` anywhere in the shipped menu scene.
nlohmann::json menuComponent(const std::string& type) {
    std::ifstream in(kAssets / "Scenes" / "MainMenu.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    nlohmann::json found;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (found.is_null() && component.value("type", "") == type) {
                found = component;
            }
        }
        for (const auto& child : object.value("children", nlohmann::json::array())) {
            walk(child);
        }
    };
    for (const auto& object : scene["objects"]) {
        walk(object);
    }
    return found;
}

// The picker hands the reader its entries' names, and the reader loads the
// file of whatever name it is given: every language once, spelled as the
// reader knows it.
TEST(ShippedMenuScene, TheLanguageListHoldsEveryLanguageByTheReadersName) {
    const nlohmann::json list = menuComponent("Dropdown");
    ASSERT_FALSE(list.is_null());
    const auto options = list.at("options").get<std::vector<std::string>>();
    EXPECT_EQ(options, gemsort::languageNames());
    for (const std::string& language : options) {
        EXPECT_TRUE(std::filesystem::exists(kAssets / "Resources" / "Language" / (language + ".txt")))
            << language;
    }
}

// The template is named by its path, which no asset check sees.
TEST(ShippedMenuScene, TheManagerMakesThePersistentObjectFromTheShippedPrefab) {
    const nlohmann::json manager = menuComponent("MainMenuManager");
    ASSERT_FALSE(manager.is_null());
    const std::string path = manager.at("SoundAndlanguageManager").get<std::string>();
    std::ifstream in(kAssets / "Resources" / (path + ".json"));
    ASSERT_TRUE(in) << path;
    EXPECT_EQ(nlohmann::json::parse(in).value("tag", ""), "music");
}

} // namespace
