/*
 * Lays a text block out in its box. The runs are joined into one placed text and cut at line
 * feeds; each paragraph is shaped whole to measure it, broken into lines, and its lines shaped for
 * their final glyphs. A first pass over the lines stacks them and finds the block's size, and a
 * second aligns them and moves the glyphs into box coordinates. `layout.lines` and `shapedLines`
 * must stay index for index in step, since the second pass reads them together.
 */
#include "platform/sdl/text/TextLayout.h"

#include "platform/core/Log.h"
#include "platform/sdl/text/Shaper.h"
#include "platform/text/CharClass.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Paragraph {
    std::size_t begin;
    std::size_t end;
};

// Paragraphs end at each line feed.
std::vector<Paragraph> paragraphsOf(const std::string& text) {
    std::vector<Paragraph> found;
    std::size_t begin = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', begin)) {
        found.push_back({begin, at});
        begin = at + 1;
    }
    // What follows the last line feed is a paragraph even when empty: "a\n" gives [0, 1) and [2,
    // 2), so a trailing line feed adds an empty line.
    found.push_back({begin, text.size()});
    return found;
}

// An explicit direction wins; otherwise the first strong character decides, and a paragraph
// without one runs left to right.
bool rightToLeft(const std::string& text, Paragraph paragraph, TextDirection direction) {
    if (direction != TextDirection::Auto) {
        return direction == TextDirection::RightToLeft;
    }
    for (std::size_t at = paragraph.begin; at < paragraph.end;) {
        const auto strong = strongDirection(nextCodePoint(text, at));
        if (strong != StrongDirection::None) {
            return strong == StrongDirection::RightToLeft;
        }
    }
    return false;
}

// The line's height from the font's own faces of the runs it shows; an
// empty line takes the run it stands in.
void measureHeight(const PlacedText& placed, const LineRange& range, TextLine& line) {
    float ascent = 0;
    float descent = 0;
    for (const auto& span : placed.spans) {
        const bool shown = span.begin < range.end && span.end > range.begin;
        // An empty line where one span ends and the next begins is held by both. At byte 5 between
        // [0, 5) and [5, 8), the break below keeps the first span's height.
        const bool holds = range.begin == range.end && span.begin <= range.begin && range.begin <= span.end;
        if (shown || holds) {
            ascent = std::max(ascent, span.primary->ascent());
            descent = std::max(descent, span.primary->descent());
            if (holds && !shown) {
                break;
            }
        }
    }
    line.baseline = ascent;
    line.height = ascent + descent;
}

// The share of the free room that goes before the text.
float shareBefore(HorizontalAlign align) {
    return align == HorizontalAlign::Left ? 0.0f : align == HorizontalAlign::Center ? 0.5f : 1.0f;
}
float shareBefore(VerticalAlign align) {
    return align == VerticalAlign::Top ? 0.0f : align == VerticalAlign::Middle ? 0.5f : 1.0f;
}

// Centring a 150 pixel line in a box of 200 gives 25. A line of 250 gives -25, sticking out
// equally on both sides.
float alignedOffset(float room, float used, float share) {
    return std::round((room - used) * share);
}

// What line breaking needs of a shaped paragraph.
std::vector<ClusterAdvance> advancesOf(const ShapedLine& shaped) {
    std::vector<ClusterAdvance> advances;
    advances.reserve(shaped.glyphs.size());
    for (const auto& glyph : shaped.glyphs) {
        advances.push_back({glyph.cluster, glyph.advance});
    }
    return advances;
}

} // namespace

TextLayout layOut(const TextBlock& block, const Typeface& font, FaceCache& faces, Log& log) {
    TextLayout layout;
    layout.placed = placeRuns(block.runs, font, faces);
    const PlacedText& placed = layout.placed;
    if (placed.spans.empty()) {
        return layout;
    }
    std::vector<ShapedLine> shapedLines;
    for (const auto& paragraph : paragraphsOf(placed.text)) {
        const bool rtl = rightToLeft(placed.text, paragraph, block.direction);
        auto whole = shapeLine(placed, paragraph.begin, paragraph.end, rtl, font.language);
        if (!whole) {
            log.line(whole.error());
            // Nothing has been added to either list yet, so skipping the paragraph keeps them in
            // step.
            continue;
        }
        const ParagraphMeasure measure(advancesOf(*whole), paragraph.begin, paragraph.end);
        for (const auto& range : breakLines(placed.text, paragraph.begin, paragraph.end, measure, block.width,
                                            block.wrap, font.language)) {
            const bool asShaped = range.begin == paragraph.begin && range.end == paragraph.end;
            // A line that is the whole paragraph takes the shaping already done. Any other range
            // is shaped anew, because visual order and joining depend on the text the line itself
            // holds.
            auto shaped =
                asShaped ? std::move(whole) : shapeLine(placed, range.begin, range.end, rtl, font.language);
            if (!shaped) {
                log.line(shaped.error());
                continue;
            }
            TextLine line;
            line.begin = range.begin;
            line.end = range.end;
            line.width = shaped->width;
            line.rightToLeft = rtl;
            // Until the alignment pass, `baseline` holds just the ascent, measured from the line's
            // own top.
            measureHeight(placed, range, line);
            layout.lines.push_back(line);
            shapedLines.push_back(std::move(*shaped));
        }
    }

    float top = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        TextLine& line = layout.lines[i];
        line.top = top;
        // Spacing counts between lines but not after the last: two lines of 20 at spacing 1.5 have
        // tops 0 and 30 and a height of 50.
        layout.height = top + line.height;
        layout.width = std::max(layout.width, line.width);
        top += line.height * block.lineSpacing;
    }
    const float blockTop = alignedOffset(block.height, layout.height, shareBefore(block.vertical));
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        TextLine& line = layout.lines[i];
        // Tops and baselines are rounded to whole pixels. The top has to be final before the next
        // statement, which turns the ascent into a position in the box.
        line.top = std::round(line.top + blockTop);
        line.baseline = line.top + std::round(line.baseline);
        line.x = alignedOffset(block.width, line.width, shareBefore(block.horizontal));
        for (const auto& glyph : shapedLines[i].glyphs) {
            // Shaped offsets point up and box coordinates point down, so y is subtracted.
            layout.glyphs.push_back(
                {glyph.index, line.x + glyph.x, line.baseline - glyph.y, glyph.cluster, glyph.segment});
            // Glyph index 0 is the font's missing-glyph entry.
            layout.missingGlyphs += glyph.index == 0 ? 1 : 0;
        }
    }
    return layout;
}

} // namespace engine
