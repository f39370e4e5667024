// UI costs at 1280×720: drawing a level HUD with the software renderer, rebuilding a
// changing text (the coin counter), a pointer press routed through the HUD, and whole
// HUD frames in a window with SDL's OpenGL renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace eng;

namespace {

// Puts both anchors and the pivot on one point, so sizeDelta is the element's full size and pos is
// the offset of that same point from the parent's. The coin label, with anchor {1, 1}, pos {-160,
// -60} and size {260, 80}, has its top right corner 160 left of and 60 below the canvas's.
SceneObject* Element(SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject* o = Scene::Current().CreateObject("E", &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->setAnchoredPosition(pos);
    return o;
}

// Hearts, stars, coin counter, pause and control buttons: about what a level shows.
struct Hud {
    // Plain pointers to objects made in the current scene. The Hud doesn't own them, so a
    // benchmark must not reset the world once the Hud is built.
    SceneObject* canvas;
    Text* coins;
    Hud() {
        // The headless output draws offscreen anyway; a display (Xvfb) is kept for the window case.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderOptions o;
        o.headless = true;
        Renderer::Install(o);
        UISystem::Install();
        // Comes before the first CreateObject, since a reset after it would throw away the HUD
        // just built.
        Engine::Get().ResetWorld();
        canvas = Scene::Current().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        // A step of 90 with 80 wide icons leaves a gap of 10: the hearts start at x 60, 150 and
        // 240.
        for (int i = 0; i < 3; ++i)
            Element(canvas, {0, 1}, {60.0f + 90 * i, -60}, {80, 80})->AddComponent<Image>()->sprite = {"art/ui/heart_full.svg"};
        // The same step around the top centre, giving offsets -90, 0 and 90.
        for (int i = 0; i < 3; ++i)
            Element(canvas, {0.5f, 1}, {-90.0f + 90 * i, -60}, {80, 80})->AddComponent<Image>()->sprite = {"art/ui/star_empty.svg"};
        Element(canvas, {1, 1}, {-360, -60}, {80, 80})->AddComponent<Image>()->sprite = {"art/ui/coin.svg"};
        SceneObject* label = Element(canvas, {1, 1}, {-160, -60}, {260, 80});
        coins = label->AddComponent<Text>();
        coins->fontSize = 56;
        coins->text = " 2,500";
        label->AddComponent<Outline>()->effectColor = {0, 0, 0, 1};
        const char* buttons[] = {"art/ui/button_round_orange.svg", "art/ui/button_round_blue.svg",
                                 "art/ui/button_round_blue.svg", "art/ui/button_round_green.svg"};
        Vec2 places[] = {{-60, -160}, {120, 120}, {320, 120}, {-180, 120}};
        Vec2 anchors[] = {{1, 1}, {0, 0}, {0, 0}, {1, 0}};
        // The three arrays are read by the same index, so a new button needs an entry in each of
        // them and a larger bound here.
        for (int i = 0; i < 4; ++i) {
            SceneObject* b = Element(canvas, anchors[i], places[i], {170, 170});
            b->AddComponent<Image>()->sprite = {buttons[i]};
            b->AddComponent<Button>();
            SceneObject* icon = Element(b, {0.5f, 0.5f}, {}, {90, 90});
            auto* img = icon->AddComponent<Image>();
            img->sprite = {"art/ui/icons/icon_arrow_up.svg"};
            // The icon covers the middle 90 by 90 of its button. Left as a raycast target, it
            // would take presses there in place of the button's own image.
            img->raycastTarget = false;
        }
        SceneObject* bar = Element(canvas, {0.5f, 1}, {0, -140}, {500, 40});
        bar->AddComponent<Image>()->sprite = {"art/ui/progress_frame.svg"};
        // 480 by 28 inside the 500 by 40 frame leaves a margin of 10 at the sides and 6 above and
        // below. At a fill amount of 0.6, 288 of the 480 show.
        auto* fill = Element(bar, {0.5f, 0.5f}, {}, {480, 28})->AddComponent<Image>();
        fill->sprite = {"art/ui/progress_fill.svg"};
        fill->imageType = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = 0.6f;
        Engine::Get().Frame(1.0 / 60);  // rasterise and build once
    }
};

// Built on the first call and shared by the benchmarks after that. They call it before their timed
// loop, so the set-up isn't measured, but a change one of them makes to the HUD or the renderer
// stays for the next.
Hud& TheHud() {
    static Hud h;
    return h;
}

// Nothing in the HUD changes between iterations, which makes this the baseline for the coin
// counter benchmark: the difference between the two is the cost of the changed text.
void BM_DrawHud(benchmark::State& state) {
    Hud& h = TheHud();
    for (auto _ : state) UISystem::Get().DrawCanvases();
    benchmark::DoNotOptimize(h.canvas);
}
BENCHMARK(BM_DrawHud)->Unit(benchmark::kMicrosecond);

void BM_CoinCounterChangesEveryFrame(benchmark::State& state) {
    Hud& h = TheHud();
    int n = 0;
    for (auto _ : state) {
        // The remainder keeps the number between 1000 and 9999, so the text is five characters
        // long in each iteration and the work stays even. After 9999 it starts again at 1000.
        h.coins->text = " " + std::to_string(1000 + (n++ % 9000));
        UISystem::Get().DrawCanvases();
    }
}
BENCHMARK(BM_CoinCounterChangesEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_PressRoutedThroughHud(benchmark::State& state) {
    TheHud();
    Vec2 p{1280 - 40, 720 - 80};
    for (auto _ : state) {
        // The press is released with the same pointer id and position, so no pointer is still down
        // when the next iteration starts.
        UISystem::Get().PointerDown(0, p);
        UISystem::Get().PointerUp(0, p);
    }
}
BENCHMARK(BM_PressRoutedThroughHud)->Unit(benchmark::kMicrosecond);

// A whole frame of the HUD in a real window (SDL's OpenGL renderer, no vsync): run
// under Xvfb (xvfb-run -a bench/bench_ui); skipped without a display.
void BM_HudFrameInAWindow(benchmark::State& state) {
    // Must come before the window is opened: on a first call the constructor installs a headless
    // renderer, which would replace the window's.
    Hud& h = TheHud();
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    RenderOptions o;
    o.headless = false;
    // With vsync on, the loop would time the wait for the display's refresh and not the drawing.
    o.vsync = false;
    o.driver = "opengl";
    if (!Renderer::Install(o) || Renderer::Get().headless()) {
        state.SkipWithError("no window could be opened");
        return;
    }
    for (auto _ : state) Renderer::Get().Render();
    // The rate is divided by wall time because of UseRealTime below, so time spent waiting on the
    // driver counts too.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(h.canvas);
    // Puts a headless renderer back, so that a benchmark run after this one doesn't draw into the
    // window.
    RenderOptions back;
    back.headless = true;
    Renderer::Install(back);
}
BENCHMARK(BM_HudFrameInAWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
