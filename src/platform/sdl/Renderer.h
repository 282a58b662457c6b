#pragma once

#include "platform/core/Math.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/RasterSizes.h"
#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Image;
class LayerCache;
class Object;
class Services;
class Sprite;
class Text;
class TextPainter;
class World;

// Draws a world's interface tree onto an SDL renderer: images and texts in
// hierarchy order (later siblings on top), faded by the screen groups above
// them and clipped by the RectMasks above them, with the canvas filling the whole output (the canvas scaler
// decides its size in reference units; nothing is letterboxed); then the buttons of the immediate-mode pass
// on top.
class Renderer {
public:
    // Whether still layers under everything that moves are drawn once and
    // kept (LayerCache); the pixels are the same either way.
    enum class Layers { Kept, DrawnEachFrame };
    // What the last frame cost in pixels written, in whole outputs: every
    // draw of the scene, the clear and the immediate-mode buttons aside
    // (`scene`), and those drawn with the kept layer in one copy (`drawn`).
    struct FrameCost {
        double scene = 0;
        double drawn = 0;
        // The first draws the kept layer held.
        std::size_t layered = 0;
        std::size_t draws = 0;
        // How many times the kept layer has been drawn since the first frame.
        std::size_t layerBuilds = 0;
    };

    // Draws with the font table of `services` and logs there.
    // The most textures the texture cache keeps.
    static constexpr std::size_t kTextures = 512;

    Renderer(SDL_Renderer* renderer, Services& services, Layers layers = Layers::Kept);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the backdrop colour and draws every active image and text.
    void draw(World& world);
    // The output's size in pixels.
    Vec2 outputSize() const;
    // Canvas reference units to output pixels (y down) and back.
    SDL_FPoint toPixels(const World& world, Vec2 canvas) const;
    Vec2 toCanvas(const World& world, Vec2 pixels) const;
    const FrameCost& lastFrame() const { return cost_; }
    // After the renderer lost the pixels of its targets: the kept layer is
    // drawn again before it is used.
    void forgetKeptLayers();

private:
    // Where an image's picture goes on the output this frame and the size
    // it is rasterised at; none when it covers no pixel.
    struct Placed {
        SDL_FRect rect;
        RasterSize size;
    };
    std::optional<Placed> place(const Image& image, const Sprite& sprite);
    // The alpha `object` and what is below it are drawn with, under `alpha`
    // from above: 0 when it is inactive or its screen group hides it.
    static float shownAlpha(const Object& object, float alpha);
    // The pictures the tree below `object` will draw this frame, so that
    // the new ones among them are rasterised together before any is drawn.
    void gather(const Object& object, float alpha, std::vector<TextureCache::Wanted>& pictures);
    void drawTree(const Object& object, float alpha);
    void drawImage(const Image& image, float alpha);
    void drawText(const Text& text, float alpha);
    void drawGui(World& world);
    // Clears when asked, then draws commands [from, to) on the current
    // target; the pixels written.
    double paint(std::size_t from, std::size_t to, bool clear);
    // Draws what was recorded so far, before a texture it draws could be
    // let go or composed again; the frame then goes without the kept layer.
    void flushRecorded();
    // The object's rectangle on the output, in pixels.
    SDL_FRect pixelRect(const Object& object) const;

    SDL_Renderer* renderer_;
    TextureCache textures_;
    RasterSizes rasterSizes_;
    std::unique_ptr<TextPainter> texts_;
    std::unique_ptr<LayerCache> layers_;
    // This frame's draws, in order, recorded by the walk of the tree.
    std::vector<DrawCommand> commands_;
    // The textures this frame's recorded draws use, and the cut-off each
    // revealed picture (by file, mask and size) was composed at: the texture
    // cache lets go of its least recently used texture, and composes a
    // revealed picture again in place, while the draws wait to be drawn.
    std::unordered_set<SDL_Texture*> recordedTextures_;
    std::unordered_map<std::size_t, int> recordedCutoffs_;
    // Whether this frame's first draws were drawn before the walk ended,
    // how many there were and the pixels they wrote.
    bool flushed_ = false;
    std::size_t flushedDraws_ = 0;
    double flushedPixels_ = 0;
    FrameCost cost_;
    // Set while drawing: the world and its canvas-to-pixel scale.
    const World* world_ = nullptr;
    float scale_ = 1;
    Vec2 output_{};
    // The clip of the RectMask being drawn in, in output pixels; none
    // outside every mask.
    std::optional<SDL_Rect> clip_;
};

} // namespace engine
