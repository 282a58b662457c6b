#pragma once

#include "platform/program/ScriptRunner.h"
#include "platform/services/CommandLine.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Services;
class World;

// Everything the program knows of the game it runs, given by the game: its
// names, the scene it starts on, the steps that set it up, and its own
// command-line flags and play-script commands beside the engine's.
struct GameDescription {
    // The window's title, and the name the program's messages, --help and
    // --version give.
    std::string title;
    // The name of the game's folders: saves in $XDG_DATA_HOME/<name>, an
    // installed copy's assets in <prefix>/share/<name>/assets.
    std::string dataFolder;
    // What --version prints after the title.
    std::string version;
    std::string firstScene;
    // Registers the game's component types with the run's services, before
    // any file is read.
    std::function<void(Services&)> registerTypes;
    // Sets up the world (scenes built in code, subsystems) before the first
    // scene loads.
    std::function<void(World&)> setup;
    // Rows of the command line's table, listed by --help after --scene.
    std::vector<Flag> flags;
    // Rows of the play-script table, beside the engine's commands.
    std::vector<ScriptCommand> scriptCommands;
};

} // namespace engine
