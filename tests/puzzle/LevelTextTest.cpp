/*
 * Checks how integer lists and matrices are read from text and written back. Tables of texts feed
 * the parameterised tests: accepted ones are compared with their values, malformed ones need only
 * be refused. A parse result converts to true on success and otherwise carries a message in
 * error(), so the accepting tests assert success before they dereference it. Separate tests pin
 * the row limit, the wording of the messages and the round trip through the formatters.
 */
#include "puzzle/LevelText.h"

#include <gtest/gtest.h>

namespace gemsort {
namespace {

struct ListCase {
    std::string_view text;
    IntList expected;
};

class ListText : public testing::TestWithParam<ListCase> {};

TEST_P(ListText, GivesItsValues) {
    const auto parsed = parseIntList(GetParam().text);
    ASSERT_TRUE(parsed) << GetParam().text << ": " << parsed.error();
    EXPECT_EQ(*parsed, GetParam().expected);
}

// Spaces and tabs around a number and braces around values are accepted, even braces round a part
// of the list, as in "1,{2}". The last case holds both ends of the 32-bit range; the lowest is
// spelled as a difference because 2147483648 alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(Forms, ListText,
                         testing::Values(ListCase{"{3,0,0}", {3, 0, 0}}, ListCase{"3,0,0", {3, 0, 0}},
                                         ListCase{"3, 0, 0", {3, 0, 0}}, ListCase{" 3 ,\t0 , 0 ", {3, 0, 0}},
                                         ListCase{"{1}", {1}}, ListCase{"1,{2}", {1, 2}},
                                         ListCase{"-4,+5", {-4, 5}},
                                         ListCase{"2147483647,-2147483648", {2147483647, -2147483647 - 1}}));

class MalformedList : public testing::TestWithParam<std::string_view> {};

TEST_P(MalformedList, IsRefused) {
    EXPECT_FALSE(parseIntList(GetParam())) << GetParam();
}

// An empty place is refused wherever it stands: in front, between two commas or at the end. So is
// a text with no number in it, such as "{}" or " ". The last two numbers lie one beyond either end
// of the 32-bit range.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedList,
                         testing::Values("", "1,0,", "1,,2", ",1", "{}", " ", "1;2", "a", "1.5", "1 2", "0x3",
                                         "--1", "+-1", "+", "2147483648", "-2147483649"));

struct MatrixCase {
    std::string_view text;
    // With true the matrix is square, so its row count sets the columns: "0|1" has two rows and
    // each is filled with zeros to two values. With false the cases below have two columns
    // whatever the row count: "2,1|0,1|3" gives three rows of two.
    bool isGrid;
    IntMatrix expected;
};

class MatrixText : public testing::TestWithParam<MatrixCase> {};

TEST_P(MatrixText, GivesItsRows) {
    const auto parsed = parseIntMatrix(GetParam().text, GetParam().isGrid);
    ASSERT_TRUE(parsed) << GetParam().text << ": " << parsed.error();
    EXPECT_EQ(*parsed, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, MatrixText,
    testing::Values(MatrixCase{"0,1|1,0", true, {{0, 1}, {1, 0}}},
                    MatrixCase{"0,1,0|0,0,2|1,0,0", true, {{0, 1, 0}, {0, 0, 2}, {1, 0, 0}}},
                    MatrixCase{"0|1", true, {{0, 0}, {1, 0}}},
                    MatrixCase{" 0 , -2 | 3 ", true, {{0, -2}, {3, 0}}}, MatrixCase{"7", true, {{7}}},
                    MatrixCase{"0|1", false, {{0, 0}, {1, 0}}},
                    MatrixCase{"2,1|0,1|3", false, {{2, 1}, {0, 1}, {3, 0}}}));

class MalformedMatrix : public testing::TestWithParam<std::pair<std::string_view, bool>> {};

TEST_P(MalformedMatrix, IsRefused) {
    const auto [text, isGrid] = GetParam();
    EXPECT_FALSE(parseIntMatrix(text, isGrid)) << text;
}

// Short rows are filled, but long ones are refused: three values in a two-row grid, or three where
// isGrid is false. Unlike lists, matrices take no braces.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedMatrix,
                         testing::Values(std::pair{"0,2,0|0,0,1", true}, std::pair{"", true},
                                         std::pair{"0,1|", true}, std::pair{"0,,1|1,0", true},
                                         std::pair{"{0,1}|{1,0}", true}, std::pair{"0,x|1,0", true},
                                         std::pair{"1,2,3|4", false}, std::pair{"0,1|1,0,", true}));

TEST(MatrixText, RefusesMoreRowsThanAnyBoard) {
    std::string text = "0";
    // The text starts with one row, so adding kMaxMatrixRows more makes it exactly one row too
    // long.
    for (size_t row = 1; row <= kMaxMatrixRows; ++row) {
        text += "|0";
    }
    EXPECT_EQ(parseIntMatrix(text, true).error(),
              std::to_string(kMaxMatrixRows + 1) + " rows, more than any board has");
    // Dropping the last "|0" leaves exactly kMaxMatrixRows rows, which shows that the limit itself
    // is still accepted.
    text.resize(text.size() - 2);
    EXPECT_TRUE(parseIntMatrix(text, true));
}

TEST(LevelTextReason, NamesTheFault) {
    const auto list = parseIntList("1,x");
    ASSERT_FALSE(list);
    EXPECT_EQ(list.error(), "\"x\" is not a 32-bit decimal integer");
    const auto matrix = parseIntMatrix("0,2,0|0,0,1", true);
    ASSERT_FALSE(matrix);
    EXPECT_EQ(matrix.error(), "row 0 holds 3 values, more than the 2 columns of the matrix");
}

TEST(LevelTextFormat, ReadsBackWhatItWrites) {
    const IntList list{16, 0, 3};
    // Three rows of three, because the text is read back below as a grid, which takes its column
    // count from its rows.
    const IntMatrix matrix{{0, 2, 0}, {-2, 0, 5}, {0, 0, 0}};
    EXPECT_EQ(formatIntList(list), "16,0,3");
    EXPECT_EQ(formatIntMatrix(matrix), "0,2,0|-2,0,5|0,0,0");
    EXPECT_EQ(parseIntList(formatIntList(list)).value(), list);
    EXPECT_EQ(parseIntMatrix(formatIntMatrix(matrix), true).value(), matrix);
}

} // namespace
} // namespace gemsort
