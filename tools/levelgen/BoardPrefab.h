#pragma once

#include "Layout.h"

#include <string>

namespace levelgen {

// What one board layout and its goal picture are drawn from: the grid, the
// paths and the goal of the levels that share `pattern`.
struct BoardPlan {
    std::string pattern;
    // The first level drawn this way; it picks the board's gem.
    int firstLevelId = 1;
    Layout layout;
    gemsort::IntList goal;
};

// The board layout prefab: one pillar button per pillar with its highlight
// layers, gem heap, count plaque, animator and path pieces. Empty with `error`
// set when a path cannot be drawn.
std::string boardPrefab(const BoardPlan& plan, std::string& error);

// The goal picture: a parchment with each pillar's goal count where the
// pillar stands on the board.
std::string goalPrefab(const BoardPlan& plan);

} // namespace levelgen
