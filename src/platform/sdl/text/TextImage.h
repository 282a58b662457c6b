#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Rendered text: RGBA pixels with straight (not premultiplied) alpha, bytes
// in the order R, G, B, A (SDL_PIXELFORMAT_RGBA32), rows top to bottom with
// no padding. The image covers the lines and all ink; `x`, `y` place its
// top-left corner relative to the box's, and may be negative where text
// overflows the box.
struct TextImage {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width == 0 || height == 0; }
};

} // namespace engine
