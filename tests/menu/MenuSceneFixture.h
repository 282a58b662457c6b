#pragma once

#include "audio/ManagerFixture.h"
#include "platform/audio/MixCapture.h"
#include "platform/services/TempFolder.h"

#include "app/GenericPopup.h"
#include "app/LoadingScreen.h"
#include "app/PreventDeselectionGroup.h"
#include "audio/SoundManager.h"
#include "base/PrefKeys.h"
#include "localisation/LanguageReader.h"
#include "menu/LevelButtonInfo.h"
#include "menu/MainMenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/ScreenGroup.h"
#include "story/MenuToCutScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace menutest {

constexpr double kFrame = 1.0 / 60;

// The menu scene as the game's scene file lays it out, built in code: the
// menu manager and the cutscene launcher on the object tagged "MenuManager",
// the four screens and the three popups, the play button, the fader and the
// loading screen with its cover up, over an assets folder that holds the
// shipped level graph and database and a template of the persistent manager
// object. The scenes the menu may load record that they were asked for.
// Each test has services of its own: a store in memory, its own folders.
class MenuScene : public ::testing::Test {
protected:
    static constexpr const char* kManagerTemplate = "Managers/Persistent";

    MenuScene() {
        const std::filesystem::path shipped = GEMSORT_SOURCE_ASSETS;
        std::filesystem::create_symlink(shipped / "Data", assets / "Data");
        std::filesystem::create_symlink(shipped / "sort.sdb", assets / "sort.sdb");
        std::filesystem::create_directories(assets / "Resources" / "Managers");
        std::ofstream(assets / "Resources" / (std::string(kManagerTemplate) + ".json"))
            << R"({"name": "Persistent", "tag": "music", "components": [)"
            << R"({"type": "LanguageReader", "Language": "English"}, {"type": "PreventDeselectionGroup"}]})";
        services.components.add<gemsort::LanguageReader>();
        services.components.add<gemsort::PreventDeselectionGroup>();
        for (const char* scene : {"MainMenu", "GameLevel", "Tutorial"}) {
            world.registerScene(scene, [this, scene](engine::World&) { loaded.emplace_back(scene); });
        }
        services.log.setQuiet(true);
        services.log.startCapture();
        gemsort::MainMenuManager::LevelClicked = false;
    }

    ~MenuScene() override {
        gemsort::MainMenuManager::CloseDatabase();
        gemsort::MainMenuManager::LevelClicked = false;
    }

    // The persistent manager object as an earlier visit to the menu left it,
    // with its sound manager playing nothing yet; its reader wakes on the
    // language stored before this.
    void keepManagerObject() {
        managerObject = audiotest::makeManagerObject(world, &sound);
        managerObject->setActive(false);
        reader = managerObject->addComponent<gemsort::LanguageReader>();
        reader->Language = "English";
        managerObject->addComponent<gemsort::PreventDeselectionGroup>();
        managerObject->setActive(true);
    }

    engine::ScreenGroup* screen(const std::string& name, engine::Object* parent, bool shown) {
        auto* group = world.createObject(name, parent)->addComponent<engine::ScreenGroup>();
        if (!shown) {
            group->hide();
        }
        return group;
    }

    // The scene, then its first frame, in which everything starts.
    void build() {
        // Bound before it wakes, as a scene file binds it.
        engine::Object* managerHolder = world.createObject("MainMenuManagerObj");
        managerHolder->setActive(false);
        managerHolder->setTag("MenuManager");
        menu = managerHolder->addComponent<gemsort::MainMenuManager>();
        launcher = managerHolder->addComponent<gemsort::MenuToCutScene>();

        engine::Object* canvas = world.createObject("Canvas");
        screens = world.createObject("Screens", canvas);
        landing = screen("Landing", screens, true);
        levelSelect = screen("LevelSelect", screens, false);
        mapPopup = screen("MapPopup", &levelSelect->object(), false);
        settings = screen("Settings", screens, false);
        gallery = screen("Gallery", screens, false);
        quitPopup = screen("QuitPopup", screens, false);
        quitPopup->object().addComponent<gemsort::GenericPopup>();
        languagePopup = screen("LanguagePopup", screens, false);
        playButton = world.createObject("Play", &landing->object())->addComponent<engine::Image>();
        fader = world.createObject("Fader", canvas)->addComponent<engine::Image>();
        fader->setAlpha(0);

        engine::Object* loadingHolder = world.createObject("LoadingScreen", canvas);
        loading = loadingHolder->addComponent<gemsort::LoadingScreen>();
        cover = world.createObject("TopCloud", loadingHolder)->addComponent<engine::ScreenGroup>();
        cover->interactable = false;
        cover->blocksInput = false;
        loading->TopCloud = cover;
        loading->Loaded = true;

        menu->landingScreen = landing;
        menu->levelSelectScreen = levelSelect;
        menu->SettingsScreen = settings;
        menu->GalleryScreen = gallery;
        menu->QuitPopup = quitPopup;
        menu->LanguageScreen = languagePopup;
        menu->MapPopup = mapPopup;
        menu->playButton = playButton;
        menu->beginTextImage =
            engine::Asset<engine::Sprite>(engine::Sprite::make("Begin", {360, 360}), "Begin");
        menu->resumeTextImage =
            engine::Asset<engine::Sprite>(engine::Sprite::make("Resume", {300, 320}), "Resume");
        menu->fader = fader;
        menu->bgMusicObject = engine::ClipAsset(menuTune, "menu tune");
        menu->SoundAndlanguageManager = kManagerTemplate;
        menu->MainScreen = canvas->handle();
        menu->Loading = loading;
        launcher->MenuScene = screens->handle();
        launcher->Loading = loading;
        prepare();
        managerHolder->setActive(true);
        world.step(kFrame);
    }

    // What a test binds before the scene starts.
    virtual void prepare() {}

    // Exact frames of 1/60 s.
    void stepSeconds(double seconds) {
        for (long long i = std::llround(seconds / kFrame); i > 0; --i) {
            world.step(kFrame);
        }
    }

    // One press of the back key, and the frame that reads it.
    void pressBack() {
        auto& input = engine::InputRouter::of(world);
        input.keyDown(engine::Key::Escape);
        input.keyUp(engine::Key::Escape);
        world.step(kFrame);
    }

    // Which of the four screens show, as "Landing" etc.; empty for none.
    std::vector<std::string> screensShown() const {
        std::vector<std::string> shown;
        for (const engine::ScreenGroup* group : {landing, levelSelect, settings, gallery}) {
            if (group->alpha == 1.0f && group->object().activeSelf()) {
                shown.push_back(group->object().name());
            }
        }
        return shown;
    }

    engine::PreferenceStore& prefs() { return services.prefs; }

    static std::filesystem::path made(std::filesystem::path folder) {
        std::filesystem::create_directories(folder);
        return folder;
    }

    servicestest::TempFolder folder;
    std::filesystem::path assets = made(folder.path() / "assets");
    engine::Services services{{.dataPath = assets, .persistentPath = made(folder.path() / "saves")}};
    engine::World world{services};
    std::vector<std::string> loaded;
    std::shared_ptr<const engine::AudioClip> menuTune = audiotest::steadyClip("menu tune", 30);

    engine::Object* managerObject = nullptr;
    gemsort::SoundManager* sound = nullptr;
    gemsort::LanguageReader* reader = nullptr;
    gemsort::MainMenuManager* menu = nullptr;
    gemsort::MenuToCutScene* launcher = nullptr;
    engine::Object* screens = nullptr;
    engine::ScreenGroup* landing = nullptr;
    engine::ScreenGroup* levelSelect = nullptr;
    engine::ScreenGroup* mapPopup = nullptr;
    engine::ScreenGroup* settings = nullptr;
    engine::ScreenGroup* gallery = nullptr;
    engine::ScreenGroup* quitPopup = nullptr;
    engine::ScreenGroup* languagePopup = nullptr;
    engine::Image* playButton = nullptr;
    engine::Image* fader = nullptr;
    gemsort::LoadingScreen* loading = nullptr;
    engine::ScreenGroup* cover = nullptr;
};

// A menu started after the first run: the language is chosen, the landing
// shows and the fader and cover have cleared.
class ReturningMenu : public MenuScene {
protected:
    void SetUp() override {
        gemsort::PrefKeys::LanguagePopup.set(prefs(), 0);
        gemsort::PrefKeys::language.set(prefs(), "English");
        keepManagerObject();
        build();
        stepSeconds(1.1);
    }
};

} // namespace menutest
