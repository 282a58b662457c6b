#pragma once

#include "platform/sdl/text/TextRenderer.h"

#include <SDL.h>
#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

namespace engine {

class Text;

// Draws text components: lays their runs out in their rectangle at the
// output's pixel size and keeps a texture per laid-out text, so a text that
// does not change is neither shaped nor drawn nor uploaded again. The
// pixels are let go once uploaded: the texture is the only copy kept.
class TextPainter {
public:
    TextPainter(SDL_Renderer* renderer, std::shared_ptr<const FontTable> fonts, Log& log);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // `box` is the text's rectangle in pixels, `scale` pixels per canvas unit,
    // `alpha` the screen groups' fade above it. Returns the rectangle drawn
    // into, empty when nothing was drawn.
    SDL_FRect paint(const Text& text, const SDL_FRect& box, float scale, float alpha);

    // Bytes of the text textures kept, which the least recently drawn are
    // let go to bound: how tests see the bound hold.
    std::size_t textureBytes() const { return textureBytes_; }

private:
    struct Upload {
        std::weak_ptr<const TextLayout> layout;
        SDL_Texture* texture = nullptr;
        // Where the drawn pixels sit relative to the box, and their size.
        SDL_Rect place{};
        std::list<const TextLayout*>::iterator use;
    };

    // The layout's upload, drawing and uploading it on a miss; nullptr when
    // it draws nothing or the texture cannot be made.
    const Upload* upload(const std::shared_ptr<const TextLayout>& layout);

    SDL_Renderer* renderer_;
    std::shared_ptr<const FontTable> fonts_;
    TextRenderer text_;
    // Lets the least recently drawn textures go while too many, or too many
    // bytes of them, are kept.
    void trim();

    std::unordered_map<const TextLayout*, Upload> uploads_;
    std::list<const TextLayout*> uses_;
    std::size_t textureBytes_ = 0;
};

} // namespace engine
