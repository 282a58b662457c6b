#pragma once

#include "platform/sdl/text/TextImage.h"
#include "platform/sdl/text/TextLayout.h"

namespace engine {

// Draws a laid-out block: every glyph from its outline at its exact
// position, slanted where its style asks for an italic the font lacks, in
// its run's colour.
TextImage rasterise(const TextLayout& layout);

} // namespace engine
