/*
 * Turns picture files into SDL textures and holds them in a map under a string key, beside a list
 * of the same keys with the latest used in front. A lookup that misses rasterises the file, keeps
 * the texture and then lets go from the back of the list whatever exceeds the capacity. A batch
 * call fills the same map ahead of drawing, so later lookups hit. Masked pictures also keep their
 * pixels and mask values, from which the texture is composed again when the cut-off changes. Files
 * that failed are remembered by path and not tried again.
 */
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

// Destroys the textures through raw pointers, so the cache has to go before its renderer:
// SDL_DestroyRenderer frees the renderer's textures itself.
TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
}

// Clamping comes first, so the result stays in 0..255. A half rounds up: 0.5 gives 127.5 and so
// 128.
int TextureCache::cutoffLevel(float cutoff) {
    return static_cast<int>(std::lround(std::clamp(cutoff, 0.0f, 1.0f) * 255));
}

// An SVG gets one entry per size, such as "a.svg@64x32". Other files ignore the asked size and
// share "a.png@0x0", so asking for another size does not load them again.
std::string TextureCache::key(const std::filesystem::path& file, int width, int height) const {
    const bool svg = file.extension() == ".svg";
    return file.string() + "@" + std::to_string(svg ? width : 0) + "x" + std::to_string(svg ? height : 0);
}

// The mask's path is part of the key, so a picture drawn plain and the same one drawn through a
// mask are separate entries.
std::string TextureCache::key(const Wanted& picture) const {
    std::string k = key(picture.file, picture.width, picture.height);
    return picture.mask.empty() ? k : k + "|" + picture.mask.string();
}

SurfacePtr TextureCache::accept(const std::filesystem::path& file, Rasteriser::Result result) {
    if (!result.pixels && !failed_.count(file.string())) {
        log_.line("sprites: cannot read " + file.string() + ": " + result.error);
        failed_[file.string()] = true;
    }
    return std::move(result.pixels);
}

SurfacePtr TextureCache::rasterise(const std::filesystem::path& file, int width, int height) {
    // Failure is kept by path without the size, so one failed size also stops the attempts at the
    // others.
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
    // splice moves the list node without copying it, so the iterator stored in the entry stays
    // valid.
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return &it->second;
}

// Expects a key that is not kept yet. A second call for the same key would leave a stale node in
// uses_ and overwrite the old texture pointer without destroying it.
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
    // The new entry is at the front of uses_ and eviction works from the back, so it is the last
    // one to be let go.
    evict();
    return texture;
}

// Works in three steps: collect the misses and their rasters, map each raster back to its miss,
// then rasterise and hand each result to `take`, which keeps the finished textures.
void TextureCache::prepare(std::span<const Wanted> pictures) {
    // The pictures not made yet, and the rasters they need: a plain picture
    // one, a revealed one its picture's and then its mask's.
    std::vector<const Wanted*> misses;
    std::vector<std::string> keys;
    std::vector<Rasteriser::Request> rasters;
    for (const Wanted& picture : pictures) {
        std::string k = key(picture);
        // The search through `keys` drops a picture listed twice in one batch, which would
        // otherwise reach keep() twice under one key.
        if (entries_.count(k) || failed_.count(picture.file.string()) ||
            (!picture.mask.empty() && failed_.count(picture.mask.string())) ||
            std::find(keys.begin(), keys.end(), k) != keys.end()) {
            continue;
        }
        misses.push_back(&picture);
        keys.push_back(std::move(k));
        rasters.push_back({picture.file, picture.width, picture.height});
        if (!picture.mask.empty()) {
            rasters.push_back({picture.mask, picture.width, picture.height});
        }
    }
    // The made rasters of a revealed picture wait here for each other.
    std::vector<SurfacePtr> made(rasters.size());
    // For a plain, a masked and another plain picture the rasters are 0, 1 and 2 (picture and
    // mask), 3; missOf becomes 0, 1, 1, 2 and firstRaster 0, 1, 3.
    std::vector<std::size_t> missOf(rasters.size());
    std::vector<std::size_t> firstRaster(misses.size());
    for (std::size_t m = 0, r = 0; m < misses.size(); ++m) {
        firstRaster[m] = r;
        missOf[r++] = m;
        if (!misses[m]->mask.empty()) {
            missOf[r++] = m;
        }
    }
    // Accepts results in any order: of a picture and its mask, whichever comes second finds both
    // and makes the entry. It changes failed_, entries_ and uses_ without a lock, so calls must
    // not overlap.
    const auto take = [&](std::size_t r, Rasteriser::Result result) {
        made[r] = accept(rasters[r].file, std::move(result));
        const std::size_t m = missOf[r];
        const std::size_t first = firstRaster[m];
        if (misses[m]->mask.empty()) {
            if (made[r]) {
                upload(keys[m], std::move(made[r]));
            }
        } else if (made[first] && made[first + 1]) {
            keepReveal(keys[m], std::move(made[first]), std::move(made[first + 1]));
        }
    };
    if (rasters.size() == 1) {
        // One picture gains nothing from a thread of its own.
        take(0, rasteriser_.make(rasters[0]));
    } else if (!rasters.empty()) {
        // The largest first: one large picture takes as long as many small
        // ones, so it must not start last.
        std::vector<std::size_t> order(rasters.size());
        std::iota(order.begin(), order.end(), 0);
        // Widened to 64 bits before multiplying, so a large size does not overflow int.
        const auto area = [&](std::size_t i) { return std::int64_t{rasters[i].width} * rasters[i].height; };
        // Being stable, the sort leaves a picture and its mask, which have equal areas, next to
        // each other.
        std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return area(a) > area(b); });
        std::vector<Rasteriser::Request> sorted;
        // Results come back numbered by their place in `sorted`; `order` turns that into the index
        // in `rasters` that `take` needs.
        for (const std::size_t i : order) {
            sorted.push_back(rasters[i]);
        }
        // Each picture goes to its texture, and its pixels go, as soon as it
        // is made, so a batch never holds all its pixels at once.
        rasteriser_.makeAll(
            sorted, Rasteriser::workerThreads(),
            [&](std::size_t i, Rasteriser::Result result) { take(order[i], std::move(result)); });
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
        // Without blending the scaled copy gets the mask's own values; blending onto the blank
        // surface would darken them by the mask's alpha.
        SDL_SetSurfaceBlendMode(mask, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(mask, nullptr, sized, nullptr);
    }
    std::vector<std::uint8_t> values(static_cast<std::size_t>(width * height));
    SDL_LockSurface(sized);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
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

// Works on a copy, leaving the source picture's alpha whole, so a higher cut-off can bring hidden
// pixels back.
void TextureCache::compose(RevealSource& source, SDL_Texture* texture, int level) const {
    SDL_Surface* picture = source.picture.get();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(picture->w * picture->h * 4));
    SDL_LockSurface(picture);
    for (int y = 0; y < picture->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
        std::uint8_t* out = pixels.data() + static_cast<std::size_t>(y * picture->w * 4);
        std::copy(row, row + picture->w * 4, out);
        for (int x = 0; x < picture->w; ++x) {
            // Strictly above: at level 128 a mask value of 128 still shows and 129 is hidden; at
            // 255 nothing is hidden.
            if (source.mask[static_cast<std::size_t>(y * picture->w + x)] > level) {
                out[x * 4 + 3] = 0;
            }
        }
    }
    SDL_UnlockSurface(picture);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), picture->w * 4);
    source.composedFor = level;
}

TextureCache::Entry* TextureCache::keepReveal(const std::string& key, SurfacePtr picture, SurfacePtr grey) {
    if (!picture || !grey) {
        return nullptr;
    }
    auto source = std::make_unique<RevealSource>();
    // Needs the picture's size, as does the texture below, so `picture` is moved into the source
    // only after both.
    source->mask = maskValues(grey.get(), picture->w, picture->h);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture->w, picture->h);
    if (!texture) {
        return nullptr;
    }
    source->picture = std::move(picture);
    Entry& entry = keep(key, texture);
    // The texture has no pixels yet. composedFor starts at -1, which no level equals, so the first
    // reveal() composes it.
    entry.reveal = std::move(source);
    return &entry;
}

SDL_Texture* TextureCache::reveal(const std::filesystem::path& file, const std::filesystem::path& mask,
                                  int width, int height, float cutoff) {
    const int level = cutoffLevel(cutoff);
    const std::string k = key({file, mask, width, height});
    Entry* entry = find(k);
    if (!entry) {
        SurfacePtr picture = rasterise(file, width, height);
        SurfacePtr grey = picture ? rasterise(mask, width, height) : nullptr;
        entry = keepReveal(k, std::move(picture), std::move(grey));
        if (!entry) {
            return nullptr;
        }
    }
    if (entry->reveal->composedFor != level) {
        compose(*entry->reveal, entry->texture, level);
    }
    // Read before evict(), which may erase entries and so leave `entry` dangling.
    SDL_Texture* texture = entry->texture;
    evict();
    return texture;
}

// Relies on each entry having exactly one node in uses_, so the last key is found in the map. The
// texture is destroyed by hand because Entry holds a plain pointer; erasing the entry frees its
// reveal sources.
void TextureCache::evict() {
    while (entries_.size() > capacity_) {
        auto it = entries_.find(uses_.back());
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        uses_.pop_back();
    }
}

} // namespace engine
