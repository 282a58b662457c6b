#pragma once

#include "Figures.h"

#include <random>

namespace soak {

// Random taps (on pillars, on buttons, anywhere), keys, application pauses
// and restarts over the menu and every puzzle in turn, the board's
// invariants checked after every step: every gem kept, each pillar's count
// within 0 to 16, the moves left within the limit and the moves text
// showing the model's number.
void inputSoak(double seconds, std::mt19937& random, Figures& figures);

} // namespace soak
