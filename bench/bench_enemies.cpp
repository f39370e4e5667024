// What walking enemies cost per frame: N turtles patrolling a long floor (three rays,
// the movement and animator parameters each), against the same floor and bodies with
// the enemy behaviours switched off, so the difference is the enemies' own logic.
// And the sandbox of every level object: one full headless frame, software drawing included
// (which is most of it).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/AppSystems.h"
#include "enemies/TurtleEnemy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"

using namespace eng;

namespace {

void Install() {
    static bool done = false;
    static GameWindow window;
    if (done) return;
    done = InstallSystems(true, 1280, 720, false, window);
    Store::Open((std::filesystem::temp_directory_path() / "rollivan-bench-enemies.db").string());
}

void BuildPatrol(int count, bool behaviours) {
    Engine::Get().ResetWorld();
    SceneObject* ground = Scene::Current().CreateObject("Ground");
    ground->layer = 8;
    ground->transform().setPosition(Vec2(0, -0.5f));
    ground->AddComponent<BoxCollider>()->size = {float(count) * 4 + 20, 1};
    for (int i = 0; i < count; ++i) {
        SceneObject* t = Scene::Current().Instantiate("prefabs/enemies/TurtleEnemy.json",
                                                      Vec3(float(i) * 4 - float(count) * 2, 0.56f, 0), 0);
        if (!behaviours) t->GetComponent<TurtleEnemy>()->setEnabled(false);
    }
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(1.0 / 60);
}

void BM_TurtlePatrolFrame(benchmark::State& state) {
    Install();
    bool on = state.range(1) == 1;
    BuildPatrol(int(state.range(0)), on);
    for (auto _ : state) Engine::Get().Frame(1.0 / 60);
    state.SetLabel(on ? "walkers on" : "walkers off (bodies and animators only)");
}
BENCHMARK(BM_TurtlePatrolFrame)->Args({50, 1})->Args({50, 0})->Args({200, 1})->Args({200, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_ObjectSandboxFrame(benchmark::State& state) {
    Install();
    Engine::Get().ResetWorld();
    SceneManager::LoadSceneFileNow("levels/sandbox_objects.tmj", -1);
    for (int i = 0; i < 60; ++i) Engine::Get().Frame(1.0 / 60);
    for (auto _ : state) Engine::Get().Frame(1.0 / 60);
}
BENCHMARK(BM_ObjectSandboxFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
