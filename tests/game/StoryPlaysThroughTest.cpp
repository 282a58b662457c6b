#include "base/PrefKeys.h"
#include "game/GameComponents.h"
#include "platform/core/World.h"
#include "platform/data/Prefabs.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/Text.h"
#include "puzzle/StoryCutscenes.h"
#include "story/CutSceneHolders.h"
#include "story/CutSceneManager.h"
#include "story/DialogueContent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using gemsort::CutSceneManager;
namespace Holders = gemsort::CutSceneHolders;

constexpr double kFrame = 1.0 / 60;
// A player taps the next button this long after the line before: past the
// portrait's change and the longest reveal.
constexpr double kTapEvery = 2.5;
// No cutscene of the story runs this long, even with every line waited out.
constexpr double kLongestCutscene = 400;

// The voice-over languages the story is voiced in; each plays with its own
// text language, so both language files are read along the way.
const std::vector<std::string> kVoices{"English", "Kannada"};

// Every holder the game asks for by name.
std::vector<std::string> holdersTheGameNames() {
    std::vector<std::string> names{Holders::kIntro, Holders::kPostTutorial, Holders::kEndGame};
    for (int village = 1; village <= 8; ++village) {
        names.push_back(Holders::villageClick(village));
    }
    return names;
}

// Every page a solved puzzle plays, once each.
std::vector<std::string> puzzlePages() {
    std::set<std::string> names;
    for (int puzzle = 1; puzzle <= 100; ++puzzle) {
        if (const auto page = gemsort::cutsceneAfterPuzzle(puzzle)) {
            names.emplace(*page);
        }
    }
    return {names.begin(), names.end()};
}

// What one cutscene did, played to its end.
struct PlayedThrough {
    bool ended = false;
    // The scene its exit loaded; empty when it handed back.
    std::string sceneLoaded;
    std::vector<std::string> problems;
};

// The shipped game's services and components, with the scenes a
// cutscene may lead to standing in as stubs that record their loading.
class StoryPlaysThrough : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerEngineComponents(services);
        gemsort::registerGameComponents(services);
        services.log.setQuiet(true);
    }

    // Plays holder `holder` as the game starts it, or with `pages` in place
    // of its own pages and no scene after them, as a puzzle plays its page:
    // the next button is tapped at a player's pace on dialogue lines, the
    // animated pages run themselves.
    PlayedThrough play(const std::string& holder, const std::string& voice,
                       const std::vector<std::string>& pages = {}) {
        gemsort::PrefKeys::VOSelected.set(services.prefs, voice);
        gemsort::PrefKeys::language.set(services.prefs, voice);
        PlayedThrough played;
        engine::World world(services);
        for (const char* scene : {"MainMenu", "GameLevel", "Tutorial"}) {
            world.registerScene(scene, [&played, scene](engine::World&) { played.sceneLoaded = scene; });
        }
        services.log.startCapture();
        world.instantiate(*services.prefabs.load("Managers/SoundAndLanguageManager"));
        const auto pattern = services.prefabs.load(std::string(Holders::kFolder) + holder);
        if (!pattern) {
            played.problems = services.log.stopCapture();
            played.problems.push_back("no holder " + holder);
            return played;
        }
        engine::Object* object = world.instantiate(*pattern);
        const engine::Handle<engine::Object> alive = object->handle();
        CutSceneManager& player = *object->getComponent<CutSceneManager>();
        if (!pages.empty()) {
            player.SceneToBeShown = pages;
            player.SceneName.clear();
        }
        double sinceTap = 0;
        for (double t = 0; t < kLongestCutscene && alive && played.sceneLoaded.empty(); t += kFrame) {
            world.step(kFrame);
            sinceTap += kFrame;
            if (!alive || sinceTap < kTapEvery) {
                continue;
            }
            sinceTap = 0;
            engine::Object* page = player.currentScene.get();
            auto* content = page ? page->getComponent<gemsort::DialogueContent>() : nullptr;
            if (!content) {
                continue;
            }
            if (content->TextBox && content->TextBox->text == CutSceneManager::kTextNotFound) {
                played.problems.push_back(page->name() + " line " + std::to_string(player.DialogueNo + 1) +
                                          " shows \"" + CutSceneManager::kTextNotFound + "\"");
            }
            player.NextbuttonFunction();
        }
        played.ended = !alive || !played.sceneLoaded.empty();
        for (const std::string& line : services.log.stopCapture()) {
            if (line.find("missing ") != std::string::npos || line.find(": no page ") != std::string::npos) {
                played.problems.push_back(line);
            }
        }
        return played;
    }

    servicestest::TempFolder folder;
    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS, .persistentPath = folder.path()}};
};

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) {
        all += "\n  " + line;
    }
    return all;
}

// Each holder the game names plays its pages in both voices to the scene
// the holder leads to, without a missing page, picture, sound or text.
TEST_F(StoryPlaysThrough, EveryHolderReachesItsSceneInBothVoices) {
    for (const std::string& holder : holdersTheGameNames()) {
        const auto pattern = services.prefabs.load(std::string(Holders::kFolder) + holder);
        ASSERT_TRUE(pattern) << holder;
        const std::string leadsTo = pattern->getComponent<CutSceneManager>()->SceneName;
        EXPECT_FALSE(leadsTo.empty()) << holder << " names no scene to go on to";
        for (const std::string& voice : kVoices) {
            const PlayedThrough played = play(holder, voice);
            EXPECT_TRUE(played.ended) << holder << " in " << voice << " is still playing";
            EXPECT_EQ(played.sceneLoaded, leadsTo) << holder << " in " << voice;
            EXPECT_TRUE(played.problems.empty())
                << holder << " in " << voice << ":" << joined(played.problems);
        }
    }
}

// Each page a puzzle plays runs through and hands back, as after a solve.
TEST_F(StoryPlaysThrough, EveryPuzzlePageRunsToItsEnd) {
    const auto pages = puzzlePages();
    EXPECT_EQ(pages.size(), 20u) << "the puzzles name DSIG01 to DSIG20 once each";
    for (const std::string& page : pages) {
        const PlayedThrough played = play(Holders::villageClick(1), "English", {page});
        EXPECT_TRUE(played.ended) << page << " is still playing";
        EXPECT_EQ(played.sceneLoaded, "") << page << " should hand back to the puzzle";
        EXPECT_TRUE(played.problems.empty()) << page << ":" << joined(played.problems);
    }
}

} // namespace
