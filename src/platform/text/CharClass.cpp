#include "platform/text/CharClass.h"

#include <algorithm>
#include <iterator>

#include <fribidi.h>
#include <hb.h>

namespace engine {
namespace {

hb_unicode_funcs_t* unicode() {
    return hb_unicode_funcs_get_default();
}

bool inRange(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

// Whether `c` is in a list kept in ascending order.
template <std::size_t N> bool listed(const char32_t (&sorted)[N], char32_t c) {
    static_assert(N > 0);
    return std::binary_search(std::begin(sorted), std::end(sorted), c);
}

} // namespace

bool joinsPrevious(char32_t c) {
    switch (hb_unicode_general_category(unicode(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        return true;
    default:
        return c == 0x200C || c == 0x200D || inRange(c, 0xFE00, 0xFE0F) || inRange(c, 0xE0100, 0xE01EF);
    }
}

bool isIgnorable(char32_t c) {
    return c == 0x00AD || c == 0x034F || inRange(c, 0x200B, 0x200F) || inRange(c, 0x202A, 0x202E) ||
           inRange(c, 0x2060, 0x2064) || c == 0xFEFF || inRange(c, 0xFE00, 0xFE0F) ||
           inRange(c, 0xE0100, 0xE01EF);
}

bool isSharedScript(char32_t c) {
    const hb_script_t script = hb_unicode_script(unicode(), c);
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED;
}

bool isBreakSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B;
}

bool breaksAnywhere(char32_t c) {
    return inRange(c, 0x2E80, 0x2FDF) || // radicals
           inRange(c, 0x3001, 0x303F) || // CJK punctuation
           inRange(c, 0x3040, 0x30FF) || // hiragana, katakana
           inRange(c, 0x31F0, 0x31FF) || // small katakana
           inRange(c, 0x3400, 0x4DBF) || // Han extension A
           inRange(c, 0x4E00, 0x9FFF) || // Han
           inRange(c, 0xF900, 0xFAFF) || // compatibility ideographs
           inRange(c, 0xFF01, 0xFF60) || // full-width forms
           inRange(c, 0x20000, 0x3FFFF); // Han extensions B and beyond
}

bool mayNotStartLine(char32_t c) {
    static constexpr char32_t kList[] = {
        U'!',   U')',   U',',   U'.',   U':',   U';',   U'?',   U']',   U'}',   0x00BB, 0x2019, 0x201D,
        0x2026, 0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3041, 0x3043,
        0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
        0x30C3, 0x30E3, 0x30FB, 0x30FC, 0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F};
    static_assert(std::is_sorted(std::begin(kList), std::end(kList)));
    return listed(kList, c);
}

bool mayNotEndLine(char32_t c) {
    static constexpr char32_t kList[] = {U'(',   U'[',   U'{',   0x00AB, 0x2018, 0x201C, 0x3008,
                                         0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0xFF08, 0xFF3B};
    static_assert(std::is_sorted(std::begin(kList), std::end(kList)));
    return listed(kList, c);
}

StrongDirection strongDirection(char32_t c) {
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    if (!FRIBIDI_IS_STRONG(type) || !FRIBIDI_IS_LETTER(type)) {
        return StrongDirection::None;
    }
    return FRIBIDI_IS_RTL(type) ? StrongDirection::RightToLeft : StrongDirection::LeftToRight;
}

} // namespace engine
