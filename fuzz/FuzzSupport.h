#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The input as text, unchanged.
std::string_view asText(const uint8_t* data, std::size_t size);

// The pieces of `text` between each `separator`, empty pieces included.
std::vector<std::string> split(std::string_view text, char separator);

// A folder of this process's own for files a target must read from disk.
const std::filesystem::path& scratchFolder();

// Writes `bytes` to `file`, replacing it.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

// Stops the process when an invariant does not hold, so that the fuzzer
// keeps the input that broke it.
void require(bool holds, const char* what);

} // namespace fuzz
