#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Screen.h"

#include <SDL.h>
#include <array>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

using engine::Vec2;
using Rgb = std::array<int, 3>;

constexpr Rgb kBackdrop{0xFF, 0xF3, 0xDA};
constexpr Rgb kWater{0x2F, 0xA6, 0xA0};

// A world drawn headless at the reference size, so one canvas unit is one
// pixel (y down in the picture, up on the canvas).
class Drawing : public ::testing::Test {
protected:
    explicit Drawing(std::string assets) : services({.dataPath = std::move(assets)}) {}
    void SetUp() override {
        SDL_Init(0);
        engine::registerEngineComponents(services);
        engine::Screen::of(world).setSize(target.size());
    }
    void TearDown() override { SDL_Quit(); }

    // An image whose top-left corner is at `topLeft` in picture pixels.
    engine::Image& picture(const std::string& sprite, Vec2 topLeft, Vec2 size,
                           engine::Object* parent = nullptr) {
        engine::Object& o = *world.createObject(sprite, parent);
        o.setSize(size);
        o.setWorldPosition({topLeft.x + size.x / 2, 1080 - topLeft.y - size.y / 2, 0});
        auto* image = o.addComponent<engine::Image>();
        if (!sprite.empty()) {
            image->sprite = engine::Asset<engine::Sprite>(sprite, services.assets);
        }
        return *image;
    }
    void draw() {
        world.step(1.0 / 60);
        target.draw(world);
    }
    Rgb at(int x, int y) const {
        SDL_Surface* s = target.surface();
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    engine::Services services;
    engine::World world{services};
    engine::OffscreenTarget target{2340, 1080, services};
};

class FixtureDrawing : public Drawing {
protected:
    FixtureDrawing() : Drawing(std::string(GEMSORT_TEST_FIXTURES) + "/reveal") {}
};

// A 64 x 32 water picture whose mask is 64 (0.25) on its left half and 192
// (0.75) on its right half, drawn at one cut-off after another by the same
// renderer: a pixel shows while its mask is at or below the cut-off, in
// 8 bits, and each new cut-off is honoured.
struct CutCase {
    float cutoff;
    bool leftShows;
    bool rightShows;
    friend void PrintTo(const CutCase& c, std::ostream* os) { *os << "cutoff " << c.cutoff; }
};

TEST_F(FixtureDrawing, RevealShowsWhereTheMaskIsAtOrBelowTheCutoff) {
    engine::Image& water = picture("Reveal_Water", {100, 100}, {64, 32});
    water.material = engine::Asset<engine::Material>("Reveal", services.assets);
    ASSERT_TRUE(water.material);
    const CutCase cases[] = {{0, false, false},    {0.25f, true, false}, {0.5f, true, false},
                             {0.75f, true, false}, {0.76f, true, true},  {1, true, true},
                             {0.3f, true, false},  {0, false, false}};
    for (const CutCase& c : cases) {
        water.material->setFloat("_Cutoff", c.cutoff);
        draw();
        EXPECT_EQ(at(116, 116), c.leftShows ? kWater : kBackdrop) << "left half at cutoff " << c.cutoff;
        EXPECT_EQ(at(148, 116), c.rightShows ? kWater : kBackdrop) << "right half at cutoff " << c.cutoff;
    }
}

// Without a mask the cut-off changes nothing.
TEST_F(FixtureDrawing, CutoffWithoutAMaskShowsThePicture) {
    engine::Image& water = picture("Reveal_Water", {100, 100}, {64, 32});
    water.instanceMaterial().setFloat("_Cutoff", 0);
    draw();
    EXPECT_EQ(at(116, 116), kWater);
    EXPECT_EQ(at(148, 116), kWater);
}

// Two tiles drawn to their edges, one under the other, at a size the
// rasterising bucket does not divide: no light line of the backdrop shows
// between them.
TEST_F(FixtureDrawing, TilesJoinWithoutASeam) {
    picture("Reveal_Tile", {300, 100}, {53, 40});
    picture("Reveal_Tile", {300, 140}, {53, 40});
    draw();
    const Rgb tile{0x8A, 0x5A, 0x2B};
    for (int y : {100, 138, 139, 140, 141, 179}) {
        const Rgb shown = at(326, y);
        for (int i = 0; i < 3; ++i) {
            EXPECT_LE(std::abs(shown[i] - tile[i]), 2) << "row " << y << " channel " << i;
        }
    }
}

// A RectMask clips what lies below it when drawn, and a mask inside it clips
// within its clip.
TEST_F(FixtureDrawing, MaskClipsItsChildren) {
    engine::Image& outer = picture("", {500, 500}, {100, 100});
    outer.color = {0, 0, 0, 0};
    outer.object().addComponent<engine::RectMask>();
    engine::Image& wide = picture("", {450, 450}, {200, 200}, &outer.object());
    wide.color = {0, 0, 1, 1};
    engine::Image& inner = picture("", {560, 560}, {100, 100}, &wide.object());
    inner.color = {0, 0, 0, 0};
    inner.object().addComponent<engine::RectMask>();
    engine::Image& spot = picture("", {540, 540}, {100, 100}, &inner.object());
    spot.color = {1, 0, 0, 1};
    draw();
    EXPECT_EQ(at(510, 510), (Rgb{0, 0, 255})) << "inside the mask";
    EXPECT_EQ(at(460, 460), kBackdrop) << "outside it";
    EXPECT_EQ(at(580, 580), (Rgb{255, 0, 0})) << "inside both masks";
    EXPECT_EQ(at(550, 550), (Rgb{0, 0, 255})) << "outside the inner mask, inside the outer";
    EXPECT_EQ(at(620, 620), kBackdrop) << "inside the inner mask only";
}

class RiverDrawing : public Drawing {
protected:
    RiverDrawing() : Drawing(GEMSORT_SOURCE_ASSETS) {}
};

// The first river of the map, from level 0's landing on its west end to
// level 1's: dry at 0, whole at 1 (as the picture without its mask), and
// half way the water has run in from the west.
TEST_F(RiverDrawing, TheFirstRiverFillsFromItsStart) {
    engine::Image& river = picture("River_0_1", {0, 0}, {0, 0});
    ASSERT_TRUE(river.sprite);
    const Vec2 size = river.sprite->size;
    river.object().setSize(size);
    river.object().setWorldPosition({size.x / 2, 1080 - size.y / 2, 0});
    const auto material = engine::Asset<engine::Material>("River_0_1", services.assets);
    ASSERT_TRUE(material && material->mask);
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    auto shown = [&] {
        std::vector<bool> water(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                water[static_cast<std::size_t>(y * w + x)] = at(x, y) != kBackdrop;
            }
        }
        return water;
    };
    draw();
    const auto whole = shown();
    river.material = material;
    material->setFloat("_Cutoff", 1);
    draw();
    EXPECT_EQ(shown(), whole);
    material->setFloat("_Cutoff", 0);
    draw();
    EXPECT_EQ(shown(), std::vector<bool>(whole.size(), false));

    material->setFloat("_Cutoff", 0.5f);
    draw();
    const auto half = shown();
    double shownX = 0, hiddenX = 0;
    int shownCount = 0, hiddenCount = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            if (half[i]) {
                shownX += x;
                ++shownCount;
            } else if (whole[i]) {
                hiddenX += x;
                ++hiddenCount;
            }
        }
    }
    ASSERT_GT(shownCount, 0);
    ASSERT_GT(hiddenCount, 0);
    EXPECT_LT(shownX / shownCount, hiddenX / hiddenCount) << "the water runs in from the west";
}

} // namespace
