#pragma once

#include "platform/sdl/Rasteriser.h"

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Log;
class RasterStore;

// Textures of picture files, rasterised once per size (SVG) or loaded once
// (PNG), kept while they are used and let go least recently used first.
// The caller picks the size (RasterSizes: a picture's own while it holds
// still, 32 px steps while it is tweened). Rasters come from the disk store
// when it holds them; a texture keeps no copy of its pixels.
class TextureCache {
public:
    // Files that cannot be read are logged to `log`; rasters are kept in
    // `store` when one is given and open.
    TextureCache(SDL_Renderer* renderer, Log& log, RasterStore* store = nullptr, std::size_t capacity = 512);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `file` rasterised at `width` x `height` pixels (an SVG;
    // a PNG has its own size).
    // Null, after one log line per file, when the file cannot be read.
    SDL_Texture* get(const std::filesystem::path& file, int width, int height);

    // A picture a frame is about to draw, as get() or, with a mask,
    // reveal() will ask for it.
    struct Wanted {
        std::filesystem::path file;
        std::filesystem::path mask;
        int width = 0;
        int height = 0;
    };

    // Makes the textures of `pictures` that are not made yet, rasterising
    // them (and their masks) on several threads at once, so that a frame
    // asking for many new pictures does not rasterise them one after
    // another. Each texture is made whole from finished rasters before
    // get() or reveal() can return it.
    void prepare(std::span<const Wanted> pictures);

    // The texture of `file` showing only the pixels where `mask` (a grey
    // picture rasterised at the same size) is at or below `cutoff`, in
    // 8 bits: mask <= round(cutoff * 255). The picture and the mask are
    // rasterised once and kept; the texture is recomposed only when the
    // 8-bit cut-off differs from the one it was last composed for.
    SDL_Texture* reveal(const std::filesystem::path& file, const std::filesystem::path& mask, int width,
                        int height, float cutoff);

    // The 8-bit cut-off of a material's "_Cutoff", held to 0..255.
    static int cutoffLevel(float cutoff);

private:
    // A revealed picture's sources, kept so that a new cut-off costs one
    // pass over the pixels and no rasterising.
    struct RevealSource {
        SurfacePtr picture;
        std::vector<std::uint8_t> mask;
        int composedFor = -1;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::list<std::string>::iterator use;
        std::unique_ptr<RevealSource> reveal;
    };

    // The file as RGBA pixels at the asked size (SVG) or its own (PNG).
    SurfacePtr rasterise(const std::filesystem::path& file, int width, int height);
    // The pixels of a made request; null, after one log line per file, when
    // it failed.
    SurfacePtr accept(const std::filesystem::path& file, Rasteriser::Result result);
    // Makes and keeps the texture of `pixels` under `key`.
    SDL_Texture* upload(const std::string& key, SurfacePtr pixels);
    std::string key(const std::filesystem::path& file, int width, int height) const;
    std::string key(const Wanted& picture) const;
    // Keeps the texture revealing `picture` through `grey` under `key`, with
    // the picture and the mask's grey values (not its surface) as its
    // sources; null when either is missing.
    Entry* keepReveal(const std::string& key, SurfacePtr picture, SurfacePtr grey);
    // The kept entry of `key`, marked as just used; null when there is none.
    Entry* find(const std::string& key);
    Entry& keep(const std::string& key, SDL_Texture* texture);
    void compose(RevealSource& source, SDL_Texture* texture, int level) const;
    void evict();

    SDL_Renderer* renderer_;
    Log& log_;
    Rasteriser rasteriser_;
    std::size_t capacity_;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> uses_;
    std::unordered_map<std::string, bool> failed_;
};

} // namespace engine
