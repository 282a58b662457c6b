#pragma once

#include "platform/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// Auto takes the direction of the first letter that has one (per paragraph,
// a paragraph ending at each line feed).
enum class TextDirection { Auto, LeftToRight, RightToLeft };

// A text to lay out in a box: its runs, the font asset that draws it, and
// how it sits in the box. Everything is in pixels, run sizes included: the
// caller has scaled reference units to the screen. Alignment is by the
// box's sides, whatever the text's direction.
struct TextBlock {
    std::vector<TextRun> runs;
    std::string font;
    float width = 0;
    float height = 0;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    TextDirection direction = TextDirection::Auto;
    // Multiplies the distance from one line to the next.
    float lineSpacing = 1;
};

} // namespace engine
