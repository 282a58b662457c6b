#pragma once

#include "BoardPrefab.h"

#include <filesystem>
#include <string>
#include <vector>

namespace levelgen {

// The boards of a level file, one per pattern in the order of the levels that
// first use them. Levels sharing a pattern must share grid, paths and goal;
// empty with `error` set when they do not or a row cannot be drawn.
std::vector<BoardPlan> boardsOf(const std::filesystem::path& levelFile, std::string& error);

// Writes "<pattern>.json" and "WC_<pattern>.json" for every board of
// `levelFile` into `folder` and removes every other ".json" file there, so the
// folder holds exactly the boards of the levels. Empty when it worked, else the fault.
std::string writeBoards(const std::filesystem::path& levelFile, const std::filesystem::path& folder,
                        int& written);

} // namespace levelgen
