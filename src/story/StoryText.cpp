/*
 * Adapts cutscene text objects to the loaded language and measures strings in UTF-16 units.
 * Direction, alignment and font are written straight into the text object passed in, and nothing
 * is kept between calls.
 */
#include "story/StoryText.h"

#include "localisation/LanguageReader.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Text.h"

namespace gemsort {
namespace {

// Alignments outside the three left-hand ones pass through unchanged, so styling the same text
// twice does not flip it back.
engine::TextAlignment fromTheRight(engine::TextAlignment alignment) {
    switch (alignment) {
    case engine::TextAlignment::TopLeft:
        return engine::TextAlignment::TopRight;
    case engine::TextAlignment::Left:
        return engine::TextAlignment::Right;
    case engine::TextAlignment::BottomLeft:
        return engine::TextAlignment::BottomRight;
    default:
        return alignment;
    }
}

} // namespace

void styleForLanguage(engine::Text& text, const LanguageReader& languages, FontSelector role) {
    const bool rightToLeft = readsRightToLeft(languages.LanguageLoaded);
    text.rightToLeft = rightToLeft;
    if (rightToLeft) {
        text.alignment = fromTheRight(text.alignment);
    }
    const engine::Asset<engine::Font>& font = role == FontSelector::Title ? languages.SelectedFontTitle
                                              : role == FontSelector::SubTitle
                                                  ? languages.SelectedFontSubtitle
                                                  : languages.SelectedFontNormal;
    // When the reader has no font for the role, the text keeps its own.
    if (!font.empty()) {
        text.font = font;
    }
}

void setItalic(engine::Text& text, const LanguageReader* languages, bool italic) {
    // A null reader only skips the script check; italic is then granted as asked.
    const bool upright = !italic || (languages && needsPlainStyle(languages->LanguageLoaded));
    text.fontStyle = upright ? engine::FontStyle::Normal : engine::FontStyle::Italic;
}

std::size_t utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        // nextCodePoint moves `at` forward. "a" followed by U+1F600 counts 1 + 2 = 3, the second
        // being a surrogate pair.
        units += engine::nextCodePoint(text, at) > 0xFFFF ? 2 : 1;
    }
    return units;
}

} // namespace gemsort
