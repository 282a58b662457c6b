#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/sdl/Renderer.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Renderer;
using engine::Vec2;

// One headless picture and the renderer that draws on it.
struct Output {
    Output(int width, int height, engine::Services& services, Renderer::Layers layers)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl(SDL_CreateSoftwareRenderer(surface)),
          renderer(std::make_unique<Renderer>(sdl, services, layers)) {}
    ~Output() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    std::vector<std::uint8_t> pixels() const {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(surface->w * surface->h * 4));
        for (int y = 0; y < surface->h; ++y) {
            std::memcpy(out.data() + static_cast<std::size_t>(y * surface->w * 4),
                        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                        static_cast<std::size_t>(surface->w * 4));
        }
        return out;
    }
    // The colour of a pixel, y down.
    std::array<int, 3> at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<Renderer> renderer;
};

constexpr std::array<int, 3> kBackdrop{0xFF, 0xF3, 0xDA};

// A world drawn on one output of the reference size (one unit, one pixel).
class RecordedDrawing : public ::testing::Test {
protected:
    explicit RecordedDrawing(std::string assets) : services({.dataPath = std::move(assets)}) {}
    void SetUp() override {
        SDL_Init(0);
        engine::registerEngineComponents(services);
        engine::Screen::of(world).setSize({2340, 1080});
    }
    void TearDown() override {
        output.reset();
        SDL_Quit();
    }
    // An image whose top-left corner is at `topLeft` in pixels.
    engine::Image& picture(const std::string& sprite, Vec2 topLeft, Vec2 size) {
        engine::Object& o = *world.createObject(sprite);
        o.setSize(size);
        o.setWorldPosition({topLeft.x + size.x / 2, 1080 - topLeft.y - size.y / 2, 0});
        auto* image = o.addComponent<engine::Image>();
        image->sprite = engine::Asset<engine::Sprite>(sprite, services.assets);
        return *image;
    }
    void draw() {
        world.step(1.0 / 60);
        output->renderer->draw(world);
    }

    engine::Services services;
    engine::World world{services};
    std::unique_ptr<Output> output = std::make_unique<Output>(2340, 1080, services, Renderer::Layers::Kept);
};

class ManyPictures : public RecordedDrawing {
protected:
    ManyPictures() : RecordedDrawing(GEMSORT_SOURCE_ASSETS) {}
};

// More pictures of different sizes in one frame than the texture cache
// keeps: the draws recorded first are drawn before their textures are let
// go, and the first picture shows as the last does.
TEST_F(ManyPictures, MoreThanTheCacheKeepsAllShow) {
    const int count = static_cast<int>(Renderer::kTextures) + 8;
    std::vector<engine::Image*> images;
    for (int i = 0; i < count; ++i) {
        const Vec2 topLeft{static_cast<float>(i % 26) * 90, static_cast<float>(i / 26) * 54};
        images.push_back(&picture("Panel_Stone", topLeft,
                                  {24 + static_cast<float>(i % 32), 24 + static_cast<float>(i / 32)}));
    }
    ASSERT_TRUE(images.front()->sprite);
    draw();
    EXPECT_NE(output->at(12, 12), kBackdrop) << "the first picture";
    const int last = count - 1;
    EXPECT_NE(output->at((last % 26) * 90 + 12, (last / 26) * 54 + 12), kBackdrop) << "the last picture";
    EXPECT_EQ(output->renderer->lastFrame().layered, 0u);
    EXPECT_EQ(output->renderer->lastFrame().draws, static_cast<std::size_t>(count));
}

class TwoCutoffs : public RecordedDrawing {
protected:
    TwoCutoffs() : RecordedDrawing(std::string(GEMSORT_TEST_FIXTURES) + "/reveal") {}
};

// The same revealed picture at the same size at two cut-offs in one frame:
// each shows its own (the mask is 0.25 on the left half, 0.75 on the right).
TEST_F(TwoCutoffs, EachDrawShowsItsOwnCutoff) {
    engine::Image& low = picture("Reveal_Water", {100, 100}, {64, 32});
    engine::Image& high = picture("Reveal_Water", {300, 100}, {64, 32});
    for (engine::Image* image : {&low, &high}) {
        image->material = engine::Asset<engine::Material>("Reveal", services.assets);
        ASSERT_TRUE(image->material);
    }
    low.instanceMaterial().setFloat("_Cutoff", 0.3f);
    high.instanceMaterial().setFloat("_Cutoff", 1);
    draw();
    EXPECT_NE(output->at(116, 116), kBackdrop) << "the low cut-off's left half";
    EXPECT_EQ(output->at(148, 116), kBackdrop) << "the low cut-off's right half";
    EXPECT_NE(output->at(316, 116), kBackdrop) << "the high cut-off's left half";
    EXPECT_NE(output->at(348, 116), kBackdrop) << "the high cut-off's right half";
}

// A village's sky and foreground with a cloud between them, a mote that
// drifts every frame and a text on top, drawn by a renderer that keeps its
// still layers and by one that draws everything every frame.
class LayeredDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        engine::registerEngineComponents(services);
        engine::Screen::of(world).setSize({1170, 540});
        sky = &picture("Village8_Sky", {0, 0}, {2340, 1080});
        cloud = &picture("Cloud_1", {300, 120}, {480, 200});
        foreground = &picture("Village8_Foreground", {0, 0}, {2340, 1080});
        mote = &picture("Dust_Mote", {600, 300}, {40, 40});
        engine::Object& label = *world.createObject("Label");
        label.setSize({600, 120});
        label.setWorldPosition({1170, 900, 0});
        auto* text = label.addComponent<engine::Text>();
        text->text = "Level 100";
        text->fontSize = 72;
    }
    // Steps the world to `frame`, the mote drifting a little every frame.
    void step(int frame) {
        place(mote->object(), {600 + 7.0f * static_cast<float>(frame), 300});
        world.step(1.0 / 60);
    }
    void TearDown() override {
        kept.reset();
        plain.reset();
        SDL_Quit();
    }

    // An image whose top-left corner is at `topLeft` in canvas units, y down.
    engine::Image& picture(const std::string& sprite, Vec2 topLeft, Vec2 size) {
        engine::Object& o = *world.createObject(sprite);
        o.setSize(size);
        place(o, topLeft);
        auto* image = o.addComponent<engine::Image>();
        image->sprite = engine::Asset<engine::Sprite>(sprite, services.assets);
        return *image;
    }
    static void place(engine::Object& o, Vec2 topLeft) {
        const Vec2 size = o.size();
        o.setWorldPosition({topLeft.x + size.x / 2, 1080 - topLeft.y - size.y / 2, 0});
    }

    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS}};
    engine::World world{services};
    engine::Image* sky = nullptr;
    engine::Image* cloud = nullptr;
    engine::Image* foreground = nullptr;
    engine::Image* mote = nullptr;
    std::unique_ptr<Output> kept = std::make_unique<Output>(1170, 540, services, Renderer::Layers::Kept);
    std::unique_ptr<Output> plain =
        std::make_unique<Output>(1170, 540, services, Renderer::Layers::DrawnEachFrame);
};

// Frame by frame, with the cloud moved at frame 6 and the foreground tinted
// at frame 9: the same pixels either way, and the layer keeps the still
// draws under the first that changed.
TEST_F(LayeredDrawing, KeptLayersDrawTheSamePixels) {
    ASSERT_TRUE(sky->sprite && cloud->sprite && foreground->sprite && mote->sprite);
    std::vector<std::size_t> layered;
    for (int frame = 0; frame < 12; ++frame) {
        if (frame == 6) {
            place(cloud->object(), {340, 120});
        }
        if (frame == 9) {
            foreground->color = {0.8f, 0.9f, 1, 1};
        }
        step(frame);
        kept->renderer->draw(world);
        plain->renderer->draw(world);
        ASSERT_TRUE(kept->pixels() == plain->pixels()) << "frame " << frame;
        layered.push_back(kept->renderer->lastFrame().layered);
        EXPECT_EQ(plain->renderer->lastFrame().layered, 0u);
    }
    EXPECT_EQ(layered, (std::vector<std::size_t>{0, 0, 0, 3, 3, 3, 1, 1, 1, 2, 2, 2}));
}

// What a frame costs in pixels written, in whole outputs: the clear, the
// sky and the foreground, each over the whole output, and the cloud, the
// mote and the text; with the layer kept, its one copy and the rest.
TEST_F(LayeredDrawing, TheFrameCostCountsThePixelsWritten) {
    for (int frame = 0; frame < 4; ++frame) {
        step(frame);
        kept->renderer->draw(world);
    }
    const Renderer::FrameCost& cost = kept->renderer->lastFrame();
    ASSERT_EQ(cost.layered, 3u);
    EXPECT_EQ(cost.draws, 5u);
    const double screen = 2340.0 * 1080.0;
    const double cloudAndMote = (480.0 * 200.0 + 40.0 * 40.0) / screen;
    EXPECT_GT(cost.scene, 3 + cloudAndMote);
    EXPECT_LT(cost.scene, 3 + cloudAndMote + 600.0 * 120.0 / screen);
    EXPECT_NEAR(cost.scene - cost.drawn, 2 + 480.0 * 200.0 / screen, 1e-3);
}

} // namespace
