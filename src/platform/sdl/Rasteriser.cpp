#include "platform/sdl/Rasteriser.h"

#include "platform/data/RasterStore.h"

#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

namespace engine {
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

// The surface in RGBA bytes, converted only when the loader gave another
// layout (the SVG loader's is already this one, so it is not copied).
SurfacePtr asRgba(SDL_Surface* loaded) {
    if (!loaded || loaded->format->format == SDL_PIXELFORMAT_RGBA32) {
        return SurfacePtr(loaded);
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
    return converted;
}

// The surface's pixels as one run of bytes; empty unless its rows are packed
// (RGBA surfaces are: four bytes a pixel need no row padding).
std::span<unsigned char> packedPixels(SDL_Surface* surface) {
    if (!surface || surface->pitch != surface->w * 4) {
        return {};
    }
    return {static_cast<unsigned char*>(surface->pixels),
            static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h)};
}

std::vector<unsigned char> fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

Rasteriser::Result Rasteriser::make(const Request& request) const {
    Result result;
    if (request.file.extension() != ".svg") {
        result.pixels = asRgba(IMG_Load(request.file.c_str()));
        if (result.pixels) {
            closeEdges(result.pixels.get());
        }
    } else {
        const std::vector<unsigned char> content = fileBytes(request.file);
        const bool stored = store_ && store_->enabled() && !content.empty();
        const RasterStore::Key key =
            stored ? RasterStore::keyOf(request.file, content, request.width, request.height)
                   : RasterStore::Key{};
        SurfacePtr found;
        const auto room = [&found](int width, int height) {
            found.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
            return packedPixels(found.get());
        };
        if (stored && store_->load(key, room)) {
            result.pixels = std::move(found);
            return result;
        }
        if (!content.empty()) {
            SDL_RWops* rw = SDL_RWFromConstMem(content.data(), static_cast<int>(content.size()));
            result.pixels = asRgba(IMG_LoadSizedSVG_RW(rw, request.width, request.height));
            SDL_RWclose(rw);
        } else {
            SDL_SetError("no such file, or it is empty");
        }
        if (result.pixels) {
            closeEdges(result.pixels.get());
            const auto pixels = packedPixels(result.pixels.get());
            if (stored && !pixels.empty()) {
                store_->save(key, result.pixels->w, result.pixels->h, pixels);
            }
        }
    }
    if (!result.pixels) {
        result.error = SDL_GetError();
    }
    return result;
}

void Rasteriser::makeAll(std::span<const Request> requests, unsigned threads, const Take& take) const {
    std::mutex mutex;
    std::condition_variable madeOne;
    std::deque<std::pair<std::size_t, Result>> made;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < requests.size(); i = next++) {
            Result result = make(requests[i]);
            std::lock_guard lock(mutex);
            made.emplace_back(i, std::move(result));
            madeOne.notify_one();
        }
        // SDL keeps a thread's error text until told to let it go, and only
        // tells its own threads.
        SDL_TLSCleanup();
    };
    const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1u), requests.size());
    std::vector<std::jthread> pool;
    pool.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) {
        pool.emplace_back(work);
    }
    for (std::size_t taken = 0; taken < requests.size(); ++taken) {
        std::unique_lock lock(mutex);
        madeOne.wait(lock, [&] { return !made.empty(); });
        auto [index, result] = std::move(made.front());
        made.pop_front();
        lock.unlock();
        take(index, std::move(result));
    }
}

unsigned Rasteriser::workerThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1, 1u, kMostThreads);
}

} // namespace engine
