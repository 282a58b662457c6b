#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gemsort {

// Text id to text, in one language.
using LanguageTable = std::unordered_map<std::string, std::string>;

// Every reader keeps one font per slot and role; a language's script decides
// its slot.
inline constexpr int kFontSlotCount = 12;

// The language a fresh install starts in, and a reset comes back to.
inline constexpr const char* kDefaultLanguage = "English";

// The text languages the game ships, spelled as their files are named and as
// the language lists show them.
const std::vector<std::string>& languageNames();

// The font slot of a language's script; 0 (the Latin fonts of "English") for
// any name it does not know. Names are compared exactly.
int fontSlotOf(std::string_view language);

// What the language's own speakers call it ("हिन्दी" for "Hindi"), as the
// language lists show it; a name it does not know stays as it is.
std::string ownNameOf(std::string_view language);

// The field separator of a language's file. "Hindi" texts use "*" in their
// own right, so its file is cut at "**".
std::string fieldSeparatorOf(std::string_view language);

// Arabic and Hebrew read right to left.
bool readsRightToLeft(std::string_view language);

// The Indic scripts, whose shaped letters break under a synthetic bold or
// slant; their texts are always shown in the plain style.
bool needsPlainStyle(std::string_view language);

// Adds the (id, text) pairs of a language file to `table`, in file order.
// Lines are cut at `lineSeparator` alone and each line at every
// `fieldSeparator`, empty pieces included; a line of fewer than two pieces
// is skipped, further pieces are ignored, and nothing is trimmed. An id
// already in the table keeps its first text, and reading goes on.
void readLanguageText(std::string_view text, char lineSeparator, std::string_view fieldSeparator,
                      LanguageTable& table);

} // namespace gemsort
