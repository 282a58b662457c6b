#pragma once

#include "localisation/TextObjectFinder.h"

#include <string>

namespace engine {
class Text;
} // namespace engine

namespace gemsort {

class LanguageReader;

// Gives a cutscene text the current language's font for `role` and its
// reading direction. A right-to-left line is set from the right edge, so its
// reveal grows from the right as it is read.
void styleForLanguage(engine::Text& text, const LanguageReader& languages, FontSelector role);

// Sets the text's style, italic or not. Scripts whose shaped letters break
// under a synthetic slant always stay upright.
void setItalic(engine::Text& text, const LanguageReader* languages, bool italic);

// The length of a text in UTF-16 units.
std::size_t utf16Length(const std::string& text);

} // namespace gemsort
