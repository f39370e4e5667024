// Frame cost of many animated figures: each a looping six-piece walk with an event,
// driven by a bool every frame, as a level's enemies are.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The walk controller reaches the engine in two ways: the frame benchmark writes it to a temporary
// file and gives each Animator the path, while the load benchmark parses the text straight from
// memory. Curve paths name the child objects built under each figure's root, and "isWalk" and
// "Step" are the strings Walker uses, so a rename must be made on both sides.
const char* kWalker = R"({
  "parameters": {"isWalk": "bool"},
  "clips": {
    "walk": {"loop": true, "length": 0.6,
      "curves": [
        {"path": "Body/LegL", "property": "rotation", "interpolation": "smooth", "keys": [[0, 15], [0.3, -15], [0.6, 15]]},
        {"path": "Body/LegR", "property": "rotation", "interpolation": "smooth", "keys": [[0, -15], [0.3, 15], [0.6, -15]]},
        {"path": "Body", "property": "position.y", "keys": [[0, 0], [0.15, 0.05], [0.3, 0], [0.45, 0.05], [0.6, 0]]},
        {"path": "Body/Head", "property": "rotation", "keys": [[0, -3], [0.3, 3], [0.6, -3]]},
        {"path": "Body/Head/Eye", "property": "sprite", "keys": [[0, "art/eye_open.svg"], [0.5, "art/eye_shut.svg"]]},
        {"path": "Body/Head/Eye", "property": "alpha", "keys": [[0, 1], [0.3, 0.8], [0.6, 1]]}
      ],
      "events": [{"time": 0.3, "function": "Step"}]}
  },
  "states": [{"name": "Idle"}, {"name": "Walk", "clip": "walk"}],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"param": "isWalk"}], "duration": 0.1},
    {"from": "Walk", "to": "Idle", "conditions": [{"param": "isWalk", "equals": false}], "duration": 0.1}
  ]})";

class Walker : public eng::Behaviour {
    ROLLIVAN_COMPONENT(Walker)
public:
    eng::Animator* anim = nullptr;
    int steps = 0;
    // Update uses this pointer unchecked, so a Walker needs an Animator on the same object.
    void Awake() override { anim = GetComponent<eng::Animator>(); }
    // The value stays true, so the transition back to Idle never has its condition met.
    void Update() override { anim->SetBool("isWalk", true); }
    // Other names return false without counting; for "Step" the count is raised before it is
    // tested, so the first call gives 1 and returns true.
    bool InvokeMethod(const std::string& name) override { return name == "Step" && ++steps; }
};
ROLLIVAN_REGISTER(Walker)

std::string ControllerFile() {
    auto path = std::filesystem::temp_directory_path() / "rollivan_bench_walker.json";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path) << kWalker;
    return path.string();
}

void BM_AnimatedFigures(benchmark::State& state) {
    eng::Engine::Get().ResetWorld();
    eng::Scene& scene = eng::Scene::Current();
    std::string controller = ControllerFile();
    // Each pass makes six objects, so 30 figures are 180 objects and 1000 are 6000.
    for (int i = 0; i < state.range(0); ++i) {
        eng::SceneObject* root = scene.CreateObject("Walker");
        eng::SceneObject* body = scene.CreateObject("Body", &root->transform());
        scene.CreateObject("LegL", &body->transform());
        scene.CreateObject("LegR", &body->transform());
        eng::SceneObject* head = scene.CreateObject("Head", &body->transform());
        // The eye alone gets a renderer, as the sprite and alpha curves target it; the other
        // curves move transforms.
        scene.CreateObject("Eye", &head->transform())->AddComponent<eng::SpriteRenderer>();
        auto* anim = root->AddComponent<eng::Animator>();
        anim->controller.path = controller;
        root->AddComponent<Walker>();
    }
    // Building stays outside the timing. One 0.6 s walk loop spans 36 of these frames.
    for (auto _ : state) eng::Engine::Get().Frame(1.0 / 60.0);
    state.counters["figures"] = double(state.range(0));
    eng::Engine::Get().ResetWorld();
}
BENCHMARK(BM_AnimatedFigures)->Arg(30)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LoadController(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(eng::AnimatorController::Parse(kWalker, "walker.json"));
}
BENCHMARK(BM_LoadController)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
