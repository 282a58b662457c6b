#include "localisation/LanguageTable.h"
#include "ShippedTexts.h"
#include "platform/text/CharClass.h"

#include <gtest/gtest.h>
#include <hb.h>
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

// The Unicode script of a character, from the shaping library's data.
hb_script_t scriptOf(char32_t c) {
    return hb_unicode_script(hb_unicode_funcs_get_default(), c);
}

// Han characters written one way in simplified and another in traditional
// Chinese: a text holding one form is not written in the other script.
const std::u32string kSimplifiedForms = U"们这个说会过开时从头语关为实宝设";
const std::u32string kTraditionalForms = U"們這個說會過開時從頭語關為實寶設";

// The letters of a script a font slot's entry in Data/Fonts.json names:
// those of some Unicode scripts (only the English alphabet of Latin, for the
// slot named plain "Latin"), less some characters.
struct ScriptLetters {
    std::set<hb_script_t> scripts;
    bool englishAlphabet = false;
    std::u32string except;

    bool writes(char32_t c) const {
        return scripts.contains(scriptOf(c)) && (!englishAlphabet || c < 0x80) &&
               except.find(c) == std::u32string::npos;
    }
};

const std::map<std::string, ScriptLetters> kScripts{
    {"Latin", {{HB_SCRIPT_LATIN}, true, U""}},
    {"Latin and Cyrillic", {{HB_SCRIPT_LATIN, HB_SCRIPT_CYRILLIC}, false, U""}},
    {"Simplified Chinese", {{HB_SCRIPT_HAN}, false, kTraditionalForms}},
    {"Traditional Chinese", {{HB_SCRIPT_HAN}, false, kSimplifiedForms}},
    {"Hebrew", {{HB_SCRIPT_HEBREW}, false, U""}},
    {"Devanagari", {{HB_SCRIPT_DEVANAGARI}, false, U""}},
    {"Kannada", {{HB_SCRIPT_KANNADA}, false, U""}},
    {"Telugu", {{HB_SCRIPT_TELUGU}, false, U""}},
    {"Arabic", {{HB_SCRIPT_ARABIC}, false, U""}},
    {"Tamil", {{HB_SCRIPT_TAMIL}, false, U""}},
    {"Korean", {{HB_SCRIPT_HANGUL}, false, U""}},
    {"Japanese", {{HB_SCRIPT_HIRAGANA, HB_SCRIPT_KATAKANA, HB_SCRIPT_HAN}, false, U""}},
};

// The scripts of India whose shaped letters a synthetic style breaks.
const std::set<hb_script_t> kIndic{HB_SCRIPT_DEVANAGARI, HB_SCRIPT_BENGALI, HB_SCRIPT_GURMUKHI,
                                   HB_SCRIPT_GUJARATI,   HB_SCRIPT_ORIYA,   HB_SCRIPT_TAMIL,
                                   HB_SCRIPT_TELUGU,     HB_SCRIPT_KANNADA, HB_SCRIPT_MALAYALAM};

// The letters of a shipped language file: its characters of a script of
// their own (digits, spaces and punctuation are common to all scripts).
std::set<char32_t> lettersOf(const std::string& language) {
    std::set<char32_t> letters;
    for (const auto& [id, text] : localisationtest::readShipped(language).table) {
        for (char32_t c : localisationtest::codePoints(text)) {
            const hb_script_t script = scriptOf(c);
            if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN) {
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
        const bool indic = std::any_of(letters.begin(), letters.end(),
                                       [](char32_t c) { return kIndic.contains(scriptOf(c)); });
        EXPECT_EQ(gemsort::readsRightToLeft(name), 2 * rightToLeft > static_cast<long>(letters.size()))
            << name;
        EXPECT_EQ(gemsort::needsPlainStyle(name), indic) << name;
    }
}

} // namespace
