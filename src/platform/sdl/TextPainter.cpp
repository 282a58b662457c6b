#include "platform/sdl/TextPainter.h"

#include "platform/sdl/text/TextBlockFor.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::size_t kMaxUploads = 256;

} // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, std::shared_ptr<const FontTable> fonts, Log& log)
    : renderer_(renderer), fonts_(fonts), text_(std::move(fonts), log) {
}

TextPainter::~TextPainter() {
    for (auto& [image, upload] : uploads_) {
        SDL_DestroyTexture(upload.texture);
    }
}

SDL_Texture* TextPainter::texture(const std::shared_ptr<const TextImage>& image) {
    if (auto it = uploads_.find(image.get()); it != uploads_.end()) {
        if (it->second.image.lock() == image) {
            uses_.splice(uses_.begin(), uses_, it->second.use);
            return it->second.texture;
        }
        // The same address now holds another image: the old one is gone.
        SDL_DestroyTexture(it->second.texture);
        uses_.erase(it->second.use);
        uploads_.erase(it);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image->width, image->height);
    if (!texture) {
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image->pixels.data(), image->width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    uses_.push_front(image.get());
    uploads_[image.get()] = {image, texture, uses_.begin()};
    while (uploads_.size() > kMaxUploads) {
        auto oldest = uploads_.find(uses_.back());
        SDL_DestroyTexture(oldest->second.texture);
        uploads_.erase(oldest);
        uses_.pop_back();
    }
    return texture;
}

SDL_FRect TextPainter::paint(const Text& text, const SDL_FRect& box, float scale, float alpha) {
    if (text.text.empty() || box.w <= 0 || box.h <= 0 || alpha <= 0) {
        return {};
    }
    const TextBlock block = textBlockFor(text, box.w, box.h, scale, *fonts_);
    auto image = text_.render(block);
    if (!image || image->empty()) {
        return {};
    }
    SDL_Texture* t = texture(image);
    if (!t) {
        return {};
    }
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)));
    const SDL_FRect dest{box.x + static_cast<float>(image->x), box.y + static_cast<float>(image->y),
                         static_cast<float>(image->width), static_cast<float>(image->height)};
    SDL_RenderCopyF(renderer_, t, nullptr, &dest);
    return dest;
}

} // namespace engine
