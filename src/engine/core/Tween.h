// Tweens: a value driven from its current state to an end over a duration, shaped by
// an easing curve. Any property with a getter and a setter can be tweened.
//
//   tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.5f)
//       .Ease(Ease::OutBack).Delay(0.2f).OnComplete([&] { ... });
//
// Rules the game relies on:
// - The start value is read when the tween begins moving (after its delay), so a
//   tween queued behind another one starts from wherever the first left the value.
// - OnStart fires when the tween begins moving; OnComplete once, at the end of the
//   last loop; OnKill whenever the tween ends, completed or killed.
// - A new tween on a property never stops an older one; both write each frame and the
//   newer (updated later) wins.
// - A tween linked to a lifetime dies silently (no callbacks, no writes) once that
//   lifetime expires, so it never touches a destroyed object.
// - Tweens created inside tween callbacks start moving from the next Update.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace eng {

// How a looping tween starts its next loop: from the start again, running back the
// other way, or from where the last loop ended adding the same change again.
enum class LoopType { Restart, Yoyo, Incremental };

struct TweenEntry;

// Handle to a tween. Cheap to copy and safe to keep: once its tween has ended every
// call is a no-op and IsActive() is false.
class Tween {
public:
    Tween() = default;

    // The easing curve; overshoot/amplitude and period as for Evaluate(). Default OutQuad.
    Tween& Ease(eng::Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);
    // Seconds to wait before the tween begins moving.
    Tween& Delay(float seconds);
    // Plays `count` loops in all (-1 = forever; 0 counts as 1).
    Tween& Loops(int count, LoopType type = LoopType::Restart);
    // Advances by unscaled time, so it keeps running at time scale 0.
    Tween& Unscaled(bool on = true);
    // The end value is an offset from the start value (end = start + value).
    Tween& Relative(bool on = true);
    // Runs backwards: jumps to the given end value now and tweens to the current value.
    // Call Relative() first if both are wanted.
    Tween& From();
    // For float tweens of angles in degrees: reach the end angle the shortest way round.
    Tween& ShortestRotation(bool on = true);
    // Key for TweenManager::KillTweensOf (usually the tweened object).
    Tween& Target(const void* key);
    // Ties the tween to an object's lifetime: it dies silently once that expires.
    Tween& Link(std::weak_ptr<void> lifetime);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Ends the tween: complete=true first jumps to the end value and fires OnComplete
    // (for endless loops: the end of the current loop). OnKill fires either way.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start value and plays again, delay included.
    void Restart();
    // Jumps to `seconds` of play time (loops counted, delay not); pauses unless andPlay.
    void Goto(float seconds, bool andPlay = false);

    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay counts as playing).
    bool IsPlaying() const;
    // Seconds played so far, loops included, delay excluded.
    float Elapsed() const;
    int CompletedLoops() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(uint32_t slot, uint32_t gen) : slot_(slot), gen_(gen) {}
    TweenEntry* Entry() const;
    uint32_t slot_ = 0, gen_ = 0;  // generation 0 never names a tween
};

// Owns and advances every tween of the process. The frame loop calls Update once a
// frame; game code creates tweens through the functions of namespace `tween`.
class TweenManager {
public:
    static TweenManager& Get();
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

    // Punch: swings out along `strength` and back, `vibrato` swings a second, each
    // smaller than the last; elasticity 0..1 is how far the back swings go past the
    // start (0 = never, 1 = as far as the forward swing). Ends on the start value.
    Tween Punch(std::function<float()> get, std::function<void(float)> set, float strength,
                float duration, int vibrato = 10, float elasticity = 1);
    Tween Punch(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 strength,
                float duration, int vibrato = 10, float elasticity = 1);
    Tween Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 strength,
                float duration, int vibrato = 10, float elasticity = 1);

    // Shake: jumps between random offsets up to `strength`, `vibrato` a second. In the
    // XY plane each jump heads roughly opposite to the last, off by up to `randomness`
    // degrees (0..180); a lone axis (a float, or Z) flips side each jump with a size
    // cut by up to randomness/180. fadeOut shrinks the jumps to nothing by the end.
    // Ends on the start value. Random draws come from the manager's seeded generator.
    Tween Shake(std::function<float()> get, std::function<void(float)> set, float strength,
                float duration, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    Tween Shake(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 strength,
                float duration, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    Tween Shake(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 strength,
                float duration, int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // Advances every tween; scaled tweens by scaledDt, unscaled ones by unscaledDt.
    // Callbacks may create and kill tweens freely.
    void Update(float scaledDt, float unscaledDt);

    // Kills every tween whose target is `target`; returns how many.
    int KillTweensOf(const void* target, bool complete = false);
    // Kills every tween, firing callbacks as Kill() does.
    void KillAll(bool complete = false);
    // Drops every tween without a single callback (scene teardown, tests).
    void Clear();

    int ActiveCount() const { return live_; }
    // Seeds the generator that punches and shakes draw from.
    void SetSeed(uint64_t seed) { rng_.Seed(seed); }

private:
    friend class Tween;
    struct Slot {
        uint32_t index = 0, gen = 1;
        bool pending = false;
    };

    Tween Add(TweenEntry&& e);
    TweenEntry* Find(uint32_t slot, uint32_t gen);
    void Step(TweenEntry& e, float dt);
    void Begin(TweenEntry& e);
    void Apply(TweenEntry& e, int loop, float frac);
    void FireUpdate(TweenEntry& e);
    void End(TweenEntry& e, bool complete, bool jump);
    void Release(TweenEntry& e);
    void Restart(TweenEntry& e);
    void Goto(TweenEntry& e, float seconds, bool andPlay);
    int KillMatching(const void* target, bool all, bool complete);
    // Callbacks run inside a guard: tweens made meanwhile wait in pending_, so no
    // entry moves while a callback holds on to it.
    void EnterGuard() { ++guard_; }
    void LeaveGuard();
    void Compact();
    void FlushPending();

    // Live tweens in creation order; dead ones are swept once per frame. A deque for
    // the newcomers keeps their addresses stable while more are added.
    std::vector<TweenEntry> tweens_;
    std::deque<TweenEntry> pending_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    int live_ = 0, dead_ = 0, guard_ = 0;
    bool updating_ = false;
    RandomStream rng_{Random::DerivedSeed(Random::kTweenStream)};
};

// Shorthands for game code: tween::To(getter, setter, end, duration) and friends.
namespace tween {
template <class... A>
Tween To(A&&... a) { return TweenManager::Get().To(std::forward<A>(a)...); }
template <class... A>
Tween Punch(A&&... a) { return TweenManager::Get().Punch(std::forward<A>(a)...); }
template <class... A>
Tween Shake(A&&... a) { return TweenManager::Get().Shake(std::forward<A>(a)...); }
inline int KillTweensOf(const void* target, bool complete = false) {
    return TweenManager::Get().KillTweensOf(target, complete);
}
}  // namespace tween

}  // namespace eng
