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

void setComponentCounter(benchmark::State& state, std::size_t components) {
    state.counters["components"] = static_cast<double>(components);
}

// One engine frame of one physics step and one update, nothing else due.
void BM_WorldStep(benchmark::State& state) {
    engine::Services services;
    engine::World world(services);
    const auto tickers = buildTree(world);
    const double frame = world.time().fixedDeltaTime;
    world.step(frame); // the starts
    for (auto _ : state) {
        world.step(frame);
        benchmark::ClobberMemory();
    }
    setComponentCounter(state, tickers.size());
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The same components stepped by a loop that knows them already.
void BM_PlainLoop(benchmark::State& state) {
    engine::Services services;
    engine::World world(services);
    const auto tickers = buildTree(world);
    std::vector<engine::Component*> components(tickers.begin(), tickers.end());
    for (auto _ : state) {
        for (auto* c : components) {
            static_cast<Ticker*>(c)->fixedUpdate();
        }
        for (auto* c : components) {
            static_cast<Ticker*>(c)->update();
        }
        benchmark::ClobberMemory();
    }
    setComponentCounter(state, tickers.size());
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithRatio(argc, argv, "BM_WorldStep", "BM_PlainLoop",
                               "frame pass / plain loop over the same components (goal <= 1.2)");
}
