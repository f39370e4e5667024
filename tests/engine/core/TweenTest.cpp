// Easing curves, tween timing, loops, callbacks and kills.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Tween.h"

using namespace eng;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        TweenManager::Get().Clear();
        TweenManager::Get().SetSeed(7);
    }
    void TearDown() override { TweenManager::Get().Clear(); }

    // A float property and its accessors.
    float x = 0;
    std::function<float()> get = [this] { return x; };
    std::function<void(float)> set = [this](float v) { x = v; };

    Tween Linear(float end, float duration) { return tween::To(get, set, end, duration).Ease(Ease::Linear); }
    static void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) TweenManager::Get().Update(dt, dt);
    }
};

// ---- Easing -------------------------------------------------------------------------

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousThere) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = Ease(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        // No jump next to the ends (a wrong piece of a piecewise curve shows here).
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(Evaluate(e, 1 - 1e-4f), 1.0f, 0.02f);
        // Out of range input is clamped.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case { Ease e; float t, want; };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},  {Ease::OutSine, 1.0f / 3, 0.5f}, {Ease::InExpo, 0.9f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        // Symmetric curves pass through the middle.
        {Ease::InOutSine, 0.5f, 0.5f},  {Ease::InOutQuad, 0.5f, 0.5f},    {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutQuart, 0.5f, 0.5f}, {Ease::InOutQuint, 0.5f, 0.5f},   {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InOutCirc, 0.5f, 0.5f},  {Ease::InOutBack, 0.5f, 0.5f},    {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.5f, 0.5f}, {Ease::InOutQuad, 0.25f, 0.125f},
        // Flash with two flashes: up, down, up in thirds.
        {Ease::Flash, 1.0f / 3, 1.0f},  {Ease::Flash, 0.5f, 0.5f},        {Ease::Flash, 2.0f / 3, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.e)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.e, c.t), c.want, 1e-4f);
    }
}

TEST(EaseTest, BackAndElasticOvershootAndFlashParameters) {
    float peak = 0;
    for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, Evaluate(Ease::OutBack, t));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
    // A larger overshoot goes further.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f, 3.0f), Evaluate(Ease::InBack, 0.3f));
    // Three flashes: five segments, back at the start after the first and third.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.2f, 3), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.4f, 3), 0.0f, 1e-5f);
    // Period 1: the dips fade out (the last dip stays well above the start).
    EXPECT_GT(Evaluate(Ease::Flash, 0.8f, 3, 1), 0.5f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesFail) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease back = Ease::Linear;
        ASSERT_TRUE(EaseFromName(EaseName(Ease(i)), back)) << EaseName(Ease(i));
        EXPECT_EQ(int(back), i);
    }
    Ease e = Ease::OutQuad;
    EXPECT_STREQ(EaseName(Ease::OutBounce), "OutBounce");
    EXPECT_FALSE(EaseFromName("outbounce", e));
    EXPECT_FALSE(EaseFromName("", e));
    EXPECT_FALSE(EaseFromName("OutBounceX", e));
    EXPECT_EQ(e, Ease::OutQuad);  // untouched on failure
}

// ---- Timing -------------------------------------------------------------------------

TEST_F(TweenTest, MovesFromTheValueItFindsToTheEnd) {
    x = 2;
    Tween t = Linear(6, 1);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x, 3);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(x, 5);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x, 6);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tween::To(get, set, 1.0f, 1);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(x, 0.75f);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndStartIsReadWhenItBegins) {
    int starts = 0;
    Tween t = Linear(10, 1).Delay(0.5f).OnStart([&] { ++starts; });
    Frames(1, 0.25f);
    EXPECT_EQ(starts, 0);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_TRUE(t.IsPlaying());
    x = 4;  // moved by something else during the delay
    Frames(1, 0.5f);  // 0.25 s of delay left, 0.25 s of play
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(x, 4 + 6 * 0.25f);
    Frames(3, 0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(x, 10);
}

struct LoopCase {
    LoopType type;
    float at[3];  // a quarter into loops 1, 2 and 3
    float end;
};

TEST_F(TweenTest, ThreeLoopsOfEachKind) {
    const LoopCase cases[] = {
        {LoopType::Restart, {2.5f, 2.5f, 2.5f}, 10},
        {LoopType::Yoyo, {2.5f, 7.5f, 2.5f}, 10},
        {LoopType::Incremental, {2.5f, 12.5f, 22.5f}, 30},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(int(c.type));
        TweenManager::Get().Clear();
        x = 0;
        int completes = 0, kills = 0;
        Tween t = Linear(10, 1).Loops(3, c.type).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        for (int loop = 0; loop < 3; ++loop) {
            Frames(1, 0.25f);
            EXPECT_FLOAT_EQ(x, c.at[loop]) << "loop " << loop;
            EXPECT_EQ(t.CompletedLoops(), loop);
            Frames(3, 0.25f);
        }
        EXPECT_FLOAT_EQ(x, c.end);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsAndBigStepsSkipWholeLoops) {
    Tween t = Linear(90, 1).Loops(-1, LoopType::Incremental);
    Frames(1, 10.5f);  // one long frame crosses ten loops
    EXPECT_FLOAT_EQ(x, 90 * 10.5f);
    EXPECT_EQ(t.CompletedLoops(), 10);
    EXPECT_TRUE(t.IsActive());
    Tween y = tween::To(get, set, 5.0f, 1).Loops(-1, LoopType::Yoyo).Ease(Ease::Linear);
    Frames(1, 1.5f);  // halfway back on the second loop; written after the first tween
    EXPECT_FLOAT_EQ(x, 90 * 12 + (5 - 90 * 12) * 0.5f);
    EXPECT_TRUE(y.IsActive());
}

TEST_F(TweenTest, UnscaledRunsAtTimeScaleZeroWhileScaledIsFrozen) {
    float y = 0;
    bool scaledStarted = false;
    Tween scaled = Linear(10, 1).OnStart([&] { scaledStarted = true; });
    Tween unscaled = tween::To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1).Ease(Ease::Linear).Unscaled();
    for (int i = 0; i < 4; ++i) TweenManager::Get().Update(0, 0.25f);
    EXPECT_FLOAT_EQ(y, 10);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FALSE(scaledStarted);
    EXPECT_TRUE(scaled.IsActive());
    TweenManager::Get().Update(0.5f, 0.5f);  // time runs again
    EXPECT_FLOAT_EQ(x, 5);
}

// ---- Callbacks and kills ---------------------------------------------------------------

TEST_F(TweenTest, KillFiresKillButNotComplete) {
    int completes = 0, kills = 0;
    Tween t = Linear(10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(1, 0.5f);
    t.Kill();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(x, 5);  // stays where it was
    EXPECT_FALSE(t.IsActive());
    t.Kill();  // a dead handle does nothing
    Frames(4, 0.25f);
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(TweenTest, CompleteFiresOnceThenKill) {
    std::vector<std::string> order;
    Tween t = Linear(1, 0.5f).OnStart([&] { order.push_back("start"); })
                  .OnComplete([&] { order.push_back("complete"); })
                  .OnKill([&] { order.push_back("kill"); });
    Frames(10, 0.25f);
    t.Kill(true);  // already over: nothing more
    EXPECT_EQ(order, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int completes = 0, kills = 0, starts = 0;
    // Two yoyo loops end back at the start value.
    Tween a = Linear(10, 1).Loops(2, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Frames(1, 0.25f);
    a.Kill(true);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_EQ(completes, 1);
    // A tween still in its delay: reads its start and jumps, without OnStart.
    x = 1;
    Tween b = tween::To(get, set, 3.0f, 1).Relative().Delay(5).OnStart([&] { ++starts; }).OnKill([&] { ++kills; });
    b.Kill(true);
    EXPECT_FLOAT_EQ(x, 4);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(kills, 1);
    // Endless incremental loops finish the loop they are in.
    x = 0;
    Tween c = Linear(10, 1).Loops(-1, LoopType::Incremental);
    Frames(1, 2.5f);
    c.Kill(true);
    EXPECT_FLOAT_EQ(x, 30);
}

TEST_F(TweenTest, KillTweensOfTarget) {
    int keyA = 0, keyB = 0, killsA = 0, completesA = 0;
    float y = 0;
    Linear(10, 1).Target(&keyA).OnKill([&] { ++killsA; });
    tween::To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1).Ease(Ease::Linear).Target(&keyB);
    Frames(1, 0.5f);
    EXPECT_EQ(tween::KillTweensOf(&keyA), 1);
    EXPECT_EQ(killsA, 1);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x, 5);   // stopped
    EXPECT_FLOAT_EQ(y, 7.5f);  // untouched
    EXPECT_EQ(tween::KillTweensOf(&keyA), 0);
    EXPECT_EQ(tween::KillTweensOf(nullptr), 0);  // untargeted tweens are not "of nullptr"
    Linear(20, 1).Target(&keyA).OnComplete([&] { ++completesA; });
    Linear(30, 1).Target(&keyA);
    EXPECT_EQ(TweenManager::Get().KillTweensOf(&keyA, true), 2);
    EXPECT_FLOAT_EQ(x, 30);
    EXPECT_EQ(completesA, 1);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 1);
}

TEST_F(TweenTest, ExpiredLifetimeKillsSilently) {
    auto owner = std::make_shared<int>(0);
    int calls = 0, writes = 0;
    auto count = [&] { ++calls; };
    Tween t = tween::To(get, [&](float v) { ++writes; x = v; }, 10.0f, 1)
                  .Ease(Ease::Linear).Link(owner).OnStart(count).OnUpdate(count).OnComplete(count).OnKill(count);
    Frames(1, 0.25f);
    int writesBefore = writes, callsBefore = calls;
    owner.reset();
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // even a completing kill must not touch it
    Frames(4, 0.25f);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(calls, callsBefore);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);

    // Dies while waiting out its delay, and while paused.
    auto owner2 = std::make_shared<int>(0);
    Tween d = Linear(5, 1).Delay(1).Link(owner2).OnKill(count);
    Tween p = Linear(5, 1).Link(owner2).OnKill(count);
    p.Pause();
    owner2.reset();
    Frames(8, 0.25f);
    EXPECT_FALSE(d.IsActive());
    EXPECT_FALSE(p.IsActive());
    EXPECT_EQ(calls, callsBefore);
    EXPECT_FLOAT_EQ(x, 2.5f);
}

TEST_F(TweenTest, CallbacksCreateAndKillTweensDuringUpdate) {
    float a = 0, b = 0, c = 0;
    auto prop = [](float& v) {
        return std::pair<std::function<float()>, std::function<void(float)>>{[&v] { return v; },
                                                                             [&v](float n) { v = n; }};
    };
    auto [getA, setA] = prop(a);
    auto [getB, setB] = prop(b);
    // Named variables, not a structured binding: lambdas below capture them.
    auto propC = prop(c);
    auto getC = propC.first;
    auto setC = propC.second;
    Tween earlier = tween::To(getA, setA, 10.0f, 1).Ease(Ease::Linear);
    Tween later;
    int legs = 0;
    std::vector<Tween> spawned;
    Tween killer = tween::To(getB, setB, 10.0f, 1).Ease(Ease::Linear).OnUpdate([&] {
        earlier.Kill();  // already updated this frame
        later.Kill();    // not yet updated
        // More newcomers than the list has room for, each set up at once through its handle.
        for (int i = 0; i < 2000; ++i)
            spawned.push_back(tween::To(getC, setC, float(i), 1).Ease(Ease::Linear).Delay(0.1f));
        spawned.back().OnStart([&] { ++legs; });
    });
    later = tween::To(getC, setC, -10.0f, 1).Ease(Ease::Linear);
    killer.OnComplete([&] { ++legs; });
    TweenManager::Get().Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(c, 0);  // killed before its turn
    EXPECT_FALSE(earlier.IsActive());
    EXPECT_FALSE(later.IsActive());
    ASSERT_EQ(spawned.size(), 2000u);
    EXPECT_TRUE(spawned.back().IsActive());
    killer.OnUpdate(nullptr);
    TweenManager::Get().Update(0.2f, 0.2f);  // newcomers run from this frame on
    EXPECT_EQ(legs, 1);
    // In creation order each reads what the one before wrote, a tenth of the way on.
    float want = 0;
    for (int i = 0; i < 2000; ++i) want += (float(i) - want) * 0.1f;
    EXPECT_NEAR(c, want, 1e-3f);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 2001);
}

TEST_F(TweenTest, ChainedLegsAndKillCallbacksThatStartNewTweens) {
    // Each leg's completion starts the next one, as a shuttling platform does.
    int key = 0, legs = 0;
    std::function<void()> leg = [&] {
        ++legs;
        Linear(legs % 2 ? 1.0f : 0.0f, 0.5f).Target(&key).OnComplete(leg);
    };
    leg();
    Frames(5, 0.25f);  // leg ends each second frame, the next starts a frame later
    EXPECT_EQ(legs, 3);
    // Killing by target fires OnKill, whose new tween on the same target survives.
    bool settled = false;
    Linear(5, 1).Target(&key).OnKill([&] {
        Linear(2, 0.5f).Target(&key).OnComplete([&] { settled = true; });
    });
    EXPECT_EQ(tween::KillTweensOf(&key), 2);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 1);
    Frames(2, 0.25f);
    EXPECT_TRUE(settled);
    EXPECT_FLOAT_EQ(x, 2);
}

TEST_F(TweenTest, KillAllAndClearFromInsideACallback) {
    int kills = 0;
    Linear(1, 1).OnKill([&] { ++kills; });
    Linear(1, 1).OnUpdate([] { TweenManager::Get().KillAll(); }).OnKill([&] { ++kills; });
    Linear(1, 1).OnKill([&] { ++kills; });
    Frames(1, 0.25f);
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
    Linear(1, 1).OnKill([&] { ++kills; });
    Linear(1, 1).OnUpdate([] { TweenManager::Get().Clear(); });
    Frames(2, 0.25f);
    EXPECT_EQ(kills, 3);  // Clear is silent
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, StaleHandlesStayDeadWhenSlotsAreReused) {
    Tween old = Linear(1, 0.25f);
    Frames(1, 0.25f);
    Tween fresh = Linear(2, 1);
    EXPECT_FALSE(old.IsActive());
    old.Kill();  // must not reach the new tween in the reused slot
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

// ---- Control and options -------------------------------------------------------------

TEST_F(TweenTest, PauseRestartAndGoto) {
    int completes = 0;
    Tween t = Linear(10, 1).Loops(2).OnComplete([&] { ++completes; });
    Frames(1, 0.5f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(x, 5);
    t.Play();
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    t.Restart();
    EXPECT_FLOAT_EQ(x, 0);
    t.Goto(1.25f);  // into the second loop, paused there
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.25f);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    t.Goto(5, true);  // past the end completes it
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(x, 10);
}

TEST_F(TweenTest, RelativeFromAndShortestRotation) {
    x = 3;
    Linear(4, 1).Relative();
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(x, 7);

    x = 8;
    Linear(2, 1).From();  // jumps to 2 at once, then runs back to 8
    EXPECT_FLOAT_EQ(x, 2);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(x, 5);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(x, 8);

    x = 350;
    Linear(10, 1).ShortestRotation();  // forwards through 360, not back through 180
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(x, 360);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(x, 370);
    x = 10;
    Linear(-170 - 360, 1).ShortestRotation();  // -530 is half a turn away: goes forwards
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(x, 190);
}

TEST_F(TweenTest, VectorAndColorTweens) {
    Vec3 p{1, 2, 3};
    Color col = Color::Clear();
    tween::To([&] { return p; }, [&](Vec3 v) { p = v; }, Vec3{3, 2, -1}, 1).Ease(Ease::Linear);
    tween::To([&] { return col; }, [&](Color c) { col = c; }, Color{1, 0.5f, 0, 1}, 1).Ease(Ease::Linear);
    Frames(2, 0.25f);
    EXPECT_EQ(p, (Vec3{2, 2, 1}));
    EXPECT_EQ(col, (Color{0.5f, 0.25f, 0, 0.5f}));
}

// ---- Punch and shake -------------------------------------------------------------------

// Samples a tween of v over `duration` at 100 steps.
template <class T, class MakeFn>
std::vector<T> Sample(T& v, float duration, MakeFn make) {
    make();
    std::vector<T> out;
    for (int i = 0; i < 100; ++i) {
        TweenManager::Get().Update(duration / 100, duration / 100);
        out.push_back(v);
    }
    TweenManager::Get().Update(duration, duration);  // well past the end
    return out;
}

TEST_F(TweenTest, PunchSwingsOutAndSettlesOnTheStart) {
    Vec3 s{1, 1, 1};
    auto gs = [&] { return s; };
    auto ss = [&](Vec3 v) { s = v; };
    auto full = Sample(s, 1, [&] { tween::Punch(gs, ss, Vec3{0.5f, 0.2f, 0}, 1, 6, 1).Ease(Ease::Linear); });
    float hi = 0, lo = 10;
    for (Vec3 v : full) {
        hi = std::max(hi, v.x);
        lo = std::min(lo, v.x);
        EXPECT_FLOAT_EQ(v.z, 1);  // no strength on z
        EXPECT_NEAR((v.y - 1) / 0.2f, (v.x - 1) / 0.5f, 1e-4f);  // along the strength vector
    }
    EXPECT_NEAR(hi, 1.5f, 0.01f);
    EXPECT_LT(lo, 0.8f);  // elastic: swings back past the start
    EXPECT_EQ(s, (Vec3{1, 1, 1}));

    // Elasticity 0 never goes behind the start; yoyo loops end on the start too.
    auto stiff = Sample(s, 2, [&] {
        tween::Punch(gs, ss, Vec3{0.5f, 0, 0}, 1, 6, 0).Loops(2, LoopType::Yoyo);
    });
    for (Vec3 v : stiff) EXPECT_GE(v.x, 1 - 1e-5f);
    EXPECT_EQ(s, (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, ShakeStaysWithinStrengthFadesAndRepeatsForASeed) {
    float r = 30;
    auto gr = [&] { return r; };
    auto sr = [&](float v) { r = v; };
    auto run = [&](uint32_t seed) {
        TweenManager::Get().SetSeed(seed);
        return Sample(r, 1, [&] { tween::Shake(gr, sr, 40.0f, 1, 20, 90, true).Ease(Ease::Linear); });
    };
    std::vector<float> a = run(1), b = run(1), c = run(2);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float early = 0, late = 0;
    for (int i = 0; i < 100; ++i) {
        float off = std::fabs(a[size_t(i)] - 30);
        EXPECT_LE(off, 40 + 1e-3f);
        if (i < 30) early = std::max(early, off);
        if (i >= 80) late = std::max(late, off);
    }
    EXPECT_GE(early, 19.9f);  // the first jump goes at least half the strength
    EXPECT_LT(late, 10);      // faded to a fifth by the last fifth
    EXPECT_FLOAT_EQ(r, 30);

    // A 2D shake moves in the plane and ends home.
    Vec2 p{5, 5};
    auto path = Sample(p, 0.5f, [&] {
        tween::Shake([&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{1, 1}, 0.5f, 20, 90, false);
    });
    float far = 0;
    for (Vec2 v : path) far = std::max(far, Vec2::Distance(v, {5, 5}));
    EXPECT_GT(far, 0.5f);
    EXPECT_LE(far, 1 + 1e-4f);
    EXPECT_EQ(p, (Vec2{5, 5}));
}

}  // namespace
