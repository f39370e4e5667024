// Per-frame cost of the tween manager with many live tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Tween.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60;

// 10,000 endless float tweens (a level full of swinging traps), one frame per iteration.
void BM_UpdateFloatTweens(benchmark::State& state) {
    TweenManager& m = TweenManager::Get();
    m.Clear();
    const int n = int(state.range(0));
    std::vector<float> values(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        float* v = &values[size_t(i)];
        tween::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 1.0f + float(i % 7) * 0.1f)
            .Ease(Ease(i % kEaseCount)).Loops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        m.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    m.Clear();
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The shape game code makes: Vec3 tweens with a target, a lifetime link and a callback.
void BM_UpdateLinkedVec3Tweens(benchmark::State& state) {
    TweenManager& m = TweenManager::Get();
    m.Clear();
    const int n = int(state.range(0));
    std::vector<Vec3> values(static_cast<size_t>(n));
    auto owner = std::make_shared<int>(0);
    int ticks = 0;
    for (int i = 0; i < n; ++i) {
        Vec3* v = &values[size_t(i)];
        tween::To([v] { return *v; }, [v](Vec3 x) { *v = x; }, Vec3{3, 4, 0}, 2.0f)
            .Loops(-1, LoopType::Incremental).Target(v).Link(owner).OnUpdate([&ticks] { ++ticks; });
    }
    for (auto _ : state) {
        m.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(ticks);
    }
    state.SetItemsProcessed(state.iterations() * n);
    m.Clear();
}
BENCHMARK(BM_UpdateLinkedVec3Tweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Churn: every frame 500 short tweens start and 500 finish (popups, coin icons).
void BM_CreateAndFinishTweens(benchmark::State& state) {
    TweenManager& m = TweenManager::Get();
    m.Clear();
    std::vector<float> values(500, 0.0f);
    for (auto _ : state) {
        for (float& x : values) {
            float* v = &x;
            tween::To([v] { return *v; }, [v](float f) { *v = f; }, 1.0f, kFrame * 0.5f);
        }
        m.Update(kFrame, kFrame);
    }
    state.SetItemsProcessed(state.iterations() * 500);
    m.Clear();
}
BENCHMARK(BM_CreateAndFinishTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
