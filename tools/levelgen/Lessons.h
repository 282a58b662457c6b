#pragma once

#include "Layout.h"

#include <string>
#include <vector>

namespace levelgen {

// A hand-made opening level that shows the player one rule. `optimal` is the
// length of its shortest solution as worked out by hand; the build proves it.
struct Lesson {
    std::string idea;
    Layout layout;
    gemsort::IntList start;
    gemsort::IntList goal;
    int32_t optimal = 0;
};

// The first levels of the map, in the order the rules are met.
const std::vector<Lesson>& lessons();

} // namespace levelgen
