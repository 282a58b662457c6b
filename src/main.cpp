#include "platform/core/World.h"
#include "platform/sdl/WindowLoop.h"
#include "platform/services/Launcher.h"

namespace {

// Registers the game's scenes. The menu is an empty scene for now.
void setupGame(engine::World& world) {
    world.registerScene("MainMenu", [](engine::World&) {});
}

} // namespace

int main(int argc, char** argv) {
    const engine::GameDescription game{"gemsort", "MainMenu", {}, setupGame};
    return engine::launch(argc, argv, game, engine::runWindowed);
}
