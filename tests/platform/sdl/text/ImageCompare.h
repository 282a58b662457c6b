#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// An RGBA picture, bytes R, G, B, A, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// How far two pictures are apart.
struct PictureDifference {
    bool sameSize = false;
    // The largest difference of one channel of one pixel.
    int largest = 0;
    // Pixels with a channel more than the tolerance apart.
    std::size_t pixelsBeyond = 0;
};

PictureDifference comparePictures(const Picture& actual, const Picture& expected, int tolerance);
bool savePng(const Picture& picture, const std::filesystem::path& file);
std::optional<Picture> loadPng(const std::filesystem::path& file);
