#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gemsort {

using IntList = std::vector<int32_t>;
using IntMatrix = std::vector<IntList>;

// The level database stores lists and matrices of counts as short texts. A
// text that does not follow the form gives the reason instead of a value.

// "{3,0,0}" or "3, 0, 0": braces anywhere are dropped, then every
// comma-separated piece must be an optionally signed decimal 32-bit integer.
engine::Result<IntList> parseIntList(std::string_view text);

// No board comes near this many pillars; a damaged text with more rows is
// refused instead of asking for a matrix of its square.
inline constexpr size_t kMaxMatrixRows = 64;

// "0,1,0|0,0,2|1,0,0": rows split at "|", values at ",". With R rows the result
// is R x R when `isGrid` is true, R x 2 otherwise; short rows are padded with 0
// and a row longer than the matrix is wide is refused.
engine::Result<IntMatrix> parseIntMatrix(std::string_view text, bool isGrid);

// The texts the level tool writes, so that what it writes is what the game reads.
std::string formatIntList(std::span<const int32_t> values);
std::string formatIntMatrix(const IntMatrix& rows);

} // namespace gemsort
