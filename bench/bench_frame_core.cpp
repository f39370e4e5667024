// Cost of one engine frame with 10,000 live tweens and 10,000 waiting routines:
// what a busy level puts on the core before physics and drawing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"

using namespace eng;

namespace {

// A behaviour whose routines sleep for a long while, then loop: like enemies waiting to turn.
class Sleeper : public Behaviour {
    ROLLIVAN_COMPONENT(Sleeper)
public:
    static Routine Nap(double seconds) {
        for (;;) co_await Wait(seconds);
    }
};

void FillWorld(int tweens, int routines, std::vector<float>& values) {
    Engine::Get().ResetWorld();
    SceneObject* host = Scene::Current().CreateObject("sleepers");
    Sleeper* s = host->AddComponent<Sleeper>();
    for (int i = 0; i < routines; ++i) s->StartRoutine(Sleeper::Nap(30.0 + i % 10));
    values.assign(size_t(tweens), 0.0f);
    for (int i = 0; i < tweens; ++i) {
        float* v = &values[size_t(i)];
        tween::To([v] { return *v; }, [v](float x) { *v = x; }, 5.0f, 1.0f + float(i % 5) * 0.2f)
            .Loops(-1, LoopType::Yoyo);
    }
    Engine::Get().Frame(1.0 / 60.0);  // starts run, routines reach their first wait
}

void BM_FrameWithTweensAndRoutines(benchmark::State& state) {
    std::vector<float> values;
    const int n = int(state.range(0));
    FillWorld(n, n, values);
    for (auto _ : state) {
        Engine::Get().Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["routines"] = double(RoutineScheduler::Get().Count());
    Engine::Get().ResetWorld();
    TweenManager::Get().Clear();
}
BENCHMARK(BM_FrameWithTweensAndRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

ROLLIVAN_REGISTER(Sleeper)

BENCHMARK_MAIN();
