// What walking enemies cost per frame: N turtles patrolling a long floor (three rays,
// the movement and animator parameters each), against the same floor and bodies with
// the enemy behaviours switched off, so the difference is the enemies' own logic.
// And the sandbox of every level object: one full headless frame, software drawing included
// (which is most of it).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/AppSystems.h"
#include "enemies/CanonPlantEnemy.h"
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

// N cannon plants in a row, each firing every 0.5 s, with their seeds in flight (about
// three per plant once the first second has passed), against the same plants not firing.
void BuildFiringPlants(int count, bool firing) {
    Engine::Get().ResetWorld();
    SceneObject* ground = Scene::Current().CreateObject("Ground");
    ground->layer = 8;
    ground->transform().setPosition(Vec2(0, -0.5f));
    ground->AddComponent<BoxCollider>()->size = {float(count) * 4 + 40, 1};
    for (int i = 0; i < count; ++i) {
        SceneObject* p = Scene::Current().Instantiate("prefabs/enemies/CanonPlantEnemy.json",
                                                      Vec3(float(i) * 4 - float(count) * 2, 0, 0), 0);
        auto* plant = p->GetComponent<CanonPlantEnemy>();
        plant->fireRate = 0.5f;
        plant->isLoopFire = firing;
    }
    for (int i = 0; i < 120; ++i) Engine::Get().Frame(1.0 / 60);
}

void BM_FiringPlantsFrame(benchmark::State& state) {
    Install();
    bool on = state.range(1) == 1;
    BuildFiringPlants(int(state.range(0)), on);
    int seeds = 0;
    for (auto& o : Scene::Current().objects()) seeds += o->name == "SeedAmmo";
    for (auto _ : state) Engine::Get().Frame(1.0 / 60);
    state.SetLabel(std::string(on ? "firing" : "not firing") + ", " + std::to_string(seeds) + " seeds in flight at the start");
}
BENCHMARK(BM_FiringPlantsFrame)->Args({100, 1})->Args({100, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurtlePatrolFrame)->Args({100, 1})->Unit(benchmark::kMicrosecond);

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
