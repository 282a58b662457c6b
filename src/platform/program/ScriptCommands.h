#pragma once

#include "platform/program/ScriptRunner.h"

#include <vector>

namespace engine {

// The script commands of every game: loading scenes, taps and keys, waits,
// screenshots and the expectations on the world and the preference store,
// in the order the listing shows them.
const std::vector<ScriptCommand>& engineScriptCommands();

} // namespace engine
