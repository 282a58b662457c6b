#pragma once

#include "platform/core/Math.h"
#include "platform/sdl/RasterSizes.h"
#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Image;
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
    // Draws with the font table of `services` and logs there.
    Renderer(SDL_Renderer* renderer, Services& services);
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
    // The object's rectangle on the output, in pixels.
    SDL_FRect pixelRect(const Object& object) const;

    SDL_Renderer* renderer_;
    TextureCache textures_;
    RasterSizes rasterSizes_;
    std::unique_ptr<TextPainter> texts_;
    // Set while drawing: the world and its canvas-to-pixel scale.
    const World* world_ = nullptr;
    float scale_ = 1;
    Vec2 output_{};
    // The clip of the RectMask being drawn in, in output pixels; none
    // outside every mask.
    std::optional<SDL_Rect> clip_;
};

} // namespace engine
