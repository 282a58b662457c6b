/*
 * Checks UTF-8 decoding, the repair of malformed text and the lowering of ASCII letters. The
 * decoding cases walk a byte string with nextCodePoint and compare each code point together with
 * the bytes it consumed. Malformed input costs one byte and gives one U+FFFD at a time, and
 * validUtf8 is held to the same rule on whole strings.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DecodeCase {
    const char* what;
    std::string bytes;
    // Each code point read and how many bytes it took.
    std::vector<std::pair<char32_t, std::size_t>> read;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.what;
}

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReadsEachCodePointOrOneReplacementPerBadByte) {
    const auto& c = GetParam();
    std::vector<std::pair<char32_t, std::size_t>> read;
    for (std::size_t at = 0; at < c.bytes.size();) {
        // nextCodePoint advances at by reference, so the old position is kept to find how many
        // bytes were read.
        const std::size_t before = at;
        const char32_t point = engine::nextCodePoint(c.bytes, at);
        read.emplace_back(point, at - before);
    }
    EXPECT_EQ(read, c.read);
}

constexpr char32_t kBad = 0xFFFD;

// The limits are tested from both sides: F4 8F BF BF is U+10FFFF and reads as one code point,
// while F4 90 80 80 is one beyond it and gives four replacements. After a bad lead byte decoding
// resumes at the very next byte, so the "a" behind a lone E2 survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(
        DecodeCase{"ASCII", "Ab", {{U'A', 1}, {U'b', 1}}},
        DecodeCase{"two, three and four bytes",
                   "\xC3\xA9\xE0\xB2\x95\xF0\x9F\x92\x8E",
                   {{0xE9, 2}, {0x0C95, 3}, {0x1F48E, 4}}},
        DecodeCase{"the highest code point", "\xF4\x8F\xBF\xBF", {{0x10FFFF, 4}}},
        DecodeCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", {{kBad, 1}, {kBad, 1}, {kBad, 1}, {kBad, 1}}},
        DecodeCase{"overlong slash", "\xC0\xAF", {{kBad, 1}, {kBad, 1}}},
        DecodeCase{"overlong three bytes", "\xE0\x80\xAF", {{kBad, 1}, {kBad, 1}, {kBad, 1}}},
        DecodeCase{"surrogate", "\xED\xA0\x80", {{kBad, 1}, {kBad, 1}, {kBad, 1}}},
        DecodeCase{"cut short at the end", "a\xE2\x82", {{U'a', 1}, {kBad, 1}, {kBad, 1}}},
        DecodeCase{"a lead byte before ASCII",
                   "\xE2"
                   "a",
                   {{kBad, 1}, {U'a', 1}}},
        DecodeCase{"a stray continuation byte", "\x80z", {{kBad, 1}, {U'z', 1}}},
        DecodeCase{"a byte no sequence starts with", "\xFF", {{kBad, 1}}}));

TEST(Utf8Valid, ReplacesOnlyTheMalformedBytes) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(engine::validUtf8("ಕನ್ನಡ and שלום"), "ಕನ್ನಡ and שלום");
    // The literal is split because a hex escape takes every hex digit that follows, and "b" would
    // become part of \xAF.
    EXPECT_EQ(engine::validUtf8("a\xC0\xAF"
                                "b"),
              "a" + replacement + replacement + "b");
    // E2 82 begins a three-byte sequence that never ends, and each of its two bytes is replaced.
    EXPECT_EQ(engine::validUtf8("cut\xE2\x82"), "cut" + replacement + replacement);
    // A replacement character that was in the text is kept as it was.
    EXPECT_EQ(engine::validUtf8(replacement), replacement);
}

} // namespace

// Only A to Z change: other bytes, UTF-8 sequences among them, pass through.
TEST(LowerAscii, LowersOnlyTheLatinCapitals) {
    EXPECT_EQ(engine::lowerAscii("Portuguese (BR)"), "portuguese (br)");
    EXPECT_EQ(engine::lowerAscii("Gem's Outer GLOW"), "gem's outer glow");
    // É and Ä keep their bytes while the ASCII letters between them are lowered.
    EXPECT_EQ(engine::lowerAscii("ÉCOLE Ä"), "École Ä");
    EXPECT_EQ(engine::lowerAscii(""), "");
}
