#pragma once

#include "platform/core/Math.h"
#include "platform/sdl/DrawList.h"

#include <SDL.h>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace engine {

// The first draws of a frame that have not changed for a few frames (the sky
// and far scenery of a screen, under everything that moves), drawn once into
// a texture of the output's size and copied in one opaque draw each frame
// after. A software rasteriser pays for every pixel of every layer, so
// several screens of still layers cost one. The layer is drawn again when
// any draw in it changes, the output's size changes, or a longer run of
// draws has held still.
class LayerCache {
public:
    // Frames a run of draws must hold still before it is drawn into a layer.
    static constexpr std::size_t kSettleFrames = 3;

    explicit LayerCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // How many of this frame's first `commands` the layer holds (0: none;
    // the frame draws them all). `paint(n)` clears and draws the first n
    // commands onto the current target; it is called when the layer is
    // drawn again. Only a run that covers at least a whole output of pixels
    // on top of the clear is kept: one that covers less costs more to copy.
    std::size_t prepare(const std::vector<DrawCommand>& commands, Vec2 output,
                        const std::function<void(std::size_t)>& paint);
    // Copies the layer over the whole output.
    void draw() const;
    // The layer's pixels were lost (a renderer that loses its targets on a
    // device reset): it is drawn again before it is used.
    void forget() { kept_.clear(); }
    // How many times the layer has been drawn.
    std::size_t builds() const { return builds_; }

private:
    // Whether the layer holds this frame's first draws.
    bool holds(const std::vector<DrawCommand>& commands, Vec2 output) const;
    bool build(std::size_t count, Vec2 output, const std::function<void(std::size_t)>& paint);

    SDL_Renderer* renderer_;
    SDL_Texture* layer_ = nullptr;
    Vec2 size_{};
    // The draws the layer holds, and last frame's, to see what held still.
    std::vector<DrawCommand> kept_;
    std::vector<DrawCommand> previous_;
    // How many first draws matched the frame before, over the last few
    // frames.
    std::deque<std::size_t> unchanged_;
    std::size_t builds_ = 0;
};

} // namespace engine
