#include "localisation/LanguageTable.h"

#include <gtest/gtest.h>

#include <ostream>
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

TEST(LanguageNames, EachNameHasTheSlotOfItsScript) {
    const std::vector<std::pair<std::string, int>> expected{{"English", 0},
                                                            {"German", 1},
                                                            {"Russian", 1},
                                                            {"French", 1},
                                                            {"Portuguese (BR)", 1},
                                                            {"Catalan", 1},
                                                            {"Polish", 1},
                                                            {"Spanish", 1},
                                                            {"Turkish", 1},
                                                            {"Portuguese (EU)", 1},
                                                            {"Italian", 1},
                                                            {"Chinese (zh-Hans)", 2},
                                                            {"Chinese (zh-Hant)", 3},
                                                            {"Hebrew", 4},
                                                            {"Hindi", 5},
                                                            {"Kannada", 6},
                                                            {"Telugu", 7},
                                                            {"Arabic", 8},
                                                            {"Tamil", 9},
                                                            {"Korean", 10},
                                                            {"Japanese", 11}};
    ASSERT_EQ(gemsort::languageNames().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gemsort::languageNames()[i], expected[i].first);
        EXPECT_EQ(gemsort::fontSlotOf(expected[i].first), expected[i].second) << expected[i].first;
    }
}

TEST(LanguageNames, UnknownOrMisspelledNamesTakeTheFirstSlotAndTheSingleStar) {
    for (const char* name : {"Klingon", "english", "Hindi ", "Portuguese", ""}) {
        EXPECT_EQ(gemsort::fontSlotOf(name), 0) << name;
        EXPECT_EQ(gemsort::fieldSeparatorOf(name), "*") << name;
    }
    EXPECT_EQ(gemsort::fieldSeparatorOf("Hindi"), "**");
}

TEST(LanguageNames, DirectionAndStyleRulesFollowTheScript) {
    for (const std::string& name : gemsort::languageNames()) {
        EXPECT_EQ(gemsort::readsRightToLeft(name), name == "Arabic" || name == "Hebrew") << name;
        EXPECT_EQ(gemsort::needsPlainStyle(name),
                  name == "Kannada" || name == "Hindi" || name == "Tamil" || name == "Telugu")
            << name;
    }
}

} // namespace
