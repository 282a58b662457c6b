/*
 * Checks where paragraphs break into lines, using made-up glyph widths in place of a real font. A
 * text is turned into cluster advances, these into a ParagraphMeasure, and breakLines returns byte
 * ranges that the helpers cut back into strings to compare. The table of cases covers the rules of
 * different languages and scripts with one cluster per character. The tests after it cover
 * unwrapped text, clusters of several characters and a paragraph that starts in the middle of its
 * text.
 */
#include "platform/text/LineBreaker.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character its own cluster, each 10 pixels wide: widths then count
// characters, whatever their bytes.
std::vector<engine::ClusterAdvance> tenPixelsEach(std::string_view text) {
    // Each entry holds the byte offset where a character starts, not its index: for "éa" the
    // offsets are 0 and 2, as é takes two bytes.
    std::vector<engine::ClusterAdvance> glyphs;
    for (std::size_t at = 0; at < text.size();) {
        glyphs.push_back({at, 10});
        // Moves at past the whole character, which is also what ends the loop.
        engine::nextCodePoint(text, at);
    }
    return glyphs;
}

// The text of each line the paragraph [begin, end) breaks into.
std::vector<std::string> linesOf(const std::string& text, std::size_t begin,
                                 const engine::ParagraphMeasure& measure, float width, bool wrap = true,
                                 const std::string& language = "") {
    std::vector<std::string> out;
    for (const auto& range : engine::breakLines(text, begin, text.size(), measure, width, wrap, language)) {
        // The ranges are byte offsets into the whole text, not into the paragraph, so they index
        // text directly even when begin is not 0.
        out.push_back(text.substr(range.begin, range.end - range.begin));
    }
    return out;
}

// Treats the whole text as a single paragraph with ten pixels to each character.
std::vector<std::string> lines(const std::string& text, float width, bool wrap = true,
                               const std::string& language = "") {
    return linesOf(text, 0, engine::ParagraphMeasure(tenPixelsEach(text), 0, text.size()), width, wrap,
                   language);
}

struct BreakCase {
    // Shown by PrintTo as the parameter's description when a case fails.
    const char* what;
    std::string text;
    float width;
    std::vector<std::string> lines;
    // The font's language, as the shaper gets it.
    std::string language = "";
};

// GoogleTest finds this by argument lookup and prints the sentence instead of the raw bytes of the
// struct.
void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.what;
}

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

// Lines fill from the front: "aa bb cc" at width 50 takes "aa bb", exactly 50 pixels, since adding
// " cc" would need 80. Spaces at a break belong to neither line and do not count against the
// width, so "aa" followed by four spaces still fits in 20. A word too wide for the box is split
// and the text after it continues under the same rule: "Edelsteinsortierer" at width 100 gives ten
// characters, then eight, and " sind" would bring that second line to 130.
TEST_P(LineBreaking, BreaksAsFewTimesAsTheWidthAllows) {
    EXPECT_EQ(lines(GetParam().text, GetParam().width, true, GetParam().language), GetParam().lines);
}

// Every character is 10 pixels wide, so a width of 60 holds six characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    ::testing::Values(
        BreakCase{"a line exactly as wide as the box stays whole", "aa bb cc", 50, {"aa bb", "cc"}},
        BreakCase{"spaces hang at the end of a line", "aa    bb", 20, {"aa", "bb"}},
        BreakCase{
            "a word wider than the box breaks between characters", "abcdefgh", 30, {"abc", "def", "gh"}},
        BreakCase{"a box narrower than one character still takes one a line", "abc", 5, {"a", "b", "c"}},
        BreakCase{"the empty paragraph is one empty line", "", 20, {""}},
        BreakCase{"English breaks after a hyphen", "well-known gems", 60, {"well-", "known", "gems"}},
        BreakCase{"English keeps a number range whole", "take 2-3 gems", 70, {"take", "2-3", "gems"}},
        BreakCase{
            "brackets and commas stay with their words", "one (two), three", 90, {"one", "(two),", "three"}},
        BreakCase{"French keeps ! and ? behind their no-break spaces",
                  "Bravo\u00A0! Tu as réussi\u00A0?",
                  80,
                  {"Bravo\u00A0!", "Tu as", "réussi\u00A0?"},
                  ""},
        BreakCase{"French guillemets stay with the words their no-break spaces hold",
                  "Il dit «\u00A0merci\u00A0» et part",
                  90,
                  {"Il dit", "«\u00A0merci\u00A0»", "et part"}},
        BreakCase{"a German compound that fits alone is never broken",
                  "Der Edelsteinsortierer",
                  180,
                  {"Der", "Edelsteinsortierer"}},
        BreakCase{"a German compound wider than the box breaks, and its line goes on",
                  "Edelsteinsortierer sind",
                  100,
                  {"Edelsteins", "ortierer", "sind"}},
        BreakCase{"ideographs break anywhere", "日本語です", 20, {"日本", "語で", "す"}, "ja"},
        BreakCase{"a full stop never starts a line", "日本語です。", 50, {"日本語で", "す。"}, "ja"},
        BreakCase{"no Japanese line starts with 」 or 、 nor ends with 「",
                  "ほら「宝石」、ね。",
                  40,
                  {"ほら「宝", "石」、", "ね。"},
                  "ja"},
        BreakCase{
            "no Japanese line starts with a small kana", "すぐにやっと", 40, {"すぐに", "やっと"}, "ja"},
        BreakCase{"Chinese breaks between characters, not before its comma",
                  "宝石，回家。",
                  20,
                  {"宝", "石，", "回", "家。"},
                  "zh-Hans"},
        BreakCase{"Korean breaks at spaces only", "천천히 해도", 40, {"천천히", "해도"}, "ko"},
        BreakCase{"Hindi breaks between words, never inside a conjunct", "हर रत्न", 40, {"हर", "रत्न"}},
        BreakCase{"a Hindi word too wide breaks after its conjunct, not inside it", "स्थान", 20, {"स्था", "न"}},
        BreakCase{"a Tamil word too wide breaks after a pulli, never before it", "பக்கம்", 30, {"பக்", "கம்"}},
        BreakCase{"a base keeps its combining marks", "ab\u0301c", 20, {"a", "b\u0301", "c"}},
        BreakCase{"the Arabic comma stays with its word", "مرحبا، يا صديقي", 80, {"مرحبا،", "يا صديقي"}},
        BreakCase{"Hebrew breaks after a maqaf", "מה־זה טוב", 40, {"מה־", "זה", "טוב"}}));

// The text without its two trailing spaces is 130 pixels wide, far over the 20 given, so the width
// plays no part when wrap is off.
TEST(LineBreaking, WithoutWrapTheParagraphIsOneLineWithoutItsTrailingSpaces) {
    EXPECT_EQ(lines("one two three  ", 20, false), (std::vector<std::string>{"one two three"}));
}

TEST(LineBreaking, NeverBreaksInsideAShapedCluster) {
    // "abcd" shaped as two clusters of two characters (a conjunct, say).
    const std::string text = "abcd";
    // The clusters start at bytes 0 and 2, so offset 1 lies inside the first one and is no place
    // to break.
    const engine::ParagraphMeasure measure({{0, 20}, {2, 20}}, 0, text.size());
    EXPECT_FALSE(measure.clusterStarts(1));
    EXPECT_EQ(measure.width(0, 2), 20);
    // Width 10 is narrower than either cluster, yet each line still takes one whole cluster, as a
    // line must always move forward.
    EXPECT_EQ(linesOf(text, 0, measure, 10), (std::vector<std::string>{"ab", "cd"}));
}

TEST(LineBreaking, MeasuresAParagraphInsideALongerText) {
    const std::string text = "first\nsecond line";
    // The newline is at byte 5, so the paragraph starts at byte 6.
    const std::size_t begin = text.find('\n') + 1;
    std::vector<engine::ClusterAdvance> glyphs;
    // The text is ASCII, so stepping by bytes steps by characters. Offsets count from the start of
    // the whole text, as the measure and breakLines expect.
    for (std::size_t at = begin; at < text.size(); ++at) {
        glyphs.push_back({at, 10});
    }
    const engine::ParagraphMeasure measure(glyphs, begin, text.size());
    // "second" fills the 60 pixels exactly, and the space after it is dropped at the break.
    EXPECT_EQ(linesOf(text, begin, measure, 60), (std::vector<std::string>{"second", "line"}));
}

} // namespace
