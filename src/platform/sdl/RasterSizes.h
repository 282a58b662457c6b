#pragma once

#include <SDL.h>
#include <cstdint>
#include <unordered_map>

namespace engine {

// The size a picture is rasterised at, and whether it is its own.
struct RasterSize {
    int width = 0;
    int height = 0;
    // Whole pixels of the picture's own size: drawn unscaled. Otherwise a
    // 32 px step the picture is scaled down from.
    bool exact = false;
};

// Decides the size each picture is rasterised at. A picture that holds its
// size is rasterised at its own size in whole pixels and drawn unscaled
// (a scaled copy costs several times a plain one in a software renderer);
// one whose size changed within the last few frames (a size tween) takes
// the next 32 px step, so that a moving size costs a few rasters, not one a
// frame. Pictures are told apart by an address the caller names them by.
class RasterSizes {
public:
    // Frames a picture's size must hold before it is rasterised at its own.
    static constexpr std::uint64_t kSettleFrames = 10;

    // Starts a frame; pictures not drawn in the one before are forgotten.
    void beginFrame();
    // The size to rasterise `picture`, `width` × `height` pixels this frame, at.
    RasterSize sizeFor(const void* picture, float width, float height);
    // The next multiple of 32 pixels, at least 32.
    static int bucket(int pixels);

private:
    struct Seen {
        int width = 0;
        int height = 0;
        std::uint64_t frame = 0;
        std::uint64_t changed = 0;
    };
    std::unordered_map<const void*, Seen> seen_;
    // Starts past the settling time, so a picture seen first is settled.
    std::uint64_t frame_ = kSettleFrames;
};

} // namespace engine
