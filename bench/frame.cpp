// A frame of a busy interface scene — 500 images and 100 texts — stepped and
// drawn headless by the engine, against drawing the same textures straight
// through SDL_Renderer (the bare cost of the draw calls). Prints the ratio.

#include "RatioReport.h"
#include "platform/core/World.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kImages = 500;
constexpr int kTexts = 100;
constexpr int kWidth = 2340;
constexpr int kHeight = 1080;
const char* const kSprites[] = {"Gem_Ruby", "Gem_Emerald", "Gem_Sapphire", "Gem_Topaz", "Gem_Amethyst"};
const char* const kWords[] = {"Moves 12", "ಹಂತ ಪೂರ್ಣ", "اكتمل المستوى", "レベルクリア", "Level complete"};

// Where item i of n stands on the screen, in canvas units.
engine::Vec2 spot(int i, int n) {
    const int columns = 25;
    const int rows = (n + columns - 1) / columns;
    return {60.0f + static_cast<float>(i % columns) * 90.0f, 60.0f + static_cast<float>(i / columns) * (960.0f / rows)};
}

void BM_EngineFrame(benchmark::State& state) {
    SDL_Init(0);
    engine::Services services({.dataPath = GEMSORT_SOURCE_ASSETS});
    engine::registerEngineComponents(services);
    engine::OffscreenTarget target(kWidth, kHeight, services);
    {
        engine::World world(services);
        engine::Screen::of(world).setSize(target.size());
        for (int i = 0; i < kImages; ++i) {
            auto* o = world.createObject("Image");
            o->rect().anchorMin = o->rect().anchorMax = {0, 0};
            o->rect().anchoredPosition = spot(i, kImages);
            o->rect().sizeDelta = {64, 64};
            o->addComponent<engine::Image>()->sprite =
                engine::Asset<engine::Sprite>(kSprites[i % 5], services.assets);
        }
        for (int i = 0; i < kTexts; ++i) {
            auto* o = world.createObject("Text");
            o->rect().anchorMin = o->rect().anchorMax = {0, 0};
            o->rect().anchoredPosition = spot(i, kTexts);
            o->rect().sizeDelta = {400, 60};
            auto* t = o->addComponent<engine::Text>();
            t->text = kWords[i % 5];
            t->fontSize = 32;
        }
        for (auto _ : state) {
            world.step(1.0 / 60);
            target.draw(world);
        }
    }
    SDL_Quit();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareSdlFrame(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // The same number of textures of the same sizes, made once up front.
    std::vector<SDL_Texture*> sprites;
    for (const char* name : kSprites) {
        const std::string file = std::string(GEMSORT_SOURCE_ASSETS) + "/Sprites/" + name + ".svg";
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 64, 64);
        SDL_RWclose(rw);
        sprites.push_back(SDL_CreateTextureFromSurface(renderer, s));
        SDL_FreeSurface(s);
    }
    SDL_Texture* label = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 240, 44);
    SDL_SetTextureBlendMode(label, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0xFF, 0xF3, 0xDA, 0xFF);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kImages; ++i) {
            const auto p = spot(i, kImages);
            const SDL_FRect r{p.x - 32, kHeight - p.y - 32, 64, 64};
            SDL_RenderCopyF(renderer, sprites[static_cast<std::size_t>(i % 5)], nullptr, &r);
        }
        for (int i = 0; i < kTexts; ++i) {
            const auto p = spot(i, kTexts);
            const SDL_FRect r{p.x - 200, kHeight - p.y - 30, 240, 44};
            SDL_RenderCopyF(renderer, label, nullptr, &r);
        }
        SDL_RenderPresent(renderer);
    }
    for (auto* t : sprites) {
        SDL_DestroyTexture(t);
    }
    SDL_DestroyTexture(label);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithRatio(argc, argv, "BM_EngineFrame", "BM_BareSdlFrame",
                               "engine frame (update + draw) / bare SDL draw of the same textures");
}
