#include "platform/sdl/TextureCache.h"

#include "platform/core/Log.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log, std::size_t capacity)
    : renderer_(renderer), log_(log), capacity_(capacity) {
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
}

int TextureCache::bucket(int pixels) { return std::max(32, (pixels + 31) / 32 * 32); }

SDL_Surface* TextureCache::load(const std::filesystem::path& file, int width, int height) const {
    if (file.extension() == ".svg") {
        // The sized SVG loader leaves its source open.
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) {
            return nullptr;
        }
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
        return surface;
    }
    return IMG_Load(file.c_str());
}

SDL_Texture* TextureCache::get(const std::filesystem::path& file, int width, int height, float cutoff) {
    const bool svg = file.extension() == ".svg";
    const int w = svg ? bucket(width) : 0;
    const int h = svg ? bucket(height) : 0;
    const int cut = static_cast<int>(std::lround(std::clamp(cutoff, 0.0f, 1.0f) * 255));
    const std::string key = file.string() + "@" + std::to_string(w) + "x" + std::to_string(h) + "/" +
                            std::to_string(cut);
    if (auto it = entries_.find(key); it != entries_.end()) {
        uses_.splice(uses_.begin(), uses_, it->second.use);
        return it->second.texture;
    }
    if (failed_.count(file.string())) {
        return nullptr;
    }
    SDL_Surface* loaded = load(file, w, h);
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!surface) {
        log_.line("sprites: cannot read " + file.string() + ": " + SDL_GetError());
        failed_[file.string()] = true;
        return nullptr;
    }
    if (cut > 0) {
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                Uint8* alpha = row + x * 4 + 3;
                if (*alpha < cut) {
                    *alpha = 0;
                }
            }
        }
        SDL_UnlockSurface(surface);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    uses_.push_front(key);
    entries_[key] = {texture, uses_.begin()};
    evict();
    return texture;
}

void TextureCache::evict() {
    while (entries_.size() > capacity_) {
        auto it = entries_.find(uses_.back());
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        uses_.pop_back();
    }
}

} // namespace engine
