/*
 * Draws a text by laying it out, rasterising the layout into a texture and copying that to the
 * renderer, keeping the texture for later draws of the same layout. Textures are found by the
 * layout's address, with a weak pointer to tell when that address has been reused. A list in order
 * of use picks which to drop once there are too many or they take too many bytes. The map, the
 * list and the byte total must change together.
 */
#include "platform/sdl/TextPainter.h"

#include "platform/sdl/text/GlyphRaster.h"
#include "platform/sdl/text/TextBlockFor.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::size_t kMaxUploads = 256;
// Two texts covering a 1920 × 1080 screen; a story page's texts take a few MB.
constexpr std::size_t kMaxTextureBytes = 16u << 20;

// Four bytes a pixel, widened before multiplying so that large sizes don't overflow int: 100 × 40
// gives 16000.
std::size_t bytesOf(const SDL_Rect& place) {
    return static_cast<std::size_t>(place.w) * static_cast<std::size_t>(place.h) * 4;
}

} // namespace

// The table is copied into fonts_ before the parameter is moved from, which needs fonts_ declared
// ahead of text_.
TextPainter::TextPainter(SDL_Renderer* renderer, std::shared_ptr<const FontTable> fonts, Log& log)
    : renderer_(renderer), fonts_(fonts), text_(std::move(fonts), log) {
}

// Must run before the renderer is destroyed, since SDL frees a renderer's textures along with it.
TextPainter::~TextPainter() {
    for (auto& [image, upload] : uploads_) {
        SDL_DestroyTexture(upload.texture);
    }
}

const TextPainter::Upload* TextPainter::upload(const std::shared_ptr<const TextLayout>& layout) {
    if (auto it = uploads_.find(layout.get()); it != uploads_.end()) {
        if (it->second.layout.lock() == layout) {
            // Moves the entry to the front as most recently used; splice keeps the stored iterator
            // valid.
            uses_.splice(uses_.begin(), uses_, it->second.use);
            return &it->second;
        }
        // The same address now holds another layout: the old one is gone.
        SDL_DestroyTexture(it->second.texture);
        textureBytes_ -= bytesOf(it->second.place);
        uses_.erase(it->second.use);
        uploads_.erase(it);
    }
    const TextImage image = rasterise(*layout);
    if (image.empty()) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) {
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Pushed first, because the entry below stores the iterator to this front element.
    uses_.push_front(layout.get());
    const Upload& made = uploads_[layout.get()] = {
        layout, texture, {image.x, image.y, image.width, image.height}, uses_.begin()};
    textureBytes_ += bytesOf(made.place);
    trim();
    return &made;
}

void TextPainter::trim() {
    // The text just drawn stays, however large.
    while (uses_.size() > 1 && (uploads_.size() > kMaxUploads || textureBytes_ > kMaxTextureBytes)) {
        // The back of the list is the least recently used. Its key is needed for the lookup, so it
        // is popped last.
        auto oldest = uploads_.find(uses_.back());
        SDL_DestroyTexture(oldest->second.texture);
        textureBytes_ -= bytesOf(oldest->second.place);
        uploads_.erase(oldest);
        uses_.pop_back();
    }
}

SDL_FRect TextPainter::paint(const Text& text, const SDL_FRect& box, float scale, float alpha) {
    if (text.text.empty() || box.w <= 0 || box.h <= 0 || alpha <= 0) {
        return {};
    }
    const TextBlock block = textBlockFor(text, box.w, box.h, scale, *fonts_);
    const auto layout = text_.layout(block);
    if (!layout) {
        return {};
    }
    const Upload* drawn = upload(layout);
    if (!drawn) {
        return {};
    }
    // Set at every draw, as the kept texture holds the alpha of its last one. The clamp keeps the
    // result within a byte: 0.5 gives 128, and 1.2 gives 255 instead of 306.
    SDL_SetTextureAlphaMod(drawn->texture,
                           static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)));
    // The image's place is relative to the box: a box at (100, 50) with a place of (3, -2) draws
    // at (103, 48).
    const SDL_FRect dest{box.x + static_cast<float>(drawn->place.x),
                         box.y + static_cast<float>(drawn->place.y), static_cast<float>(drawn->place.w),
                         static_cast<float>(drawn->place.h)};
    SDL_RenderCopyF(renderer_, drawn->texture, nullptr, &dest);
    return dest;
}

} // namespace engine
