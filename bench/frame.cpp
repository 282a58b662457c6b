// A frame of a busy interface scene — 500 pictures at odd scales and 100
// texts in four scripts, each in its language's font with fallback —
// stepped and drawn headless by the engine at a phone's 2340 × 1080, against
// drawing the same pictures and texts at the same pixel rectangles straight
// through SDL_Renderer (each picture rasterised once at its exact size, each
// text drawn once by the engine's text renderer: the bare cost of the draw
// calls). Prints the ratio.

#include "RatioReport.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/text/TextBlockFor.h"
#include "platform/sdl/text/TextRenderer.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kImages = 500;
constexpr int kTexts = 100;
constexpr int kWidth = 2340;
constexpr int kHeight = 1080;
const char* const kSprites[] = {"Gem_Ruby",     "Gem_Emerald", "Gem_Sapphire", "Gem_Topaz",
                                "Gem_Amethyst", "Button_Pill", "Cloud_1"};
// Factors of each picture's own size that fall between the texture cache's
// old 32 px steps once scaled to the screen, as a scene's pictures do.
constexpr std::array<float, 5> kScales{0.57f, 0.73f, 1.01f, 0.43f, 0.66f};

// A text in a script and the font its language shows it in.
struct Word {
    const char* text;
    const char* font;
    bool rightToLeft;
};
constexpr std::array<Word, 5> kWords{{
    {"Moves 12", "NotoSans", false},
    {"ಹಂತ ಪೂರ್ಣ 12", "NotoSansKannada", false},
    {"اكتمل المستوى 12", "NotoSansArabic", true},
    {"レベルクリア 12", "NotoSansCJKJP", false},
    {"Level complete", "NotoSans", false},
}};

// Where item i of n stands on the screen, in canvas units.
engine::Vec2 spot(int i, int n) {
    const int columns = 25;
    const int rows = (n + columns - 1) / columns;
    return {60.0f + static_cast<float>(i % columns) * 90.0f,
            60.0f + static_cast<float>(i / columns) * (960.0f / rows)};
}

// The benchmark's scene: pictures first, texts over them.
void buildScene(engine::World& world, engine::Services& services) {
    for (int i = 0; i < kImages; ++i) {
        auto* o = world.createObject("Image");
        o->rect().anchorMin = o->rect().anchorMax = {0, 0};
        o->rect().anchoredPosition = spot(i, kImages);
        const engine::Asset<engine::Sprite> sprite(
            kSprites[static_cast<std::size_t>(i) % std::size(kSprites)], services.assets);
        const float scale = kScales[static_cast<std::size_t>(i) % kScales.size()];
        o->rect().sizeDelta = {sprite->size.x * scale, sprite->size.y * scale};
        o->addComponent<engine::Image>()->sprite = sprite;
    }
    for (int i = 0; i < kTexts; ++i) {
        auto* o = world.createObject("Text");
        o->rect().anchorMin = o->rect().anchorMax = {0, 0};
        o->rect().anchoredPosition = spot(i, kTexts);
        o->rect().sizeDelta = {400, 60};
        const Word& word = kWords[static_cast<std::size_t>(i) % kWords.size()];
        auto* t = o->addComponent<engine::Text>();
        t->text = word.text;
        t->font = engine::Asset<engine::Font>(word.font, services.assets);
        t->rightToLeft = word.rightToLeft;
        t->fontSize = 32;
    }
}

// An object's box in screen pixels, as the engine's renderer places it.
SDL_FRect pixelBox(const engine::Object& object, float scale) {
    const auto corners = object.worldCorners();
    const float left = corners[0].x * scale;
    const float right = corners[2].x * scale;
    const float top = kHeight - corners[2].y * scale;
    const float bottom = kHeight - corners[0].y * scale;
    return {std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top)};
}

// The engine's side: the scene stepped and drawn headless.
class EngineSide {
public:
    explicit EngineSide(engine::Services& services) : target_(kWidth, kHeight, services), world_(services) {
        engine::Screen::of(world_).setSize(target_.size());
        buildScene(world_, services);
        // One frame before any timing rasterises the pictures and lays out the
        // texts, as the bare side makes its textures before it is timed: the
        // first frame's cost is the start-up benchmarks' to measure.
        frame();
    }
    void frame() {
        world_.step(1.0 / 60);
        target_.draw(world_);
    }

private:
    engine::OffscreenTarget target_;
    engine::World world_;
};

// One draw of the bare frame: a texture made once and where it goes.
struct Draw {
    SDL_Texture* texture;
    SDL_FRect dest;
};

// The bare side: each picture and text of the same scene made into a
// texture once, at the pixel rectangle the engine gives it, then drawn
// straight through SDL_Renderer.
class BareSide {
public:
    explicit BareSide(engine::Services& services)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {
        // The scene is laid out by the engine only to learn where each
        // picture and text stands; nothing of it is drawn by the engine.
        engine::World world(services);
        engine::Screen::of(world).setSize({kWidth, kHeight});
        buildScene(world, services);
        world.step(1.0 / 60);
        const float scale = static_cast<float>(kWidth) / world.canvasSize().x;
        engine::TextRenderer texts(engineFonts(services), services.log);
        for (const auto& root : world.roots()) {
            const SDL_FRect box = pixelBox(*root, scale);
            SDL_Texture* texture = nullptr;
            SDL_FRect dest = box;
            if (auto* image = root->getComponent<engine::Image>()) {
                const std::string file = image->shownSprite()->file.string();
                SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
                dest.w = std::max(1.0f, std::round(box.w));
                dest.h = std::max(1.0f, std::round(box.h));
                SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, static_cast<int>(dest.w), static_cast<int>(dest.h));
                SDL_RWclose(rw);
                texture = SDL_CreateTextureFromSurface(renderer_, s);
                SDL_FreeSurface(s);
            } else if (auto* text = root->getComponent<engine::Text>()) {
                const auto block = textBlockFor(*text, box.w, box.h, scale, *engineFonts(services));
                if (texts.layout(block)->missingGlyphs > 0) {
                    missing_ = text->text;
                    return;
                }
                const auto made = texts.render(block);
                texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            made->width, made->height);
                SDL_UpdateTexture(texture, nullptr, made->pixels.data(), made->width * 4);
                dest = {box.x + static_cast<float>(made->x), box.y + static_cast<float>(made->y),
                        static_cast<float>(made->width), static_cast<float>(made->height)};
            }
            if (texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                draws_.push_back({texture, dest});
            }
        }
    }
    ~BareSide() {
        for (const Draw& draw : draws_) {
            SDL_DestroyTexture(draw.texture);
        }
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    BareSide(const BareSide&) = delete;
    BareSide& operator=(const BareSide&) = delete;

    // A text the fonts cannot show, which would make the frame a lie.
    const std::string& missingText() const { return missing_; }

    void frame() {
        SDL_SetRenderDrawColor(renderer_, 0xFF, 0xF3, 0xDA, 0xFF);
        SDL_RenderClear(renderer_);
        for (const Draw& draw : draws_) {
            SDL_RenderCopyF(renderer_, draw.texture, nullptr, &draw.dest);
        }
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::vector<Draw> draws_;
    std::string missing_;
};

// Both sides at once, so that their frames can be timed in close pairs.
struct Sides {
    explicit Sides(engine::Services& services) : engineSide(services), bare(services) {}
    EngineSide engineSide;
    BareSide bare;
};

} // namespace

int main(int argc, char** argv) {
    SDL_Init(0);
    int status = 0;
    {
        engine::Services services({.dataPath = GEMSORT_SOURCE_ASSETS});
        engine::registerEngineComponents(services);
        Sides sides(services);
        if (!sides.bare.missingText().empty()) {
            std::fprintf(stderr, "a text draws as empty boxes: %s\n", sides.bare.missingText().c_str());
            status = 1;
        }
        const auto side = [](auto& one) {
            return [&one](benchmark::State& state) {
                for (auto _ : state) {
                    one.frame();
                }
            };
        };
        for (auto* b : {benchmark::RegisterBenchmark("BM_EngineFrame", side(sides.engineSide)),
                        benchmark::RegisterBenchmark("BM_BareSdlFrame", side(sides.bare))}) {
            b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
        }
        // Frames of ~10 ms: three a side make a round of about 60 ms.
        status =
            status != 0
                ? status
                : bench::runWithRatios(
                      argc, argv, {},
                      {{.label =
                            "engine frame (update + draw) / bare SDL draw of the same pictures at the same "
                            "sizes (goal <= 1.3)",
                        .measured = [&sides] { sides.engineSide.frame(); },
                        .baseline = [&sides] { sides.bare.frame(); },
                        .iterations = 3,
                        .rounds = 61}});
    }
    SDL_Quit();
    return status;
}
