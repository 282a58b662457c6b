#pragma once

#include "audio/AudioPlayer.h"
#include "audio/SoundManager.h"
#include "audio/UIOptions.h"
#include "localisation/LanguageReader.h"
#include "localisation/LocalisationComponents.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Prefabs.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Services.h"
#include "story/CutSceneHolders.h"
#include "story/CutSceneManager.h"
#include "story/CutsceneController.h"
#include "story/DialogueContent.h"
#include "story/SubSceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace storytest {

namespace fs = std::filesystem;

// The voice-over languages each voiced page is built in.
inline const std::vector<std::string> kVoices{"English", "Kannada"};

// The shipped cutscene resources as the game reads them, on services of
// their own with every type the resources name.
class ShippedStory : public ::testing::Test {
protected:
    static fs::path folder() { return fs::path(GEMSORT_SOURCE_ASSETS) / "Resources" / "CutSceneHolder"; }

    void SetUp() override {
        engine::registerEngineComponents(services);
        gemsort::registerLocalisationComponents(services);
        services.components.add<gemsort::SoundManager>();
        services.components.add<gemsort::AudioPlayer>();
        services.components.add<gemsort::UIOptions>();
        services.components.add<gemsort::CutSceneManager>();
        services.components.add<gemsort::DialogueContent>();
        services.components.add<gemsort::SubSceneManager>();
        services.components.add<gemsort::CutsceneController>();
    }

    // Resource names of the pages, holders and shared pieces, as loaded by path.
    static std::vector<std::string> resources() {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder())) {
            if (entry.path().extension() == ".json") {
                const auto relative = fs::relative(entry.path(), folder()).replace_extension();
                names.push_back(std::string(gemsort::CutSceneHolders::kFolder) + relative.string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::shared_ptr<engine::Object> load(const std::string& path) { return services.prefabs.load(path); }

    // A dialogue page, as the player loads it. A tale told in its own holder
    // carries lines too, but prints them as written: it is no page.
    static bool isDialoguePage(const engine::Object& resource) {
        return resource.getComponent<gemsort::DialogueContent>() &&
               !resource.getComponent<gemsort::CutsceneController>();
    }

    // Every dialogue page resource by the resource name the player loads.
    std::vector<std::pair<std::string, std::shared_ptr<engine::Object>>> dialoguePages() {
        std::vector<std::pair<std::string, std::shared_ptr<engine::Object>>> pages;
        for (const std::string& path : resources()) {
            auto page = load(path);
            if (page && isDialoguePage(*page)) {
                pages.emplace_back(path.substr(std::string(gemsort::CutSceneHolders::kFolder).size()), page);
            }
        }
        return pages;
    }

    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS}};
};

} // namespace storytest
