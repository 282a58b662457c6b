#pragma once

#include <filesystem>
#include <string>

namespace levelgen {

// Writes `content` to `file` as it stands (no line-end translation), so the
// generated files are byte for byte what the comparison tests expect; the
// reason when it cannot.
std::string writeTextFile(const std::filesystem::path& file, const std::string& content);

// Makes `folder` and its parents when missing; the reason when it cannot.
std::string makeFolder(const std::filesystem::path& folder);

} // namespace levelgen
