#pragma once

namespace engine {

// The few character properties the text layout decides by.

// Combining marks, vowel signs and joiners: they belong to the character
// before them and are drawn with its face.
bool joinsPrevious(char32_t c);
// Characters the shaper hides (joiners, variation selectors, soft hyphen):
// no face needs to have them.
bool isIgnorable(char32_t c);
// Characters shared by many scripts (spaces, digits, punctuation), which
// stay in the face of the text around them when that face has them.
bool isSharedScript(char32_t c);
// Spaces a line may break after; they hang at the end of a wrapped line.
bool isBreakSpace(char32_t c);
// Han, kana and their punctuation: lines may break between any two of them.
bool breaksAnywhere(char32_t c);
// Closing punctuation, small kana and marks that must not start a line.
bool mayNotStartLine(char32_t c);
// Opening brackets and quotes that must not end a line.
bool mayNotEndLine(char32_t c);

enum class StrongDirection { None, LeftToRight, RightToLeft };
// The direction a letter sets for its paragraph, None for neutral characters.
StrongDirection strongDirection(char32_t c);

} // namespace engine
