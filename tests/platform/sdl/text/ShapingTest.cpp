/*
 * Lays out short texts with the game's real fonts and checks the glyphs that come back: how many
 * there are, where they sit and which face drew them. Most tests build a one-run block with
 * `oneRun`, pass it to the fixture's renderer, then look a character up by its byte offset with
 * `glyphAt`. Offsets are therefore counted in UTF-8 bytes, not characters. Horizontal positions
 * stand for reading order, so a smaller x means further left.
 */
#include "SampleLines.h"
#include "TextTesting.h"
#include "platform/core/Log.h"

#include "platform/sdl/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::FontRole;
using engine::TextRenderer;

class Shaping : public ::testing::Test {
protected:
    // Declared before the renderer because members are built in this order and the renderer's
    // constructor is given the log.
    engine::Log log;
    TextRenderer renderer{gameFonts(), log};
};

TEST_F(Shaping, EveryLanguageShapesWithoutMissingGlyphsInEveryRole) {
    for (const auto& sample : kSampleLines) {
        for (const auto role : {FontRole::Title, FontRole::SubTitle, FontRole::Normal}) {
            // The role changes the font only; the size stays at the default of `oneRun` for all
            // three.
            const auto& font = gameFonts()->slotFont(sample.slot, role);
            const auto layout = renderer.layout(oneRun(font, sample.text));
            ASSERT_TRUE(layout) << sample.language;
            EXPECT_FALSE(layout->glyphs.empty()) << sample.language;
            EXPECT_EQ(layout->missingGlyphs, 0u) << sample.language << " in " << font;
            // The box is 4000 wide, so a second line would mean a break that the width did not
            // call for.
            EXPECT_EQ(layout->lines.size(), 1u) << sample.language;
        }
    }
}

TEST_F(Shaping, CharactersNoFaceHasAreCountedAsMissing) {
    // Old Italic is in none of the game's fonts.
    const auto layout = renderer.layout(oneRun("NotoSans", "gem \xF0\x90\x8C\x80"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->missingGlyphs, 1u);
}

// A text, the font to lay it out in and the direction its paragraph should be found to have.
struct DirectionCase {
    const char* font;
    const char* text;
    bool rightToLeft;
};

// Without a direction given, the first letter decides, and the first
// character ends up at the right in a right-to-left paragraph and at the
// left otherwise.
TEST_F(Shaping, FirstCharacterSitsAtTheStartSideOfItsParagraph) {
    // The mixed rows hold the same two words in both orders, so only the first letter differs in
    // script. In the row starting with "3" the digit is no letter: the Hebrew after it decides,
    // and the digit itself must end up rightmost.
    const DirectionCase cases[] = {
        {"NotoSansArabic", "على مهلك يا صغيري", true}, {"NotoSansHebrew", "כל אבן תמצא את מקומה", true},
        {"NotoSansHebrew", "שלום Gem", true},          {"NotoSansHebrew", "Gem שלום", false},
        {"NotoSansHebrew", "3 אבנים", true},           {"NotoSans", "Every gem", false},
    };
    for (const auto& c : cases) {
        const auto layout = renderer.layout(oneRun(c.font, c.text));
        ASSERT_TRUE(layout);
        ASSERT_EQ(layout->lines.size(), 1u);
        EXPECT_EQ(layout->lines[0].rightToLeft, c.rightToLeft) << c.text;
        const auto* first = glyphAt(*layout, 0);
        ASSERT_NE(first, nullptr) << c.text;
        // Both iterators can be dereferenced below because a non-null `first` proves that there is
        // at least one glyph.
        const auto [leftmost, rightmost] =
            std::minmax_element(layout->glyphs.begin(), layout->glyphs.end(),
                                [](const auto& a, const auto& b) { return a.x < b.x; });
        // Compares addresses, not values: `first` points into the same glyph vector, so it must be
        // the very element at that end.
        EXPECT_EQ(first, c.rightToLeft ? &*rightmost : &*leftmost) << c.text;
    }
}

// A direction given puts the words of mixed text in its order, whatever
// the first letter says.
TEST_F(Shaping, AGivenDirectionOrdersTheWords) {
    struct Case {
        const char* text;
        engine::TextDirection direction;
        bool latinFirst; // the Latin word left of the Hebrew one
    };
    // The same text appears under both directions with opposite results. In "Gem שלום" set right
    // to left, Gem is read first and so stands at the right, which makes `latinFirst` false.
    const Case cases[] = {
        {"Gem שלום", engine::TextDirection::RightToLeft, false},
        {"Gem שלום", engine::TextDirection::LeftToRight, true},
        {"שלום Gem", engine::TextDirection::LeftToRight, false},
        {"שלום Gem", engine::TextDirection::RightToLeft, true},
    };
    for (const auto& c : cases) {
        auto block = oneRun("NotoSansHebrew", c.text);
        block.direction = c.direction;
        const auto layout = renderer.layout(block);
        ASSERT_TRUE(layout);
        const std::string text = c.text;
        // String offsets serve as clusters. In "שלום Gem" the four Hebrew letters take two bytes
        // each and the space one, so G is at byte 9 and ש at byte 0.
        const auto* latin = glyphAt(*layout, text.find('G'));
        const auto* hebrew = glyphAt(*layout, text.find("ש"));
        ASSERT_TRUE(latin && hebrew);
        EXPECT_EQ(latin->x < hebrew->x, c.latinFirst) << c.text;
        EXPECT_EQ(layout->lines[0].rightToLeft, c.direction == engine::TextDirection::RightToLeft);
    }
}

// A right-to-left paragraph keeps a Latin word inside it left to right.
TEST_F(Shaping, LatinWordInsideHebrewReadsLeftToRight) {
    const std::string text = "יש לי Gem אחד";
    const auto layout = renderer.layout(oneRun("NotoSansHebrew", text));
    ASSERT_TRUE(layout);
    // The two Hebrew words before it take four bytes each and the spaces one each, so the word
    // starts at byte 10. Its letters are one byte each, which is why adding 1 and 2 reaches e and
    // m.
    const auto word = text.find("Gem");
    const auto* g = glyphAt(*layout, word);
    const auto* e = glyphAt(*layout, word + 1);
    const auto* m = glyphAt(*layout, word + 2);
    ASSERT_TRUE(g && e && m);
    EXPECT_LT(g->x, e->x);
    EXPECT_LT(e->x, m->x);
    // Byte 0 is the start of the paragraph and sits at the right, so a word further on in the text
    // must lie to its left.
    EXPECT_LT(g->x, glyphAt(*layout, 0)->x);
}

// Drawing one glyph per code point would give equal counts, so a strictly smaller number shows
// that letters were joined. For example, "रत्न" is four code points (three consonants and a
// joining sign) and must give three glyphs or fewer.
TEST_F(Shaping, IndicConjunctsShapeToFewerGlyphsThanCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"NotoSansDevanagari", "रत्न"}, {"NotoSansDevanagari", "क्षमा"}, {"NotoSansKannada", "ಸ್ಥಳ"},
        {"NotoSansKannada", "ಪ್ರತ್ಯೇಕ"}, {"NotoSansTamil", "க்ஷ"},        {"NotoSansTelugu", "ప్రతి"},
    };
    for (const auto& [font, text] : cases) {
        const auto layout = renderer.layout(oneRun(font, text));
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->missingGlyphs, 0u) << text;
        EXPECT_LT(layout->glyphs.size(), codePointCount(text)) << text;
    }
}

// `character` must occur in `text`; its first occurrence is the one looked up. `family` is the
// exact family name expected of the face that drew it.
struct FallbackCase {
    const char* font;
    std::string text;
    std::string character;
    const char* family;
};

// A character the font lacks comes from its fallback; one it has stays in
// the font, numerals included.
TEST_F(Shaping, CharactersComeFromTheFirstFaceThatHasThem) {
    // Digits show both outcomes: the "1" in the Kannada row stays in the Kannada face, while the
    // "3" in the Hebrew row comes from Noto Sans. Some texts appear twice to show that a fallback
    // for one character leaves its neighbours in the requested font.
    const FallbackCase cases[] = {
        {"NotoSansCJKJP", "宝石が3つあるよ。", "3", "Noto Sans CJK JP"},
        {"NotoSansCJKSC", "第2颗宝石", "2", "Noto Sans CJK SC"},
        {"NotoSansHebrew", "יש לי 3 אבנים", "3", "Noto Sans"},
        {"NotoSansHebrew", "יש לי 3 אבנים", "א", "Noto Sans Hebrew"},
        {"NotoSansKannada", "ನನ್ನ Gem ಇಲ್ಲಿದೆ", "G", "Noto Sans"},
        {"NotoSansKannada", "ನನ್ನ Gem ಇಲ್ಲಿದೆ", "ಇ", "Noto Sans Kannada"},
        {"NotoSansKannada", "ಹಂತ 12", "1", "Noto Sans Kannada"},
        {"NotoSansArabic", "لدي 3 أحجار", "3", "Noto Sans Arabic"},
        {"NotoSansTamil", "Level 5 நிலை", "L", "Noto Sans"},
        {"NotoSansCJKKR-Bold", "레벨 7", "7", "Noto Sans CJK KR"},
    };
    for (const auto& c : cases) {
        const auto layout = renderer.layout(oneRun(c.font, c.text));
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->missingGlyphs, 0u) << c.text;
        // In "יש לי 3 אבנים" the digit is found at byte 10 and א at byte 12, so two lookups in one
        // layout can name two different faces.
        const auto* glyph = glyphAt(*layout, c.text.find(c.character));
        ASSERT_NE(glyph, nullptr) << c.text;
        EXPECT_EQ(familyOf(*layout, *glyph), c.family) << c.text << " / " << c.character;
    }
}

TEST_F(Shaping, BoldRunsUseTheBoldFaceAndItalicsTheItalicFaceOrASlant) {
    // Taken from the same shared table the renderer was given, so the faces expected below are the
    // ones it chooses from.
    const auto font = gameFonts()->find("NotoSansKannada");
    const auto latin = gameFonts()->find("NotoSans");
    ASSERT_TRUE(font && latin);
    struct Case {
        const char* font;
        bool bold;
        bool italic;
        engine::FontFace face;
        bool slant;
    };
    // The Kannada rows expect italics to keep the upright face of the same weight and set `slant`.
    // NotoSans has italic faces of its own, so there `slant` must stay false, or the text would
    // lean twice.
    const Case cases[] = {
        {"NotoSansKannada", false, false, font->regular, false},
        {"NotoSansKannada", true, false, font->bold, false},
        {"NotoSansKannada", false, true, font->regular, true},
        {"NotoSansKannada", true, true, font->bold, true},
        {"NotoSans", false, true, latin->italic, false},
        {"NotoSans", true, true, latin->boldItalic, false},
    };
    for (const auto& c : cases) {
        // The std::string makes this a comparison of characters; two const char pointers would be
        // compared by address. The sample word follows the font's script, since a fallback would
        // put another font's face in the segment.
        auto block = oneRun(c.font, c.font == std::string("NotoSans") ? "gem" : "ಮಗು");
        block.runs[0].style.bold = c.bold;
        block.runs[0].style.italic = c.italic;
        const auto layout = renderer.layout(block);
        ASSERT_TRUE(layout);
        // One run in one face gives one segment, which makes index 0 below stand for the whole
        // text.
        ASSERT_EQ(layout->placed.segments.size(), 1u);
        const auto& segment = layout->placed.segments[0];
        EXPECT_EQ(segment.face->source(), c.face) << c.font << c.bold << c.italic;
        EXPECT_EQ(segment.slant, c.slant) << c.font << c.bold << c.italic;
    }
}

TEST_F(Shaping, MalformedBytesDrawAsReplacementCharacters) {
    // C3 opens a two-byte sequence, but "(" cannot continue it, and FF never occurs in UTF-8. Each
    // is replaced on its own, and the "(" must survive instead of being swallowed with the byte
    // before it.
    const auto layout = renderer.layout(oneRun("NotoSans", std::string("ok\xC3(\xFF") + "ok"));
    ASSERT_TRUE(layout);
    // EF BF BD is the replacement character U+FFFD. Each bad byte becomes three, so the placed
    // text is 11 bytes long where the input had 7.
    EXPECT_EQ(layout->placed.text, "ok\xEF\xBF\xBD(\xEF\xBF\xBDok");
    EXPECT_EQ(layout->missingGlyphs, 0u);
}

} // namespace
