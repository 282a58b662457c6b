/*
 * Follows each picture's rounded size from frame to frame to pick its raster size. beginFrame must
 * run once before a frame's sizeFor calls, which may repeat for one picture.
 */
#include "platform/sdl/RasterSizes.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RasterSizes::beginFrame() {
    std::erase_if(seen_, [this](const auto& entry) { return entry.second.frame < frame_; });
    ++frame_;
}

int RasterSizes::bucket(int pixels) {
    // 32 stays 32, 33 becomes 64.
    return std::max(32, (pixels + 31) / 32 * 32);
}

RasterSize RasterSizes::sizeFor(const void* picture, float width, float height) {
    const int w = std::max(1, static_cast<int>(std::lround(width)));
    const int h = std::max(1, static_cast<int>(std::lround(height)));
    auto [it, first] = seen_.try_emplace(picture, Seen{w, h, frame_, 0});
    Seen& seen = it->second;
    if (!first && (seen.width != w || seen.height != h)) {
        seen = {w, h, frame_, frame_};
    }
    seen.frame = frame_;
    // A change in frame 20 gives steps up to frame 29 and the exact size from frame 30.
    if (frame_ - seen.changed >= kSettleFrames) {
        return {w, h, true};
    }
    return {bucket(static_cast<int>(std::ceil(width))), bucket(static_cast<int>(std::ceil(height))), false};
}

} // namespace engine
