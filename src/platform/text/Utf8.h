#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Reads the code point at `at` and moves `at` past it. A malformed sequence
// (overlong, surrogate, cut short, beyond U+10FFFF) reads as U+FFFD and
// moves one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

// The text with every malformed sequence replaced by U+FFFD, so that byte
// offsets handed to the shaper always fall on characters.
std::string validUtf8(std::string_view text);

// The text with A to Z made a to z and every other byte kept, for matching
// names written in data without regard to case.
std::string lowerAscii(std::string_view text);

} // namespace engine
