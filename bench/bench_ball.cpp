// Loading the sandbox level (map, tileset, templates, art rasterised for the first
// drawn frame) and one frame of the ball's own logic (rolling, the six probe rays,
// stomp, jump, fall-out and box checks, health upkeep) on the flat test level.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/AppSystems.h"
#include "engine/render/internal/ArtCache.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/data/Prefabs.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"
#include "engine/render/Textures.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

using namespace eng;

namespace {

struct Pad : InputFeed {};

void Install() {
    static bool done = false;
    static GameWindow window;
    if (done) return;
    done = InstallSystems(true, 1280, 720, false, window);
    Store::Open((std::filesystem::temp_directory_path() / "rollivan-bench-ball.db").string());
    ArtCache::SetFolder((std::filesystem::temp_directory_path() / "rollivan-bench-ball-art").string());
}

enum Caches { kWarm, kCold, kDiskArt };

// Cold: every cache emptied first, the art cache on disk too, so the map, the templates
// and the art are read and rasterised again. Disk art: the caches in memory emptied but
// the rasterised art kept on disk, as when the game starts again. Warm: the caches kept,
// as on a level restart.
void BM_LoadSandbox(benchmark::State& state) {
    Install();
    auto caches = Caches(state.range(0));
    if (caches == kDiskArt) {  // an earlier run left the art on disk
        Textures::Clear();
        SceneManager::LoadSceneFileNow("levels/sandbox.tmj", -1);
        Engine::Get().Frame(1.0 / 60);
    }
    for (auto _ : state) {
        Engine::Get().ResetWorld();
        if (caches != kWarm) {
            Prefabs::ClearCache();
            Textures::Clear();
        }
        if (caches == kCold) ArtCache::Clear();
        SceneManager::LoadSceneFileNow("levels/sandbox.tmj", -1);
        Engine::Get().Frame(1.0 / 60);  // the first frame draws the level, rasterising its art
        benchmark::DoNotOptimize(Player::player);
    }
    state.SetLabel(caches == kCold ? "cold caches" : caches == kDiskArt ? "art from the disk cache" : "warm caches");
}
BENCHMARK(BM_LoadSandbox)->Arg(kCold)->Arg(kDiskArt)->Arg(kWarm)->Unit(benchmark::kMillisecond);

// The ball rolling right across the flat level: Player and PlayerHealth updates only.
void BM_BallLogicFrame(benchmark::State& state) {
    Install();
    Engine::Get().ResetWorld();
    SceneManager::LoadSceneFileNow(std::string(ROLLIVAN_ASSET_DIR) + "/../tests/fixtures/player/flat.tmj", -1);
    for (int i = 0; i < 60; ++i) Engine::Get().Frame(1.0 / 60);
    Pad pad;
    Input::SetAxis(&pad, "Horizontal", 1);
    Engine::Get().Frame(1.0 / 60);
    Player* ball = Player::player;
    PlayerHealth* health = PlayerHealth::playerHealth;
    if (!ball || !health) {
        state.SkipWithError("no ball in the flat level");
        return;
    }
    for (auto _ : state) {
        ball->Update();
        health->Update();
    }
    Input::ReleaseAll(&pad);
}
BENCHMARK(BM_BallLogicFrame)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the flat level (physics, behaviours, camera, drawing).
void BM_FlatLevelFrame(benchmark::State& state) {
    Install();
    Engine::Get().ResetWorld();
    SceneManager::LoadSceneFileNow(std::string(ROLLIVAN_ASSET_DIR) + "/../tests/fixtures/player/flat.tmj", -1);
    Pad pad;
    Input::SetAxis(&pad, "Horizontal", 1);
    for (auto _ : state) Engine::Get().Frame(1.0 / 60);
    Input::ReleaseAll(&pad);
}
BENCHMARK(BM_FlatLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
