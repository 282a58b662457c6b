#pragma once

#include "platform/program/ScriptRunner.h"
#include "platform/services/CommandLine.h"

namespace gemsort {

// --level N: opens puzzle number N at once, on the puzzle scene.
engine::Flag levelFlag();

// A play script's "level N": chooses puzzle number N, so that the puzzle
// scene the script loads next plays it.
engine::ScriptCommand levelScriptCommand();

} // namespace gemsort
