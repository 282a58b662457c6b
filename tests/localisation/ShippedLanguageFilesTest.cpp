/*
 * Checks each shipped language file against the documented ids and the script its language is
 * written in. The fixture reads the file of its parameter anew for every test, and the tests then
 * look either at the raw bytes or at the table parsed from them. Script checks go through code
 * point ranges: a character must lie in the ranges of the language or count as neutral. A second
 * suite on the same fixture leaves out English and compares the rest with it, and a last test
 * tells the two Chinese files apart, which the shared Han ranges cannot do.
 */
#include "ShippedTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

namespace {

using localisationtest::ShippedLanguage;

using Range = std::pair<char32_t, char32_t>;

// Letters of each script the files are written in.
const std::vector<Range> kLatin{{'A', 'Z'}, {'a', 'z'}, {0xC0, 0xD6}, {0xD8, 0xF6}, {0xF8, 0x24F}};
const std::vector<Range> kCyrillic{{0x400, 0x4FF}};
const std::vector<Range> kHan{{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}};
const std::vector<Range> kKana{{0x3040, 0x309F}, {0x30A0, 0x30FF}};
// Conjoining jamo, compatibility jamo and whole syllables, so both composed and decomposed Korean
// text is accepted.
const std::vector<Range> kHangul{{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xAC00, 0xD7A3}};
const std::vector<Range> kHebrew{{0x591, 0x5F4}};
const std::vector<Range> kArabic{{0x600, 0x6FF}};
const std::vector<Range> kDevanagari{{0x900, 0x97F}};
const std::vector<Range> kKannada{{0xC80, 0xCFF}};
const std::vector<Range> kTelugu{{0xC00, 0xC7F}};
const std::vector<Range> kTamil{{0xB80, 0xBFF}};

std::vector<Range> joined(std::vector<Range> a, const std::vector<Range>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A language without an entry here is held to the Latin ranges, so a new language in another
// script needs its own row or its texts fail.
const std::vector<Range>& scriptOf(const std::string& language) {
    static const std::map<std::string, std::vector<Range>> scripts{
        {"Russian", kCyrillic},      {"Chinese (zh-Hans)", kHan},
        {"Chinese (zh-Hant)", kHan}, {"Japanese", joined(kKana, kHan)},
        {"Korean", kHangul},         {"Hebrew", kHebrew},
        {"Arabic", kArabic},         {"Hindi", kDevanagari},
        {"Kannada", kKannada},       {"Telugu", kTelugu},
        {"Tamil", kTamil},
    };
    const auto it = scripts.find(language);
    return it == scripts.end() ? kLatin : it->second;
}

bool inRanges(char32_t c, const std::vector<Range>& ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [c](const Range& r) { return c >= r.first && c <= r.second; });
}

// What any script may carry besides its letters: digits, spaces and
// punctuation, and for the East Asian scripts their own full-width marks.
bool isNeutral(char32_t c, const std::string& language) {
    // The prefix test catches both Chinese names. Korean is not included, so a full-width mark in
    // its file fails.
    const bool eastAsian = language.rfind("Chinese", 0) == 0 || language == "Japanese";
    // ASCII letters are cut out of the neutral set, so a Latin word left in a Korean or Hindi text
    // is reported. U+00D7, the multiplication sign, is neither Latin nor neutral here and fails in
    // every language.
    return (c >= 0x20 && c < 0x7F && !inRanges(c, {{'A', 'Z'}, {'a', 'z'}})) || c == 0xA0 ||
           (c >= 0xA1 && c <= 0xBF) || (c >= 0x2000 && c <= 0x206F) ||
           (eastAsian && (inRanges(c, {{0x3000, 0x303F}, {0xFF00, 0xFFEF}})));
}

// Test names from language names: letters and digits only.
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param) {
        // The cast matters because std::isalnum is undefined for negative char values. "Chinese
        // (zh-Hans)" becomes "ChinesezhHans", still distinct from its zh-Hant sibling, as test
        // names must be unique.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        }
    }
    return name;
}

class ShippedLanguageFile : public ::testing::TestWithParam<std::string> {
protected:
    ShippedLanguage language = localisationtest::readShipped(GetParam());
};

TEST_P(ShippedLanguageFile, IsPlainUtf8WithLineFeedsOnly) {
    // A file that cannot be loaded arrives as empty bytes. Stopping here also keeps back() below
    // from being called on an empty string.
    ASSERT_FALSE(language.bytes.empty()) << "no file for " << GetParam();
    EXPECT_EQ(language.bytes.find('\r'), std::string::npos);
    EXPECT_EQ(localisationtest::codePoints(language.bytes).find(U'\uFFFD'), std::u32string::npos);
    EXPECT_EQ(language.bytes.back(), '\n');
}

TEST_P(ShippedLanguageFile, HoldsExactlyTheDocumentedIdsEachOnce) {
    const std::set<std::string> documented = localisationtest::documentedIds();
    // Without this, an unreadable document and an empty table would compare as equal sets.
    ASSERT_FALSE(documented.empty());
    std::set<std::string> ids;
    for (const auto& [id, text] : language.table) {
        ids.insert(id);
    }
    EXPECT_EQ(ids, documented);
    // The first of a repeated id wins in the table, so repeats show only in the line count: lines
    // with ids 1, 1 and 2 give three line feeds but two entries. The count relies on the last line
    // ending in a line feed too.
    const auto lines = std::count(language.bytes.begin(), language.bytes.end(), '\n');
    EXPECT_EQ(static_cast<std::size_t>(lines), language.table.size()) << "a repeated id or a stray line";
}

TEST_P(ShippedLanguageFile, EveryTextIsWrittenInTheScriptOfItsLanguage) {
    const std::vector<Range>& script = scriptOf(GetParam());
    for (const auto& [id, text] : language.table) {
        const std::u32string points = localisationtest::codePoints(text);
        EXPECT_TRUE(
            std::any_of(points.begin(), points.end(), [&](char32_t c) { return inRanges(c, script); }))
            << id << " has no letter of its script";
        for (char32_t c : points) {
            EXPECT_TRUE(inRanges(c, script) || isNeutral(c, GetParam()))
                << id << ": U+" << std::hex << static_cast<unsigned>(c) << " is not of this script";
        }
        EXPECT_NE(text.front(), ' ') << id;
        EXPECT_NE(text.back(), ' ') << id;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ShippedLanguageFile, ::testing::ValuesIn(gemsort::languageNames()),
                         testName);

std::vector<std::string> translations() {
    std::vector<std::string> names = gemsort::languageNames();
    std::erase(names, "English");
    return names;
}

using TranslatedLanguageFile = ShippedLanguageFile;

// The alias gives the same fixture a second suite name, so these tests can run over a parameter
// list without English, which would otherwise be compared with itself.
TEST_P(TranslatedLanguageFile, TheLongerTextsAreNotLeftInEnglish) {
    const ShippedLanguage english = localisationtest::readShipped("English");
    for (const auto& [id, text] : english.table) {
        // Short labels such as "Menu" are the same word in several languages.
        if (text.size() > 20 && language.table.contains(id)) {
            EXPECT_NE(language.table.at(id), text) << id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllTranslations, TranslatedLanguageFile, ::testing::ValuesIn(translations()),
                         testName);

// Characters that only one of the two Chinese scripts uses; a file in the
// wrong one shows them.
TEST(ShippedChinese, EachFileKeepsToItsOwnCharacterSet) {
    const std::u32string simplifiedOnly = U"这们语设关为说会过开宝实时个从头";
    const std::u32string traditionalOnly = U"這們語設關為說會過開寶實時個從頭";
    // Counts distinct characters, not occurrences: a listed character used ten times adds one.
    const auto uses = [](const ShippedLanguage& language, const std::u32string& characters) {
        std::u32string found;
        for (const auto& [id, text] : language.table) {
            for (char32_t c : localisationtest::codePoints(text)) {
                if (characters.find(c) != std::u32string::npos && found.find(c) == std::u32string::npos) {
                    found.push_back(c);
                }
            }
        }
        return found.size();
    };
    const ShippedLanguage hans = localisationtest::readShipped("Chinese (zh-Hans)");
    const ShippedLanguage hant = localisationtest::readShipped("Chinese (zh-Hant)");
    EXPECT_EQ(uses(hans, traditionalOnly), 0u);
    EXPECT_EQ(uses(hant, simplifiedOnly), 0u);
    // An empty or unreadable file would pass the two zero checks above; needing at least six
    // characters of its own set rules that out.
    EXPECT_GT(uses(hans, simplifiedOnly), 5u);
    EXPECT_GT(uses(hant, traditionalOnly), 5u);
}

} // namespace
