#include "platform/tween/TextPieces.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace engine {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Code points that belong to the character before them: combining marks of
// Latin, Cyrillic and Hebrew, Arabic harakat, the vowel signs, viramas and
// other dependent signs of Devanagari, Tamil, Telugu and Kannada, Hangul
// vowel and final jamo, kana sound marks, joiners, variation selectors,
// emoji skin tones and tag characters.
constexpr Range kExtend[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x08CA, 0x08E1},
    {0x08E3, 0x08FF}, {0x0900, 0x0903},   {0x093A, 0x093C},   {0x093E, 0x094F},   {0x0951, 0x0957},
    {0x0962, 0x0963}, {0x0B82, 0x0B82},   {0x0BBE, 0x0BC2},   {0x0BC6, 0x0BC8},   {0x0BCA, 0x0BCD},
    {0x0BD7, 0x0BD7}, {0x0C00, 0x0C04},   {0x0C3C, 0x0C3C},   {0x0C3E, 0x0C44},   {0x0C46, 0x0C48},
    {0x0C4A, 0x0C4D}, {0x0C55, 0x0C56},   {0x0C62, 0x0C63},   {0x0C81, 0x0C83},   {0x0CBC, 0x0CBC},
    {0x0CBE, 0x0CC4}, {0x0CC6, 0x0CC8},   {0x0CCA, 0x0CCD},   {0x0CD5, 0x0CD6},   {0x0CE2, 0x0CE3},
    {0x0CF3, 0x0CF3}, {0x1160, 0x11FF},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x200C, 0x200D},
    {0x20D0, 0x20FF}, {0x302A, 0x302F},   {0x3099, 0x309A},   {0xD7B0, 0xD7FF},   {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

// A virama that joins the next consonant into one conjunct, with a range of
// that script's consonants: Devanagari, Telugu, Kannada. Tamil writes its
// pulli visibly between letters, so its virama stays with the letter before
// only.
struct Conjunct {
    char32_t virama;
    Range consonants;
};
constexpr Conjunct kConjuncts[] = {
    {0x094D, {0x0915, 0x0939}}, {0x094D, {0x0958, 0x095F}}, {0x094D, {0x0978, 0x097F}},
    {0x0C4D, {0x0C15, 0x0C39}}, {0x0C4D, {0x0C58, 0x0C5A}}, {0x0CCD, {0x0C95, 0x0CB9}},
    {0x0CCD, {0x0CDD, 0x0CDE}},
};

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kInvalid = 0xFFFFFFFF;

bool inRange(char32_t c, Range r) {
    return c >= r.first && c <= r.last;
}

bool isExtend(char32_t c) {
    return c >= 0x0300 &&
           std::any_of(std::begin(kExtend), std::end(kExtend), [c](Range r) { return inRange(c, r); });
}

bool joinsConjunct(char32_t virama, char32_t next) {
    return std::any_of(std::begin(kConjuncts), std::end(kConjuncts),
                       [&](const Conjunct& j) { return j.virama == virama && inRange(next, j.consonants); });
}

bool isRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Decodes the code point at `i`; a malformed byte reads as kInvalid, one
// byte long, so it stands alone and never takes a valid sequence apart.
char32_t decode(std::string_view s, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<std::uint8_t>(s[i]);
    length = 1;
    if (lead < 0x80) {
        return lead;
    }
    std::size_t count = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        count = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 3;
        c = lead & 0x07;
    } else {
        return kInvalid;
    }
    if (i + count >= s.size()) {
        return kInvalid;
    }
    for (std::size_t k = 1; k <= count; ++k) {
        const auto b = static_cast<std::uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            return kInvalid;
        }
        c = (c << 6) | (b & 0x3F);
    }
    length = count + 1;
    return c;
}

// The length of the rich-text tag starting at `i`, or 0 when the '<' there
// opens none: a tag is '<', an optional '/', a letter or '#', and more up to
// a '>' on the same line.
std::size_t tagLength(std::string_view s, std::size_t i) {
    constexpr std::size_t kLongest = 256;
    if (s[i] != '<') {
        return 0;
    }
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == '/') {
        ++j;
    }
    if (j >= s.size()) {
        return 0;
    }
    const char first = s[j];
    const bool letter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
    if (!letter && first != '#') {
        return 0;
    }
    for (; j < s.size() && j - i < kLongest; ++j) {
        if (s[j] == '>') {
            return j - i + 1;
        }
        if (s[j] == '<' || s[j] == '\n') {
            return 0;
        }
    }
    return 0;
}

} // namespace

std::vector<TextPiece> splitText(std::string_view text, bool richText) {
    std::vector<TextPiece> pieces;
    std::size_t i = 0;
    auto tagAt = [&](std::size_t at) { return richText ? tagLength(text, at) : 0; };
    while (i < text.size()) {
        if (const std::size_t tag = tagAt(i)) {
            pieces.push_back({i, i + tag, true});
            i += tag;
            continue;
        }
        const std::size_t begin = i;
        std::size_t length = 0;
        char32_t previous = decode(text, i, length);
        i += length;
        if (previous == U'\r' && i < text.size() && text[i] == '\n') {
            pieces.push_back({begin, ++i, false});
            continue;
        }
        int regional = isRegionalIndicator(previous) ? 1 : 0;
        while (previous != kInvalid && i < text.size() && !tagAt(i)) {
            const char32_t next = decode(text, i, length);
            const bool joins = next != kInvalid && (isExtend(next) || previous == kZeroWidthJoiner ||
                                                    joinsConjunct(previous, next) ||
                                                    (isRegionalIndicator(next) && regional % 2 == 1));
            if (!joins) {
                break;
            }
            regional += isRegionalIndicator(next) ? 1 : 0;
            previous = next;
            i += length;
        }
        pieces.push_back({begin, i, false});
    }
    return pieces;
}

} // namespace engine
