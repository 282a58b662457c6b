#pragma once

#include "platform/program/GameDescription.h"

namespace gemsort {

// The game as the launcher runs it: its names and version, the menu it
// starts on, its component types, and its own flag and script command for
// opening a puzzle by number.
engine::GameDescription gameDescription();

} // namespace gemsort
