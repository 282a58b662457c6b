#include "platform/text/LineBreaker.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character its own cluster, each 10 pixels wide: widths then count
// characters, whatever their bytes.
std::vector<engine::ClusterAdvance> tenPixelsEach(std::string_view text) {
    std::vector<engine::ClusterAdvance> glyphs;
    for (std::size_t at = 0; at < text.size();) {
        glyphs.push_back({at, 10});
        engine::nextCodePoint(text, at);
    }
    return glyphs;
}

// The text of each line the paragraph [begin, end) breaks into.
std::vector<std::string> linesOf(const std::string& text, std::size_t begin,
                                 const engine::ParagraphMeasure& measure, float width, bool wrap = true) {
    std::vector<std::string> out;
    for (const auto& range : engine::breakLines(text, begin, text.size(), measure, width, wrap)) {
        out.push_back(text.substr(range.begin, range.end - range.begin));
    }
    return out;
}

std::vector<std::string> lines(const std::string& text, float width, bool wrap = true) {
    return linesOf(text, 0, engine::ParagraphMeasure(tenPixelsEach(text), 0, text.size()), width, wrap);
}

struct BreakCase {
    const char* what;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.what;
}

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, BreaksAsFewTimesAsTheWidthAllows) {
    EXPECT_EQ(lines(GetParam().text, GetParam().width), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    ::testing::Values(
        BreakCase{"a line exactly as wide as the box stays whole", "aa bb cc", 50, {"aa bb", "cc"}},
        BreakCase{"spaces hang at the end of a line", "aa    bb", 20, {"aa", "bb"}},
        BreakCase{
            "a word wider than the box breaks between characters", "abcdefgh", 30, {"abc", "def", "gh"}},
        BreakCase{"a box narrower than one character still takes one a line", "abc", 5, {"a", "b", "c"}},
        BreakCase{"ideographs break anywhere", "日本語です", 20, {"日本", "語で", "す"}},
        BreakCase{"a full stop never starts a line", "日本。", 20, {"日", "本。"}},
        BreakCase{"an opening bracket never ends a line", "日「本」", 30, {"日", "「本」"}},
        BreakCase{"Korean breaks at spaces only", "천천히 해도", 40, {"천천히", "해도"}},
        BreakCase{"the empty paragraph is one empty line", "", 20, {""}}));

TEST(LineBreaking, WithoutWrapTheParagraphIsOneLineWithoutItsTrailingSpaces) {
    EXPECT_EQ(lines("one two three  ", 20, false), (std::vector<std::string>{"one two three"}));
}

TEST(LineBreaking, NeverBreaksInsideAShapedCluster) {
    // "abcd" shaped as two clusters of two characters (a conjunct, say).
    const std::string text = "abcd";
    const engine::ParagraphMeasure measure({{0, 20}, {2, 20}}, 0, text.size());
    EXPECT_FALSE(measure.clusterStarts(1));
    EXPECT_EQ(measure.width(0, 2), 20);
    EXPECT_EQ(linesOf(text, 0, measure, 10), (std::vector<std::string>{"ab", "cd"}));
}

TEST(LineBreaking, MeasuresAParagraphInsideALongerText) {
    const std::string text = "first\nsecond line";
    const std::size_t begin = text.find('\n') + 1;
    std::vector<engine::ClusterAdvance> glyphs;
    for (std::size_t at = begin; at < text.size(); ++at) {
        glyphs.push_back({at, 10});
    }
    const engine::ParagraphMeasure measure(glyphs, begin, text.size());
    EXPECT_EQ(linesOf(text, begin, measure, 60), (std::vector<std::string>{"second", "line"}));
}

} // namespace
