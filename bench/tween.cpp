// Steps 10,000 concurrent float tweens a frame through the tween manager,
// and the same interpolation through Debian's tweeny as the baseline, and
// prints the cost per tween-step of the manager as a ratio of tweeny's.

#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

#include "RatioReport.h"

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTweens = 10000;
constexpr float kSeconds = 2;
constexpr int kFrameMs = 16;

// A target of its own for each tween, as gems and images each own theirs.
struct Cell : std::enable_shared_from_this<Cell> {
    float value = 0;
};

std::vector<std::shared_ptr<Cell>> makeCells() {
    std::vector<std::shared_ptr<Cell>> cells;
    cells.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        cells.push_back(std::make_shared<Cell>());
    }
    return cells;
}

float endOf(int i) {
    return static_cast<float>(i % 100) + 1;
}

void setTweenStepCounter(benchmark::State& state) {
    state.counters["ns_per_tween_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Tweeny has no loops: a finished tween is sent back to its start.
void BM_TweenyFloat(benchmark::State& state) {
    auto cells = makeCells();
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        tweens.push_back(tweeny::from(0.0f)
                             .to(endOf(i))
                             .during(static_cast<int>(kSeconds * 1000))
                             .via(tweeny::easing::quadraticOut));
    }
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            auto& t = tweens[static_cast<std::size_t>(i)];
            if (t.progress() >= 1.0f) {
                t.seek(0.0f);
            }
            cells[static_cast<std::size_t>(i)]->value = t.step(kFrameMs);
        }
        benchmark::ClobberMemory();
    }
    setTweenStepCounter(state);
}
// Medians of several runs, so a busy moment of the machine sways neither side.
BENCHMARK(BM_TweenyFloat)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The manager's own loop over endless out-quad float tweens, one frame a
// step.
void BM_TweenManagerFloat(benchmark::State& state) {
    auto cells = makeCells();
    engine::Services services;
    engine::World world(services);
    auto& manager = engine::TweenManager::of(world);
    for (int i = 0; i < kTweens; ++i) {
        Cell* c = cells[static_cast<std::size_t>(i)].get();
        engine::tweenFloat(
            world, engine::TweenTarget::of(*c), [c] { return c->value; },
            [c](const float& v) { c->value = v; }, endOf(i), kSeconds)
            .setLoops(-1);
    }
    world.time().deltaTime = world.time().unscaledDeltaTime = kFrameMs / 1000.0f;
    for (auto _ : state) {
        manager.afterUpdate(world);
        benchmark::ClobberMemory();
    }
    setTweenStepCounter(state);
}
BENCHMARK(BM_TweenManagerFloat)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithRatio(argc, argv, "BM_TweenManagerFloat", "BM_TweenyFloat",
                               "tween manager / tweeny cost per tween-step");
}
