#pragma once

#include "platform/sdl/text/FaceCache.h"
#include "platform/sdl/text/TextBlock.h"
#include "platform/sdl/text/Typeface.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A style run placed in the paragraph's text: its bytes and its colour
// (kept here, since a laid-out text outlives the block it was asked for by).
struct RunSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    Color color;
    // The font's own face for this style, which sets the line's height even
    // where every character came from a fallback.
    std::shared_ptr<Face> primary;
};

// Bytes of the text drawn with one face in one style.
struct FaceSegment {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t span = 0;
    std::shared_ptr<Face> face;
    bool slant = false;
};

// The runs of a block joined into one text, with the place of each run and
// the face each stretch of it is drawn with.
struct PlacedText {
    std::string text;
    std::vector<RunSpan> spans;
    std::vector<FaceSegment> segments;
};

// Joins the runs' texts (malformed UTF-8 replaced, carriage returns dropped:
// language files written with CR LF leave one at the end of each text) and
// splits them by the face that has their characters: the font's own face
// for the run's style first, then each fallback in order. A character with
// its marks stays in one face; a space, digit or punctuation mark stays in
// the face before it when that face has it. A character no face has is left
// to the first face that opens, which draws it as a missing glyph. A run for
// which no face opens at all is left out.
PlacedText placeRuns(const std::vector<TextRun>& runs, const Typeface& font, FaceCache& faces);

} // namespace engine
