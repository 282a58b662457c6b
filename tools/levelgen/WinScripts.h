#pragma once

#include <filesystem>
#include <string>

namespace levelgen {

// Solves every level of `levelFile` with the game's solver and writes
// "village<v>.script" (v = 1 to 8) into `folder`: a play script that wins each
// level of that village in order on the puzzle scene by tapping the solver's
// moves, checking the plate, the move count, every selection and landing, the
// success keys and the return to the menu. Empty when it worked, else the
// fault; `written` counts the scripts written.
std::string writeWinScripts(const std::filesystem::path& levelFile, const std::filesystem::path& folder,
                            int& written);

} // namespace levelgen
