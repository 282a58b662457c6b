/*
 * Checks how marked-up text is split into runs of one style each. The table cases parse a string
 * against a common base style and compare the whole list of runs, so a run too many or a wrong
 * style field fails as well as wrong text. Tags that cannot be applied are expected back as plain
 * characters. The last test goes through a Text component instead, whose own fields supply the
 * base style.
 */
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

using engine::Color;
using engine::TextRun;
using engine::TextStyle;

// The size of 40 is what percentages are taken from: 150% gives 60. The constants below copy this
// one while globals are being initialised, so it has to stay above them.
const TextStyle kBase{.bold = false, .italic = false, .color = {1, 1, 1, 1}, .size = 40};

// Returns a copy of the base with one change made, so each constant differs from it only in what
// its lambda sets. The lambdas must capture nothing, or they would not convert to a function
// pointer.
TextStyle with(void (*change)(TextStyle&)) {
    TextStyle s = kBase;
    change(s);
    return s;
}

const TextStyle kBold = with([](TextStyle& s) { s.bold = true; });
const TextStyle kItalic = with([](TextStyle& s) { s.italic = true; });
const TextStyle kBoldItalic = with([](TextStyle& s) { s.bold = s.italic = true; });
const TextStyle kRed = with([](TextStyle& s) { s.color = {1, 0, 0, 1}; });
const TextStyle kRedBold = with([](TextStyle& s) {
    s.color = {1, 0, 0, 1};
    s.bold = true;
});
const TextStyle kSize20 = with([](TextStyle& s) { s.size = 20; });
const TextStyle kSize60 = with([](TextStyle& s) { s.size = 60; });

struct ParseCase {
    const char* name;
    const char* text;
    // Expected runs in text order; empty text gives no runs at all, not one empty run.
    std::vector<TextRun> runs;
};

class Parses : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parses, IntoRuns) {
    EXPECT_EQ(engine::parseRichText(GetParam().text, kBase), GetParam().runs);
}

// In the overlapping case the bold tag closes while the italic one inside it is still open: only
// bold ends, and z stays italic.
INSTANTIATE_TEST_SUITE_P(
    Markup, Parses,
    ::testing::Values(
        ParseCase{"Plain", "Move the gems", {{"Move the gems", kBase}}}, ParseCase{"Empty", "", {}},
        ParseCase{"Bold", "a <b>bold</b> word", {{"a ", kBase}, {"bold", kBold}, {" word", kBase}}},
        ParseCase{"Nested", "<b>x<i>y</i></b>", {{"x", kBold}, {"y", kBoldItalic}}},
        ParseCase{"Overlapping", "<b>x<i>y</b>z</i>", {{"x", kBold}, {"y", kBoldItalic}, {"z", kItalic}}},
        ParseCase{"HexColour", "<color=#ff0000>hot</color>", {{"hot", kRed}}},
        ParseCase{"ShortHexQuoted", "<color=\"#f00\">hot</color>", {{"hot", kRed}}},
        ParseCase{"NamedColour", "<color=red><b>hot</b></color>", {{"hot", kRedBold}}},
        ParseCase{"ColoursStack",
                  "<color=red>a<color=#0000ff>b</color>c</color>",
                  {{"a", kRed},
                   {"b", with([](TextStyle& s) {
                        // The inner colour replaces the outer one, and closing it goes back to
                        // red, not to the white of the base.
                        s.color = {0, 0, 1, 1};
                    })},
                   {"c", kRed}}},
        ParseCase{"HexWithAlpha", "<color=#ffffff80>dim</color>", {{"dim", with([](TextStyle& s) {
                                                                        // The last two hex digits are the alpha: 0x80 is
                                                                        // 128, out of 255.
                                                                        s.color = {1, 1, 1, 128.0f / 255};
                                                                    })}}},
        ParseCase{"AbsoluteSize", "<size=20>small</size>", {{"small", kSize20}}},
        ParseCase{"PercentSize", "<size=150%>big</size>", {{"big", kSize60}}},
        ParseCase{"UnknownTagShown", "<u>x</u>", {{"<u>x</u>", kBase}}},
        ParseCase{"BadValueShown", "<color=hot>x</color>", {{"<color=hot>x</color>", kBase}}},
        ParseCase{"StrayCloseShown", "a</b>b", {{"a</b>b", kBase}}},
        ParseCase{"LeftOpenRunsToTheEnd", "<i>tail", {{"tail", kItalic}}},
        ParseCase{"LessThanIsText", "1 < 2", {{"1 < 2", kBase}}},
        ParseCase{"NonLatin", "<b>ಕನ್ನಡ</b> עברית", {{"ಕನ್ನಡ", kBold}, {" עברית", kBase}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The text's own style is the base of its runs; without rich text the tags
// are plain characters.
TEST(TextRuns, StartFromTheTextsStyle) {
    engine::Text text;
    text.fontSize = 30;
    text.fontStyle = engine::FontStyle::Italic;
    text.color = {0, 1, 0, 1};
    text.text = "<b>x</b>";
    const auto runs = text.runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "x");
    EXPECT_TRUE(runs[0].style.bold);
    // Italic comes from the component and bold from the tag; the tag adds to the style without
    // resetting it.
    EXPECT_TRUE(runs[0].style.italic);
    EXPECT_EQ(runs[0].style.size, 30);
    EXPECT_EQ(runs[0].style.color, (Color{0, 1, 0, 1}));
    // The next call to runs() must follow the changed flag, so the earlier result may not be
    // reused.
    text.richText = false;
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].text, "<b>x</b>");
}

} // namespace
} // namespace uitest
