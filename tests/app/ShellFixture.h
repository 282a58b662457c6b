#pragma once

#include "audio/ManagerFixture.h"
#include "platform/audio/MixCapture.h"
#include "platform/services/TempFolder.h"

#include "app/CommonUtils.h"
#include "app/LoadingScreen.h"
#include "app/PuzzleDriver.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/ui/ScreenGroup.h"
#include "support/AnalyticsLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace shelltest {

constexpr double kFrame = 1.0 / 60;

// A puzzle driver as the shell sees it: its clip list and nothing else.
class ClipDriver : public engine::Behaviour<ClipDriver, gemsort::PuzzleDriver> {
public:
    static constexpr const char* kTypeName = "ClipDriver";
};

// A scene with the shell's pieces as the puzzle and menu scenes bring them:
// the persistent sound manager with music playing, the loading screen with its
// cover hidden, and the object "CommonUtils". The scenes the shell may load
// only record that they were built. Each test has services of its own: a
// store in memory and the test's folder as the data folder.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"MainMenu", "GameLevel", "Tutorial"}) {
            world.registerScene(name, [this, name](engine::World&) { built.emplace_back(name); });
        }
        managerObject = audiotest::makeManagerObject(world, &sound);
        music = managerObject->getComponent<engine::AudioSource>();
        sound->PlayMusic(audiotest::steadyClip("tune", 30));

        engine::Object* screenObject = world.createObject("LoadingScreen");
        loading = screenObject->addComponent<gemsort::LoadingScreen>();
        cover = world.createObject("TopCloud", screenObject)->addComponent<engine::ScreenGroup>();
        cover->alpha = 0;
        loading->TopCloud = cover;
        loading->LoadingSound = engine::ClipAsset(loadingClip, "loading");

        utilsObject = world.createObject("CommonUtils");
        utils = utilsObject->addComponent<gemsort::CommonUtils>();
        // Starts everything and lets the music rise to its level.
        stepSeconds(1.5);
        services.analytics.waitForChecks();
    }

    // Exact frames of 1/60 s.
    void stepSeconds(double seconds) {
        for (long long i = std::llround(seconds / kFrame); i > 0; --i) {
            world.step(kFrame);
        }
    }

    // The puzzle driver's object, its clips numbered by entry.
    ClipDriver* addPuzzleDriver() {
        auto* driver = world.createObject("Sorting Game Script")->addComponent<ClipDriver>();
        for (int i = 0; i < 13; ++i) {
            driver->AudioClips.emplace_back(audiotest::steadyClip("clip " + std::to_string(i), 0.5),
                                            "clip " + std::to_string(i));
        }
        return driver;
    }

    // The analytics events written so far, one JSON object each.
    std::vector<nlohmann::json> eventLines() const { return analyticsLines(services.analytics.eventsFile()); }

    // What the first-priority effect player holds, by clip name ("" for none).
    std::string firstPlayerClip() const {
        auto clip = sound->SFXObjects[0]->clip();
        return clip ? clip->name() : "";
    }

    servicestest::TempFolder folder;
    engine::Services services{{.persistentPath = folder.path()}};
    engine::World world{services};
    std::vector<std::string> built;
    gemsort::SoundManager* sound = nullptr;
    engine::Object* managerObject = nullptr;
    engine::AudioSource* music = nullptr;
    std::shared_ptr<const engine::AudioClip> loadingClip = audiotest::steadyClip("loading", 2);
    gemsort::LoadingScreen* loading = nullptr;
    engine::ScreenGroup* cover = nullptr;
    engine::Object* utilsObject = nullptr;
    gemsort::CommonUtils* utils = nullptr;
};

} // namespace shelltest
