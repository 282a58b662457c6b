/*
 * Checks RasterStore, a cache of rasterised pictures on disk, by saving pixels under a key and
 * loading them back through the same store or a second one on the same folder. A key is built from
 * a path, the file's bytes and the size asked for, and the fixture's helpers make keys and
 * recognisable pixels to match. The tests cover hits, misses, damaged entry files, entries made
 * stale by a changed source, the size budget, and stores that cannot write. The last two need no
 * store and check the default folder and the hash.
 */
#include "platform/data/RasterStore.h"
#include "platform/services/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::RasterStore;
using Bytes = std::vector<unsigned char>;

// A store in a folder of its own for each test, removed afterwards.
class Store : public ::testing::Test {
protected:
    // Runs after the members are made, so store and folder exist; folder refers into temp, which
    // is why temp is declared first.
    Store() { store.open(folder / "pictures"); }

    // The key of a picture file `name` holding `content`, at `side` pixels square.
    static RasterStore::Key key(const std::string& name, const std::string& content, int side) {
        // The bytes are given directly, so no source picture has to exist at this path.
        const Bytes bytes(content.begin(), content.end());
        return RasterStore::keyOf("/pictures/" + name, bytes, side, side);
    }
    // A `side` x `side` picture whose every byte is `value` plus its index.
    static Bytes picture(int side, unsigned char value) {
        Bytes pixels(static_cast<std::size_t>(side * side * 4));
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // Wraps at 256, so two pictures of one size with different start values differ in
            // every byte.
            pixels[i] = static_cast<unsigned char>(value + i);
        }
        return pixels;
    }
    bool save(const RasterStore::Key& k, const Bytes& pixels, int side) {
        return store.save(k, side, side, pixels);
    }
    // The entry of `k` as read back, with its size; empty pixels on a miss.
    struct Loaded {
        Bytes pixels;
        int width = 0;
        int height = 0;
    };
    Loaded load(RasterStore& from, const RasterStore::Key& k) {
        Loaded got;
        // The callback learns the size of the entry found and answers with the place for its
        // pixels, so the buffer must be sized before the span is made.
        const bool hit = from.load(k, [&got](int w, int h) {
            got.width = w;
            got.height = h;
            got.pixels.resize(static_cast<std::size_t>(w * h * 4));
            return std::span<unsigned char>(got.pixels);
        });
        if (!hit) {
            // The callback may have sized the buffer before the load failed; clearing it makes a
            // miss show as empty pixels either way.
            got = {};
        }
        return got;
    }
    Loaded load(const RasterStore::Key& k) { return load(store, k); }

    servicestest::TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    RasterStore store;
};

TEST_F(Store, ReadsBackWhatItKeptAcrossRuns) {
    const auto k = key("tree.svg", "<svg>tree</svg>", 8);
    const Bytes pixels = picture(8, 7);
    ASSERT_TRUE(save(k, pixels, 8));

    RasterStore nextRun;
    nextRun.open(folder / "pictures");
    const Loaded got = load(nextRun, k);
    EXPECT_EQ(got.pixels, pixels);
    EXPECT_EQ(got.width, 8);
    EXPECT_EQ(got.height, 8);
}

TEST_F(Store, KeepsTheSizeTheRasteriserGaveBesideTheOneAsked) {
    // The key asks for 8 x 8 while the picture saved is 9 wide: the entry must report its own
    // size, not the key's.
    const auto k = key("leaf.svg", "<svg>leaf</svg>", 8);
    const Bytes pixels(9 * 8 * 4, 3);
    ASSERT_TRUE(store.save(k, 9, 8, pixels));
    const Loaded got = load(k);
    EXPECT_EQ(got.width, 9);
    EXPECT_EQ(got.height, 8);
    EXPECT_EQ(got.pixels, pixels);
}

// What tells entries apart: a key differing from a kept one in any of these
// misses.
struct MissCase {
    const char* name;
    std::string file;
    std::string content;
    int side;
    // Without this, GoogleTest would print the raw bytes of the case.
    friend void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }
};

class StoreMisses : public Store, public ::testing::WithParamInterface<MissCase> {};

TEST_P(StoreMisses, OnAnyOtherKey) {
    // Each case differs from this kept entry in one part alone: the content, the size or the path.
    ASSERT_TRUE(save(key("rock.svg", "<svg>rock</svg>", 8), picture(8, 1), 8));
    EXPECT_TRUE(load(key(GetParam().file, GetParam().content, GetParam().side)).pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, StoreMisses,
                         ::testing::Values(MissCase{"changed content", "rock.svg", "<svg>rock!</svg>", 8},
                                           MissCase{"another size", "rock.svg", "<svg>rock</svg>", 9},
                                           MissCase{"another file", "stone.svg", "<svg>rock</svg>", 8}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows no spaces in these names, so "changed content"
                             // becomes "changedcontent".
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(Store, AChangedFileLosesItsOldEntriesAndKeepsOthers) {
    const auto oldSmall = key("hut.svg", "<svg>old hut</svg>", 8);
    // The same content at a second size is an entry of its own, and a change to the file must drop
    // both.
    const auto oldLarge = key("hut.svg", "<svg>old hut</svg>", 16);
    const auto other = key("well.svg", "<svg>well</svg>", 8);
    ASSERT_TRUE(save(oldSmall, picture(8, 1), 8));
    ASSERT_TRUE(save(oldLarge, picture(16, 2), 16));
    ASSERT_TRUE(save(other, picture(8, 3), 8));

    const auto changed = key("hut.svg", "<svg>new hut</svg>", 8);
    ASSERT_TRUE(save(changed, picture(8, 4), 8));
    // Looks at the files themselves: a miss on load would not show that the disk space was given
    // back.
    EXPECT_FALSE(std::filesystem::exists(store.entryFile(oldSmall)));
    EXPECT_FALSE(std::filesystem::exists(store.entryFile(oldLarge)));
    EXPECT_EQ(load(changed).pixels, picture(8, 4));
    EXPECT_EQ(load(other).pixels, picture(8, 3));
}

// Ways an entry file goes bad on disk; each is a miss, the file goes, and
// the next save makes a good one in its place.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

Bytes readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Flips one byte `from_end` bytes before the file's end.
void flipNearEnd(const std::filesystem::path& file, std::size_t fromEnd) {
    Bytes bytes = readFile(file);
    // XOR with a value other than zero is certain to change the byte. fromEnd must lie between 1
    // and the file's size.
    bytes[bytes.size() - fromEnd] ^= 0x5A;
    writeFile(file, bytes);
}

class StoreDamage : public Store, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StoreDamage, IsAMissAndIsReplaced) {
    const auto k = key("mill.svg", "<svg>mill</svg>", 8);
    ASSERT_TRUE(save(k, picture(8, 9), 8));
    GetParam().damage(store.entryFile(k));

    EXPECT_TRUE(load(k).pixels.empty());
    // The failed load itself must have removed the file; nothing else has touched it since the
    // damage.
    EXPECT_FALSE(std::filesystem::exists(store.entryFile(k)));
    ASSERT_TRUE(save(k, picture(8, 9), 8));
    EXPECT_EQ(load(k).pixels, picture(8, 9));
}

// An 8 x 8 entry is 56 bytes of header and 256 of pixels, 312 in all. The flip 5 from the end
// lands at offset 307, in the pixels; 276 from the end is offset 36, in the header. A length of
// 100 leaves the header and 44 pixel bytes, and 316 is four bytes too many.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreDamage,
    ::testing::Values(DamageCase{"PixelFlipped", [](const auto& f) { flipNearEnd(f, 5); }},
                      DamageCase{"HeaderFlipped", [](const auto& f) { flipNearEnd(f, 8 * 8 * 4 + 20); }},
                      DamageCase{"Truncated", [](const auto& f) { std::filesystem::resize_file(f, 100); }},
                      DamageCase{"Empty", [](const auto& f) { std::filesystem::resize_file(f, 0); }},
                      DamageCase{"Lengthened",
                                 [](const auto& f) { std::filesystem::resize_file(f, 8 * 8 * 4 + 56 + 4); }},
                      DamageCase{"Foreign",
                                 [](const auto& f) {
                                     // These 60 characters are longer than the 56-byte header, so
                                     // a full header's worth can be read and must still be
                                     // refused.
                                     const std::string text =
                                         "not a picture at all, just some words that happen to be here";
                                     writeFile(f, Bytes(text.begin(), text.end()));
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Store, LetsGoOfTheLeastRecentlyUsedPastItsBudget) {
    // Room for two 8 x 8 entries (their headers included) and not three.
    const std::uintmax_t entry = 56 + 8 * 8 * 4;
    // 2 * 312 + 156 = 780 bytes: two entries take 624, three would take 936.
    store.open(folder / "pictures", 2 * entry + entry / 2);
    const auto a = key("a.svg", "<svg>a</svg>", 8);
    const auto b = key("b.svg", "<svg>b</svg>", 8);
    const auto c = key("c.svg", "<svg>c</svg>", 8);
    ASSERT_TRUE(save(a, picture(8, 1), 8));
    ASSERT_TRUE(save(b, picture(8, 2), 8));
    // This load makes a the more recently used one. Without it, saving c would push out a instead
    // of b.
    ASSERT_FALSE(load(a).pixels.empty());
    ASSERT_TRUE(save(c, picture(8, 3), 8));

    EXPECT_EQ(load(a).pixels, picture(8, 1));
    EXPECT_TRUE(load(b).pixels.empty());
    EXPECT_EQ(load(c).pixels, picture(8, 3));
}

TEST_F(Store, CountsEntriesLeftByAnEarlierRunInItsBudget) {
    const std::uintmax_t entry = 56 + 8 * 8 * 4;
    const auto a = key("a.svg", "<svg>a</svg>", 8);
    const auto b = key("b.svg", "<svg>b</svg>", 8);
    ASSERT_TRUE(save(a, picture(8, 1), 8));
    ASSERT_TRUE(save(b, picture(8, 2), 8));

    RasterStore nextRun;
    // 468 bytes hold one entry of 312. The two older files already take 624, so a store counting
    // just its own saves would see 312 and remove nothing.
    nextRun.open(folder / "pictures", entry + entry / 2);
    const auto c = key("c.svg", "<svg>c</svg>", 8);
    ASSERT_TRUE(nextRun.save(c, 8, 8, picture(8, 3)));
    EXPECT_TRUE(load(nextRun, a).pixels.empty());
    EXPECT_TRUE(load(nextRun, b).pixels.empty());
    EXPECT_EQ(load(nextRun, c).pixels, picture(8, 3));
}

TEST_F(Store, AnUnwritableFolderKeepsNothingAndBreaksNothing) {
    // A plain file where the folder should be: even root cannot make it.
    writeFile(folder / "blocked", Bytes{1, 2, 3});
    // Opens the fixture's store a second time, on a folder that cannot be made; the failure shows
    // in save() returning false, not in an exception.
    store.open(folder / "blocked" / "pictures");
    const auto k = key("gate.svg", "<svg>gate</svg>", 8);
    EXPECT_FALSE(save(k, picture(8, 1), 8));
    EXPECT_TRUE(load(k).pixels.empty());
}

TEST_F(Store, IsOffUntilOpened) {
    // The fixture's own store is opened by its constructor, so this test needs a separate one.
    RasterStore off;
    const auto k = key("gate.svg", "<svg>gate</svg>", 8);
    EXPECT_FALSE(off.enabled());
    EXPECT_FALSE(off.save(k, 8, 8, picture(8, 1)));
    EXPECT_TRUE(load(off, k).pixels.empty());
}

TEST_F(Store, RefusesPixelsThatDoNotMatchTheirSize) {
    const auto k = key("gate.svg", "<svg>gate</svg>", 8);
    // A 7 x 7 picture has 196 bytes where 8 x 8 needs 256.
    EXPECT_FALSE(store.save(k, 8, 8, picture(7, 1)));
    EXPECT_FALSE(std::filesystem::exists(store.entryFile(k)));
}

TEST(RasterStoreFolder, FollowsTheCacheHome) {
    const char* before = std::getenv("XDG_CACHE_HOME");
    // Copied before setenv, which may make the pointer from getenv invalid.
    const std::string saved = before ? before : "";
    setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(RasterStore::defaultFolder("game"), std::filesystem::path("/somewhere/cache/game/pictures"));
    // A variable that was unset must go back to unset, not to an empty value, since later tests
    // share this environment.
    if (before) {
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
}

TEST(RasterStoreHash, TellsContentsApartByEveryByte) {
    // Lengths on each side of the hash's 32- and 8-byte steps.
    for (const std::size_t length : {1u, 7u, 8u, 9u, 31u, 32u, 33u, 100u}) {
        Bytes bytes(length, 0x41);
        const auto plain = RasterStore::hash(bytes);
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] ^= 1;
            EXPECT_NE(RasterStore::hash(bytes), plain) << "length " << length << ", byte " << i;
            // A second XOR with 1 puts the byte back, so each round differs from plain in one
            // byte.
            bytes[i] ^= 1;
        }
        // Adds the same value again, so nothing but the length can change the hash, for example 7
        // bytes against 8.
        bytes.push_back(0x41);
        EXPECT_NE(RasterStore::hash(bytes), plain) << "length " << length << " lengthened";
    }
}

} // namespace
