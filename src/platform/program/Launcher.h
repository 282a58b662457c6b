#pragma once

#include "platform/program/Devices.h"
#include "platform/program/GameDescription.h"

namespace engine {

// The whole program: reads the command line by the engine's flags and the
// game's, runs a maintenance command (--help, --version, --validate-assets,
// --prefs) or opens the log and the preference store and plays the game in
// a window or headless, with the devices the device layer hands in.
// Returns the process exit code.
int launch(int argc, char** argv, const GameDescription& game, const Devices& devices);

} // namespace engine
