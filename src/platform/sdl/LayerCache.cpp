/*
 * Keeps the opening run of a frame's draws as one texture once that run has stopped changing. Each
 * frame prepare compares the commands with the layer's and with the last frame's, and has build
 * paint a new layer when a longer run has settled. It returns how many commands the layer stands
 * for; the caller then calls draw and paints the rest itself. The texture belongs to the renderer,
 * so the cache must go first.
 */
#include "platform/sdl/LayerCache.h"

#include <algorithm>

namespace engine {
namespace {

// How many first draws of `a` and `b` are the same.
std::size_t sameStart(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n].sameAs(b[n])) {
        ++n;
    }
    return n;
}

double pixelsOf(const std::vector<DrawCommand>& commands, std::size_t count, Vec2 output) {
    double pixels = 0;
    for (std::size_t i = 0; i < count; ++i) {
        pixels += commandPixels(commands[i], output);
    }
    return pixels;
}

// The layer is drawn in the output's own pixel format: a software renderer
// blends with other roundings into other formats. A renderer without a
// window draws on an offscreen RGBA picture.
Uint32 outputFormat(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    return format == SDL_PIXELFORMAT_UNKNOWN ? Uint32{SDL_PIXELFORMAT_RGBA32} : format;
}

} // namespace

LayerCache::~LayerCache() {
    if (layer_) {
        SDL_DestroyTexture(layer_);
    }
}

bool LayerCache::holds(const std::vector<DrawCommand>& commands, Vec2 output) const {
    return layer_ && !kept_.empty() && size_.x == output.x && size_.y == output.y &&
           sameStart(commands, kept_) == kept_.size();
}

std::size_t LayerCache::prepare(const std::vector<DrawCommand>& commands, Vec2 output,
                                const std::function<void(std::size_t)>& paint) {
    bool held = holds(commands, output);
    unchanged_.push_back(sameStart(commands, previous_));
    if (unchanged_.size() > kSettleFrames) {
        unchanged_.pop_front();
    }
    previous_ = commands;
    // The shortest match of the last kSettleFrames frames is the run that held through all of
    // them: of 12, 9 and 12 equal draws only the first 9 count. The first frame has nothing to
    // match and adds 0, so no layer is made before the fourth.
    const std::size_t still = *std::min_element(unchanged_.begin(), unchanged_.end());
    const bool longer = still > (held ? kept_.size() : 0);
    if (unchanged_.size() == kSettleFrames && longer &&
        pixelsOf(commands, still, output) >= static_cast<double>(output.x) * output.y) {
        held = build(still, output, paint);
    }
    return held ? kept_.size() : 0;
}

bool LayerCache::build(std::size_t count, Vec2 output, const std::function<void(std::size_t)>& paint) {
    if (!layer_ || size_.x != output.x || size_.y != output.y) {
        if (layer_) {
            SDL_DestroyTexture(layer_);
        }
        // The old run's pixels go with the old texture, so a failure below must not leave kept_
        // claiming them.
        kept_.clear();
        size_ = output;
        layer_ = SDL_CreateTexture(renderer_, outputFormat(renderer_), SDL_TEXTUREACCESS_TARGET,
                                   static_cast<int>(output.x), static_cast<int>(output.y));
        if (!layer_) {
            return false;
        }
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
        return false;
    }
    paint(count);
    SDL_SetRenderTarget(renderer_, nullptr);
    ++builds_;
    // previous_ already is this frame's list, so its first draws are the ones just painted.
    kept_.assign(previous_.begin(), previous_.begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

void LayerCache::draw() const {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
}

} // namespace engine
