#include "app/GameComponents.h"
#include "app/PuzzleChoice.h"
#include "platform/sdl/Launcher.h"

namespace {

// Scenes come from their files in assets/Scenes; nothing is built in code.
void setupGame(engine::World&) {}

} // namespace

int main(int argc, char** argv) {
    const engine::GameDescription game{"gemsort", "MainMenu", gemsort::registerGameComponents, setupGame,
                                       gemsort::choosePuzzle, "GameLevel"};
    return engine::launch(argc, argv, game);
}
