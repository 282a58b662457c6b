#pragma once

#include <SDL.h>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class RasterStore;

// Frees an SDL surface when its owner goes.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A picture file turned into RGBA pixels at a size (an SVG rasterised, any
// other picture decoded at its own), read from the disk store instead when
// it holds the picture at that size and written to it when it did not.
// Holds no state of its own apart from the store, so any number of threads
// may make pictures with one at once.
class Rasteriser {
public:
    // A picture to make, `width` x `height` pixels for an SVG.
    struct Request {
        std::filesystem::path file;
        int width = 0;
        int height = 0;
    };
    // What a request came to: the pixels, or why there are none.
    struct Result {
        SurfacePtr pixels;
        std::string error;
    };

    // Without a store (null, or one not open) every picture is rasterised.
    explicit Rasteriser(RasterStore* store = nullptr) : store_(store) {}

    // The picture of `request`, on the calling thread.
    Result make(const Request& request) const;
    // Takes each finished picture of a batch: the index of its request and
    // what it came to.
    using Take = std::function<void(std::size_t index, Result result)>;

    // Makes the pictures of `requests` on `threads` threads of their own
    // and hands each to `take` on the calling thread as soon as it is whole,
    // so that no more than a few finished pictures wait at once. Returns
    // when every one has been taken.
    void makeAll(std::span<const Request> requests, unsigned threads, const Take& take) const;
    // The most threads a batch is made on: a scene's few large pictures
    // keep no more busy, and each thread keeps memory of its own.
    static constexpr unsigned kMostThreads = 4;
    // The threads worth using for a batch here: the cores but one, at least
    // one and at most kMostThreads.
    static unsigned workerThreads();

private:
    RasterStore* store_;
};

} // namespace engine
