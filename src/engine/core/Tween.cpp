/*
 * Advances values through getters and setters over time: easing between two ends, damped punches
 * and seeded random shakes. A factory packs the end or strength into four floats, Add gives the
 * entry a slot, and a handle finds it by slot and generation. Each Update steps the entries:
 * delay, start read, loop count, then At computes the value and Write passes it to the setter.
 * Ending goes through Release, which makes handles stale at once, while the dead entry stays until
 * the outermost guard closes. Callbacks can thus create and kill tweens without moving entries in
 * use.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

namespace eng {

namespace {

// Up to four floats: a float, Vec2, Vec3 or Color laid out flat.
struct Values {
    float v[4] = {0, 0, 0, 0};
};

// A getter and setter pair for one value type. Read and Write switch on the index of Access, so
// the order of its types must match their cases 1 to 4.
template <class T> struct Accessor {
    std::function<T()> get;
    std::function<void(T)> set;
};
using Access = std::variant<std::monostate, Accessor<float>, Accessor<Vec2>, Accessor<Vec3>, Accessor<Color>>;

Values Pack(float f) { return {{f, 0, 0, 0}}; }
Values Pack(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
Values Pack(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
Values Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }

// Stateless random numbers for shake keyframe k: the same seed always gives the same shake.
uint64_t Mix(uint32_t seed, uint32_t k) {
    // The seed fills the high half and k the low half, so no two pairs share an input. Each later
    // step can be undone, so different pairs also give different results.
    uint64_t x = (uint64_t(seed) << 32 | k) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
// Takes 24 bits, which a float holds exactly, so the largest result is 16777215/16777216 and never
// rounds up to 1.
float Unit(uint64_t bits) { return float(bits & 0xFFFFFF) / float(0x1000000); }  // [0, 1)

}  // namespace

enum class Motion : uint8_t { To, Punch, Shake };

struct TweenEntry {
    // Timing, read every frame.
    float duration = 0, delay = 0, delayLeft = 0, loopTime = 0;
    int loops = 1, loopIndex = 0;
    eng::Ease ease = eng::Ease::OutQuad;
    float overshoot = kDefaultOvershoot, period = 0;
    LoopType loopType = LoopType::Restart;
    Motion motion = Motion::To;
    uint8_t components = 1;  // floats in use: 1 float, 2 Vec2, 3 Vec3, 4 Color
    bool unscaled = false, relative = false, from = false, shortest = false;
    bool started = false, paused = false, dead = false, linked = false;
    uint32_t slot = 0;

    // Values: for To, `end` is the end as given (an offset when relative) and
    // `change` = end - start once started; for Punch and Shake `end` is the strength.
    Values start, end, change;
    // Punch and shake shape.
    int segments = 2;
    float shape = 0;  // punch: elasticity; shake: randomness in degrees
    bool fadeOut = true;
    uint32_t seed = 0;

    const void* target = nullptr;
    std::weak_ptr<void> life;
    Access access;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // A weak_ptr that was never set also reports expired, so `linked` keeps tweens without a
    // lifetime from being dropped.
    bool Expired() const { return linked && life.expired(); }

    Values Read() const {
        switch (access.index()) {
            case 1: return Pack(std::get<1>(access).get());
            case 2: return Pack(std::get<2>(access).get());
            case 3: return Pack(std::get<3>(access).get());
            case 4: return Pack(std::get<4>(access).get());
        }
        return {};
    }
    void Write(const Values& x) const {
        const float* v = x.v;
        switch (access.index()) {
            case 1: std::get<1>(access).set(v[0]); break;
            case 2: std::get<2>(access).set(Vec2{v[0], v[1]}); break;
            case 3: std::get<3>(access).set(Vec3{v[0], v[1], v[2]}); break;
            case 4: std::get<4>(access).set(Color{v[0], v[1], v[2], v[3]}); break;
        }
    }

    // Punch keyframe k of 0..segments, as a factor of the strength: out, back past
    // the start by `elasticity`, out again, each swing smaller, home at the end.
    float PunchKey(int k) const {
        if (k <= 0 || k >= segments) return 0;
        // Decay falls in equal steps from 1 at key 1. With 10 segments and elasticity 1, key 1 is
        // 1, key 2 is -8/9, key 3 is 7/9 and key 9 is 1/9. Segments() gives at least 2, so the
        // divisor is never zero.
        float decay = 1 - float(k - 1) / float(segments - 1);
        return (k % 2 == 1) ? decay : -shape * decay;
    }

    // Shake keyframe k of 0..segments, as an offset.
    Values ShakeKey(int k) const {
        Values o;
        if (k <= 0 || k >= segments) return o;
        float amp = fadeOut ? 1 - float(k - 1) / float(segments - 1) : 1;
        // Low bits of h drive the jitter and high bits the cut, so the two vary separately. Key 0
        // returned above, which leaves Mix(seed, 0) free for choices that hold for the whole
        // shake: the first side and the base angle.
        uint64_t h = Mix(seed, uint32_t(k));
        float jitter = (Unit(h) * 2 - 1) * shape * kDeg2Rad;
        float cut = 1 - Unit(h >> 32) * std::clamp(shape, 0.0f, 180.0f) / 180.0f;
        bool flip = ((Mix(seed, 0) & 1) + uint64_t(k)) % 2 == 0;
        float lone = (flip ? -1.0f : 1.0f) * cut * amp;  // a lone axis flips side each jump
        if (components == 1) {
            o.v[0] = end.v[0] * lone;
            return o;
        }
        // Each key adds half a turn, so a jump crosses to the other side; jitter then turns it by
        // up to `shape` degrees either way.
        float angle = Unit(Mix(seed, 0) >> 32) * 2 * kPi + float(k - 1) * kPi + jitter;
        o.v[0] = end.v[0] * std::cos(angle) * amp;
        o.v[1] = end.v[1] * std::sin(angle) * amp;
        o.v[2] = end.v[2] * lone;
        return o;
    }

    // Offset of a punch or shake at eased progress p.
    Values Offset(float p) const {
        // Easing curves may overshoot, so progress is held to 0..1 first. With 10 segments, p =
        // 0.25 gives x = 2.5: key 2, halfway to key 3.
        float x = std::clamp(p, 0.0f, 1.0f) * float(segments);
        // At p = 1, int(x) equals `segments`; the cap gives u = 1 in the last segment, which lands
        // on the zero end key.
        int k = std::min(segments - 1, int(x));
        float u = x - float(k);
        Values o;
        if (motion == Motion::Punch) {
            float s = (1 - std::cos(u * kPi)) / 2;  // eased swing: rests at each extreme
            float f = PunchKey(k) + (PunchKey(k + 1) - PunchKey(k)) * s;
            for (int i = 0; i < 4; ++i) o.v[i] = end.v[i] * f;
            return o;
        }
        Values a = ShakeKey(k), b = ShakeKey(k + 1);
        for (int i = 0; i < 4; ++i) o.v[i] = a.v[i] + (b.v[i] - a.v[i]) * u;
        return o;
    }

    // The value at `frac` (0..1) of loop number `loop`.
    Values At(int loop, float frac) const {
        // Yoyo flips time before easing, so odd loops retrace the same curve backwards. Loop 1 at
        // frac 0.25 evaluates the curve at 0.75.
        bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
        float p = Evaluate(ease, backwards ? 1 - frac : frac, overshoot, period);
        Values out;
        if (motion != Motion::To) {
            Values o = Offset(p);
            for (int i = 0; i < 4; ++i) out.v[i] = start.v[i] + o.v[i];
            return out;
        }
        // Incremental adds one whole change per finished loop: start 10, change 5, loop 2 at p =
        // 0.5 gives 10 + 5 * 2.5 = 22.5.
        float laps = loopType == LoopType::Incremental ? float(loop) : 0.0f;
        for (int i = 0; i < 4; ++i) out.v[i] = start.v[i] + change.v[i] * (laps + p);
        return out;
    }
};

// ---- Tween handle -----------------------------------------------------------------

TweenEntry* Tween::Entry() const { return TweenManager::Get().Find(slot_, gen_); }

Tween& Tween::Ease(eng::Ease ease, float overshootOrAmplitude, float period) {
    if (TweenEntry* e = Entry()) {
        e->ease = ease;
        e->overshoot = overshootOrAmplitude;
        e->period = period;
    }
    return *this;
}

Tween& Tween::Delay(float seconds) {
    if (TweenEntry* e = Entry()) {
        e->delay = std::max(0.0f, seconds);
        // Once the tween has started, a new delay matters only to a later Restart.
        if (!e->started) e->delayLeft = e->delay;
    }
    return *this;
}

Tween& Tween::Loops(int count, LoopType type) {
    if (TweenEntry* e = Entry()) {
        e->loops = count < 0 ? -1 : std::max(1, count);
        e->loopType = type;
    }
    return *this;
}

Tween& Tween::Unscaled(bool on) {
    if (TweenEntry* e = Entry()) e->unscaled = on;
    return *this;
}

Tween& Tween::Relative(bool on) {
    if (TweenEntry* e = Entry()) e->relative = on;
    return *this;
}

// Swaps the ends and writes the far one now, without waiting for the delay. With the value at 3
// and an end of 10, the setter gets 10 and the tween runs back to 3; with Relative() set first it
// gets 13. Started tweens, second calls, punches and shakes are left alone.
Tween& Tween::From() {
    TweenEntry* e = Entry();
    if (!e || e->started || e->from || e->motion != Motion::To) return *this;
    Values now = e->Read();
    Values origin = e->end;
    if (e->relative)
        for (int i = 0; i < 4; ++i) origin.v[i] += now.v[i];
    e->from = true;
    e->start = origin;
    e->end = now;
    for (int i = 0; i < 4; ++i) e->change.v[i] = now.v[i] - origin.v[i];
    e->Write(origin);
    return *this;
}

Tween& Tween::ShortestRotation(bool on) {
    if (TweenEntry* e = Entry()) e->shortest = on;
    return *this;
}

Tween& Tween::Target(const void* key) {
    if (TweenEntry* e = Entry()) e->target = key;
    return *this;
}

Tween& Tween::Link(std::weak_ptr<void> lifetime) {
    if (TweenEntry* e = Entry()) {
        e->life = std::move(lifetime);
        e->linked = true;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (TweenEntry* e = Entry()) e->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenEntry* e = Entry()) e->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenEntry* e = Entry()) e->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (TweenEntry* e = Entry()) e->onKill = std::move(fn);
    return *this;
}

// The guard holds the entry in place while End runs the setter and callbacks, since a tween they
// create could otherwise make tweens_ reallocate.
void Tween::Kill(bool complete) {
    TweenManager& m = TweenManager::Get();
    if (TweenEntry* e = Entry()) {
        m.EnterGuard();
        m.End(*e, complete, complete);
        m.LeaveGuard();
    }
}

void Tween::Pause() {
    if (TweenEntry* e = Entry()) e->paused = true;
}

void Tween::Play() {
    if (TweenEntry* e = Entry()) e->paused = false;
}

void Tween::Restart() {
    TweenManager& m = TweenManager::Get();
    if (TweenEntry* e = Entry()) {
        m.EnterGuard();
        m.Restart(*e);
        m.LeaveGuard();
    }
}

void Tween::Goto(float seconds, bool andPlay) {
    TweenManager& m = TweenManager::Get();
    if (TweenEntry* e = Entry()) {
        m.EnterGuard();
        m.Goto(*e, seconds, andPlay);
        m.LeaveGuard();
    }
}

bool Tween::IsActive() const {
    const TweenEntry* e = Entry();
    return e && !e->Expired();
}

bool Tween::IsPlaying() const { return IsActive() && !Entry()->paused; }

float Tween::Elapsed() const {
    const TweenEntry* e = Entry();
    return e ? float(e->loopIndex) * e->duration + e->loopTime : 0;
}

int Tween::CompletedLoops() const {
    const TweenEntry* e = Entry();
    return e ? e->loopIndex : 0;
}

// ---- Manager: creation -------------------------------------------------------------

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() { tweens_.reserve(1024); }
TweenManager::~TweenManager() = default;

namespace {
template <class T>
TweenEntry MakeEntry(std::function<T()> get, std::function<void(T)> set, Motion motion, Values end,
                     float duration, int components) {
    TweenEntry e;
    e.access = Accessor<T>{std::move(get), std::move(set)};
    e.motion = motion;
    e.end = end;
    e.duration = std::max(0.0f, duration);
    e.components = uint8_t(components);
    return e;
}

// Swings or jumps in a punch or shake: `vibrato` a second, at least out and back.
int Segments(int vibrato, float duration) {
    // A vibrato of 10 over 0.5 seconds gives 5 segments; over 0.1 seconds it gives 1, raised to 2
    // so there is one inner key to swing to.
    long n = std::lround(double(std::max(0, vibrato)) * std::max(0.0f, duration));
    return int(std::clamp(n, 2L, 100000L));
}
}  // namespace

Tween TweenManager::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return Add(MakeEntry(std::move(g), std::move(s), Motion::To, Pack(end), d, 1));
}
Tween TweenManager::To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) {
    return Add(MakeEntry(std::move(g), std::move(s), Motion::To, Pack(end), d, 2));
}
Tween TweenManager::To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d) {
    return Add(MakeEntry(std::move(g), std::move(s), Motion::To, Pack(end), d, 3));
}
Tween TweenManager::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return Add(MakeEntry(std::move(g), std::move(s), Motion::To, Pack(end), d, 4));
}

namespace {
template <class T>
TweenEntry MakePunch(std::function<T()> g, std::function<void(T)> s, T strength, float d, int vibrato,
                     float elasticity, int components) {
    TweenEntry e = MakeEntry(std::move(g), std::move(s), Motion::Punch, Pack(strength), d, components);
    e.segments = Segments(vibrato, d);
    e.shape = std::clamp(elasticity, 0.0f, 1.0f);
    return e;
}
template <class T>
TweenEntry MakeShake(std::function<T()> g, std::function<void(T)> s, T strength, float d, int vibrato,
                     float randomness, bool fadeOut, int components, uint32_t seed) {
    TweenEntry e = MakeEntry(std::move(g), std::move(s), Motion::Shake, Pack(strength), d, components);
    e.segments = Segments(vibrato, d);
    e.shape = std::clamp(randomness, 0.0f, 180.0f);
    e.fadeOut = fadeOut;
    e.seed = seed;
    return e;
}
}  // namespace

Tween TweenManager::Punch(std::function<float()> g, std::function<void(float)> s, float strength, float d,
                          int vibrato, float elasticity) {
    return Add(MakePunch(std::move(g), std::move(s), strength, d, vibrato, elasticity, 1));
}
Tween TweenManager::Punch(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 strength, float d,
                          int vibrato, float elasticity) {
    return Add(MakePunch(std::move(g), std::move(s), strength, d, vibrato, elasticity, 2));
}
Tween TweenManager::Punch(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 strength, float d,
                          int vibrato, float elasticity) {
    return Add(MakePunch(std::move(g), std::move(s), strength, d, vibrato, elasticity, 3));
}
Tween TweenManager::Shake(std::function<float()> g, std::function<void(float)> s, float strength, float d,
                          int vibrato, float randomness, bool fadeOut) {
    // One draw per shake: the seed then fixes its keyframes, so further loops and Restart play the
    // same shake again.
    return Add(MakeShake(std::move(g), std::move(s), strength, d, vibrato, randomness, fadeOut, 1, rng_.NextU32()));
}
Tween TweenManager::Shake(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 strength, float d,
                          int vibrato, float randomness, bool fadeOut) {
    return Add(MakeShake(std::move(g), std::move(s), strength, d, vibrato, randomness, fadeOut, 2, rng_.NextU32()));
}
Tween TweenManager::Shake(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 strength, float d,
                          int vibrato, float randomness, bool fadeOut) {
    return Add(MakeShake(std::move(g), std::move(s), strength, d, vibrato, randomness, fadeOut, 3, rng_.NextU32()));
}

// Reuses a free slot or makes one. Inside a guard the entry goes to pending_, because growing
// tweens_ could move entries that callers up the stack still reference. A reused slot keeps the
// generation Release gave it, so older handles do not match.
Tween TweenManager::Add(TweenEntry&& e) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    e.slot = slot;
    Slot& s = slots_[slot];
    if (guard_ > 0) {
        s.index = uint32_t(pending_.size());
        s.pending = true;
        pending_.push_back(std::move(e));
    } else {
        s.index = uint32_t(tweens_.size());
        s.pending = false;
        tweens_.push_back(std::move(e));
    }
    ++live_;
    return Tween(slot, s.gen);
}

// Release changes the slot's generation, so handles to ended tweens return null, as do default
// ones, whose generation 0 slots skip. The pointer is good only until entries move; do not store
// it.
TweenEntry* TweenManager::Find(uint32_t slot, uint32_t gen) {
    if (slot >= slots_.size() || slots_[slot].gen != gen) return nullptr;
    const Slot& s = slots_[slot];
    TweenEntry& e = s.pending ? pending_[s.index] : tweens_[s.index];
    return e.dead ? nullptr : &e;
}

// ---- Manager: advancing ------------------------------------------------------------

void TweenManager::Update(float scaledDt, float unscaledDt) {
    if (updating_) return;  // an Update from inside a callback would advance twice
    updating_ = true;
    EnterGuard();
    // Newcomers wait in pending_ until the sweep, so this size and every entry hold still.
    for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
        TweenEntry& e = tweens_[i];
        if (e.dead) continue;
        // Tested before `paused`, so a paused tween is also released when its object goes away.
        if (e.Expired()) {
            Release(e);
            continue;
        }
        float dt = e.unscaled ? unscaledDt : scaledDt;
        if (e.paused || !(dt > 0)) continue;
        Step(e, dt);
    }
    updating_ = false;
    LeaveGuard();
}

void TweenManager::Step(TweenEntry& e, float dt) {
    if (e.delayLeft > 0) {
        e.delayLeft -= dt;
        if (e.delayLeft > 0) return;
        dt = -e.delayLeft;  // the part of this frame past the delay counts as play
        e.delayLeft = 0;
    }
    if (!e.started) {
        Begin(e);
        if (e.onStart) {
            // Runs from a local because Release clears e.onStart, which would destroy the function
            // mid-call if it killed its own tween.
            auto fn = std::move(e.onStart);
            fn();
            if (e.dead) return;
        }
    }
    if (e.duration <= 0) {  // nothing to play: done at once
        // Returning here also keeps the divisions by duration below from seeing zero. OnUpdate
        // does not fire on this path.
        End(e, true, true);
        return;
    }
    e.loopTime += dt;
    if (e.loopTime >= e.duration) {
        // A long step may finish several loops: duration 0.5, loopTime 0.4 and dt 0.8 make 1.2, so
        // loopIndex rises by 2 and 0.2 carries over.
        float laps = std::floor(e.loopTime / e.duration);
        e.loopIndex += int(laps);
        e.loopTime = std::clamp(e.loopTime - laps * e.duration, 0.0f, e.duration);
    }
    if (e.loops >= 0 && e.loopIndex >= e.loops) {
        // Sets the counters before OnUpdate, so Elapsed() reports loops * duration there. The
        // final value is written here, so End need not jump.
        e.loopIndex = e.loops;
        e.loopTime = 0;
        e.Write(e.At(e.loops - 1, 1));
        FireUpdate(e);
        if (!e.dead) End(e, true, false);
        return;
    }
    e.Write(e.At(e.loopIndex, e.loopTime / e.duration));
    FireUpdate(e);
}

// Reads the start value the moment the tween begins moving.
void TweenManager::Begin(TweenEntry& e) {
    e.started = true;
    if (e.from) return;  // From() fixed both ends already
    e.start = e.Read();
    if (e.motion != Motion::To) return;
    Values endAbs = e.end;
    if (e.relative) {
        for (int i = 0; i < 4; ++i) endAbs.v[i] += e.start.v[i];
    } else if (e.shortest && e.components == 1) {
        // From 350 to 10 the short way is +20, so the end becomes 370 and the setter receives
        // values above 360.
        endAbs.v[0] = e.start.v[0] + DeltaAngle(e.start.v[0], e.end.v[0]);
    }
    for (int i = 0; i < 4; ++i) e.change.v[i] = endAbs.v[i] - e.start.v[i];
}

// OnUpdate may replace itself, so it runs from a local and goes back unless replaced.
void TweenManager::FireUpdate(TweenEntry& e) {
    if (!e.onUpdate) return;
    auto fn = std::move(e.onUpdate);
    fn();
    if (!e.dead && !e.onUpdate) e.onUpdate = std::move(fn);
}

// Ends a tween; `jump` first writes its end value. The entry is released before any
// callback, so a callback can neither reach it again nor make it end twice.
void TweenManager::End(TweenEntry& e, bool complete, bool jump) {
    if (e.Expired()) {
        Release(e);
        return;
    }
    if (jump) {
        // A tween killed during its delay has no start or change yet; Begin works them out from
        // the current value. OnStart is not fired.
        if (!e.started) Begin(e);
        // Endless loops finish the loop they are in.
        e.Write(e.loops >= 0 ? e.At(e.loops - 1, 1) : e.At(e.loopIndex, 1));
    }
    // Taken out before Release clears them. The write above also has to come first, as Release
    // drops the setter.
    auto onComplete = std::move(e.onComplete);
    auto onKill = std::move(e.onKill);
    Release(e);
    if (complete && onComplete) onComplete();
    if (onKill) onKill();
}

void TweenManager::Release(TweenEntry& e) {
    e.dead = true;
    Slot& s = slots_[e.slot];
    // The new generation cuts off all handles at once; 0 is skipped on wrap because default
    // handles use it. The slot can be reused straight away, while this dead entry waits for the
    // sweep.
    if (++s.gen == 0) s.gen = 1;
    freeSlots_.push_back(e.slot);
    // Drop captured state now rather than at the sweep.
    e.access = std::monostate{};
    e.onStart = e.onUpdate = e.onComplete = e.onKill = nullptr;
    e.life.reset();
    --live_;
    ++dead_;
}

// The start value is kept from the first run, and OnStart does not fire again because `started`
// stays true. Before the first start there is no value to write, so just delay and pause are
// reset.
void TweenManager::Restart(TweenEntry& e) {
    e.delayLeft = e.delay;
    e.paused = false;
    if (!e.started) return;
    e.loopIndex = 0;
    e.loopTime = 0;
    if (!e.Expired()) e.Write(e.At(0, 0));
}

// With duration 2 and 3 loops, 5 seconds lands in loop 2 at 1 second; 6 seconds reaches the end,
// so the tween completes and its callbacks fire.
void TweenManager::Goto(TweenEntry& e, float seconds, bool andPlay) {
    if (e.Expired()) return;
    e.delayLeft = 0;
    e.loopIndex = 0;
    e.loopTime = 0;
    Step(e, std::max(0.0f, seconds));  // from the top: starts it if it had not started
    if (!e.dead) e.paused = !andPlay;
}

// ---- Manager: killing --------------------------------------------------------------

int TweenManager::KillMatching(const void* target, bool all, bool complete) {
    EnterGuard();
    int killed = 0;
    // Only tweens that exist now: ones made by kill callbacks survive.
    size_t nLive = tweens_.size(), nPending = pending_.size();
    for (size_t i = 0; i < nLive + nPending; ++i) {
        // tweens_ cannot grow under the guard and pending_ grows only at its back, so both indices
        // stay valid through the callbacks.
        TweenEntry& e = i < nLive ? tweens_[i] : pending_[i - nLive];
        if (e.dead || (!all && e.target != target)) continue;
        End(e, complete, complete);
        ++killed;
    }
    LeaveGuard();
    return killed;
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    // Tweens without a target hold nullptr, so a null key would match all of them; it kills none
    // instead.
    return target ? KillMatching(target, false, complete) : 0;
}

void TweenManager::KillAll(bool complete) { KillMatching(nullptr, true, complete); }

void TweenManager::Clear() {
    for (TweenEntry& e : tweens_)
        if (!e.dead) Release(e);
    for (TweenEntry& e : pending_)
        if (!e.dead) Release(e);
    // Under a guard the entries are just marked dead, since callers may still hold references; the
    // outermost LeaveGuard sweeps them later.
    if (guard_ == 0) {
        tweens_.clear();
        pending_.clear();
        dead_ = 0;
    }
}

void TweenManager::LeaveGuard() {
    // An outer caller may still be using an entry, so the sweep waits for the last guard to close.
    if (--guard_ > 0) return;
    Compact();
    FlushPending();
}

// Sweeps dead entries out, keeping creation order (the newest writes last).
void TweenManager::Compact() {
    if (dead_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < tweens_.size(); ++r) {
        if (tweens_[r].dead) continue;
        if (w != r) tweens_[w] = std::move(tweens_[r]);
        // The slot must follow its entry, or Find would return the wrong one. Dead entries leave
        // their slot untouched, as a newer tween may already own it.
        slots_[tweens_[w].slot].index = uint32_t(w);
        ++w;
    }
    tweens_.erase(tweens_.begin() + ptrdiff_t(w), tweens_.end());
    dead_ = 0;
}

void TweenManager::FlushPending() {
    for (TweenEntry& e : pending_) {
        if (e.dead) continue;
        Slot& s = slots_[e.slot];
        s.index = uint32_t(tweens_.size());
        s.pending = false;
        tweens_.push_back(std::move(e));
    }
    pending_.clear();
}

}  // namespace eng
