/*
 * Builds the layout input for a text component: its runs sized in pixels, its font name, its box,
 * its alignment and its direction. Wrapping and line spacing keep the defaults of `TextBlock`.
 */
#include "platform/sdl/text/TextBlockFor.h"

#include "platform/ui/Text.h"

namespace engine {
namespace {

// Splits one nine-way alignment into its column and its row; each switch leaves the last column or
// row to its default case.
void place(TextAlignment alignment, TextBlock& block) {
    switch (alignment) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft:
        block.horizontal = HorizontalAlign::Left;
        break;
    case TextAlignment::Top:
    case TextAlignment::Center:
    case TextAlignment::Bottom:
        block.horizontal = HorizontalAlign::Center;
        break;
    default:
        block.horizontal = HorizontalAlign::Right;
        break;
    }
    switch (alignment) {
    case TextAlignment::TopLeft:
    case TextAlignment::Top:
    case TextAlignment::TopRight:
        block.vertical = VerticalAlign::Top;
        break;
    case TextAlignment::Left:
    case TextAlignment::Center:
    case TextAlignment::Right:
        block.vertical = VerticalAlign::Middle;
        break;
    default:
        block.vertical = VerticalAlign::Bottom;
        break;
    }
}

} // namespace

TextBlock textBlockFor(const Text& text, float width, float height, float scale, const FontTable& fonts) {
    TextBlock block;
    block.runs = text.runs();
    for (auto& run : block.runs) {
        // Only the block's own runs are scaled, once each.
        run.style.size *= scale;
    }
    // The role is looked up only when the component names no font.
    block.font = !text.font.name().empty() ? text.font.name() : fonts.slotFont(0, text.fontRole);
    block.width = width;
    block.height = height;
    place(text.alignment, block);
    // Without the flag the direction is Auto, not LeftToRight, so a paragraph that starts with an
    // Arabic letter still runs from the right.
    block.direction = text.rightToLeft ? TextDirection::RightToLeft : TextDirection::Auto;
    return block;
}

} // namespace engine
