/*
 * Turns one line of text into positioned glyphs, left to right as they appear on screen. The bytes
 * are decoded to code points, each of which gets a bidi level and a script, and neighbours that
 * agree on level, script and face segment become one run. The runs are then put in visual order
 * and handed to HarfBuzz one at a time, while a single pen adds up their advances. Offsets inside
 * the helpers are relative to the line; `shapeLine` adds `begin` wherever they meet the whole
 * text.
 */
#include "platform/sdl/text/Shaper.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <memory>

#include <fribidi.h>
#include <hb.h>

namespace engine {
namespace {

using Buffer = std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)>;

// HarfBuzz positions are taken as 64ths of a pixel: 96 becomes 1.5.
float pixels(hb_position_t fixed) {
    return static_cast<float>(fixed) / 64.0f;
}

// The segment holding byte `at`; segments are in text order and cover it.
std::size_t segmentAt(const std::vector<FaceSegment>& segments, std::size_t at) {
    const auto after =
        std::upper_bound(segments.begin(), segments.end(), at,
                         [](std::size_t offset, const FaceSegment& s) { return offset < s.begin; });
    // `after` is the first segment starting beyond `at`, so the one before it holds the byte. With
    // segments starting at 0, 5 and 9, byte 5 gives index 2 - 1 = 1. The clamp gives 0 for a byte
    // before the first segment, and also for an empty list, so callers need at least one segment.
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, after - segments.begin() - 1));
}

// The line's characters with where each starts, relative to the line.
struct Characters {
    std::vector<FriBidiChar> codes;
    std::vector<std::size_t> offsets;
};

Characters charactersOf(std::string_view line) {
    Characters found;
    for (std::size_t at = 0; at < line.size();) {
        // The offset is stored first because `nextCodePoint` moves `at` on to the next character.
        found.offsets.push_back(at);
        found.codes.push_back(nextCodePoint(line, at));
    }
    return found;
}

// The embedding level of each character, from the paragraph's direction.
// Fails (empty) when the bidi algorithm does.
std::vector<FriBidiLevel> levelsOf(const Characters& chars, bool rightToLeft) {
    const auto count = static_cast<FriBidiStrIndex>(chars.codes.size());
    std::vector<FriBidiCharType> types(chars.codes.size());
    std::vector<FriBidiBracketType> brackets(chars.codes.size());
    std::vector<FriBidiLevel> levels(chars.codes.size());
    fribidi_get_bidi_types(chars.codes.data(), count, types.data());
    // Bracket types are worked out from the bidi types, so those have to be filled in first.
    fribidi_get_bracket_types(chars.codes.data(), count, types.data(), brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // Zero means failure here; on success the function returns the highest level plus one.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction,
                                            levels.data()) == 0) {
        return {};
    }
    return levels;
}

bool isNeutral(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// The script of each character; spaces, digits, punctuation and marks take
// the script before them (or, at the line's start, the first one after), so
// that they do not split a run of one script.
std::vector<hb_script_t> scriptsOf(const Characters& chars) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(chars.codes.size(), HB_SCRIPT_COMMON);
    hb_script_t last = HB_SCRIPT_COMMON;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        const hb_script_t own = hb_unicode_script(unicode, chars.codes[i]);
        // A neutral character keeps the script before it, so the space and digits in "abc 12" stay
        // Latin.
        last = isNeutral(own) ? last : own;
        scripts[i] = last;
    }
    const auto first =
        std::find_if(scripts.begin(), scripts.end(), [](hb_script_t s) { return !isNeutral(s); });
    // Only the neutral characters that open the line are still without a script. In "(abc" the
    // bracket becomes Latin; a line with nothing but neutrals stays common throughout.
    std::fill(scripts.begin(), first, first == scripts.end() ? HB_SCRIPT_COMMON : *first);
    return scripts;
}

// Characters [first, last) of one level, script and face.
struct Run {
    std::size_t first;
    std::size_t last;
    FriBidiLevel level;
    hb_script_t script;
    std::size_t segment;
};

// Splits the line in text order; each run's `last` is one past its final character. Levels and
// scripts must have one entry per character, as they are read by the same index.
std::vector<Run> runsOf(const Characters& chars, const std::vector<FriBidiLevel>& levels,
                        const std::vector<hb_script_t>& scripts, const PlacedText& placed,
                        std::size_t begin) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < chars.codes.size(); ++i) {
        const std::size_t segment = segmentAt(placed.segments, begin + chars.offsets[i]);
        if (runs.empty() || runs.back().level != levels[i] || runs.back().script != scripts[i] ||
            runs.back().segment != segment) {
            runs.push_back({i, i + 1, levels[i], scripts[i], segment});
        } else {
            runs.back().last = i + 1;
        }
    }
    return runs;
}

// Puts runs in visual order: from the highest level down to the lowest odd
// one, each stretch of runs at that level or above is reversed.
void reorder(std::vector<Run>& runs) {
    if (runs.empty()) {
        return;
    }
    int highest = 0;
    // Starts above any level the bidi algorithm can give, so a line without an odd level skips the
    // reversing loop entirely.
    int lowestOdd = FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 2;
    for (const auto& run : runs) {
        highest = std::max<int>(highest, run.level);
        if (run.level % 2 == 1) {
            lowestOdd = std::min<int>(lowestOdd, run.level);
        }
    }
    // For runs A to E at levels 0, 1, 2, 1, 0, the pass for level 2 reverses C alone and the pass
    // for level 1 reverses B C D, giving A D C B E.
    for (int level = highest; level >= lowestOdd; --level) {
        for (auto it = runs.begin(); it != runs.end();) {
            it = std::find_if(it, runs.end(), [level](const Run& r) { return r.level >= level; });
            const auto stop = std::find_if(it, runs.end(), [level](const Run& r) { return r.level < level; });
            std::reverse(it, stop);
            it = stop;
        }
    }
}

} // namespace

Result<ShapedLine> shapeLine(const PlacedText& placed, std::size_t begin, std::size_t end, bool rightToLeft,
                             const std::string& language) {
    ShapedLine line;
    // An empty line is a valid result of zero width. It has to leave here, because its empty level
    // list would be taken for a bidi failure below.
    if (begin >= end) {
        return line;
    }
    const std::string_view text(placed.text.data() + begin, end - begin);
    const Characters chars = charactersOf(text);
    const auto levels = levelsOf(chars, rightToLeft);
    if (levels.empty()) {
        return fail("text: the bidi algorithm failed on a line of " + std::to_string(text.size()) + " bytes");
    }
    auto runs = runsOf(chars, levels, scriptsOf(chars), placed, begin);
    reorder(runs);
    const hb_language_t hbLanguage =
        language.empty() ? hb_language_get_default() : hb_language_from_string(language.c_str(), -1);
    // One buffer serves all runs and is freed on every way out.
    Buffer buffer(hb_buffer_create(), &hb_buffer_destroy);
    float pen = 0;
    for (const auto& run : runs) {
        const FaceSegment& segment = placed.segments[run.segment];
        const std::size_t from = chars.offsets[run.first];
        // The last run has no following character to mark its end, so it ends with the text.
        const std::size_t to = run.last < chars.offsets.size() ? chars.offsets[run.last] : text.size();
        // Shaping has replaced the characters with glyphs, and clearing also resets direction,
        // script and language, so all of them are set again for each run.
        hb_buffer_clear_contents(buffer.get());
        // The whole line is context, so that joining across runs holds.
        hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()),
                           static_cast<unsigned>(from), static_cast<int>(to - from));
        // Odd levels read right to left. HarfBuzz returns such a run's glyphs already in
        // left-to-right visual order, which is why the pen only has to move one way.
        hb_buffer_set_direction(buffer.get(), run.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer.get(), run.script);
        hb_buffer_set_language(buffer.get(), hbLanguage);
        segment.face->applySize();
        hb_shape(segment.face->shapingFont(), buffer.get(), nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
        for (unsigned i = 0; i < count; ++i) {
            // Clusters count bytes from the start of the line's text; adding `begin` makes them
            // offsets in the whole text.
            const std::size_t cluster = begin + infos[i].cluster;
            // After shaping, `codepoint` holds the glyph's index in the face, not a character. The
            // x offset shifts only this glyph, while the advance moves the pen for those after it.
            line.glyphs.push_back({infos[i].codepoint, pen + pixels(positions[i].x_offset),
                                   pixels(positions[i].y_offset), pixels(positions[i].x_advance), cluster,
                                   run.segment});
            pen += pixels(positions[i].x_advance);
        }
    }
    line.width = pen;
    return line;
}

} // namespace engine
