/*
 * Runs the game inside the calling process and advances it only by explicit frames. The
 * constructor fills the services, registers the component types, builds the world on them and
 * installs the scene files. From then on openScene(), openLevel() and tap() all move time through
 * frames(), so a caller decides exactly how far the game gets between two inputs.
 */
#include "GameRun.h"

#include "game/GameDescription.h"
#include "platform/data/SceneFiles.h"
#include "platform/program/FrameClock.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Screen.h"
#include "puzzle/SortingGame.h"

namespace soak {

GameRun::GameRun(const std::filesystem::path& dataDir)
    : services_({.dataPath = GEMSORT_SOURCE_ASSETS, .persistentPath = dataDir, .onDisk = !dataDir.empty()}) {
    services_.log.setQuiet(true);
    engine::registerEngineComponents(services_);
    const auto game = gemsort::gameDescription();
    game.registerTypes(services_);
    world_ = std::make_unique<engine::World>(services_);
    engine::SceneFiles::install(*world_);
    if (game.setup) {
        game.setup(*world_);
    }
    engine::Screen::of(*world_).setSize({2340, 1080});
}

GameRun::~GameRun() {
    world_->quit();
}

void GameRun::openScene(const std::string& name) {
    world_->loadSceneNow(name);
    frames(1);
}

bool GameRun::openLevel(int level) {
    const auto game = gemsort::gameDescription();
    // Goes through the game's own command-line parser, so a puzzle is chosen by the same start
    // steps as with --level. If parsing fails the loop has no steps, the first scene still opens
    // and the result is false.
    const auto options = engine::parseCommandLine({"gemsort", "--level", std::to_string(level)},
                                                  engine::flagTable(game.flags));
    std::string first = game.firstScene;
    for (const auto& step : options ? options->startSteps : std::vector<engine::StartStep>{}) {
        if (!step(services_, first)) {
            return false;
        }
    }
    openScene(first);
    return static_cast<bool>(options);
}

void GameRun::frames(int count) {
    for (int i = 0; i < count; ++i) {
        world_->step(engine::frameSeconds(*world_));
    }
}

void GameRun::tap(engine::Vec2 at) {
    auto& input = engine::InputRouter::of(*world_);
    input.pointerDown(at);
    frames(1);
    input.pointerUp(at);
    frames(1);
}

engine::Vec2 GameRun::centre(const engine::Object& object) {
    // Corners 0 and 2 are taken as opposite: (100, 200) and (300, 260) give (200, 230).
    const auto c = object.worldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

gemsort::SortingGame* GameRun::board() {
    for (const auto& root : world_->roots()) {
        for (auto* game : root->getComponentsInChildren<gemsort::SortingGame>()) {
            if (game->slots() > 0) {
                return game;
            }
        }
    }
    return nullptr;
}

} // namespace soak
