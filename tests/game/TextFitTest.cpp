#include "TextFit.h"

#include "base/PrefKeys.h"
#include "game/GameComponents.h"
#include "game/PuzzleChoice.h"
#include "localisation/LanguageTable.h"
#include "localisation/TextObjectFinder.h"
#include "platform/core/World.h"
#include "platform/data/SceneFiles.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"
#include "puzzle/BannerText.h"
#include "puzzle/BoardModel.h"
#include "tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using textfit::FitChecker;
using textfit::kScreens;
using textfit::Label;
using textfit::pathOf;
using textfit::ScreenSize;

// Texts whose id the game sets while it plays, by object path, with every id
// it may set there: the banner shows why a move was refused, the tutorial's
// instruction line what to do next.
std::map<std::string, std::vector<std::string>> runTimeIds() {
    using gemsort::MoveVerdict;
    std::vector<std::string> refusals;
    for (const auto verdict : {MoveVerdict::Legal, MoveVerdict::SourceEmpty, MoveVerdict::SourceShort,
                               MoveVerdict::DestinationFull, MoveVerdict::NoPath, MoveVerdict::Deselected,
                               MoveVerdict::Unplayable}) {
        if (const auto id = gemsort::refusalTextId(verdict); !id.empty()) {
            refusals.emplace_back(id);
        }
    }
    const std::vector<std::string> instructions(gemsort::Tutorial::kInstructionIds.begin(),
                                                gemsort::Tutorial::kInstructionIds.end());
    return {{"Canvas/FeedbackBanner/Message", refusals}, {"Canvas/Instruction/Line", instructions}};
}

// Every scene file the game ships, so a new scene is checked as soon as it
// is there.
std::vector<std::string> shippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GEMSORT_SOURCE_ASSETS) + "/Scenes")) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The prefabs a scene file's text names in its fields ("prefab:Path"), which
// its components instantiate while it plays; prefabs placed in the scene
// itself are read with it.
std::set<std::string> prefabsNamedBy(const std::string& text) {
    const std::regex named(R"re("prefab:([^"]+)")re");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator();
         ++it) {
        found.insert((*it)[1]);
    }
    return found;
}

constexpr double kFrame = 1.0 / 60;

// One shipped scene, loaded in every language as the game loads it (the
// language stored, then the scene read, on the first puzzle), with each of
// its texts that shows a text id laid out on both screens.
class SceneTexts : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        engine::registerEngineComponents(services);
        gemsort::registerGameComponents(services);
        ASSERT_TRUE(gemsort::choosePuzzle(services, 1));
        sceneFile = fileText(std::string(GEMSORT_SOURCE_ASSETS) + "/Scenes/" + GetParam() + ".json");
        namedPrefabs = prefabsNamedBy(sceneFile);
    }

    // The scene in `language`, with every text that shows an id active:
    // templates and hidden popups are shown as the game shows them, and the
    // prefabs the scene names are placed on its canvas.
    std::unique_ptr<engine::World> load(const std::string& language) {
        gemsort::PrefKeys::language.set(services.prefs, language);
        // As a returning player who has done the tutorial: the settings
        // screen shows its button, and the first-run popup does not put the
        // menu back into English.
        gemsort::PrefKeys::showSkip.set(services.prefs, 1);
        gemsort::PrefKeys::LanguagePopup.set(services.prefs, 0);
        auto world = std::make_unique<engine::World>(services);
        engine::SceneFiles::install(*world);
        engine::Screen::of(*world).setSize(
            {static_cast<float>(kScreens[0].width), static_cast<float>(kScreens[0].height)});
        world->loadSceneNow(GetParam());
        world->step(kFrame);
        engine::Object* canvas = canvasOf(*world);
        for (const auto& name : namedPrefabs) {
            const auto prefab = services.prefabs.load(name);
            if (prefab && canvas &&
                !prefab->getComponentsInChildren<gemsort::TextObjectFinder>(true).empty()) {
                world->instantiate(*prefab, canvas)->setActive(true);
            }
        }
        for (auto* finder : world->findComponents<gemsort::TextObjectFinder>(true)) {
            for (engine::Object* up = &finder->object(); up; up = up->parent()) {
                up->setActive(true);
            }
        }
        world->step(kFrame);
        return world;
    }

    static engine::Object* canvasOf(const engine::World& world) {
        for (const auto& root : world.roots()) {
            if (root->getComponent<engine::CanvasScaler>()) {
                return root.get();
            }
        }
        return nullptr;
    }

    servicestest::TempFolder folder;
    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS, .persistentPath = folder.path()}};
    // The scene's file, read once for every language.
    std::string sceneFile;
    std::set<std::string> namedPrefabs;
};

TEST_P(SceneTexts, FitTheirBoxesInEveryLanguageOnBothScreens) {
    FitChecker checker(services);
    const auto setAtRunTime = runTimeIds();
    std::set<std::string> checked;
    for (const std::string& language : gemsort::languageNames()) {
        const auto world = load(language);
        for (const ScreenSize screen : kScreens) {
            engine::Screen::of(*world).setSize(
                {static_cast<float>(screen.width), static_cast<float>(screen.height)});
            world->step(kFrame);
            const float scale = static_cast<float>(screen.width) / world->canvasSize().x;
            for (auto* finder : world->findComponents<gemsort::TextObjectFinder>(true)) {
                engine::Text* text = finder->getComponent<engine::Text>();
                if (!text) {
                    continue;
                }
                Label label{GetParam(), pathOf(finder->object()), finder->Key, language, screen};
                ASSERT_TRUE(finder->object().activeInHierarchy()) << label.path << " cannot be shown";
                const auto runTime = setAtRunTime.find(label.path);
                ASSERT_TRUE(runTime != setAtRunTime.end() || !finder->Key.empty())
                    << label.path << " in " << GetParam()
                    << " gets its text id while the game plays: name the ids it may show in runTimeIds()";
                const std::vector<std::string> ids =
                    runTime != setAtRunTime.end() ? runTime->second : std::vector<std::string>{finder->Key};
                for (const auto& id : ids) {
                    if (id != finder->Key) {
                        finder->Key = id;
                        finder->Start();
                        world->step(kFrame);
                        // The banner shows its text as the puzzle driver sets it.
                        if (textfit::kWholeLastLines.count(label.path)) {
                            text->text = gemsort::withLastWordsTogether(text->text);
                        }
                    }
                    label.id = id;
                    for (const auto& problem : checker.problems(label, *text, scale)) {
                        ADD_FAILURE() << problem;
                    }
                    checked.insert(label.path + " " + id);
                }
            }
        }
    }
    // A scene that shows text ids has had each of them checked.
    if (sceneFile.find("TextObjectFinder") != std::string::npos) {
        EXPECT_FALSE(checked.empty()) << GetParam() << " shows texts, yet none was found";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SceneTexts, ::testing::ValuesIn(shippedScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
