/*
 * Checks how text is broken into lines and placed in its box, working on layouts alone without
 * drawing. Each test builds a block, hands it to the fixture's renderer and looks at the resulting
 * lines: their byte range in the text, width, position and height. Where text wraps, the shown
 * parts are mostly joined again to prove that nothing was lost or doubled at a break. The scripts
 * vary because each has its own rules on where a line may end.
 */
#include "TextTesting.h"
#include "platform/core/Log.h"

#include "platform/text/CharClass.h"
#include "platform/sdl/text/TextRenderer.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::HorizontalAlign;
using engine::TextRenderer;
using engine::VerticalAlign;

class Layout : public ::testing::Test {
protected:
    // Sets the width alone and relies on wrapping being on by default in a block.
    std::shared_ptr<const engine::TextLayout> wrapped(const char* font, const std::string& text,
                                                      float width) {
        auto block = oneRun(font, text);
        block.width = width;
        return renderer.layout(block);
    }

    // Declared before the renderer, which is built with it, so the log is also destroyed after the
    // renderer.
    engine::Log log;
    TextRenderer renderer{gameFonts(), log};
};

char32_t firstOf(std::string_view text) {
    std::size_t at = 0;
    return engine::nextCodePoint(text, at);
}

// Steps back over the continuation bytes of UTF-8, which have the form 10xxxxxx, to the start of
// the last character and decodes from there. For "。", bytes E3 80 82, it goes from 82 over 80 to
// E3. The text must not be empty, or size() - 1 would wrap around.
char32_t lastOf(std::string_view text) {
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        --at;
    }
    return engine::nextCodePoint(text, at);
}

TEST_F(Layout, WrapsAtSpacesInsideTheWidth) {
    const std::string text = "Take your time, little one. Every gem finds its place, and so will you.";
    const float width = 300;
    const auto layout = wrapped("NotoSans", text, width);
    ASSERT_TRUE(layout);
    ASSERT_GT(layout->lines.size(), 2u);
    std::string joined;
    for (const auto& line : layout->lines) {
        const auto shown = lineText(*layout, line);
        EXPECT_LE(line.width, width) << shown;
        EXPECT_NE(shown.front(), ' ');
        EXPECT_NE(shown.back(), ' ');
        // The space at a break is shown on neither line, so one is put back between lines to
        // restore the text.
        joined += (joined.empty() ? "" : " ") + std::string(shown);
    }
    EXPECT_EQ(joined, text);
    // Greedy: the next line's first word would not have fitted.
    for (std::size_t i = 0; i + 1 < layout->lines.size(); ++i) {
        const auto next = lineText(*layout, layout->lines[i + 1]);
        // If the next line is a single word, find gives npos and substr takes all of it.
        const auto longer = std::string(lineText(*layout, layout->lines[i])) + " " +
                            std::string(next.substr(0, next.find(' ')));
        // No width is set on this block, so it measures what the longer line would have needed.
        const auto single = renderer.layout(oneRun("NotoSans", longer));
        EXPECT_GT(single->width, width) << longer;
    }
}

TEST_F(Layout, JapaneseWrapsBetweenCharactersButNotBeforeClosingMarks) {
    const std::string text =
        "ゆっくりでいいんだよ。どの宝石にも、帰る場所があるからね。みんなで一緒に探そう。";
    const float width = 200;
    const auto layout = wrapped("NotoSansCJKJP", text, width);
    ASSERT_TRUE(layout);
    ASSERT_GT(layout->lines.size(), 2u);
    std::string joined;
    for (const auto& line : layout->lines) {
        const auto shown = lineText(*layout, line);
        EXPECT_LE(line.width, width) << shown;
        // A line must not begin with a closing mark, a long vowel mark or a small kana, nor end
        // with an opening bracket.
        EXPECT_EQ(std::u32string(U"。、」）ーっょ").find(firstOf(shown)), std::u32string::npos) << shown;
        EXPECT_EQ(std::u32string(U"「（").find(lastOf(shown)), std::u32string::npos) << shown;
        // These breaks drop no spaces, so the parts are joined with nothing between them.
        joined += shown;
    }
    EXPECT_EQ(joined, text);
}

TEST_F(Layout, KoreanWrapsAtSpaces) {
    const std::string text = "천천히 해도 괜찮아, 얘야. 보석마다 제자리가 있단다.";
    const auto layout = wrapped("NotoSansCJKKR", text, 220);
    ASSERT_TRUE(layout);
    ASSERT_GT(layout->lines.size(), 1u);
    for (const auto& line : layout->lines) {
        const auto end = line.end;
        // A line ends at the byte offset of the space it was broken at, or at the end of the text.
        // A break inside a Korean word would leave another byte there.
        EXPECT_TRUE(end == text.size() || text[end] == ' ') << lineText(*layout, line);
    }
}

TEST_F(Layout, AWordWiderThanTheBoxBreaksBetweenItsClusters) {
    const std::string kannada = "ಪ್ರತಿಯೊಂದುರತ್ನಕ್ಕೂತನ್ನದೇಜಾಗವಿದೆ";
    const std::pair<const char*, std::string> cases[] = {
        {"NotoSans", "Gemstonesortingchampionship"},
        {"NotoSansKannada", kannada},
        {"NotoSansDevanagari", "प्रत्येकरत्नकाअपनास्थानहै"},
        {"NotoSansTamil", "ஒவ்வொருரத்தினத்துக்கும்இடமுண்டு"},
        {"NotoSansTelugu", "ప్రతిరత్నానికీస్థానముంది"},
    };
    for (const auto& [font, text] : cases) {
        // The texts contain no spaces, so every break has to fall inside the word.
        const auto layout = wrapped(font, text, 90);
        ASSERT_TRUE(layout);
        ASSERT_GT(layout->lines.size(), 2u) << text;
        std::string joined;
        for (const auto& line : layout->lines) {
            EXPECT_LE(line.width, 90) << lineText(*layout, line);
            joined += lineText(*layout, line);
        }
        EXPECT_EQ(joined, text);
        // Conjuncts are never split: each line alone shapes as it does
        // inside the word.
        EXPECT_EQ(layout->missingGlyphs, 0u);
        for (std::size_t i = 0; i < layout->lines.size(); ++i) {
            const auto shown = lineText(*layout, layout->lines[i]);
            // A line that starts with a joining character or ends with a linking one would have
            // torn a cluster apart.
            EXPECT_FALSE(engine::joinsPrevious(firstOf(shown))) << shown;
            EXPECT_FALSE(engine::linksNext(lastOf(shown))) << shown;
        }
    }
}

TEST_F(Layout, WithoutWrapALineRunsPastTheBox) {
    auto block = oneRun("NotoSans", "Take your time, little one. Every gem finds its place.");
    block.width = 200;
    block.wrap = false;
    block.horizontal = HorizontalAlign::Center;
    const auto layout = renderer.layout(block);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->lines.size(), 1u);
    EXPECT_GT(layout->lines[0].width, 200);
    // A line wider than its box hangs over on both sides when centred. At a width of 500, x would
    // be (200 - 500) / 2 = -150.
    EXPECT_LT(layout->lines[0].x, 0);
}

TEST_F(Layout, LineFeedsStartParagraphsAndCarriageReturnsShowNothing) {
    const auto layout = renderer.layout(oneRun("NotoSans", "One\nTwo\r\n\nFour\r"));
    ASSERT_TRUE(layout);
    // Three line feeds make four lines, with an empty one between the second and third feed. The
    // carriage returns, before a feed and at the very end, add neither a line nor a glyph.
    ASSERT_EQ(layout->lines.size(), 4u);
    EXPECT_EQ(lineText(*layout, layout->lines[0]), "One");
    EXPECT_EQ(lineText(*layout, layout->lines[1]), "Two");
    EXPECT_EQ(lineText(*layout, layout->lines[2]), "");
    EXPECT_EQ(lineText(*layout, layout->lines[3]), "Four");
    EXPECT_EQ(layout->missingGlyphs, 0u);
    // An empty line still takes up height, so a blank paragraph leaves a visible gap.
    EXPECT_GT(layout->lines[2].height, 0);
    for (std::size_t i = 1; i < layout->lines.size(); ++i) {
        EXPECT_EQ(layout->lines[i].top, layout->lines[i - 1].top + layout->lines[i - 1].height);
    }
}

TEST_F(Layout, ParagraphsTakeTheirOwnDirection) {
    const auto layout = renderer.layout(oneRun("NotoSansHebrew", "שלום\nGem"));
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->lines.size(), 2u);
    // The direction comes from each paragraph's text and not from the font, which is the Hebrew
    // one for both lines.
    EXPECT_TRUE(layout->lines[0].rightToLeft);
    EXPECT_FALSE(layout->lines[1].rightToLeft);
}

TEST_F(Layout, AlignsByTheBoxSides) {
    struct Case {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        float x; // share of the free width left of the line
        float y; // share of the free height above the lines
    };
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
        {HorizontalAlign::Center, VerticalAlign::Top, 0.5f, 0},
        {HorizontalAlign::Right, VerticalAlign::Top, 1, 0},
        {HorizontalAlign::Left, VerticalAlign::Middle, 0, 0.5f},
        {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1},
    };
    // Arabic goes through the same cases because Left and Right mean sides of the box, not the
    // start and end of reading: an Arabic line set Left must sit at x = 0.
    for (const char* font : {"NotoSans", "NotoSansArabic"}) {
        for (const auto& c : cases) {
            auto block =
                oneRun(font, font == std::string("NotoSans") ? "Two gems\nand one more" : "جوهرة\nمكانها");
            block.width = 600;
            block.height = 300;
            block.horizontal = c.horizontal;
            block.vertical = c.vertical;
            const auto layout = renderer.layout(block);
            ASSERT_TRUE(layout);
            ASSERT_EQ(layout->lines.size(), 2u);
            // If the lines were 100 high together, Middle would start them at 0.5 * (300 - 100) =
            // 100 and Bottom at 200.
            EXPECT_NEAR(layout->lines[0].top, c.y * (300 - layout->height), 1) << font;
            for (const auto& line : layout->lines) {
                // The free width is taken for each line by itself, so lines of different widths
                // get a different x unless they are set Left.
                EXPECT_NEAR(line.x, c.x * (600 - line.width), 1) << font;
                float leftPen = 1e9f;
                for (const auto& g : layout->glyphs) {
                    // Glyphs are matched to a line by byte range and the smallest x is searched
                    // for, since in right-to-left text the first character is not the leftmost.
                    if (g.cluster >= line.begin && g.cluster < line.end) {
                        leftPen = std::min(leftPen, g.x);
                    }
                }
                EXPECT_NEAR(leftPen, line.x, 3) << font;
            }
        }
    }
}

TEST_F(Layout, LineSpacingScalesTheStepBetweenLines) {
    for (const float spacing : {1.0f, 1.5f, 0.8f}) {
        auto block = oneRun("NotoSansKannada", "ಮಗು\nರತ್ನ");
        block.lineSpacing = spacing;
        const auto layout = renderer.layout(block);
        ASSERT_TRUE(layout);
        ASSERT_EQ(layout->lines.size(), 2u);
        const auto& first = layout->lines[0];
        EXPECT_NEAR(layout->lines[1].top - first.top, first.height * spacing, 1);
        EXPECT_NEAR(layout->height, first.height * spacing + layout->lines[1].height, 1);
    }
}

TEST_F(Layout, MixedSizesShareOneBaselineAndTheTallestHeight) {
    auto block = oneRun("NotoSans", "small ");
    block.runs.push_back({"LARGE", {false, false, {}, 56}});
    const auto small = renderer.layout(oneRun("NotoSans", "small"));
    const auto large = renderer.layout(oneRun("NotoSans", "LARGE", 56));
    const auto mixed = renderer.layout(block);
    ASSERT_TRUE(small && large && mixed);
    ASSERT_EQ(mixed->lines.size(), 1u);
    // The larger run alone decides the height; the smaller one must not add to it.
    EXPECT_EQ(mixed->lines[0].height, large->lines[0].height);
    EXPECT_GT(mixed->lines[0].height, small->lines[0].height);
    for (const auto& glyph : mixed->glyphs) {
        EXPECT_EQ(glyph.y, mixed->lines[0].baseline);
    }
    // The mixed line also holds the space after "small", which neither of the two single layouts
    // has.
    EXPECT_GT(mixed->width, small->width + large->width);
}

TEST_F(Layout, EmptyTextHasNoLines) {
    // Empty text is a valid layout with no lines at all, unlike an empty paragraph between two
    // line feeds, which counts as a line.
    const auto layout = renderer.layout(oneRun("NotoSans", ""));
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->lines.empty());
    EXPECT_TRUE(layout->glyphs.empty());
}

} // namespace
