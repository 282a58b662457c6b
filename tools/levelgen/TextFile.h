#pragma once

#include <filesystem>
#include <string>

namespace levelgen {

// Writes `content` to `file` as it stands (no line-end translation), so the
// generated files are byte for byte what the comparison tests expect; the
// reason when it cannot.
std::string writeTextFile(const std::filesystem::path& file, const std::string& content);

} // namespace levelgen
