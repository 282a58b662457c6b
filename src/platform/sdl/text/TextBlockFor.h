#pragma once

#include "platform/sdl/text/FontTable.h"
#include "platform/sdl/text/TextBlock.h"

namespace engine {

class Text;

// The block a text component is drawn as in a box of `width` × `height`
// pixels at `scale` pixels per reference unit: its runs scaled to pixels,
// its font (the language's, else its role's in the first slot), alignment
// and direction. The painter draws it and checks of the shipped texts
// measure it, so both see the same lines.
TextBlock textBlockFor(const Text& text, float width, float height, float scale, const FontTable& fonts);

} // namespace engine
