#include "base/WellKnown.h"
#include "game/GameComponents.h"
#include "game/PuzzleChoice.h"
#include "platform/sdl/Launcher.h"

namespace {

// Scenes come from their files in assets/Scenes; nothing is built in code.
void setupGame(engine::World&) {
}

} // namespace

int main(int argc, char** argv) {
    const engine::GameDescription game{"gemsort", gemsort::Scenes::kMainMenu, gemsort::registerGameComponents,
                                       setupGame, gemsort::choosePuzzle,      gemsort::Scenes::kGameLevel};
    return engine::launch(argc, argv, game);
}
