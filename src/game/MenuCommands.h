#pragma once

#include "platform/program/ScriptRunner.h"

namespace gemsort {

// A play script's "expect-shown PATH true|false": the screen group at PATH
// is on show (alpha 1) or hidden (alpha 0), as the menu's screens and popups
// switch; one caught fading is neither.
engine::ScriptCommand expectShownCommand();

} // namespace gemsort
