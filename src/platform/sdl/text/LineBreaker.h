#pragma once

#include "platform/sdl/text/Shaper.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// The advances of a shaped paragraph by the text they draw, so that any
// stretch of it can be measured without shaping it again.
class ParagraphMeasure {
public:
    ParagraphMeasure(const ShapedLine& shaped, std::size_t begin, std::size_t end);

    // The advance of the glyphs drawing bytes [from, to).
    float width(std::size_t from, std::size_t to) const;
    // Whether a shaped cluster (a character, a conjunct, a ligature) starts
    // at `at`; lines never break inside one.
    bool clusterStarts(std::size_t at) const;

private:
    std::size_t begin_;
    std::vector<float> before_;
    std::vector<bool> starts_;
};

// Bytes of one line, without the spaces it broke after.
struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Breaks the paragraph [begin, end) into lines no wider than `maxWidth`: at
// spaces, and between Han and kana characters (not before closing marks nor
// after opening ones). A word wider than the line is broken between its
// clusters. Without `wrap` the paragraph is one line.
std::vector<LineRange> breakLines(std::string_view text, std::size_t begin, std::size_t end,
                                  const ParagraphMeasure& measure, float maxWidth, bool wrap);

} // namespace engine
