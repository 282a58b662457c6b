#include "game/GameDescription.h"

#include "base/WellKnown.h"
#include "game/GameComponents.h"
#include "game/MenuCommands.h"
#include "game/PuzzleCommands.h"

namespace gemsort {

engine::GameDescription gameDescription() {
    engine::GameDescription game;
    game.title = "gemsort";
    game.dataFolder = "gemsort";
    game.version = GEMSORT_VERSION;
    // Scenes come from their files in assets/Scenes; nothing is built in
    // code, so the game needs no set-up step.
    game.firstScene = Scenes::kMainMenu;
    game.registerTypes = registerGameComponents;
    game.flags = {levelFlag()};
    game.scriptCommands = {levelScriptCommand(), expectShownCommand()};
    return game;
}

} // namespace gemsort
