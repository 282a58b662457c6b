#pragma once

#include "localisation/LanguageReader.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace localisationtest {

// An assets folder of its own for one test, with language files written by
// the test, removed afterwards.
class LanguageFolder {
public:
    LanguageFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gemsort-language-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "Resources" / "Language");
    }
    ~LanguageFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    LanguageFolder(const LanguageFolder&) = delete;
    LanguageFolder& operator=(const LanguageFolder&) = delete;

    // Writes the bytes exactly as given, so tests control every line end.
    void write(const std::string& language, const std::string& bytes) const {
        std::ofstream(root_ / "Resources" / "Language" / (language + ".txt"), std::ios::binary) << bytes;
    }

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// Fonts named after their role and slot ("Title 5"), so a test sees which
// entry a language picked.
inline std::vector<engine::Asset<engine::Font>> fontsFor(const std::string& role) {
    std::vector<engine::Asset<engine::Font>> fonts;
    for (int slot = 0; slot < gemsort::kFontSlotCount; ++slot) {
        const std::string name = role + " " + std::to_string(slot);
        fonts.emplace_back(std::make_shared<engine::Font>(engine::Font{name, {}}), name);
    }
    return fonts;
}

// The persistent manager object as its prefab makes it: tagged "music",
// kept across loads, its reader set up before it wakes.
inline gemsort::LanguageReader* makeManager(engine::World& world, const std::string& sceneLanguage) {
    auto prefab = engine::Object::createTemplate("SoundAndLanguageManager");
    prefab->setTag("music");
    auto* reader = prefab->addComponent<gemsort::LanguageReader>();
    reader->Language = sceneLanguage;
    reader->FontsNormal = fontsFor("Normal");
    reader->FontsTitle = fontsFor("Title");
    reader->FontsSubtitle = fontsFor("SubTitle");
    engine::Object* made = world.instantiate(*prefab);
    world.keepAcrossLoads(made);
    return made->getComponent<gemsort::LanguageReader>();
}

// A world on a fresh preference store and the test's assets folder, with a
// menu scene that counts its loads.
class LanguageTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    LanguageTest() {
        world.registerScene("MainMenu", [this](engine::World&) { ++menuLoads; });
    }

    LanguageFolder folder;
    engine::Services services{{.dataPath = folder.root()}};
    engine::World world{services};
    int menuLoads = 0;
};

} // namespace localisationtest
