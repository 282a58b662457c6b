#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

// What a soak did and found, printed at its end.
struct Figures {
    int64_t runs = 0;
    int64_t kills = 0;
    int64_t writesChecked = 0;
    int64_t levels = 0;
    int64_t scenes = 0;
    int64_t taps = 0;
    int64_t keys = 0;
    int64_t pauses = 0;
    int64_t restarts = 0;
    int64_t steps = 0;
    // One line per violation, the first few kept.
    int64_t violations = 0;
    std::vector<std::string> firstViolations;

    void violation(const std::string& what) {
        ++violations;
        if (firstViolations.size() < 20) {
            firstViolations.push_back(what);
        }
    }
};

} // namespace soak
