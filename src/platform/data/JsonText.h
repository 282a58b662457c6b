#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

// Reads JSON text held in memory into the document the readers walk, or
// nothing when it is not valid JSON. It accepts and refuses what
// nlohmann::json::parse does and builds the same values (whole numbers
// without a sign unsigned, with one signed, out of range ones as floats; a
// repeated key keeps its last value; a leading byte order mark is skipped),
// at a fraction of its cost: the scene and prefab files are pretty-printed,
// and that parser's lexer spends tens of instructions on every byte of their
// indentation. One limit of its own: nesting deeper than kMaxJsonDepth is
// refused rather than read, so that no text can exhaust the stack; and a NUL
// byte, which nlohmann's parser takes for the end of the text, is refused.
std::optional<nlohmann::json> parseJsonText(std::string_view text);

// How deep objects and lists may nest in a text parseJsonText reads.
inline constexpr int kMaxJsonDepth = 512;

} // namespace engine
