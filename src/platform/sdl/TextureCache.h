#pragma once

#include <SDL.h>
#include <filesystem>
#include <list>
#include <string>
#include <unordered_map>

namespace engine {

class Log;

// Textures of picture files, rasterised once per size (SVG) or loaded once
// (PNG), kept while they are used and let go least recently used first.
// Sizes are bucketed, so a sprite whose size is being tweened is rasterised
// a few times, not every frame.
class TextureCache {
public:
    // Files that cannot be read are logged to `log`.
    TextureCache(SDL_Renderer* renderer, Log& log, std::size_t capacity = 512);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `file` for drawing at about `width` x `height` pixels;
    // with `cutoff` > 0 every pixel whose alpha is below it is cleared (the
    // reveal masks of the map). Null, after one log line per file, when the
    // file cannot be read.
    SDL_Texture* get(const std::filesystem::path& file, int width, int height, float cutoff = 0);

    // The size a request is rasterised at: the next multiple of 32 pixels.
    static int bucket(int pixels);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::list<std::string>::iterator use;
    };

    SDL_Surface* load(const std::filesystem::path& file, int width, int height) const;
    void evict();

    SDL_Renderer* renderer_;
    Log& log_;
    std::size_t capacity_;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> uses_;
    std::unordered_map<std::string, bool> failed_;
};

} // namespace engine
