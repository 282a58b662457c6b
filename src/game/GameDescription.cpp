#include "game/GameDescription.h"

#include "base/WellKnown.h"
#include "game/GameComponents.h"
#include "game/MenuCommands.h"
#include "game/PuzzleCommands.h"
#include "platform/core/World.h"
#include "platform/data/RasterStore.h"

namespace gemsort {

engine::GameDescription gameDescription() {
    engine::GameDescription game;
    game.title = "gemsort";
    game.dataFolder = "gemsort";
    game.version = GEMSORT_VERSION;
    game.firstScene = Scenes::kMainMenu;
    // Scenes come from their files in assets/Scenes; the one set-up step
    // keeps rasterised pictures for the next run: in the player's cache
    // folder, or inside the data folder a run was given (so a test's run
    // never shares the player's).
    game.setup = [folder = game.dataFolder](engine::World& world) {
        engine::Services& services = world.services();
        const auto& data = services.app.persistentDataPath();
        const bool own = data == engine::Application::defaultPersistentDataPath(folder);
        services.part<engine::RasterStore>().open(own ? engine::RasterStore::defaultFolder(folder)
                                                      : data / "cache" / "pictures");
    };
    game.registerTypes = registerGameComponents;
    game.flags = {levelFlag()};
    game.scriptCommands = {levelScriptCommand(), expectShownCommand()};
    return game;
}

} // namespace gemsort
