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

TextureCache::RevealSource::~RevealSource() {
    SDL_FreeSurface(picture);
}

int TextureCache::cutoffLevel(float cutoff) {
    return static_cast<int>(std::lround(std::clamp(cutoff, 0.0f, 1.0f) * 255));
}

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

std::string TextureCache::key(const std::filesystem::path& file, int width, int height) const {
    const bool svg = file.extension() == ".svg";
    return file.string() + "@" + std::to_string(svg ? width : 0) + "x" + std::to_string(svg ? height : 0);
}

namespace {

// A picture drawn to its edges (a ground tile, a backdrop) rasterised at a
// size its own does not divide comes out with a partly covered last row or
// column; side by side with the next tile that shows as a light seam. An
// edge pixel whose inner neighbour is opaque takes that neighbour's colour,
// so such a picture stays opaque to its edges. Pictures with clear margins
// are left as they are.
void closeEdges(SDL_Surface* surface) {
    const int w = surface->w;
    const int h = surface->h;
    if (w < 2 || h < 2) {
        return;
    }
    SDL_LockSurface(surface);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    auto at = [&](int x, int y) { return pixels + y * surface->pitch + x * 4; };
    auto close = [&](int x, int y, int inX, int inY) {
        Uint8* edge = at(x, y);
        const Uint8* inner = at(inX, inY);
        if (edge[3] < 255 && inner[3] == 255) {
            std::copy(inner, inner + 4, edge);
        }
    };
    for (int y = 0; y < h; ++y) {
        close(0, y, 1, y);
        close(w - 1, y, w - 2, y);
    }
    for (int x = 0; x < w; ++x) {
        close(x, 0, x, 1);
        close(x, h - 1, x, h - 2);
    }
    SDL_UnlockSurface(surface);
}

} // namespace

SDL_Surface* TextureCache::rasterise(const std::filesystem::path& file, int width, int height) {
    if (failed_.count(file.string())) {
        return nullptr;
    }
    const bool svg = file.extension() == ".svg";
    SDL_Surface* loaded = load(file, svg ? width : 0, svg ? height : 0);
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!surface) {
        log_.line("sprites: cannot read " + file.string() + ": " + SDL_GetError());
        failed_[file.string()] = true;
        return nullptr;
    }
    closeEdges(surface);
    return surface;
}

TextureCache::Entry* TextureCache::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return nullptr;
    }
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return &it->second;
}

TextureCache::Entry& TextureCache::keep(const std::string& key, SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    uses_.push_front(key);
    Entry& entry = entries_[key];
    entry.texture = texture;
    entry.use = uses_.begin();
    return entry;
}

SDL_Texture* TextureCache::get(const std::filesystem::path& file, int width, int height) {
    const std::string k = key(file, width, height);
    if (Entry* entry = find(k)) {
        return entry->texture;
    }
    SDL_Surface* surface = rasterise(file, width, height);
    if (!surface) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        return nullptr;
    }
    SDL_Texture* kept = keep(k, texture).texture;
    evict();
    return kept;
}

namespace {

// The mask's grey values (its red channel), one byte a pixel, at the size of
// the picture it reveals.
std::vector<std::uint8_t> maskValues(SDL_Surface* mask, int width, int height) {
    SDL_Surface* sized = mask;
    if (mask->w != width || mask->h != height) {
        sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_SetSurfaceBlendMode(mask, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(mask, nullptr, sized, nullptr);
    }
    std::vector<std::uint8_t> values(static_cast<std::size_t>(width * height));
    SDL_LockSurface(sized);
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(sized->pixels) + y * sized->pitch;
        for (int x = 0; x < width; ++x) {
            values[static_cast<std::size_t>(y * width + x)] = row[x * 4];
        }
    }
    SDL_UnlockSurface(sized);
    if (sized != mask) {
        SDL_FreeSurface(sized);
    }
    return values;
}

} // namespace

void TextureCache::compose(RevealSource& source, SDL_Texture* texture, int level) const {
    SDL_Surface* picture = source.picture;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(picture->w * picture->h * 4));
    SDL_LockSurface(picture);
    for (int y = 0; y < picture->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
        std::uint8_t* out = pixels.data() + static_cast<std::size_t>(y * picture->w * 4);
        std::copy(row, row + picture->w * 4, out);
        for (int x = 0; x < picture->w; ++x) {
            if (source.mask[static_cast<std::size_t>(y * picture->w + x)] > level) {
                out[x * 4 + 3] = 0;
            }
        }
    }
    SDL_UnlockSurface(picture);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), picture->w * 4);
    source.composedFor = level;
}

SDL_Texture* TextureCache::reveal(const std::filesystem::path& file, const std::filesystem::path& mask,
                                  int width, int height, float cutoff) {
    const int level = cutoffLevel(cutoff);
    const std::string k = key(file, width, height) + "|" + mask.string();
    Entry* entry = find(k);
    if (!entry) {
        SDL_Surface* picture = rasterise(file, width, height);
        SDL_Surface* grey = picture ? rasterise(mask, width, height) : nullptr;
        if (!grey) {
            SDL_FreeSurface(picture);
            return nullptr;
        }
        auto source = std::make_unique<RevealSource>();
        source->picture = picture;
        source->mask = maskValues(grey, picture->w, picture->h);
        SDL_FreeSurface(grey);
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 picture->w, picture->h);
        if (!texture) {
            return nullptr;
        }
        entry = &keep(k, texture);
        entry->reveal = std::move(source);
    }
    if (entry->reveal->composedFor != level) {
        compose(*entry->reveal, entry->texture, level);
    }
    SDL_Texture* texture = entry->texture;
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
