#pragma once

#include "platform/sdl/text/FaceCache.h"
#include "platform/sdl/text/FontTable.h"
#include "platform/sdl/text/TextBlock.h"
#include "platform/sdl/text/TextImage.h"
#include "platform/sdl/text/TextLayout.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

// Lays out and draws text blocks with the fonts of a table, keeping recent
// results by content: a block asked for again, frame after frame, is
// neither shaped nor drawn again. Main thread only.
class TextRenderer {
public:
    // Faults (unknown fonts, faces that do not open) go to `log`.
    TextRenderer(std::shared_ptr<const FontTable> fonts, Log& log);

    // The block shaped and placed in its box; nothing when its font is not
    // in the table (logged once per name).
    std::shared_ptr<const TextLayout> layout(const TextBlock& block);
    // The block drawn (see TextImage); nothing when its font is unknown.
    std::shared_ptr<const TextImage> render(const TextBlock& block);

    // Blocks laid out and drawn since the renderer was made, cache misses
    // only: how tests and benchmarks see that the cache works.
    std::uint64_t layoutsMade() const { return layoutsMade_; }
    std::uint64_t imagesMade() const { return imagesMade_; }
    // Forgets every kept result (faces stay open).
    void clear();

private:
    struct Entry {
        std::shared_ptr<const TextLayout> layout;
        std::shared_ptr<const TextImage> image;
        std::uint64_t lastUse = 0;
    };
    static constexpr std::size_t kMaxEntries = 512;
    static constexpr std::size_t kMaxImageBytes = 64u << 20;

    Entry* entryFor(const TextBlock& block);
    void trim();

    std::shared_ptr<const FontTable> fonts_;
    Log& log_;
    FaceCache faces_;
    std::unordered_map<std::string, Entry> entries_;
    std::set<std::string> unknownFonts_;
    std::size_t imageBytes_ = 0;
    std::uint64_t uses_ = 0;
    std::uint64_t layoutsMade_ = 0;
    std::uint64_t imagesMade_ = 0;
};

} // namespace engine
