#pragma once

#include "Figures.h"

#include <filesystem>
#include <random>

namespace soak {

// Scripted solves of random puzzles in child processes, each killed with
// SIGKILL at a random moment, then the store checked: it must open without
// being moved aside, pass SQLite's integrity check, and hold every write the
// child had made by its last checkpoint, no more than those of the step it
// was in. What each step writes comes from one run of the same solve that
// was not killed (the game is deterministic on its exact clock).
void killTest(double seconds, const std::filesystem::path& work, std::mt19937& random, Figures& figures);

} // namespace soak
