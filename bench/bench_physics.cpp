// Cost of one physics step of a level-sized world through our physics layer (bodies,
// colliders, transform sync, contact and trigger callbacks) against a bare Box2D world
// holding the same shapes. Both worlds: 2,000 ground tiles merged into outline chains,
// 200 (or 300) dynamic bodies (balls and crates) and 30 trigger areas.
// "Moving" keeps every body rolling (its velocity is set each step, as game code does);
// "Resting" lets the world settle and fall asleep first; every body and trigger has a
// behaviour that hears its contacts, so each step sends some 250 stay callbacks.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/CompositeCollider.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Scene.h"
#include "engine/data/TiledMap.h"

using namespace eng;

namespace {

constexpr int kTriggers = 30, kWidth = 400;
int kBodies = 200;  // set from the benchmark's argument
constexpr float kStep = 0.02f;

// 400 × 5 = 2,000 tiles: a floor four tiles deep with a row of steps on top.
TileLayerData Level() {
    TileLayerData l;
    l.width = kWidth;
    l.height = 6;
    l.tiles.resize(1);
    l.cells.assign(size_t(l.width * l.height), -1);
    int placed = 0;
    for (int row = 2; row < 6; ++row)
        for (int x = 0; x < kWidth; ++x) l.cells[size_t(row * kWidth + x)] = 0, ++placed;
    for (int x = 0; x < kWidth && placed < 2000; x += 2) l.cells[size_t(1 * kWidth + x)] = 0, ++placed;
    return l;
}

Vec2 BodyPosition(int i) { return {2.0f + float(i) * (kWidth - 4.0f) / kBodies, 6.0f + float(i % 3)}; }
Vec2 TriggerPosition(int i) { return {5.0f + float(i) * (kWidth - 10.0f) / kTriggers, 5.5f}; }
float Push(int i, long long step) { return ((step / 100 + i) % 2 ? 2.0f : -2.0f); }

// Counts what it hears, as level objects would react.
class Counter : public Behaviour {
    ROLLIVAN_COMPONENT(Counter)
public:
    int heard = 0;
    void OnTriggerStay2D(Collider*) override { ++heard; }
    void OnTriggerEnter2D(Collider*) override { ++heard; }
    void OnCollisionStay2D(const Collision&) override { ++heard; }
};
ROLLIVAN_REGISTER(Counter)

struct OurWorld {
    std::vector<Rigidbody*> bodies;
    explicit OurWorld(bool listen = true) {
        Engine::Get().ResetWorld();
        PhysicsSystem::Install();
        Scene& scene = Scene::Current();
        SceneObject* ground = scene.CreateObject("Zemin");
        TiledHooks::Get().addGround(*ground, Level());
        for (int i = 0; i < kBodies; ++i) {
            SceneObject* o = scene.CreateObject("Body");
            o->transform().setPosition(BodyPosition(i));
            auto* rb = o->AddComponent<Rigidbody>();
            if (i % 2) o->AddComponent<CircleCollider>()->radius = 0.45f;
            else o->AddComponent<BoxCollider>()->size = {0.8f, 0.8f};
            if (listen) o->AddComponent<Counter>();
            bodies.push_back(rb);
        }
        for (int i = 0; i < kTriggers; ++i) {
            SceneObject* o = scene.CreateObject("Area");
            o->transform().setPosition(TriggerPosition(i));
            auto* box = o->AddComponent<BoxCollider>();
            box->size = {3, 3};
            box->isTrigger = true;
            if (listen) o->AddComponent<Counter>();
        }
    }
    ~OurWorld() { Engine::Get().ResetWorld(); }
    void Step(long long n, bool moving) {
        if (moving)
            for (int i = 0; i < kBodies; ++i) bodies[size_t(i)]->setVelocity({Push(i, n), bodies[size_t(i)]->velocity().y});
        PhysicsSystem::Get().PhysicsStep();
    }
};

struct BareWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;
    explicit BareWorld(bool = true) {
        b2BodyDef gd;
        b2Body* ground = world.CreateBody(&gd);
        for (auto& loop : MergeOutlines(TilePolygons(Level()), 1e-4f)) {
            std::vector<b2Vec2> pts;
            for (Vec2 p : loop) pts.push_back({p.x, p.y});
            b2ChainShape chain;
            chain.CreateLoop(pts.data(), int32(pts.size()));
            ground->CreateFixture(&chain, 0);
        }
        for (int i = 0; i < kBodies; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            Vec2 p = BodyPosition(i);
            bd.position.Set(p.x, p.y);
            b2Body* b = world.CreateBody(&bd);
            b2FixtureDef fd;
            fd.density = 1;
            fd.friction = 0.4f;
            b2CircleShape circle;
            circle.m_radius = 0.45f;
            b2PolygonShape box;
            box.SetAsBox(0.4f, 0.4f);
            fd.shape = i % 2 ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&box);
            b->CreateFixture(&fd);
            bodies.push_back(b);
        }
        for (int i = 0; i < kTriggers; ++i) {
            b2BodyDef bd;
            Vec2 p = TriggerPosition(i);
            bd.position.Set(p.x, p.y);
            b2PolygonShape box;
            box.SetAsBox(1.5f, 1.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.isSensor = true;
            world.CreateBody(&bd)->CreateFixture(&fd);
        }
    }
    void Step(long long n, bool moving) {
        if (moving)
            for (int i = 0; i < kBodies; ++i) {
                b2Body* b = bodies[size_t(i)];
                b->SetLinearVelocity({Push(i, n), b->GetLinearVelocity().y});
            }
        world.Step(kStep, 8, 3);
    }
};

template <class World>
void Run(benchmark::State& state, bool moving, bool listen = true) {
    kBodies = int(state.range(0));
    World w(listen);
    long long n = 0;
    for (int i = 0; i < 300; ++i) w.Step(n++, moving);  // fall, land, settle
    for (auto _ : state) w.Step(n++, moving);
    state.SetItemsProcessed(state.iterations());
}

// A whole frame of the engine loop holding one physics step (fixed updates, the step,
// callbacks, updates, destroys), with everything rolling.
void BM_FrameOurLayerMoving(benchmark::State& state) {
    kBodies = int(state.range(0));
    OurWorld w(true);
    long long n = 0;
    for (int i = 0; i < 300; ++i) w.Step(n++, true);
    for (auto _ : state) {
        for (int i = 0; i < kBodies; ++i) w.bodies[size_t(i)]->setVelocity({Push(i, n), w.bodies[size_t(i)]->velocity().y});
        Engine::Get().Frame(kStep);
        ++n;
    }
}

void BM_StepOurLayerMoving(benchmark::State& s) { Run<OurWorld>(s, true); }
void BM_StepBareBox2DMoving(benchmark::State& s) { Run<BareWorld>(s, true); }
void BM_StepOurLayerResting(benchmark::State& s) { Run<OurWorld>(s, false); }
void BM_StepBareBox2DResting(benchmark::State& s) { Run<BareWorld>(s, false); }
// The same resting world with no behaviour listening: the layer's own bookkeeping.
void BM_StepOurLayerRestingSilent(benchmark::State& s) { Run<OurWorld>(s, false, false); }

}  // namespace

BENCHMARK(BM_StepOurLayerMoving)->Arg(200)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepBareBox2DMoving)->Arg(200)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOurLayerMoving)->Arg(200)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepOurLayerResting)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepBareBox2DResting)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepOurLayerRestingSilent)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
