#pragma once

#include <cstdio>
#include <filesystem>

namespace levelgen {

// Reads every level of a level file the way the game does and proves it with
// the game's solver, printing one line per level and a summary to `out`.
// Returns the number of faults: a level that is malformed, unsolvable within
// its limit, undecided, solved at the start or stored with a wrong optimum, or
// a file without its content version or with ids other than 1 to 100.
int verifyFile(const std::filesystem::path& file, std::FILE* out);

} // namespace levelgen
