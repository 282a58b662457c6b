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
// Spaces that hang at the end of a wrapped line: they neither count for its
// width nor show at the start of the next one.
bool isBreakSpace(char32_t c);
// Viramas and the zero width joiner: they tie the letter before them to the
// one after into one conjunct, which a line never splits. Not the Tamil
// pulli, which ends a letter of its own.
bool linksNext(char32_t c);
// Small kana and the prolonged sound mark, which no Japanese line starts
// with (the strict reading of the Unicode line breaking rules).
bool isConditionalJapaneseStarter(char32_t c);
// Hangul syllables and jamo: Korean keeps its words whole and breaks at
// spaces, as its readers expect.
bool isHangul(char32_t c);

enum class StrongDirection { None, LeftToRight, RightToLeft };
// The direction a letter sets for its paragraph, None for neutral characters.
StrongDirection strongDirection(char32_t c);

} // namespace engine
