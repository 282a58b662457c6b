/*
 * Caches laid-out and drawn text by content. A block is serialised to a byte key; a hit returns
 * the kept entry, and a miss finds the font, makes room and lays the block out. The image is drawn
 * only when `render` first asks for it, so measuring alone costs no pixels. Results are shared
 * pointers, so one a caller holds outlives its eviction.
 */
#include "platform/sdl/text/TextRenderer.h"

#include "platform/core/Log.h"
#include "platform/sdl/text/GlyphRaster.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Everything that changes a block's look, as one string.
class KeyWriter {
public:
    void add(const std::string& s) {
        // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
        // "bc" give different keys.
        add(s.size());
        key_ += s;
    }
    // Copies the raw bytes, so it suits only plain values without padding or pointers; structs are
    // added field by field.
    template <class T> void add(const T& value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        key_.append(bytes, sizeof(T));
    }
    std::string take() { return std::move(key_); }

private:
    std::string key_;
};

std::string keyOf(const TextBlock& block) {
    KeyWriter key;
    key.add(block.font);
    key.add(block.width);
    key.add(block.height);
    key.add(block.horizontal);
    key.add(block.vertical);
    key.add(block.wrap);
    key.add(block.direction);
    key.add(block.lineSpacing);
    for (const auto& run : block.runs) {
        key.add(run.text);
        key.add(run.style.bold);
        key.add(run.style.italic);
        key.add(run.style.color.r);
        key.add(run.style.color.g);
        key.add(run.style.color.b);
        key.add(run.style.color.a);
        key.add(run.style.size);
    }
    return key.take();
}

std::size_t bytesOf(const std::shared_ptr<const TextImage>& image) {
    return image ? image->pixels.size() : 0;
}

} // namespace

TextRenderer::TextRenderer(std::shared_ptr<const FontTable> fonts, Log& log)
    : fonts_(std::move(fonts)), log_(log), faces_(log) {
}

TextRenderer::Entry* TextRenderer::entryFor(const TextBlock& block) {
    std::string key = keyOf(block);
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Every use takes a new, higher number, which is what `trim` orders entries by.
        it->second.lastUse = ++uses_;
        return &it->second;
    }
    const auto font = fonts_->find(block.font);
    if (!font) {
        // An unknown font leaves no entry, so it is looked up on each request, but the set lets
        // only the first one log.
        if (unknownFonts_.insert(block.font).second) {
            log_.line("text: no font \"" + block.font + "\"; its texts are not drawn");
        }
        return nullptr;
    }
    // Room is made before the new entry goes in, so it cannot be the one evicted.
    trim();
    ++layoutsMade_;
    Entry& entry = entries_[std::move(key)];
    entry.layout = std::make_shared<const TextLayout>(layOut(block, *font, faces_, log_));
    entry.lastUse = ++uses_;
    return &entry;
}

std::shared_ptr<const TextLayout> TextRenderer::layout(const TextBlock& block) {
    const Entry* entry = entryFor(block);
    return entry ? entry->layout : nullptr;
}

std::shared_ptr<const TextImage> TextRenderer::render(const TextBlock& block) {
    Entry* entry = entryFor(block);
    if (!entry) {
        return nullptr;
    }
    if (!entry->image) {
        ++imagesMade_;
        entry->image = std::make_shared<const TextImage>(rasterise(*entry->layout));
        // This may pass the byte limit; the surplus stays until the next miss trims.
        imageBytes_ += bytesOf(entry->image);
    }
    return entry->image;
}

void TextRenderer::clear() {
    entries_.clear();
    imageBytes_ = 0;
}

void TextRenderer::trim() {
    // Using `>=` leaves a free place, so the coming insertion ends at `kMaxEntries` at most.
    while (!entries_.empty() && (entries_.size() >= kMaxEntries || imageBytes_ > kMaxImageBytes)) {
        const auto oldest =
            std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            });
        // The bytes are taken off while the entry still exists; an entry never drawn counts as 0.
        imageBytes_ -= bytesOf(oldest->second.image);
        entries_.erase(oldest);
    }
}

} // namespace engine
