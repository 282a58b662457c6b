#include "platform/sdl/LayerCache.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::DrawCommand;
using engine::LayerCache;
using engine::Vec2;

constexpr Vec2 kOutput{64, 32};

// A plain fill of `rect` in `colour`.
DrawCommand fill(SDL_FRect rect, SDL_Color colour) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.dest = rect;
    c.color = colour;
    return c;
}

// A layer cache on a software renderer drawing into a small picture, and
// the frames it is asked to draw: a still sky over the whole output, a still
// hill over its lower half, and a spark that moves every frame on top.
class Layers : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer);
        cache = std::make_unique<LayerCache>(renderer);
    }
    void TearDown() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SDL_Quit();
    }

    std::vector<DrawCommand> frame(int n) const {
        return {fill({0, 0, 64, 32}, {10, 20, 200, 255}), fill({0, 16, 64, 16}, {40, 160, 40, 200}),
                fill({static_cast<float>(n % 60), 2, 2, 2}, {255, 255, 0, 255})};
    }
    // Prepares one frame at `output`; the draws the cache holds, and notes
    // how many it was asked to paint into its layer.
    std::size_t prepare(const std::vector<DrawCommand>& commands, Vec2 output = kOutput) {
        return cache->prepare(commands, output, [&](std::size_t n) {
            painted.push_back(n);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (std::size_t i = 0; i < n; ++i) {
                commands[i].draw(renderer);
            }
        });
    }
    std::array<int, 3> pixel(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[2], p[1], p[0]};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<LayerCache> cache;
    std::vector<std::size_t> painted;
};

TEST_F(Layers, StillDrawsAreKeptOnceTheyHoldAndDrawnOnce) {
    std::vector<std::size_t> held;
    for (int n = 0; n < 6; ++n) {
        held.push_back(prepare(frame(n)));
    }
    // The first frame has nothing to compare with; the still two have held
    // for three frames by the fourth.
    EXPECT_EQ(held, (std::vector<std::size_t>{0, 0, 0, 2, 2, 2}));
    EXPECT_EQ(painted, std::vector<std::size_t>{2});
}

TEST_F(Layers, TheLayerShowsWhatItsDrawsDrew) {
    for (int n = 0; n < 4; ++n) {
        prepare(frame(n));
    }
    ASSERT_EQ(painted, std::vector<std::size_t>{2});
    SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
    SDL_RenderClear(renderer);
    cache->draw();
    EXPECT_EQ(pixel(30, 4), (std::array<int, 3>{10, 20, 200})) << "the sky";
    // 40 * 200/255 + 10 * 55/255 and so on: the hill blended over the sky.
    const auto hill = pixel(30, 24);
    EXPECT_NEAR(hill[0], 33, 1);
    EXPECT_NEAR(hill[1], 130, 1);
    EXPECT_NEAR(hill[2], 74, 1);
}

struct ChangeCase {
    const char* what;
    // Changes the frame's draws from frame 4 on.
    void (*change)(std::vector<DrawCommand>&);
    // How many draws the cache holds at frames 4..8.
    std::vector<std::size_t> held;
    // What it paints into its layer over frames 0..8.
    std::vector<std::size_t> painted;
};

class LayerChanges : public Layers, public ::testing::WithParamInterface<ChangeCase> {};

// A change in a kept draw lets the layer go: the draws under the change that
// held still are kept at once, and all of them again once they hold; a
// change above the kept draws does not touch the layer.
TEST_P(LayerChanges, AreFollowed) {
    const ChangeCase& c = GetParam();
    std::vector<std::size_t> held;
    for (int n = 0; n < 9; ++n) {
        auto commands = frame(n);
        if (n >= 4) {
            c.change(commands);
        }
        const std::size_t h = prepare(commands);
        if (n >= 4) {
            held.push_back(h);
        }
    }
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(painted, c.painted);
    EXPECT_EQ(cache->builds(), c.painted.size());
}

INSTANTIATE_TEST_SUITE_P(
    Draws, LayerChanges,
    ::testing::Values(
        ChangeCase{"the hill's colour", [](auto& c) { c[1].color.g = 90; }, {1, 1, 1, 2, 2}, {2, 1, 2}},
        ChangeCase{"the sky's place", [](auto& c) { c[0].dest.y = 1; }, {0, 0, 0, 2, 2}, {2, 2}},
        ChangeCase{"the hill's clip",
                   [](auto& c) {
                       c[1].clip = SDL_Rect{0, 0, 32, 32};
                   },
                   {1, 1, 1, 2, 2},
                   {2, 1, 2}},
        ChangeCase{"the spark's colour", [](auto& c) { c[2].color.r = 1; }, {2, 2, 2, 2, 2}, {2}},
        ChangeCase{"a new spark on top", [](auto& c) { c.push_back(c[2]); }, {2, 2, 2, 2, 2}, {2}},
        ChangeCase{"a text after the sky",
                   [](auto& c) { c[1].kind = DrawCommand::Kind::Text; },
                   {1, 1, 1, 1, 1},
                   {2, 1}}),
    [](const auto& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p))) {
                name += *p;
            }
        }
        return name;
    });

TEST_F(Layers, ANewOutputSizeDrawsTheLayerAgain) {
    for (int n = 0; n < 4; ++n) {
        prepare(frame(n));
    }
    std::vector<std::size_t> held;
    for (int n = 4; n < 8; ++n) {
        held.push_back(prepare(frame(n), {48, 32}));
    }
    EXPECT_EQ(held, (std::vector<std::size_t>{2, 2, 2, 2}));
    EXPECT_EQ(painted, (std::vector<std::size_t>{2, 2}));
}

TEST_F(Layers, AForgottenLayerIsDrawnAgainBeforeItIsUsed) {
    for (int n = 0; n < 4; ++n) {
        prepare(frame(n));
    }
    cache->forget();
    EXPECT_EQ(prepare(frame(4)), 2u);
    EXPECT_EQ(painted, (std::vector<std::size_t>{2, 2}));
}

// A draw that changes every other frame (a blinking spark among the still
// layers) keeps the layer to the draws under it.
TEST_F(Layers, ADrawThatBlinksEndsTheLayer) {
    std::vector<std::size_t> held;
    for (int n = 0; n < 8; ++n) {
        auto commands = frame(n);
        commands.insert(commands.begin() + 1, fill({4, 4, 2, 2}, {255, 255, 255, Uint8(n % 2 ? 255 : 128)}));
        held.push_back(prepare(commands));
    }
    EXPECT_EQ(held, (std::vector<std::size_t>{0, 0, 0, 1, 1, 1, 1, 1}));
}

// Draws that cover less than the output, on top of the clear, are cheaper
// drawn than copied, and are not kept.
TEST_F(Layers, ASmallStillRunIsNotKept) {
    std::vector<std::size_t> held;
    for (int n = 0; n < 6; ++n) {
        auto commands = frame(n);
        commands[0].dest = {0, 0, 16, 16};
        commands[1].dest = {0, 16, 16, 16};
        held.push_back(prepare(commands));
    }
    EXPECT_EQ(held, std::vector<std::size_t>(6, 0));
    EXPECT_TRUE(painted.empty());
}

} // namespace
