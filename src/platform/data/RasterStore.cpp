/*
 * Keeps rasterised pictures as files, one per key, each a fixed header followed by raw RGBA
 * pixels. Saving writes a partial file, renames it into place, then under the mutex updates an
 * in-memory index of names, times and sizes, drops entries for the picture's other contents and
 * evicts down to the budget. Loading goes straight to the file named by the key, checks header,
 * length and pixel hash, and takes the mutex afterwards to delete a bad entry or record the use.
 * The index is filled from the folder once, by the first save; methods ending in Locked expect the
 * mutex to be held.
 */
#include "platform/data/RasterStore.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// What starts every entry file, then the header's fields; a file that does
// not start so is not one of ours.
constexpr std::array<char, 8> kMagic{'P', 'X', 'S', 'T', 'O', 'R', 'E', '1'};
constexpr const char* kSuffix = ".px";
// Sits between the final name and a process id and counter, as in "x.px.partial1234-7", so an
// unfinished file does not end in the entry suffix and is not indexed.
constexpr const char* kPartial = ".partial";

// The header before an entry's pixels: what it is valid for, and a hash of
// the pixels that follow, so that a damaged entry is a miss.
struct Header {
    std::array<char, 8> magic = kMagic;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t group = 0;
    std::uint64_t content = 0;
    std::uint64_t contentBytes = 0;
    // The pixels' own size, which may be a pixel off the one asked for.
    std::uint32_t rasterWidth = 0;
    std::uint32_t rasterHeight = 0;
    std::uint64_t pixels = 0;
};
// The struct goes to disk as its raw bytes, so its size is part of the file format: 8 + 2*4 + 3*8
// + 2*4 + 8 = 56, with no padding.
static_assert(sizeof(Header) == 56);

// No picture is wider or taller than this; a header saying otherwise is
// damaged.
constexpr std::uint32_t kMaxSide = 16384;

Header headerOf(const RasterStore::Key& key, int rasterWidth, int rasterHeight, std::uint64_t pixelHash) {
    Header h;
    h.width = static_cast<std::uint32_t>(key.width);
    h.height = static_cast<std::uint32_t>(key.height);
    h.rasterWidth = static_cast<std::uint32_t>(rasterWidth);
    h.rasterHeight = static_cast<std::uint32_t>(rasterHeight);
    h.group = key.group;
    h.content = key.content;
    h.contentBytes = key.contentBytes;
    h.pixels = pixelHash;
    return h;
}

// Leaves out the raster size and the pixel hash, which a reader cannot know beforehand; load
// therefore passes zeros for them. contentBytes is not in the file name, so two contents with
// equal hashes but different lengths are told apart here.
bool sameKey(const Header& a, const Header& b) {
    return a.magic == b.magic && a.width == b.width && a.height == b.height && a.group == b.group &&
           a.content == b.content && a.contentBytes == b.contentBytes;
}

// Reads all of `into` from `fd` at `offset`, going on after a short read.
bool readAll(int fd, std::span<unsigned char> into, std::size_t offset) {
    while (!into.empty()) {
        const ssize_t got = pread(fd, into.data(), into.size(), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended early; it fails here, since retrying would loop for ever.
        if (got <= 0) {
            return false;
        }
        into = into.subspan(static_cast<std::size_t>(got));
        offset += static_cast<std::size_t>(got);
    }
    return true;
}

// Writes all of `bytes` to `fd`, going on after a short write.
bool writeAll(int fd, std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
    return true;
}

// The part of the hash every word goes through.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;

std::uint64_t mixWord(std::uint64_t acc, std::uint64_t word) {
    return std::rotl(acc + word * kPrime2, 31) * kPrime1;
}

// Copies instead of casting because p need not be aligned for a 64-bit read. The word takes the
// machine's byte order, so hashes do too.
std::uint64_t wordAt(const unsigned char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

} // namespace

std::filesystem::path RasterStore::defaultFolder(const std::string& folder) {
    // A variable set to nothing counts as unset. With neither variable the result is an empty
    // path, which leaves the store off when given to open().
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / folder / "pictures";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".cache" / folder / "pictures";
    }
    return {};
}

std::uint64_t RasterStore::hash(std::span<const unsigned char> bytes) {
    // Four lanes of 64-bit words, so the multiplies overlap: a 1920 x 1080
    // picture hashes in well under a millisecond.
    std::array<std::uint64_t, 4> lanes{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    const unsigned char* p = bytes.data();
    std::size_t left = bytes.size();
    // The input is taken in three step sizes: 45 bytes are one block of 32, one word of 8 and 5
    // single bytes. Changing any step changes the hashes, so existing entries would miss.
    for (; left >= 32; p += 32, left -= 32) {
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            lanes[i] = mixWord(lanes[i], wordAt(p + 8 * i));
        }
    }
    // The different rotations keep the lanes from being interchangeable, and the length separates
    // inputs that differ only in how many bytes they have.
    std::uint64_t h = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) +
                      std::rotl(lanes[3], 18) + bytes.size();
    for (; left >= 8; p += 8, left -= 8) {
        h = std::rotl(h ^ mixWord(0, wordAt(p)), 27) * kPrime1 + kPrime3;
    }
    for (; left > 0; ++p, --left) {
        h = std::rotl(h ^ (*p * kPrime1), 11) * kPrime2;
    }
    // Final mixing, so that the last bytes read also affect the high and low bits of the result.
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    return h ^ (h >> 32);
}

RasterStore::Key RasterStore::keyOf(const std::filesystem::path& file, std::span<const unsigned char> content,
                                    int width, int height) {
    // Hashes the path as it is spelled: "a.png" and "./a.png" form two groups, and a change to one
    // does not remove the other's entries.
    const std::string& name = file.native();
    const auto* nameBytes = reinterpret_cast<const unsigned char*>(name.data());
    return {hash({nameBytes, name.size()}), hash(content), content.size(), width, height};
}

void RasterStore::open(std::filesystem::path folder, std::uintmax_t budget) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
    budget_ = budget;
    // The index belongs to the old folder, so it is emptied and the next save scans again. uses_
    // runs on, which keeps partial file names from repeating within the process.
    scanned_ = false;
    entries_.clear();
    total_ = 0;
}

std::filesystem::path RasterStore::entryFile(const Key& key) const {
    // Group 0x1a, content 0x2b at 640 x 480 gives "000000000000001a-000000000000002b-640x480.px".
    // The zero padding fixes the field widths that dropStaleLocked cuts at; the longest name, with
    // two 11-character ints, still fits.
    char name[80];
    std::snprintf(name, sizeof name, "%016llx-%016llx-%dx%d%s", static_cast<unsigned long long>(key.group),
                  static_cast<unsigned long long>(key.content), key.width, key.height, kSuffix);
    return folder_ / name;
}

bool RasterStore::load(const Key& key, const Allocate& allocate) {
    if (!enabled()) {
        return false;
    }
    const std::filesystem::path file = entryFile(key);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    Header header;
    struct stat info {};
    // The sides are checked before they size a buffer, and the file length must match exactly: a 2
    // x 3 raster needs 56 + 24 = 80 bytes. This rejects a truncated entry before allocate is
    // called.
    bool valid = fstat(fd, &info) == 0 && pread(fd, &header, sizeof header, 0) == sizeof header &&
                 sameKey(header, headerOf(key, 0, 0, 0)) && header.rasterWidth > 0 &&
                 header.rasterHeight > 0 && header.rasterWidth <= kMaxSide &&
                 header.rasterHeight <= kMaxSide &&
                 static_cast<std::uintmax_t>(info.st_size) ==
                     sizeof header + std::uintmax_t{header.rasterWidth} * header.rasterHeight * 4;
    bool found = false;
    if (valid) {
        const std::span<unsigned char> pixels =
            allocate(static_cast<int>(header.rasterWidth), static_cast<int>(header.rasterHeight));
        const std::size_t bytes = std::size_t{header.rasterWidth} * header.rasterHeight * 4;
        // No room is no fault of the entry's: it stays.
        valid =
            pixels.size() != bytes || (readAll(fd, pixels, sizeof header) && header.pixels == hash(pixels));
        found = valid && pixels.size() == bytes;
    }
    if (found) {
        // The file's time is its last use, for the next run's eviction.
        futimens(fd, nullptr);
    }
    ::close(fd);
    std::lock_guard lock(mutex_);
    const std::string name = file.filename().string();
    // Before the scan a use needs no record here, since the scan will read the file time just set.
    if (!valid) {
        removeLocked(name);
    } else if (found && scanned_) {
        touchLocked(name, static_cast<std::uintmax_t>(info.st_size));
    }
    return found;
}

bool RasterStore::save(const Key& key, int width, int height, std::span<const unsigned char> pixels) {
    // The sides are checked first, so the casts in the size product never see a negative number.
    if (!enabled() || width <= 0 || height <= 0 || width > static_cast<int>(kMaxSide) ||
        height > static_cast<int>(kMaxSide) ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    const std::filesystem::path file = entryFile(key);
    std::filesystem::path partial = file;
    {
        // The lock covers the counter, which makes the partial name unique among threads; the
        // process id does so among running processes. The slow hashing and writing happen outside
        // it.
        std::lock_guard lock(mutex_);
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        partial += kPartial + std::to_string(getpid()) + "-" + std::to_string(++uses_);
    }
    Header header = headerOf(key, width, height, hash(pixels));
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool written = writeAll(fd, {reinterpret_cast<const unsigned char*>(&header), sizeof header}) &&
                   writeAll(fd, pixels);
    // close comes first in the expression so that the descriptor is released even after a failed
    // write; its own failure also counts as a failed write.
    written = ::close(fd) == 0 && written;
    // Both names are in one folder, so the rename replaces an old entry in one step and a reader
    // opens either the old file or the whole new one.
    written = written && std::rename(partial.c_str(), file.c_str()) == 0;
    if (!written) {
        ::unlink(partial.c_str());
        return false;
    }
    std::lock_guard lock(mutex_);
    // The scan may already find the file just renamed; touchLocked then updates that record
    // instead of counting its bytes twice.
    scanLocked();
    const std::string name = file.filename().string();
    touchLocked(name, sizeof header + pixels.size());
    dropStaleLocked(key, name);
    evictLocked(name);
    return true;
}

void RasterStore::scanLocked() {
    if (scanned_) {
        return;
    }
    // Set before reading, so a folder that cannot be listed is not tried again on each save.
    scanned_ = true;
    std::error_code ec;
    // A write left unfinished by a run that stopped in the middle of it; one
    // a minute old is no longer being written.
    const auto stale = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
    for (const auto& item : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = item.path().filename().string();
        const auto time = item.last_write_time(ec);
        if (ec || !item.is_regular_file(ec)) {
            continue;
        }
        if (name.find(kPartial) != std::string::npos) {
            if (time < stale) {
                std::filesystem::remove(item.path(), ec);
            }
            continue;
        }
        // Files without the entry suffix stay out of the index, so they are neither counted nor
        // evicted.
        if (!name.ends_with(kSuffix)) {
            continue;
        }
        const std::uintmax_t bytes = item.file_size(ec);
        // Order 0 puts a scanned entry before a use in this run with the same time, as those count
        // from 1. A size that cannot be read counts as 0 both here and in the total, so later
        // subtraction balances.
        entries_[name] = {time, 0, ec ? 0 : bytes};
        total_ += ec ? 0 : bytes;
    }
}

void RasterStore::touchLocked(const std::string& name, std::uintmax_t bytes) {
    auto [it, added] = entries_.try_emplace(name, Use{});
    if (added) {
        total_ += bytes;
    } else if (it->second.bytes != bytes) {
        // Keeps total_ equal to the sum of the indexed sizes: with a total of 500, an entry going
        // from 100 to 120 bytes gives 520.
        total_ = total_ - it->second.bytes + bytes;
    }
    it->second = {std::filesystem::file_time_type::clock::now(), ++uses_, bytes};
}

void RasterStore::removeLocked(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(folder_ / name, ec);
    // evictLocked passes the map's own key as name, so name must not be used after the erase.
    if (auto it = entries_.find(name); it != entries_.end()) {
        total_ -= it->second.bytes;
        entries_.erase(it);
    }
}

void RasterStore::dropStaleLocked(const Key& key, const std::string& keep) {
    const std::string name = entryFile(key).filename().string();
    // The group is the name's first field, the content its second.
    const std::string group = name.substr(0, 17);
    const std::string content = name.substr(0, 34);
    for (auto it = entries_.lower_bound(group); it != entries_.end() && it->first.starts_with(group);) {
        // Copies the name and steps on first, because removeLocked erases the entry the iterator
        // stood on. Other sizes of the same content stay.
        const std::string other = (it++)->first;
        if (other != keep && !other.starts_with(content)) {
            removeLocked(other);
        }
    }
}

void RasterStore::evictLocked(const std::string& keep) {
    while (total_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first != keep && (oldest == entries_.end() || it->second < oldest->second)) {
                oldest = it;
            }
        }
        // Only the entry just saved is left; it stays even if it alone exceeds the budget.
        if (oldest == entries_.end()) {
            return;
        }
        removeLocked(oldest->first);
    }
}

} // namespace engine
