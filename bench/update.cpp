// The frame pass over a scene-sized tree of components against a plain loop
// calling the same components, to show what the engine's bookkeeping costs.

#include "RatioReport.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

#include <memory>
#include <vector>

namespace {

// About a level-100 scene: groups of pictures and texts under a few panels.
constexpr int kRoots = 40;
constexpr int kChildren = 12;
constexpr int kComponentsPerObject = 3;

// A component whose steps do the least a real one does: read the frame time
// through its object and keep a sum. Kept out of line, so the plain loop
// makes a real call as the engine does, rather than folding the steps away.
struct Ticker : engine::Behaviour<Ticker> {
    static constexpr const char* kTypeName = "Ticker";
    float elapsed = 0;
    float fixedElapsed = 0;
    [[gnu::noinline]] void update() override { elapsed += world().time().deltaTime; }
    [[gnu::noinline]] void fixedUpdate() override { fixedElapsed += world().time().fixedDeltaTime; }
};

// Builds the tree in `world` and returns its components in tree order.
std::vector<Ticker*> buildTree(engine::World& world) {
    std::vector<Ticker*> tickers;
    for (int r = 0; r < kRoots; ++r) {
        auto* root = world.createObject("root");
        for (int i = 0; i < kComponentsPerObject; ++i) {
            tickers.push_back(root->addComponent<Ticker>());
        }
        for (int c = 0; c < kChildren; ++c) {
            auto* child = world.createObject("child", root);
            for (int i = 0; i < kComponentsPerObject; ++i) {
                tickers.push_back(child->addComponent<Ticker>());
            }
        }
    }
    return tickers;
}

// The tree both sides step: one world, so that the engine and the plain loop
// reach the very same components at the same addresses, and a difference in
// where the heap put them cannot pass for a difference in cost.
struct Scene {
    engine::Services services;
    engine::World world{services};
    std::vector<Ticker*> tickers = buildTree(world);
};

// One engine frame of one physics step and one update, nothing else due.
void worldStep(Scene& scene) {
    scene.world.step(scene.world.time().fixedDeltaTime);
    benchmark::ClobberMemory();
}

// The same components stepped by a loop that knows them already.
void plainLoop(Scene& scene) {
    for (auto* c : scene.tickers) {
        c->fixedUpdate();
    }
    for (auto* c : scene.tickers) {
        c->update();
    }
    benchmark::ClobberMemory();
}

} // namespace

int main(int argc, char** argv) {
    Scene scene;
    worldStep(scene); // the starts
    for (const auto& [name, body] :
         {std::pair{"BM_WorldStep", &worldStep}, std::pair{"BM_PlainLoop", &plainLoop}}) {
        benchmark::RegisterBenchmark(name,
                                     [&scene, body](benchmark::State& state) {
                                         for (auto _ : state) {
                                             body(scene);
                                         }
                                         state.counters["components"] =
                                             static_cast<double>(scene.tickers.size());
                                     })
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    }
    // Frames of ~10 us: fifty a side make a round of about a millisecond.
    return bench::runWithRatios(argc, argv, {},
                                {{.label = "frame pass / plain loop over the same components (goal <= 1.2)",
                                  .measured = [&scene] { worldStep(scene); },
                                  .baseline = [&scene] { plainLoop(scene); },
                                  .iterations = 50,
                                  .rounds = 401}});
}
