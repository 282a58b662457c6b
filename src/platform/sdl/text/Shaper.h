#pragma once

#include "platform/core/Result.h"
#include "platform/sdl/text/FaceRuns.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A glyph as the shaper placed it on a line: pen position and offsets in
// pixels from the line's left end and baseline (y up), in visual order.
struct ShapedGlyph {
    unsigned index = 0;
    float x = 0;
    float y = 0;
    float advance = 0;
    // The byte offset in the whole text of the first character it draws.
    std::size_t cluster = 0;
    // The segment whose face and style draw it.
    std::size_t segment = 0;
};

struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;
    float width = 0;
};

// Shapes the bytes [begin, end) of the placed text as one line, in one
// paragraph direction, with the faces of its segments. Fails when the
// shaper does.
Result<ShapedLine> shapeLine(const PlacedText& placed, std::size_t begin, std::size_t end, bool rightToLeft,
                             const std::string& language);

} // namespace engine
