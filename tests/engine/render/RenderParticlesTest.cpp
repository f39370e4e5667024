// Particle systems: bursts and continuous emission, lifetimes, forces, world-space
// simulation, colour and size over life, scaled time, template data and drawing.
#include <nlohmann/json.hpp>

#include "engine/RenderCheck.h"
#include "engine/TestWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/data/Prefabs.h"
#include "engine/core/SceneObject.h"

using namespace eng;
using rendercheck::Frame;
using rendercheck::Near;
using rendercheck::Str;

namespace {

class ParticleTest : public WorldTest {
protected:
    // Adds an emitter whose continuous rate and launch speed are zeroed, so in a test particles
    // come only from the bursts, the rate or the Emit calls it sets up itself, and they stay put
    // unless it asks for motion. This is what lets the tests compare exact counts and positions.
    ParticleSystem* Make(Vec2 at = {0, 0}) {
        SceneObject* o = scene().CreateObject("fx");
        o->transform().setPosition(Vec3(at, 0));
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startSpeed = {0, 0};
        return ps;
    }
};

// Playing and alive are separate states: the first covers the emission cycle, the second the
// particles still living. After 72 frames (1.2 s) the 1 s cycle has ended, and the later burst,
// born at 0.25 s, died near 0.75 s, so both must read false.
TEST_F(ParticleTest, BurstLivesItsLifetimeAndAOneCycleSystemStopsPlaying) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 1;
    ps->startLifetime = {0.5f, 0.5f};
    ps->bursts = {{0, 20}, {0.25f, 5}};
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isPlaying());
    Frames(15);  // 0.267 s: the second burst has fired
    EXPECT_EQ(ps->particleCount(), 25);
    Frames(16);  // 0.533 s: the first burst is gone
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(40);  // past the cycle: no more bursts, all dead
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, LoopingRateAndBurstsRepeatEachCycleUntilStopped) {
    ParticleSystem* ps = Make();
    ps->duration = 0.5f;
    // Lifetimes far beyond the test's length mean nothing dies, so the live count equals the
    // number emitted.
    ps->startLifetime = {100, 100};
    ps->rateOverTime = 30;
    ps->bursts = {{0, 10}};
    ps->Play();
    Frames(60);  // one second: two cycles, two bursts, 30 from the rate
    int n = ps->particleCount();
    // Bursts fall at 0 s and 0.5 s. The count is exact, so a third cycle's burst at 1 s must not
    // have fired by frame 60.
    EXPECT_EQ(n, 30 + 2 * 10);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Frames(30);
    EXPECT_EQ(ps->particleCount(), n) << "stopping ends emission, not the live particles";
    EXPECT_TRUE(ps->isAlive());
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    // The list was just emptied, so the 8 counted below all come from this one call: a request for
    // 20 is cut at the cap, and Emit works on a stopped system.
    ps->maxParticles = 8;
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleTest, ParticlesFallInWorldSpaceAlongTheEmitterDirection) {
    ParticleSystem* falling = Make({1, 2});
    falling->gravityModifier = 1;
    // Shot by a turned emitter: direction 0 is the emitter's right, now world up.
    ParticleSystem* shot = Make({1, 2});
    shot->transform()->setRotation(90);
    shot->direction = 0;
    shot->spread = 0;
    shot->startSpeed = {3, 3};
    for (ParticleSystem* ps : {falling, shot}) {
        ps->startLifetime = {10, 10};
        ps->Emit(1);
        // Moving the emitter leaves its particles where they are.
        ps->transform()->setPosition(Vec3(50, 50, 0));
        // Stepped by hand instead of through Frames, so each system gets exactly 60 steps, one
        // second in all.
        for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60);
    }
    Vec2 a = falling->particles().at(0).position, b = shot->particles().at(0).position;
    EXPECT_NEAR(a.x, 1, 1e-4);
    // Sixtieth-second steps can miss the exact curve by about 9.81 / 120 = 0.08, hence the wide
    // tolerance. The shot particle moves at constant speed, so its check can be tight.
    EXPECT_NEAR(a.y, 2 - 0.5f * 9.81f, 0.15f);  // about half g t squared after a second
    EXPECT_NEAR(b.x, 1, 1e-3);
    EXPECT_NEAR(b.y, 2 + 3, 1e-3);
}

TEST_F(ParticleTest, SpreadAndRangesStayInsideTheirBounds) {
    ParticleSystem* ps = Make();
    ps->direction = 90;
    // Spread is the full width of the cone, centred on the direction: 90 plus or minus 30.
    ps->spread = 60;  // 60..120 degrees
    ps->startSpeed = {1, 2};
    ps->startSize = {0.1f, 0.3f};
    ps->shapeRadius = 0.5f;
    ps->Emit(300);
    float minA = 1e9f, maxA = -1e9f;
    // Nothing has been simulated yet, so each position is still the spawn offset from an emitter
    // at the origin, and each velocity is the launch velocity.
    for (const auto& p : ps->particles()) {
        float a = std::atan2(p.velocity.y, p.velocity.x) * kRad2Deg, s = p.velocity.Length();
        minA = std::min(minA, a), maxA = std::max(maxA, a);
        ASSERT_GE(s, 1 - 1e-4f);
        ASSERT_LE(s, 2 + 1e-4f);
        ASSERT_LE(p.position.Length(), 0.5f + 1e-4f);
        ASSERT_GE(p.size, 0.1f - 1e-6f);
        ASSERT_LE(p.size, 0.3f + 1e-6f);
    }
    EXPECT_GE(minA, 60 - 1e-3f);
    EXPECT_LE(maxA, 120 + 1e-3f);
    // With 300 even draws over 60 degrees, the chance that none lands in the lowest 5 is
    // (55/60)^300, far below one in a billion.
    EXPECT_LT(minA, 65) << "the draws cover the cone";
    EXPECT_GT(maxA, 115);
}

TEST_F(ParticleTest, ColourAndSizeFollowTheirKeysOverLife) {
    ParticleSystem* ps = Make();
    ps->startLifetime = {1, 1};
    ps->startSize = {2, 2};
    ps->startColor = {1, 1, 1, 1};
    // Keys are spaced evenly over life: three colours sit at 0, 0.5 and 1, two sizes at 0 and 1.
    // At age 0.25 the colour is halfway from red to yellow, and the size is 2 * 0.75 = 1.5.
    ps->colorOverLifetime = {{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 0, 1, 0}};
    ps->sizeOverLifetime = {1, 0};
    ps->Emit(1);
    struct Case { float age; Color color; float size; };
    const Case cases[] = {
        {0, {1, 0, 0, 1}, 2},
        {0.25f, {1, 0.5f, 0, 1}, 1.5f},
        {0.5f, {1, 1, 0, 1}, 1},
        {0.75f, {0.5f, 0.5f, 0.5f, 0.5f}, 0.5f},
    };
    // Works on a copy whose age is set directly, so no simulation is needed. With a lifetime of 1,
    // age equals the fraction of life.
    ParticleSystem::Particle p = ps->particles()[0];
    for (const Case& c : cases) {
        p.age = c.age;
        Color got = ps->ColorOf(p);
        SCOPED_TRACE("age " + std::to_string(c.age));
        EXPECT_NEAR(got.r, c.color.r, 1e-4);
        EXPECT_NEAR(got.g, c.color.g, 1e-4);
        EXPECT_NEAR(got.b, c.color.b, 1e-4);
        EXPECT_NEAR(got.a, c.color.a, 1e-4);
        EXPECT_NEAR(ps->SizeOf(p), c.size, 1e-4);
    }
}

TEST_F(ParticleTest, PausedGameFreezesParticlesUnlessTheyUseUnscaledTime) {
    ParticleSystem* frozen = Make();
    ParticleSystem* menu = Make();
    menu->useUnscaledTime = true;
    for (ParticleSystem* ps : {frozen, menu}) {
        ps->startLifetime = {0.5f, 0.5f};
        ps->Emit(1);
    }
    Time::setTimeScale(0);
    // 40 frames are about 0.67 s of unscaled time, longer than the 0.5 s lifetime.
    Frames(40);
    EXPECT_EQ(frozen->particleCount(), 1);
    EXPECT_EQ(menu->particleCount(), 0);
    // The time scale is global, so it must be put back or later tests would run frozen.
    Time::setTimeScale(1);
}

TEST_F(ParticleTest, TemplateDataSetsTheSystemAndCopiesStartAfresh) {
    auto node = nlohmann::json::parse(R"({
        "name": "Confetti",
        "components": [{"type": "ParticleSystem",
            "looping": false, "duration": 2, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 40}], "startLifetime": [1.5, 2.5],
            "startColor": "#ff8000", "colorOverLifetime": ["#ffffff", "#ffffff00"],
            "sizeOverLifetime": [1, 0.2], "gravityModifier": 0.5, "spread": 120,
            "sortingLayerName": "UI", "sortingOrder": 310}]})");
    std::unique_ptr<SceneObject> proto = loader::BuildObject(node, "confetti template");
    auto* t = proto->GetComponent<ParticleSystem>();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->looping);
    ASSERT_EQ(t->bursts.size(), 1u);
    EXPECT_EQ(t->bursts[0].count, 40);
    EXPECT_EQ(t->startLifetime, Vec2(1.5f, 2.5f));
    EXPECT_NEAR(t->startColor.g, 128 / 255.0f, 0.01f);
    ASSERT_EQ(t->colorOverLifetime.size(), 2u);
    // The last two hex digits are alpha, so this key fades to fully transparent.
    EXPECT_EQ(t->colorOverLifetime[1].a, 0);
    EXPECT_EQ(t->sortingOrder, 310);

    // Each copy plays on its own from the start (play on awake).
    SceneObject* a = scene().Instantiate(*proto);
    Frames(1);
    // The second copy starts a frame later. If it shared the first one's clock, its burst at time
    // 0 would already be past and its count would be 0. The shortest lifetime, 1.5 s, keeps all 40
    // alive in both.
    SceneObject* b = scene().Instantiate(*proto);
    Frames(1);
    EXPECT_EQ(a->GetComponent<ParticleSystem>()->particleCount(), 40);
    EXPECT_EQ(b->GetComponent<ParticleSystem>()->particleCount(), 40);
    EXPECT_TRUE(b->GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(ParticleTest, AllParticlesOfASystemDrawInOneCallWithTheirColours) {
    // The fixture opens no output, so this test opens one before its first frame and shuts the
    // renderer down at its end.
    rendercheck::OpenOutput();
    ParticleSystem* ps = Make({-2, 0});
    ps->sprite = {rendercheck::Fixture("dot.svg")};
    ps->startSize = {1, 1};
    ps->startColor = {0.9f, 0.2f, 0.2f, 1};
    ps->startLifetime = {10, 10};
    ps->Emit(1);
    ps->transform()->setPosition(Vec3(3, 1, 0));
    // Colour is fixed at emission: the particle already out at (-2, 0) must stay red while the
    // next 30 are blue.
    ps->startColor = {0.2f, 0.3f, 0.9f, 1};
    for (int i = 0; i < 30; ++i) ps->Emit(1);  // stacked on one spot
    Frames(1);
    // 31 particles at two places and in two colours still make a single draw.
    EXPECT_EQ(Renderer::Get().lastDrawCalls(), 1);
    Frame f;
    auto at = [&](Vec2 w) {
        Vec2 p = Renderer::Get().WorldToScreen(w);
        return f.At(int(p.x), int(p.y));
    };
    EXPECT_TRUE(Near(at({-2, 0}), {230, 51, 51, 255})) << Str(at({-2, 0}));
    // 0.4 from the centre on both axes is inside the half-unit extent, while the next probe, 0.7
    // away, is outside it. Opaque particles stacked on one spot leave the colour unchanged: 0.2,
    // 0.3 and 0.9 of 255 give 51, 77 and 230.
    EXPECT_TRUE(Near(at({3.4f, 1.4f}), {51, 77, 230, 255})) << Str(at({3.4f, 1.4f}));
    EXPECT_TRUE(Near(at({3.7f, 1}), {0, 0, 0, 255})) << "a particle is its size, 1 unit across";
    Renderer::Shutdown();
}

}  // namespace
