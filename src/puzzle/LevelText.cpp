/*
 * Turns the short texts of the level database into lists and matrices of integers, and back again.
 * Both parsers cut the text with split() and pass every piece to parsePiece(), so lists and
 * matrices share one rule for blanks, signs and range. The first bad piece ends the parse with its
 * reason.
 */
#include "puzzle/LevelText.h"

#include <charconv>

namespace gemsort {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

// Gives one piece more than there are separators: "1,,2" yields "1", "" and "2", and an empty text
// yields one empty piece. The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t begin = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, begin)) {
        pieces.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    pieces.push_back(text.substr(begin));
    return pieces;
}

// One list piece: blanks around it are allowed, a leading "+" as well as "-".
engine::Result<int32_t> parsePiece(std::string_view piece) {
    const auto first = piece.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return engine::fail("an empty value");
    }
    // At least one character is not blank here, so the trimmed piece is never empty and front() is
    // valid.
    const auto trimmed = piece.substr(first, piece.find_last_not_of(kBlanks) - first + 1);
    auto digits = trimmed;
    // std::from_chars accepts a leading "-" but no "+", so the plus is taken off by hand.
    const bool plus = digits.front() == '+';
    if (plus) {
        digits.remove_prefix(1);
    }
    const char* end = digits.data() + digits.size();
    int32_t value = 0;
    const auto parsed = std::from_chars(digits.data(), end, value);
    // Without this test "+-5" would lose its plus and be read as -5.
    const bool twoSigns = plus && !digits.empty() && digits.front() == '-';
    // The error code catches a lone "+" and out-of-range numbers such as 3000000000; the end test
    // catches "12x", where the conversion stops after 12.
    if (twoSigns || parsed.ec != std::errc() || parsed.ptr != end) {
        std::string text(1, '"');
        text.append(trimmed).append("\" is not a 32-bit decimal integer");
        return engine::fail(std::move(text));
    }
    return value;
}

} // namespace

engine::Result<IntList> parseIntList(std::string_view text) {
    if (text.empty()) {
        return engine::fail("the text is empty");
    }
    // "{}" becomes an empty text here, which split() returns as one empty piece, so it is refused
    // as an empty value.
    std::string bare;
    for (const char c : text) {
        if (c != '{' && c != '}') {
            bare += c;
        }
    }
    IntList values;
    for (const auto piece : split(bare, ',')) {
        const auto value = parsePiece(piece);
        if (!value) {
            return engine::fail(value.error());
        }
        values.push_back(*value);
    }
    return values;
}

engine::Result<IntMatrix> parseIntMatrix(std::string_view text, bool isGrid) {
    if (text.empty()) {
        return engine::fail("the text is empty");
    }
    const auto rows = split(text, '|');
    if (rows.size() > kMaxMatrixRows) {
        return engine::fail(std::to_string(rows.size()) + " rows, more than any board has");
    }
    const size_t width = isGrid ? rows.size() : 2;
    // Starting with zeros is what pads short rows: as a grid, "0,1|2" becomes {0,1} and {2,0}. A
    // row with no value at all is still refused, because its single piece is empty.
    IntMatrix matrix(rows.size(), IntList(width, 0));
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto pieces = split(rows[i], ',');
        if (pieces.size() > width) {
            return engine::fail("row " + std::to_string(i) + " holds " + std::to_string(pieces.size()) +
                                " values, more than the " + std::to_string(width) + " columns of the matrix");
        }
        for (size_t j = 0; j < pieces.size(); ++j) {
            const auto value = parsePiece(pieces[j]);
            if (!value) {
                return engine::fail(value.error());
            }
            matrix[i][j] = *value;
        }
    }
    return matrix;
}

std::string formatIntList(std::span<const int32_t> values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(values[i]);
    }
    return text;
}

std::string formatIntMatrix(const IntMatrix& rows) {
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            text += '|';
        }
        text += formatIntList(rows[i]);
    }
    return text;
}

} // namespace gemsort
