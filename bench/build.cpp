// The first build of a puzzle and its restart, for the first level of every
// village: from the menu, the puzzle scene loaded (its level read from the
// database, its board, music and pictures) through its first drawn frame at
// 1920 x 1080 (in a window through the system's renderer when there is a
// display, as the player sees it; else on the headless software target),
// with the raster cache warm as on any start after the first.
// Each figure is the median of a few runs, each in a world of its own, so
// nothing but the disk cache is left over from an earlier one.

#include "base/WellKnown.h"
#include "game/GameComponents.h"
#include "game/PuzzleChoice.h"
#include "menu/LevelGraph.h"
#include "platform/core/World.h"
#include "platform/data/RasterStore.h"
#include "platform/data/SceneFiles.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/Rasteriser.h"
#include "platform/sdl/Renderer.h"
#include "platform/services/Services.h"
#include "platform/ui/Screen.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kRuns = 5;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The times of one puzzle's build, split so that what is over the goal can
// be told: the scene loaded, its first step, its first drawing.
struct Build {
    double load = 0;
    double step = 0;
    double draw = 0;
    // A frame drawn after it, for what drawing costs once the pictures are made.
    double later = 0;
    double total() const { return load + step + draw; }
};

// Where the frames are drawn: a window shared by every run, or nothing (each
// run then draws on a headless target of its own).
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    Window() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        window = SDL_CreateWindow("build", 0, 0, 1920, 1080, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    }
    ~Window() {
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
    }
};

// A run of the game on its own services and its own drawing (fresh
// textures), with the pictures kept in `cache` and the menu shown.
class Run {
public:
    Run(const std::filesystem::path& data, const std::filesystem::path& cache, Window& window)
        : services_({.persistentPath = data}), world_(services_), window_(window) {
        services_.log.setQuiet(true);
        engine::registerEngineComponents(services_);
        gemsort::registerGameComponents(services_);
        services_.part<engine::RasterStore>().open(cache);
        engine::SceneFiles::install(world_);
        if (window_.renderer) {
            renderer_ = std::make_unique<engine::Renderer>(window_.renderer, services_);
            engine::Screen::of(world_).setSize({1920, 1080});
        } else {
            target_ = std::make_unique<engine::OffscreenTarget>(1920, 1080, services_);
            engine::Screen::of(world_).setSize(target_->size());
        }
        world_.loadSceneNow(gemsort::Scenes::kMainMenu);
        world_.step(kFrame);
        draw();
    }

    // Builds puzzle `number` (counted from 1) as choosing it on the map
    // does, or again as restarting it does.
    Build build(int number, bool restart) {
        Build took;
        auto start = Clock::now();
        if (!restart && !gemsort::choosePuzzle(services_, number)) {
            std::fprintf(stderr, "there is no puzzle %d\n", number);
            std::exit(1);
        }
        world_.loadSceneNow(gemsort::Scenes::kGameLevel);
        took.load = millisecondsSince(start);
        start = Clock::now();
        world_.step(kFrame);
        took.step = millisecondsSince(start);
        start = Clock::now();
        draw();
        took.draw = millisecondsSince(start);
        world_.step(kFrame);
        start = Clock::now();
        draw();
        took.later = millisecondsSince(start);
        return took;
    }

    engine::Services& services() { return services_; }

private:
    // Draws and presents a frame, and waits until it is drawn: reading a
    // pixel back waits for the renderer's queue.
    void draw() {
        if (target_) {
            target_->draw(world_);
            return;
        }
        renderer_->draw(world_);
        SDL_RenderPresent(window_.renderer);
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(window_.renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }

    engine::Services services_;
    engine::World world_;
    Window& window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::OffscreenTarget> target_;
};

// The first puzzle of each village, counted from 1, in village order.
std::vector<int> firstPuzzles(engine::Services& services) {
    const auto graph = gemsort::LevelGraph::load(gemsort::LevelGraph::shippedFile(services.app));
    if (!graph) {
        std::fprintf(stderr, "%s\n", graph.error().c_str());
        std::exit(1);
    }
    std::vector<int> firsts;
    int village = -1;
    for (std::size_t i = 0; i < graph->levels.size(); ++i) {
        if (graph->levels[i].village != village) {
            village = graph->levels[i].village;
            firsts.push_back(static_cast<int>(i) + 1);
        }
    }
    return firsts;
}

void report(const char* what, std::size_t village, const std::vector<Build>& builds) {
    std::vector<double> total, load, step, draw, later;
    for (const Build& b : builds) {
        total.push_back(b.total());
        load.push_back(b.load);
        step.push_back(b.step);
        draw.push_back(b.draw);
        later.push_back(b.later);
    }
    std::printf("%s, village %zu (goal <= 16.7 ms): %.1f ms\n", what, village, median(total));
    std::printf("  of it: scene %.1f ms, first step %.1f ms, first drawing %.1f ms (a later one %.1f ms)\n",
                median(load), median(step), median(draw), median(later));
}

// What the disk cache saves: every shipped picture at up to 512 px a side
// on one thread, rasterised, then read back from the cache it filled.
void compareCache(const std::filesystem::path& cache) {
    std::vector<engine::Rasteriser::Request> requests;
    for (const auto& item :
         std::filesystem::directory_iterator(std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "Sprites")) {
        if (item.path().extension() == ".svg") {
            requests.push_back({item.path(), 512, 512});
        }
    }
    engine::RasterStore store;
    store.open(cache);
    const engine::Rasteriser rasteriser(&store);
    double megapixels = 0;
    auto start = Clock::now();
    for (const auto& request : requests) {
        const auto made = rasteriser.make(request);
        megapixels += made.pixels ? made.pixels->w * made.pixels->h / 1e6 : 0;
    }
    const double rasterised = millisecondsSince(start);
    start = Clock::now();
    for (const auto& request : requests) {
        rasteriser.make(request);
    }
    const double read = millisecondsSince(start);
    std::printf("%zu pictures, %.0f Mpx, one thread: rasterised %.0f ms, read from the disk cache %.0f ms\n",
                requests.size(), megapixels, rasterised, read);
}

// Every village's first build and restart, in a window when there is a
// display, with the raster cache in `cache` warmed first.
void measure(const std::filesystem::path& work, const std::filesystem::path& cache) {
    Window window;
    std::printf("drawn %s\n", window.renderer ? "in a window" : "headless: no display");
    std::vector<int> puzzles;
    {
        // One run through every puzzle first, so the cache holds its pictures.
        Run warm(work / "warm", cache, window);
        puzzles = firstPuzzles(warm.services());
        for (const int number : puzzles) {
            warm.build(number, false);
        }
    }
    for (std::size_t v = 0; v < puzzles.size(); ++v) {
        std::vector<Build> first, restart, uncached;
        for (int i = 0; i < kRuns; ++i) {
            Run run(work / ("run" + std::to_string(i)), cache, window);
            first.push_back(run.build(puzzles[v], false));
            restart.push_back(run.build(puzzles[v], true));
            // The same without the disk cache, as a start before it had one.
            Run bare(work / ("bare" + std::to_string(i)), {}, window);
            uncached.push_back(bare.build(puzzles[v], false));
        }
        report("first build", v + 1, first);
        report("restart", v + 1, restart);
        std::vector<double> totals;
        for (const Build& b : uncached) {
            totals.push_back(b.total());
        }
        std::printf("  first build without the disk cache: %.1f ms\n", median(totals));
    }
}

} // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_Init(0);
    const auto work = std::filesystem::temp_directory_path() / ("bench-build-" + std::to_string(getpid()));
    const auto cache = work / "cache";
    compareCache(work / "compare");
    measure(work, cache);
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    // Only after the window and its renderer are gone.
    SDL_Quit();
    return 0;
}

