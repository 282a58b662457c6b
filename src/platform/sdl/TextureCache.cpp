#include "platform/sdl/TextureCache.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log, RasterStore* store, std::size_t capacity)
    : renderer_(renderer), log_(log), rasteriser_(store), capacity_(capacity) {
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
}

int TextureCache::cutoffLevel(float cutoff) {
    return static_cast<int>(std::lround(std::clamp(cutoff, 0.0f, 1.0f) * 255));
}

std::string TextureCache::key(const std::filesystem::path& file, int width, int height) const {
    const bool svg = file.extension() == ".svg";
    return file.string() + "@" + std::to_string(svg ? width : 0) + "x" + std::to_string(svg ? height : 0);
}

SurfacePtr TextureCache::accept(const std::filesystem::path& file, Rasteriser::Result result) {
    if (!result.pixels && !failed_.count(file.string())) {
        log_.line("sprites: cannot read " + file.string() + ": " + result.error);
        failed_[file.string()] = true;
    }
    return std::move(result.pixels);
}

SurfacePtr TextureCache::rasterise(const std::filesystem::path& file, int width, int height) {
    if (failed_.count(file.string())) {
        return nullptr;
    }
    return accept(file, rasteriser_.make({file, width, height}));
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

SDL_Texture* TextureCache::upload(const std::string& key, SurfacePtr pixels) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels.get());
    return texture ? keep(key, texture).texture : nullptr;
}

SDL_Texture* TextureCache::get(const std::filesystem::path& file, int width, int height) {
    const std::string k = key(file, width, height);
    if (Entry* entry = find(k)) {
        return entry->texture;
    }
    SurfacePtr pixels = rasterise(file, width, height);
    SDL_Texture* texture = pixels ? upload(k, std::move(pixels)) : nullptr;
    evict();
    return texture;
}

void TextureCache::prepare(std::span<const Rasteriser::Request> requests) {
    std::vector<Rasteriser::Request> misses;
    std::vector<std::string> keys;
    for (const Rasteriser::Request& request : requests) {
        std::string k = key(request.file, request.width, request.height);
        if (!entries_.count(k) && !failed_.count(request.file.string()) &&
            std::find(keys.begin(), keys.end(), k) == keys.end()) {
            misses.push_back(request);
            keys.push_back(std::move(k));
        }
    }
    if (misses.size() == 1) {
        // One picture gains nothing from a thread of its own.
        if (SurfacePtr pixels = accept(misses[0].file, rasteriser_.make(misses[0]))) {
            upload(keys[0], std::move(pixels));
        }
    } else if (!misses.empty()) {
        // The largest first: one large picture takes as long as many small
        // ones, so it must not start last.
        std::vector<std::size_t> order(misses.size());
        std::iota(order.begin(), order.end(), 0);
        const auto area = [&](std::size_t i) { return std::int64_t{misses[i].width} * misses[i].height; };
        std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return area(a) > area(b); });
        std::vector<Rasteriser::Request> sorted;
        for (const std::size_t i : order) {
            sorted.push_back(misses[i]);
        }
        // Each picture goes to its texture, and its pixels go, as soon as it
        // is made, so a batch never holds all its pixels at once.
        rasteriser_.makeAll(sorted, Rasteriser::workerThreads(), [&](std::size_t i, Rasteriser::Result made) {
            if (SurfacePtr pixels = accept(sorted[i].file, std::move(made))) {
                upload(keys[order[i]], std::move(pixels));
            }
        });
    }
    evict();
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
    SDL_Surface* picture = source.picture.get();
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
        SurfacePtr picture = rasterise(file, width, height);
        SurfacePtr grey = picture ? rasterise(mask, width, height) : nullptr;
        if (!grey) {
            return nullptr;
        }
        auto source = std::make_unique<RevealSource>();
        source->mask = maskValues(grey.get(), picture->w, picture->h);
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 picture->w, picture->h);
        source->picture = std::move(picture);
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
