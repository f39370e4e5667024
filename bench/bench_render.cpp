// Frame cost of drawing, headless with SDL's software renderer at 1280×720:
//   - a screen of tiles (two layers through chunk textures) and 200 sprites of mixed art,
//     the camera scrolling so chunks come and go;
//   - 1,000 sprites alone;
//   - particle effects (five systems of 200 live particles).
// Counters: draw calls and items per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/camera/CameraView.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayerRenderer.h"

using namespace eng;

namespace {

const char* kProps[] = {"art/props/coin.svg", "art/props/star.svg", "art/props/box_wood.svg",
                        "art/props/box_metal.svg", "art/props/spikes.svg"};

// Headless (software renderer) unless `window`: then a real window with SDL's OpenGL
// renderer and no vsync (run under Xvfb: xvfb-run -s "-screen 0 1280x720x24").
bool Open(bool window = false) {
    RenderOptions o;
    o.width = 1280, o.height = 720;
    o.headless = !window;
    o.vsync = false;
    if (window) o.driver = "opengl";
    if (!Renderer::Install(o) || (window && !Renderer::Get().hasWindow())) return false;
    CameraView::Main().orthographicSize = Renderer::kReferenceOrthoSize;
    CameraView::Main().center = {10, 6};
    return true;
}

// A forest-style level layer: ground rows at the bottom, scattered decorations above.
TileLayerData Level(int w, int h, bool ground) {
    TileLayerData d;
    d.name = ground ? "Zemin" : "Deco";
    d.width = w, d.height = h;
    d.cells.assign(size_t(w) * h, -1);
    for (int i = 0; i < 32; ++i) {
        TileRef t;
        t.image = "art/tiles/forest/forest_tiles.svg";
        t.imageWidth = 512, t.imageHeight = 256;
        t.sx = (i % 8) * 64, t.sy = (i / 8) * 64, t.sw = t.sh = 64;
        d.tiles.push_back(t);
    }
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < h; ++r) {
            if (ground && r >= h - 4) d.cells[size_t(r) * w + c] = r == h - 4 ? 1 : 9;
            if (!ground && r < h - 4 && (c * 7 + r * 3) % 5 == 0) d.cells[size_t(r) * w + c] = 24 + (c + r) % 8;
        }
    return d;
}

// Props of five kinds of art in turn, in rows across the view, apart like a level's
// coins and boxes (200 fill the 20 × 11 unit view; more spill past it).
void Sprites(int n) {
    for (int i = 0; i < n; ++i) {
        SceneObject* o = Scene::Current().CreateObject("s");
        o->transform().setPosition(Vec3(float(i % 20) + 0.5f, float(i / 20) * 1.0f + 0.5f, 0));
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = {kProps[i % 5]};
        s->size = {0.8f, 0.8f};
        s->sortingOrder = i % 3;
    }
}

void Report(benchmark::State& state) {
    state.counters["drawCalls"] = Renderer::Get().lastDrawCalls();
    state.counters["items"] = Renderer::Get().lastItemCount();
}

// A level screen: two tile layers and `sprites` sprites, the camera scrolling.
void LevelScreen(benchmark::State& state, bool window, int sprites) {
    Engine::Get().ResetWorld();
    if (!Open(window)) {
        state.SkipWithError("no window (set DISPLAY, e.g. under xvfb-run)");
        Renderer::Shutdown();
        return;
    }
    for (bool ground : {false, true}) {
        SceneObject* o = Scene::Current().CreateObject(ground ? "Zemin" : "Deco");
        o->AddComponent<TileLayerRenderer>()->SetLayer(Level(300, 14, ground));
    }
    Sprites(sprites);
    float x = 10;
    for (auto _ : state) {
        x += 0.08f;  // about 5 units a second at 60 fps
        if (x > 290) x = 10;
        CameraView::Main().center = {x, 6};
        Engine::Get().Frame(1.0 / 60.0);
    }
    Report(state);
    Engine::Get().ResetWorld();
    Renderer::Shutdown();
}

void BM_TileScreen(benchmark::State& state) { LevelScreen(state, false, 0); }
void BM_TileScreenAnd200Sprites(benchmark::State& state) { LevelScreen(state, false, 200); }
// The same frames in a window: frames per second = 1000 / the time in ms.
void BM_Window_TileScreenAnd200Sprites(benchmark::State& state) { LevelScreen(state, true, 200); }
BENCHMARK(BM_TileScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TileScreenAnd200Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window_TileScreenAnd200Sprites)->Unit(benchmark::kMillisecond);

void BM_1000Sprites(benchmark::State& state) {
    Engine::Get().ResetWorld();
    Open();
    Sprites(1000);
    for (auto _ : state) Engine::Get().Frame(1.0 / 60.0);
    Report(state);
    Engine::Get().ResetWorld();
    Renderer::Shutdown();
}
BENCHMARK(BM_1000Sprites)->Unit(benchmark::kMillisecond);

void BM_Particles1000(benchmark::State& state) {
    Engine::Get().ResetWorld();
    Open();
    for (int i = 0; i < 5; ++i) {
        SceneObject* o = Scene::Current().CreateObject("fx");
        o->transform().setPosition(Vec3(4.0f + i * 3, 5, 0));
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->startLifetime = {2, 2};
        ps->rateOverTime = 100;  // 200 alive once warmed up
        ps->startSize = {0.1f, 0.3f};
        ps->gravityModifier = 0.3f;
        ps->colorOverLifetime = {Color::White(), Color::Clear()};
        ps->sprite = {"art/props/star.svg"};
    }
    for (int i = 0; i < 150; ++i) Engine::Get().Frame(1.0 / 60.0);
    for (auto _ : state) Engine::Get().Frame(1.0 / 60.0);
    Report(state);
    Engine::Get().ResetWorld();
    Renderer::Shutdown();
}
BENCHMARK(BM_Particles1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
