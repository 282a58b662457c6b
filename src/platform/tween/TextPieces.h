#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// One step of a text reveal: a character as the reader sees it (a base with
// its combining marks, vowel signs and viramas, an Indic conjunct, an emoji
// sequence), or a rich-text tag, which shows nothing. Byte offsets into the
// UTF-8 text.
struct TextPiece {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool tag = false;
};

// Splits `text` into pieces; every piece ends on a UTF-8 sequence boundary.
// With `richText`, tags such as <b>, </b>, <color=#fff> and <size=40> are
// pieces of their own; without it a '<' is a character like any other.
std::vector<TextPiece> splitText(std::string_view text, bool richText);

} // namespace engine
