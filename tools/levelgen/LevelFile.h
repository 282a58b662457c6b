#pragma once

#include "Generator.h"
#include "base/LevelDatabase.h"

#include <filesystem>
#include <string>
#include <vector>

namespace levelgen {

// Writes the levels, the village sizes and the content version into an empty
// database. Empty when it worked, else the fault.
std::string writeLevels(gemsort::LevelDatabase& database, const std::vector<Level>& levels);

// Writes a new level file beside `file` and renames it into place, so a failed
// build never leaves half a file behind.
std::string buildFile(const std::filesystem::path& file, const std::vector<Level>& levels);

// The differences between the rows `levels` would give and the rows in `file`,
// one line each; empty when they are the same.
std::vector<std::string> differences(const std::filesystem::path& file, const std::vector<Level>& levels);

} // namespace levelgen
