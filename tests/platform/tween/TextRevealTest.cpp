/*
 * Follows text from splitting to animation. A string is first cut into pieces that a reader takes
 * for one character, or into markup tags; a reveal then turns an old text into a new one piece by
 * piece; finally a tween writes those steps to a component over time. The first two layers are
 * driven by tables of cases, the last by stepping frames. Texts are compared byte for byte, so a
 * cut inside an encoded character shows up as a difference.
 */
#include "TweenFixture.h"

#include "platform/tween/TextPieces.h"
#include "platform/tween/TextReveal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tweentest {
namespace {

using engine::TextReveal;

// Turns the byte ranges from splitText into strings. The prefix marks ranges recognised as tags,
// so a tag and the same characters taken as plain text give different results.
std::vector<std::string> pieces(const std::string& text, bool richText) {
    std::vector<std::string> out;
    for (const auto& p : engine::splitText(text, richText)) {
        out.push_back((p.tag ? "tag:" : "") + text.substr(p.begin, p.end - p.begin));
    }
    return out;
}

struct SplitCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within the table. The same goes for the names in RevealCase.
    const char* name;
    std::string text;
    bool richText;
    std::vector<std::string> expected;
};

class Splitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, KeepsWhatTheReaderSeesAsOneCharacterTogether) {
    const auto& c = GetParam();
    EXPECT_EQ(pieces(c.text, c.richText), c.expected);
}

// A letter with a separate accent is one piece, as is the precomposed form. In the emoji case a
// skin tone and a joiner bind to what precedes them, while regional indicators pair up two by two,
// so the third stands alone. The bytes e0 b2 begin a three byte character that z cuts short, so
// each becomes its own piece and none is lost. A "<" followed by a space, a digit or ">" opens no
// tag. A tag between a letter and its accent separates them.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Splitting,
    ::testing::Values(
        SplitCase{"Ascii", "Hi!", false, {"H", "i", "!"}},
        SplitCase{"LatinCombiningAcute", "e\u0301t\u00e9", false, {"e\u0301", "t", "\u00e9"}},
        SplitCase{"Cyrillic", "\u0439\u0438\u0306", false, {"\u0439", "\u0438\u0306"}},
        // Kannada: ka, na + virama + na (one conjunct), da.
        SplitCase{"KannadaConjunct",
                  "\u0c95\u0ca8\u0ccd\u0ca8\u0ca1",
                  false,
                  {"\u0c95", "\u0ca8\u0ccd\u0ca8", "\u0ca1"}},
        // Kannada vowel signs stay on their consonant: ki, ra, na.
        SplitCase{"KannadaVowelSigns",
                  "\u0c95\u0cbf\u0cb0\u0ca3\u0cc6",
                  false,
                  {"\u0c95\u0cbf", "\u0cb0", "\u0ca3\u0cc6"}},
        // Kannada virama at the end of a word stays with its consonant.
        SplitCase{"KannadaFinalVirama", "\u0ca8\u0ccd", false, {"\u0ca8\u0ccd"}},
        // Arabic harakat stay on their letter: sa, la, alif, mun.
        SplitCase{"ArabicHarakat",
                  "\u0633\u064e\u0644\u064e\u0627\u0645\u064c",
                  false,
                  {"\u0633\u064e", "\u0644\u064e", "\u0627", "\u0645\u064c"}},
        SplitCase{
            "ArabicShaddaAndFatha", "\u0645\u0651\u064e\u0627", false, {"\u0645\u0651\u064e", "\u0627"}},
        SplitCase{"HebrewNiqqud",
                  "\u05e9\u05b8\u05c1\u05dc\u05d5\u05b9\u05dd",
                  false,
                  {"\u05e9\u05b8\u05c1", "\u05dc", "\u05d5\u05b9", "\u05dd"}},
        // Devanagari: ksha (a conjunct), tri (a conjunct with a vowel sign), ya.
        SplitCase{"DevanagariConjuncts",
                  "\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f",
                  false,
                  {"\u0915\u094d\u0937", "\u0924\u094d\u0930\u093f", "\u092f"}},
        // Tamil: the pulli stays with its letter, and the next letter stands apart.
        SplitCase{"TamilPulli",
                  "\u0ba4\u0bae\u0bbf\u0bb4\u0bcd\u0b95",
                  false,
                  {"\u0ba4", "\u0bae\u0bbf", "\u0bb4\u0bcd", "\u0b95"}},
        SplitCase{"TeluguVowelSigns",
                  "\u0c24\u0c46\u0c32\u0c41\u0c17\u0c41",
                  false,
                  {"\u0c24\u0c46", "\u0c32\u0c41", "\u0c17\u0c41"}},
        SplitCase{"TeluguConjunct", "\u0c15\u0c4d\u0c37", false, {"\u0c15\u0c4d\u0c37"}},
        SplitCase{"Cjk", "\u65e5\u672c\u8a9e", false, {"\u65e5", "\u672c", "\u8a9e"}},
        SplitCase{"KanaSoundMark", "\u304b\u3099", false, {"\u304b\u3099"}},
        SplitCase{
            "EmojiSequences",
            "\U0001F44D\U0001F3FD\U0001F469\u200D\U0001F4BB\U0001F1EE\U0001F1F3\U0001F1EB",
            false,
            {"\U0001F44D\U0001F3FD", "\U0001F469\u200D\U0001F4BB", "\U0001F1EE\U0001F1F3", "\U0001F1EB"}},
        SplitCase{"CarriageReturnLineFeed", "a\r\nb", false, {"a", "\r\n", "b"}},
        SplitCase{"MalformedBytesStandAlone", "a\xe0\xb2z\xff", false, {"a", "\xe0", "\xb2", "z", "\xff"}},
        SplitCase{"RichTags",
                  "<b>Hi</b> <color=#fff>!</color>",
                  true,
                  {"tag:<b>", "H", "i", "tag:</b>", " ", "tag:<color=#fff>", "!", "tag:</color>"}},
        SplitCase{"RichTextWithoutTags",
                  "a < b <3 <>",
                  true,
                  {"a", " ", "<", " ", "b", " ", "<", "3", " ", "<", ">"}},
        SplitCase{"TagsAsCharactersWhenNotAware", "<b>x", false, {"<", "b", ">", "x"}},
        SplitCase{"TagEndsACluster", "a<b>\u0301", true, {"a", "tag:<b>", "\u0301"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bound is inclusive because steps() counts the changes, not the texts: step 0 is the old text
// and step steps() the new one.
std::vector<std::string> allSteps(const TextReveal& r) {
    std::vector<std::string> out;
    for (int k = 0; k <= r.steps(); ++k) {
        out.push_back(r.at(k));
    }
    return out;
}

struct RevealCase {
    const char* name;
    std::string from;
    std::string to;
    bool richText;
    // Holds the text at every step including step 0, so there is one entry more than there are
    // steps.
    std::vector<std::string> steps;
};

class Revealing : public ::testing::TestWithParam<RevealCase> {};

TEST_P(Revealing, StepsFromTheOldTextToTheNew) {
    const auto& c = GetParam();
    EXPECT_EQ(allSteps(TextReveal(c.from, c.to, c.richText)), c.steps);
}

// The number of steps is the larger of the two visible character counts. For "abcdef" to "XY" that
// is 6: two steps overwrite a and b, then four remove c, d, e and f from the front of what is
// left. Equal texts still take all their steps. With rich text on, tags take no step of their own,
// and a tag opened by the revealed part is closed at once, as in "<i>a</i>". The tags of the old
// text stay around its remainder until the last step drops them.
INSTANTIATE_TEST_SUITE_P(
    Texts, Revealing,
    ::testing::Values(
        RevealCase{"FromASpace", " ", "Hey", false, {" ", "H", "He", "Hey"}},
        RevealCase{"OverALongerText",
                   "abcdef",
                   "XY",
                   false,
                   {"abcdef", "Xbcdef", "XYcdef", "XYdef", "XYef", "XYf", "XY"}},
        RevealCase{"ToNothing", "Bob", "", false, {"Bob", "ob", "b", ""}},
        RevealCase{"SameText", "hold", "hold", false, {"hold", "hold", "hold", "hold", "hold"}},
        RevealCase{
            "RichTagsCountForNothing", "", "<i>ab</i>c", true, {"", "<i>a</i>", "<i>ab</i>", "<i>ab</i>c"}},
        RevealCase{"RichTagsOfTheOldTextStay",
                   "<b>xyz</b>",
                   "ab",
                   true,
                   {"<b>xyz</b>", "a<b>yz</b>", "ab<b>z</b>", "ab"}},
        RevealCase{"TagsRevealedAsTextWhenNotAware", "", "<i>a", false, {"", "<", "<i", "<i>", "<i>a"}},
        RevealCase{"Kannada",
                   " ",
                   "\u0c95\u0ca8\u0ccd\u0ca8\u0ca1",
                   false,
                   {" ", "\u0c95", "\u0c95\u0ca8\u0ccd\u0ca8", "\u0c95\u0ca8\u0ccd\u0ca8\u0ca1"}},
        RevealCase{"Arabic",
                   "",
                   "\u0633\u064e\u0644\u064e\u0627\u0645\u064c",
                   false,
                   {"", "\u0633\u064e", "\u0633\u064e\u0644\u064e", "\u0633\u064e\u0644\u064e\u0627",
                    "\u0633\u064e\u0644\u064e\u0627\u0645\u064c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextReveal, StepAtRoundsTheProgress) {
    // Four characters make four steps, so the step is the progress times 4, rounded: 0.1 gives 0.4
    // and stays at 0, while 0.13 gives 0.52 and becomes 1. Progress outside 0 to 1, as an
    // overshooting ease can produce, is held to the first or last step.
    TextReveal r("", "abcd", false);
    EXPECT_EQ(r.stepAt(0), 0);
    EXPECT_EQ(r.stepAt(0.1f), 0);
    EXPECT_EQ(r.stepAt(0.13f), 1);
    EXPECT_EQ(r.stepAt(0.5f), 2);
    EXPECT_EQ(r.stepAt(1), 4);
    EXPECT_EQ(r.stepAt(1.2f), 4);
    EXPECT_EQ(r.stepAt(-0.2f), 0);
}

using TextTween = TweenTest;

// A dialogue line revealed over its duration: half the characters half way
// (linear), every write a whole step, the last write the line itself.
TEST_F(TextTween, RevealsOverItsDuration) {
    auto& box = object();
    auto* text = box.addComponent<FakeImage>();
    // The single space is the old text of the reveal. It counts as one character against four new
    // ones, so the reveal takes four steps.
    text->text = " ";
    const std::string line = "\u0ca8\u0cae\u0cb8\u0ccd\u0c95\u0cbe\u0cb0"; // namaskara: 4 characters
    int completedOn = 0;
    text->reveal(line, 3, false).setEase(engine::Ease::Linear).onComplete([&] {
        completedOn = static_cast<int>(world.time().frameCount);
    });
    frames(90);
    // Frame 90 of 180 is progress 0.5, which is step 2 of 4. The first two characters show, and
    // the space was replaced by the first of them.
    EXPECT_EQ(text->text, "\u0ca8\u0cae");
    frames(90);
    EXPECT_EQ(completedOn, 180);
    EXPECT_EQ(text->text, line);
    // Five writes for 180 frames: a text is written when the step changes, not on every frame. The
    // conjunct and its vowel sign arrive in one write, so no half-built character is ever shown.
    const std::vector<std::string> expected{" ", "\u0ca8", "\u0ca8\u0cae",
                                            "\u0ca8\u0cae\u0cb8\u0ccd\u0c95\u0cbe", line};
    EXPECT_EQ(text->writes, expected);
}

TEST_F(TextTween, CompletingShowsTheWholeText) {
    auto& box = object();
    auto* text = box.addComponent<FakeImage>();
    text->text = "<b>old</b>";
    auto t = text->reveal("<i>new words</i>", 2, true);
    frames(10);
    // Only 10 of 120 frames have passed, so most of the old text would still be there. Completing
    // must leave exactly the new text, with no remains of the old tags.
    t.complete();
    EXPECT_EQ(text->text, "<i>new words</i>");
}

} // namespace
} // namespace tweentest
