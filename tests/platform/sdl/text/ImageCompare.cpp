/*
 * Compares RGBA pictures channel by channel and moves them to and from PNG files by way of SDL
 * surfaces. Rows of a picture are packed without gaps, while a surface may pad its rows, so both
 * directions copy row by row and step through the surface by its pitch. Failures come back as
 * false or as an empty optional.
 */
#include "ImageCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

} // namespace

// Pictures of different sizes are not compared further and leave both counts at 0, so look at
// `sameSize` first. A pixel counts once however many of its channels differ, and a channel exactly
// `tolerance` apart doesn't count: a difference of 2 passes at tolerance 2 but not at 1.
PictureDifference comparePictures(const Picture& actual, const Picture& expected, int tolerance) {
    PictureDifference difference;
    difference.sameSize = actual.width == expected.width && actual.height == expected.height;
    if (!difference.sameSize) {
        return difference;
    }
    for (std::size_t pixel = 0; pixel < actual.pixels.size(); pixel += 4) {
        int largest = 0;
        for (std::size_t channel = 0; channel < 4; ++channel) {
            largest = std::max(largest,
                               std::abs(actual.pixels[pixel + channel] - expected.pixels[pixel + channel]));
        }
        difference.largest = std::max(difference.largest, largest);
        difference.pixelsBeyond += largest > tolerance ? 1 : 0;
    }
    return difference;
}

// The picture must hold width * 4 bytes for each of its rows, as they are copied whole.
bool savePng(const Picture& picture, const std::filesystem::path& file) {
    Surface surface(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) {
        return false;
    }
    const auto row = static_cast<std::size_t>(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    picture.pixels.data() + static_cast<std::size_t>(y) * row, row);
    }
    return IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

std::optional<Picture> loadPng(const std::filesystem::path& file) {
    Surface loaded(IMG_Load(file.c_str()), &SDL_FreeSurface);
    if (!loaded) {
        return std::nullopt;
    }
    // A PNG may decode to a palette or to three channels. After this each pixel has four bytes in
    // the order R, G, B, A, as Picture expects.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) {
        return std::nullopt;
    }
    Picture picture{rgba->w, rgba->h, {}};
    const auto row = static_cast<std::size_t>(rgba->w) * 4;
    picture.pixels.resize(row * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * row,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    row);
    }
    return picture;
}
