#include "localisation/LanguageTable.h"
#include "ShippedTexts.h"
#include "platform/text/CharClass.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gemsort::LanguageTable;

struct FileCase {
    const char* what;
    std::string text;
    std::string separator;
    LanguageTable expected;
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.what;
}

class LanguageFileFormat : public ::testing::TestWithParam<FileCase> {};

TEST_P(LanguageFileFormat, ReadsTheTextsAsWritten) {
    LanguageTable table;
    gemsort::readLanguageText(GetParam().text, '\n', GetParam().separator, table);
    EXPECT_EQ(table, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFileFormat,
    ::testing::Values(
        FileCase{"plain lines, the last one without a line feed",
                 "1*one\n2*two",
                 "*",
                 {{"1", "one"}, {"2", "two"}}},
        FileCase{"a line with a single piece is skipped",
                 "1*one\nlonely\n2*two\n",
                 "*",
                 {{"1", "one"}, {"2", "two"}}},
        FileCase{"empty lines are skipped", "\n\n1*one\n\n", "*", {{"1", "one"}}},
        FileCase{"a third piece is dropped", "1*one*extra*more\n", "*", {{"1", "one"}}},
        FileCase{"a line starting with the separator defines the empty id",
                 "*nameless\n",
                 "*",
                 {{"", "nameless"}}},
        FileCase{"an empty text counts", "1*\n", "*", {{"1", ""}}},
        FileCase{
            "a doubled separator in a single-star file leaves an empty text", "1**two\n", "*", {{"1", ""}}},
        FileCase{"nothing is trimmed", " 1 * one \n", "*", {{" 1 ", " one "}}},
        FileCase{"carriage returns stay at the end of the texts",
                 "1*one\r\n2*two\r\n",
                 "*",
                 {{"1", "one\r"}, {"2", "two\r"}}},
        FileCase{"a carriage return alone is no line end", "1*one\r2*two\n", "*", {{"1", "one\r2"}}},
        FileCase{"the first of a repeated id wins and reading goes on",
                 "1*first\n1*second\n2*two\n",
                 "*",
                 {{"1", "first"}, {"2", "two"}}},
        FileCase{"a double-star file skips single-star lines", "1*one\n2**two\n", "**", {{"2", "two"}}},
        FileCase{"a single star is text in a double-star file", "1**a*b\n", "**", {{"1", "a*b"}}},
        FileCase{
            "a double-star file cuts at the first pair", "1***b\n2**a**b\n", "**", {{"1", "*b"}, {"2", "a"}}},
        FileCase{"texts in any script pass through", "1*ಹಂಪಿ\n2*المس\n", "*", {{"1", "ಹಂಪಿ"}, {"2", "المس"}}}));

// The language names docs/texts.md lists, in its order.
std::vector<std::string> documentedNames() {
    std::ifstream in(std::string(GEMSORT_SOURCE_ASSETS) + "/../docs/texts.md");
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    const std::string intro = "The names, exactly as the language lists spell them:";
    const auto begin = text.find(intro);
    if (begin == std::string::npos) {
        return {};
    }
    std::string list = text.substr(begin + intro.size(), text.find(".\n", begin) - begin - intro.size());
    std::replace(list.begin(), list.end(), '\n', ' ');
    std::vector<std::string> names;
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        const auto first = item.find_first_not_of(' ');
        names.push_back(item.substr(first, item.find_last_not_of(' ') - first + 1));
    }
    return names;
}

TEST(LanguageNames, AreTheShippedFilesInTheOrderTheTextsDocumentGives) {
    std::set<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GEMSORT_SOURCE_ASSETS) + "/Resources/Language")) {
        if (entry.path().extension() == ".txt") {
            files.insert(entry.path().stem().string());
        }
    }
    const auto& names = gemsort::languageNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), files);
    EXPECT_EQ(names, documentedNames());
}

using Range = std::pair<char32_t, char32_t>;

bool inAny(char32_t c, const std::vector<Range>& ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [c](const Range& r) { return c >= r.first && c <= r.second; });
}

const std::vector<Range> kEnglishAlphabet{{'A', 'Z'}, {'a', 'z'}};
const std::vector<Range> kLatin{{'A', 'Z'}, {'a', 'z'}, {0xC0, 0xD6}, {0xD8, 0xF6}, {0xF8, 0x24F}};
const std::vector<Range> kCyrillic{{0x400, 0x4FF}};
const std::vector<Range> kHan{{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}};
const std::vector<Range> kKana{{0x3040, 0x309F}, {0x30A0, 0x30FF}};
const std::vector<Range> kHangul{{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xAC00, 0xD7A3}};
// Devanagari to Malayalam: the Indic scripts.
const std::vector<Range> kIndic{{0x900, 0xD7F}};

// Han characters written one way in simplified and another in traditional
// Chinese: a text holding one form is not written in the other script.
const std::u32string kSimplifiedForms = U"们这个说会过开时从头语关为实宝设";
const std::u32string kTraditionalForms = U"們這個說會過開時從頭語關為實寶設";

// The letters of a script a font slot's entry in Data/Fonts.json names:
// ranges of code points, less some characters of them.
struct ScriptLetters {
    std::vector<Range> ranges;
    std::u32string except;

    bool writes(char32_t c) const { return inAny(c, ranges) && except.find(c) == std::u32string::npos; }
};

std::vector<Range> joined(std::vector<Range> a, const std::vector<Range>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::map<std::string, ScriptLetters> kScripts{
    {"Latin", {kEnglishAlphabet, U""}},
    {"Latin and Cyrillic", {joined(kLatin, kCyrillic), U""}},
    {"Simplified Chinese", {kHan, kTraditionalForms}},
    {"Traditional Chinese", {kHan, kSimplifiedForms}},
    {"Hebrew", {{{0x591, 0x5F4}}, U""}},
    {"Devanagari", {{{0x900, 0x97F}}, U""}},
    {"Kannada", {{{0xC80, 0xCFF}}, U""}},
    {"Telugu", {{{0xC00, 0xC7F}}, U""}},
    {"Arabic", {{{0x600, 0x6FF}}, U""}},
    {"Tamil", {{{0xB80, 0xBFF}}, U""}},
    {"Korean", {kHangul, U""}},
    {"Japanese", {joined(kKana, kHan), U""}},
};

// The letters of a shipped language file: its characters of any of the
// scripts above (digits, spaces and punctuation belong to every script).
std::set<char32_t> lettersOf(const std::string& language) {
    std::set<char32_t> letters;
    for (const auto& [id, text] : localisationtest::readShipped(language).table) {
        for (char32_t c : localisationtest::codePoints(text)) {
            if (std::any_of(kScripts.begin(), kScripts.end(),
                            [c](const auto& script) { return script.second.writes(c); })) {
                letters.insert(c);
            }
        }
    }
    return letters;
}

// The scripts of the font slots, in slot order, as Data/Fonts.json names them.
std::vector<std::string> slotScripts() {
    std::ifstream in(std::string(GEMSORT_SOURCE_ASSETS) + "/Data/Fonts.json");
    const auto fonts = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> scripts;
    if (fonts.is_object() && fonts.contains("slots")) {
        for (const auto& slot : fonts["slots"]) {
            scripts.push_back(slot.value("script", ""));
        }
    }
    return scripts;
}

// A language takes the first slot whose script writes every letter of its
// file: English, all in the English alphabet, the Latin slot; the other
// Latin and the Cyrillic languages the next; each other script its own.
TEST(LanguageNames, EachTakesTheFirstFontSlotWhoseScriptWritesItsFile) {
    const auto scripts = slotScripts();
    ASSERT_EQ(scripts.size(), static_cast<std::size_t>(gemsort::kFontSlotCount));
    for (const auto& script : scripts) {
        ASSERT_TRUE(kScripts.contains(script)) << "no letters known for the script \"" << script << "\"";
    }
    for (const std::string& name : gemsort::languageNames()) {
        const auto letters = lettersOf(name);
        ASSERT_FALSE(letters.empty()) << name;
        int first = -1;
        for (std::size_t slot = 0; slot < scripts.size() && first < 0; ++slot) {
            const ScriptLetters& script = kScripts.at(scripts[slot]);
            if (std::all_of(letters.begin(), letters.end(), [&](char32_t c) { return script.writes(c); })) {
                first = static_cast<int>(slot);
            }
        }
        EXPECT_EQ(gemsort::fontSlotOf(name), first) << name;
    }
}

TEST(LanguageNames, UnknownOrMisspelledNamesTakeTheFirstSlotAndTheSingleStar) {
    for (const char* name : {"Klingon", "english", "Hindi ", "Portuguese", ""}) {
        EXPECT_EQ(gemsort::fontSlotOf(name), 0) << name;
        EXPECT_EQ(gemsort::fieldSeparatorOf(name), "*") << name;
    }
    EXPECT_EQ(gemsort::fieldSeparatorOf("Hindi"), "**");
}

// Right to left are the languages whose files' letters mostly read that way
// (by the bidirectional class of each); plain are those written in an Indic
// script.
TEST(LanguageNames, DirectionAndStyleRulesFollowTheScriptOfTheFiles) {
    for (const std::string& name : gemsort::languageNames()) {
        const auto letters = lettersOf(name);
        const auto rightToLeft = std::count_if(letters.begin(), letters.end(), [](char32_t c) {
            return engine::strongDirection(c) == engine::StrongDirection::RightToLeft;
        });
        const bool indic =
            std::any_of(letters.begin(), letters.end(), [](char32_t c) { return inAny(c, kIndic); });
        EXPECT_EQ(gemsort::readsRightToLeft(name), 2 * rightToLeft > static_cast<long>(letters.size()))
            << name;
        EXPECT_EQ(gemsort::needsPlainStyle(name), indic) << name;
    }
}

} // namespace
