#pragma once

#include "platform/services/Services.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>

namespace engine {

// Pictures already rasterised, kept on disk between runs so that a start
// reads raw pixels instead of rasterising again. An entry is valid for the
// picture file's bytes (a hash of its content, not its name or time) at one
// size; a changed file misses and its old entries go. The folder has a byte
// budget, let go least recently used first. A damaged, truncated or foreign
// entry is a miss and is replaced; entries are written whole or not at all.
// One per run (a part of its Services); off until the game opens a folder,
// so tests and tools never share the player's cache. Safe to use from
// several threads at once.
class RasterStore : public ServicePart {
public:
    // What an entry is valid for. `group` tells one picture file's entries
    // from another's (a hash of its path), so a changed file's old entries
    // can be found and removed; the content hash decides validity.
    struct Key {
        std::uint64_t group = 0;
        std::uint64_t content = 0;
        std::uint64_t contentBytes = 0;
        int width = 0;
        int height = 0;
    };

    // The default budget: the pictures of a few screens at 1920 x 1080.
    static constexpr std::uintmax_t kDefaultBudget = 256u << 20;

    // The cache folder of a program whose folders are named `folder`:
    // $XDG_CACHE_HOME/<folder>/pictures, else ~/.cache/<folder>/pictures.
    static std::filesystem::path defaultFolder(const std::string& folder);
    // A 64-bit hash of `bytes`, for keys and for checking an entry's pixels.
    static std::uint64_t hash(std::span<const unsigned char> bytes);
    // The key of the picture file `file` whose bytes are `content`, at
    // `width` x `height` pixels.
    static Key keyOf(const std::filesystem::path& file, std::span<const unsigned char> content, int width,
                     int height);

    // Keeps entries in `folder` (created on the first write) within
    // `budget` bytes. An empty folder turns the store off.
    void open(std::filesystem::path folder, std::uintmax_t budget = kDefaultBudget);
    bool enabled() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }

    // Where a found entry's pixels go: room for `width` x `height` RGBA
    // pixels, rows packed (a rasteriser may come out a pixel off the size it
    // was asked for, so the entry says its own); empty when there is none.
    using Allocate = std::function<std::span<unsigned char>(int width, int height)>;

    // Reads the entry of `key` into the room `allocate` gives. False,
    // leaving no bad entry behind, when there is no valid one.
    bool load(const Key& key, const Allocate& allocate);
    // Keeps `pixels` (`width` x `height` RGBA, rows packed) as the entry of
    // `key` and removes the file's entries for other contents; lets go of
    // the least recently used entries past the budget. False when the
    // folder cannot be written (the store stays usable; the picture is
    // simply rasterised again next time).
    bool save(const Key& key, int width, int height, std::span<const unsigned char> pixels);

    // The entry file of `key` (tests damage it on purpose).
    std::filesystem::path entryFile(const Key& key) const;

private:
    // When an entry was last used: its file time from the folder, or a use
    // in this run (later than any file time read at the scan, ordered by a
    // counter among themselves).
    struct Use {
        std::filesystem::file_time_type time{};
        std::uint64_t order = 0;
        std::uintmax_t bytes = 0;
        auto operator<=>(const Use& other) const {
            if (auto c = time <=> other.time; c != 0) {
                return c;
            }
            return order <=> other.order;
        }
    };

    // Reads the folder's entries once, before the first write needs them.
    void scanLocked();
    void touchLocked(const std::string& name, std::uintmax_t bytes);
    void removeLocked(const std::string& name);
    void dropStaleLocked(const Key& key, const std::string& keep);
    void evictLocked(const std::string& keep);

    std::filesystem::path folder_;
    std::uintmax_t budget_ = kDefaultBudget;
    std::mutex mutex_;
    bool scanned_ = false;
    std::uint64_t uses_ = 0;
    std::uintmax_t total_ = 0;
    // Entry files by name, with their last use and size.
    std::map<std::string, Use> entries_;
};

} // namespace engine
