#include "platform/sdl/WindowLoop.h"
#include "platform/services/Launcher.h"

namespace {

// Scenes come from their files in assets/Scenes; nothing is built in code.
void setupGame(engine::World&) {}

} // namespace

int main(int argc, char** argv) {
    const engine::GameDescription game{"gemsort", "MainMenu", {}, setupGame};
    return engine::launch(argc, argv, game, engine::runWindowed);
}
