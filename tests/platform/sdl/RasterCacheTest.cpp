/*
 * Draws small SVG pictures through texture caches and reads colours back from a surface in memory,
 * to tell whether a raster came from the disk store, from fresh rasterising or from an earlier
 * prepare. Caches within a test share the fixture's store, so a second cache can find what the
 * first one left there. The caches are locals of the test bodies and so are gone before TearDown
 * destroys the renderer their textures belong to. The last test leaves cache and store aside and
 * compares rasterising in a batch with the same requests made singly.
 */
#include "platform/core/Log.h"
#include "platform/data/RasterStore.h"
#include "platform/sdl/Rasteriser.h"
#include "platform/sdl/TextureCache.h"
#include "platform/services/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::Rasteriser;
using engine::RasterStore;
using engine::TextureCache;
using Rgb = std::array<int, 3>;

constexpr Rgb kRed{0xFF, 0, 0};
constexpr Rgb kBlue{0, 0, 0xFF};
constexpr Rgb kGreen{0, 0xFF, 0};

// Red {0xFF, 0, 0} becomes "#ff0000": seven characters and the terminating null, which fill the
// eight bytes of `text` exactly. Channels must lie in 0 to 0xFF, as a longer result would be cut
// short.
std::string hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c[0], c[1], c[2]);
    return text;
}

// Pictures drawn through texture caches sharing one disk store in a folder
// of their own, onto a software renderer's surface.
class RasterCache : public ::testing::Test {
protected:
    RasterCache() {
        // The folder has to exist before `svg` writes into it, because an ofstream does not create
        // missing folders.
        std::filesystem::create_directories(folder / "art");
        store.open(folder / "pictures");
        log.setQuiet(true);
    }
    void SetUp() override {
        SDL_Init(0);
        // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, which is what lets
        // the tests read a colour as p[0], p[1], p[2].
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws on `target`, so it goes before the surface is freed.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        SDL_Quit();
    }

    // A picture file of one colour filling its 10 x 10 view.
    std::filesystem::path svg(const std::string& name, Rgb colour) {
        const auto file = folder / "art" / name;
        // The unnamed stream closes at the end of this statement, so the file is whole on disk
        // before its path is returned. Opening it empties an existing file, so a second call with
        // the same name replaces the picture.
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                            << "<rect width=\"10\" height=\"10\" fill=\"" << hex(colour) << "\"/></svg>";
        return file;
    }
    // The colour `texture` shows in its middle, copied onto the target.
    Rgb shown(SDL_Texture* texture) {
        // An ASSERT cannot stand here, since it returns no value. The -1 channels returned for a
        // null texture equal no real colour, so the caller's comparison fails too.
        EXPECT_NE(texture, nullptr);
        if (!texture) {
            return {-1, -1, -1};
        }
        // Clearing to opaque black first keeps the colour of an earlier call from being read as
        // this texture's.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0xFF);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        // Row 32, column 32 of the 64 x 64 target. The pitch is in bytes and a pixel takes four.
        // The copy above stretches the whole texture over the whole target, so a 16 x 16 texture
        // covers this pixel as well.
        const auto* p = static_cast<const Uint8*>(target->pixels) + 32 * target->pitch + 32 * 4;
        return {p[0], p[1], p[2]};
    }
    static std::vector<unsigned char> bytesOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The key is built from the file's bytes at the moment of the call, so a key taken before the
    // picture is rewritten stands for the old contents.
    RasterStore::Key keyOf(const std::filesystem::path& file, int side) {
        return RasterStore::keyOf(file, bytesOf(file), side, side);
    }
    // Whether the store holds a good entry of `file` at `side` pixels.
    bool stored(const std::filesystem::path& file, int side) {
        std::vector<unsigned char> room;
        // The store asks for a buffer by width and height; at 16 x 16 that is 1024 bytes. The
        // pixels are dropped afterwards, as only the success of the load matters here.
        return store.load(keyOf(file, side), [&room](int w, int h) {
            room.resize(static_cast<std::size_t>(w * h * 4));
            return std::span<unsigned char>(room);
        });
    }

    servicestest::TempFolder temp;
    // Refers into `temp`, which must therefore be declared first.
    const std::filesystem::path& folder = temp.path();
    RasterStore store;
    engine::Log log;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(RasterCache, AStartWithTheStoreReadsItsRasterInsteadOfRasterising) {
    const auto file = svg("leaf.svg", kRed);
    {
        // The block ends this cache and its textures, so whatever `next` shows must come from the
        // store or from the file.
        TextureCache first(renderer, log, &store);
        EXPECT_EQ(shown(first.get(file, 16, 16)), kRed);
    }
    ASSERT_TRUE(stored(file, 16));
    // Replace the kept raster with a green one: only a cache that reads the
    // store instead of rasterising shows green.
    std::vector<unsigned char> green(16 * 16 * 4);
    // Four bytes a pixel: setting the second and the fourth gives opaque green, and the rest stay
    // zero from the vector.
    for (std::size_t i = 0; i < green.size(); i += 4) {
        green[i + 1] = 0xFF;
        green[i + 3] = 0xFF;
    }
    ASSERT_TRUE(store.save(keyOf(file, 16), 16, 16, green));
    TextureCache next(renderer, log, &store);
    EXPECT_EQ(shown(next.get(file, 16, 16)), kGreen);
}

TEST_F(RasterCache, AChangedPictureIsRasterisedAgainAndItsOldRasterGoes) {
    const auto file = svg("roof.svg", kRed);
    // Taken while the file is still red; after the rewrite `keyOf` reads the blue bytes.
    const auto oldEntry = store.entryFile(keyOf(file, 16));
    {
        TextureCache first(renderer, log, &store);
        EXPECT_EQ(shown(first.get(file, 16, 16)), kRed);
    }
    ASSERT_TRUE(std::filesystem::exists(oldEntry));
    svg("roof.svg", kBlue);
    TextureCache next(renderer, log, &store);
    EXPECT_EQ(shown(next.get(file, 16, 16)), kBlue);
    EXPECT_FALSE(std::filesystem::exists(oldEntry));
    EXPECT_TRUE(stored(file, 16));
}

TEST_F(RasterCache, ADamagedRasterIsRasterisedAgainAndReplaced) {
    const auto file = svg("door.svg", kBlue);
    {
        TextureCache first(renderer, log, &store);
        EXPECT_EQ(shown(first.get(file, 16, 16)), kBlue);
    }
    const auto entry = store.entryFile(keyOf(file, 16));
    // Four bytes short, the entry can no longer hold its whole raster. The picture itself is
    // unchanged, so its key is too, and `stored` below looks for a good entry under that same key.
    std::filesystem::resize_file(entry, std::filesystem::file_size(entry) - 4);
    TextureCache next(renderer, log, &store);
    EXPECT_EQ(shown(next.get(file, 16, 16)), kBlue);
    EXPECT_TRUE(stored(file, 16));
}

TEST_F(RasterCache, AnUnwritableStoreStillDraws) {
    // A plain file stands where the store's parent folder would have to be, so the store's folder
    // cannot be created. This second open replaces the one made in the constructor.
    std::ofstream(folder / "blocked") << "a file, not a folder";
    store.open(folder / "blocked" / "pictures");
    const auto file = svg("wall.svg", kGreen);
    TextureCache cache(renderer, log, &store);
    EXPECT_EQ(shown(cache.get(file, 16, 16)), kGreen);
}

TEST_F(RasterCache, PreparedPicturesAreWholeBeforeTheyAreAskedFor) {
    // Neighbours differ in colour, so results handed to the wrong request would show.
    const std::vector<std::pair<std::string, Rgb>> pictures{
        {"a.svg", kRed}, {"b.svg", kGreen}, {"c.svg", kBlue}, {"d.svg", kRed}, {"e.svg", kGreen}};
    std::vector<TextureCache::Wanted> requests;
    for (const auto& [name, colour] : pictures) {
        requests.push_back({svg(name, colour), {}, 24, 20});
    }
    // The same picture twice is made once.
    requests.push_back(requests.front());
    TextureCache cache(renderer, log, &store);
    cache.prepare(requests);
    // With the files gone, only textures made by prepare can be shown.
    for (const auto& request : requests) {
        // Removing the repeated file a second time is harmless: remove returns false for a path
        // that is not there.
        std::filesystem::remove(request.file);
    }
    // Runs over `pictures`, not `requests`, since the sixth request is the repeat and has no
    // colour of its own in the list.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(shown(cache.get(requests[i].file, 24, 20)), pictures[i].second) << pictures[i].first;
    }
}

TEST_F(RasterCache, PreparedRevealsAreWholeBeforeTheyAreAskedFor) {
    // A blue picture revealed through a mask that is dark on its left half
    // and light on its right: at half cut-off only the left half shows.
    const auto picture = svg("river.svg", kBlue);
    const auto mask = folder / "art" / "river_flow.svg";
    // 0x40 is 64 of 255, about 0.25, and 0xc0 is 192 of 255, about 0.75, so a cut-off of 0.5 falls
    // between the halves.
    std::ofstream(mask) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                        << "<rect width=\"5\" height=\"10\" fill=\"#404040\"/>"
                        << "<rect x=\"5\" width=\"5\" height=\"10\" fill=\"#c0c0c0\"/></svg>";
    // The picture is wanted both through the mask and plain, and both forms must outlive the
    // removal of the files.
    const std::vector<TextureCache::Wanted> wanted{{picture, mask, 64, 64}, {picture, {}, 64, 64}};
    TextureCache cache(renderer, log, &store);
    cache.prepare(wanted);
    std::filesystem::remove(picture);
    std::filesystem::remove(mask);

    SDL_Texture* revealed = cache.reveal(picture, mask, 64, 64, 0.5f);
    ASSERT_NE(revealed, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, revealed, nullptr, nullptr);
    const auto at = [this](int x) {
        const auto* p = static_cast<const Uint8*>(target->pixels) + 32 * target->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    // The halves meet at x = 32 on the 64 pixel target, so 16 and 48 lie in the middle of each,
    // away from the blended edge. Black on the right is the clear colour showing through.
    EXPECT_EQ(at(16), kBlue);
    EXPECT_EQ(at(48), (Rgb{0, 0, 0}));
    EXPECT_EQ(shown(cache.get(picture, 64, 64)), kBlue);
}

TEST_F(RasterCache, APictureThatCannotBeReadIsLoggedOnceAndNotDrawn) {
    log.startCapture();
    TextureCache cache(renderer, log, &store);
    const auto missing = folder / "art" / "missing.svg";
    // Two sizes are prepared, then one of them and a third, 8 x 8, are asked for. A single log
    // line for all four shows that a failure is remembered by file and not by size.
    const std::vector<TextureCache::Wanted> requests{{missing, {}, 16, 16}, {missing, {}, 32, 32}};
    cache.prepare(requests);
    EXPECT_EQ(cache.get(missing, 16, 16), nullptr);
    EXPECT_EQ(cache.get(missing, 8, 8), nullptr);
    const auto lines = log.stopCapture();
    // Must hold before lines[0] is read.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("missing.svg"), std::string::npos) << lines[0];
}

// Shipped pictures made on many threads at once come out byte for byte as
// made one after another: the rasteriser shares no state between calls.
TEST(Rasterising, OnManyThreadsGivesWhatOneThreadGives) {
    std::vector<Rasteriser::Request> requests;
    int side = 37;
    for (const auto& item :
         std::filesystem::directory_iterator(std::filesystem::path(ENGINE_SOURCE_ASSETS) / "Sprites")) {
        if (item.path().extension() == ".svg" && requests.size() < 48) {
            requests.push_back({item.path(), side, side + 11});
            // Varies the sizes: 37, 66, 95, 124, 153, then 153 % 150 + 29 = 32, and so on, never
            // below 29 nor above 178. The height is always 11 more than the width.
            side = side % 150 + 29;
        }
    }
    ASSERT_GE(requests.size(), 16u);
    const Rasteriser rasteriser;
    std::vector<Rasteriser::Result> together(requests.size());
    std::vector<int> takes(requests.size());
    // The index puts a result in its own request's slot, whatever order the results arrive in. A
    // request left out would leave its count at 0, and one handed over twice would make it 2.
    rasteriser.makeAll(requests, 8, [&](std::size_t i, Rasteriser::Result made) {
        ++takes.at(i);
        together[i] = std::move(made);
    });
    for (std::size_t i = 0; i < requests.size(); ++i) {
        ASSERT_EQ(takes[i], 1) << "request " << i << " is taken once";
        const auto alone = rasteriser.make(requests[i]);
        ASSERT_TRUE(alone.pixels && together[i].pixels) << requests[i].file;
        // Equal sizes are needed first, because the byte count taken from `alone` is used to read
        // both surfaces.
        ASSERT_EQ(alone.pixels->w, together[i].pixels->w);
        ASSERT_EQ(alone.pixels->h, together[i].pixels->h);
        const auto bytes = static_cast<std::size_t>(alone.pixels->pitch * alone.pixels->h);
        EXPECT_EQ(std::memcmp(alone.pixels->pixels, together[i].pixels->pixels, bytes), 0)
            << requests[i].file;
    }
}

} // namespace
