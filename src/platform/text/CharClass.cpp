/*
 * Answers questions about single code points by joining HarfBuzz's and FriBidi's Unicode data with
 * short lists written here. No function keeps state between calls, so they can be asked in any
 * order.
 */
#include "platform/text/CharClass.h"

#include <algorithm>
#include <iterator>

#include <fribidi.h>
#include <hb.h>

namespace engine {
namespace {

hb_unicode_funcs_t* unicode() {
    // HarfBuzz's shared default object, only borrowed here: it must not be destroyed.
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
        // The two joiners are format characters, not marks, so the categories above miss them.
        return c == 0x200C || c == 0x200D || inRange(c, 0xFE00, 0xFE0F) || inRange(c, 0xE0100, 0xE01EF);
    }
}

bool isIgnorable(char32_t c) {
    // Also holds the direction controls (200E, 200F, 202A to 202E) and the zero width space 200B,
    // which isBreakSpace accepts as well.
    return c == 0x00AD || c == 0x034F || inRange(c, 0x200B, 0x200F) || inRange(c, 0x202A, 0x202E) ||
           inRange(c, 0x2060, 0x2064) || c == 0xFEFF || inRange(c, 0xFE00, 0xFE0F) ||
           inRange(c, 0xE0100, 0xE01EF);
}

bool isSharedScript(char32_t c) {
    const hb_script_t script = hb_unicode_script(unicode(), c);
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED;
}

bool isBreakSpace(char32_t c) {
    // The no-break space 00A0 is left out, since a line must not break at it.
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B;
}

bool linksNext(char32_t c) {
    // Tamil writes its pulli visibly: a consonant with it is a letter of its
    // own, and its few conjuncts are ligatures the shaper keeps together.
    constexpr char32_t kTamilPulli = 0x0BCD;
    // The joiner has combining class 0 and needs its own test. The pulli has the virama class like
    // Devanagari's 094D, so it must be excluded by name.
    return c == 0x200D || (c != kTamilPulli &&
                           hb_unicode_combining_class(unicode(), c) == HB_UNICODE_COMBINING_CLASS_VIRAMA);
}

bool isConditionalJapaneseStarter(char32_t c) {
    static constexpr char32_t kList[] = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083,
                                         0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x30A1, 0x30A3,
                                         0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7,
                                         0x30EE, 0x30F5, 0x30F6, 0x30FC};
    // A binary search can miss entries of an unsorted list, so a code point added out of order
    // stops the build.
    static_assert(std::is_sorted(std::begin(kList), std::end(kList)));
    // The ranges add the small katakana extensions and the halfwidth small kana with their
    // prolonged sound mark.
    return listed(kList, c) || inRange(c, 0x31F0, 0x31FF) || inRange(c, 0xFF67, 0xFF70);
}

bool isHangul(char32_t c) {
    return inRange(c, 0x1100, 0x11FF) || inRange(c, 0x3130, 0x318F) || inRange(c, 0xA960, 0xA97F) ||
           inRange(c, 0xAC00, 0xD7FF);
}

StrongDirection strongDirection(char32_t c) {
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    // FriBidi also counts embedding and override controls as strong; the letter test turns those
    // into None.
    if (!FRIBIDI_IS_STRONG(type) || !FRIBIDI_IS_LETTER(type)) {
        return StrongDirection::None;
    }
    return FRIBIDI_IS_RTL(type) ? StrongDirection::RightToLeft : StrongDirection::LeftToRight;
}

} // namespace engine
