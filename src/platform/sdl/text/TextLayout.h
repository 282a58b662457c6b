#pragma once

#include "platform/sdl/text/FaceCache.h"
#include "platform/sdl/text/FaceRuns.h"
#include "platform/sdl/text/TextBlock.h"
#include "platform/sdl/text/Typeface.h"

#include <cstddef>
#include <vector>

namespace engine {

class Log;

// A glyph placed in the box: its pen position in pixels from the box's
// top-left corner, y down, on its line's baseline.
struct LaidGlyph {
    unsigned index = 0;
    float x = 0;
    float y = 0;
    // The byte offset in the text of the first character it draws.
    std::size_t cluster = 0;
    // The face segment that draws it (face, slant, style run).
    std::size_t segment = 0;
};

// One line in the box, in pixels from the box's top-left corner.
struct TextLine {
    // The bytes of the text it shows.
    std::size_t begin = 0;
    std::size_t end = 0;
    float x = 0;
    float top = 0;
    float baseline = 0;
    float width = 0;
    float height = 0;
    bool rightToLeft = false;
};

// A block shaped, broken into lines and aligned in its box; the faces it
// uses stay open while it lives.
struct TextLayout {
    PlacedText placed;
    std::vector<TextLine> lines;
    std::vector<LaidGlyph> glyphs;
    // The widest line and the height of all lines.
    float width = 0;
    float height = 0;
    // Glyphs drawn as the missing-glyph box: characters no face has.
    std::size_t missingGlyphs = 0;
};

// Lays the block out with `font`; a line the shaper fails on is left out,
// with a line in `log`.
TextLayout layOut(const TextBlock& block, const Typeface& font, FaceCache& faces, Log& log);

} // namespace engine
