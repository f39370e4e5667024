#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/internal/AnimatorPieces.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/data/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(Animator)

void Animator::Reflect(FieldTable<Animator>& t) {
    t.FIELD(controller).FIELD(speed).FIELD(unscaledTime);
}

using anim::Binding;
using anim::FirstTime;

namespace {

std::string ControllerFile(const std::string& path) {
    if (path.find('/') == std::string::npos && path.find('.') == std::string::npos) return "anims/" + path + ".json";
    return path;
}

// A state playing: which one, and its time in seconds since it started.
struct Playhead {
    int state = -1;
    double time = 0;
    double prevNormalized = 0;
    bool fresh = true;  // the first advance includes events at the start time
    mutable anim::PassTime pass;  // a looping clip's time within its pass
};

struct PendingEvent {
    double at;
    std::string function;
};

}  // namespace

struct Animator::Impl {
    std::shared_ptr<const AnimatorController> ctrl;
    std::string loadedPath;
    std::string loadedFrom;  // the controller field loadedPath was made from
    bool loadFailed = false;
    std::vector<float> params;
    Playhead cur, next;
    float fadeElapsed = 0, fadeDuration = 0;
    std::vector<Binding> bindings;
    std::vector<std::vector<int>> clipCurveOf;  // [clip][binding] -> curve index or -1
    bool bound = false;
    bool dirty = true;       // pose owed even without time passing
    unsigned generation = 0; // grows on every state change; events stop when it moves
    bool wasDisabled = false;

    const AnimationClip* Clip(const Playhead& p) const {
        if (p.state < 0) return nullptr;
        int c = ctrl->states[p.state].clip;
        return c < 0 ? nullptr : &ctrl->clips[c];
    }
    double Normalized(const Playhead& p) const {
        const AnimationClip* clip = Clip(p);
        if (!clip || clip->length <= 0) return 1;  // nothing to play: finished at once
        return p.time / clip->length;
    }
    float LocalTime(const Playhead& p) const {
        const AnimationClip* clip = Clip(p);
        if (!clip || clip->length <= 0) return 0;
        if (clip->loop) return float(p.pass.Of(p.time, double(clip->length)));
        return float(std::min(p.time, double(clip->length)));
    }
    float StateSpeed(const Playhead& p) const {
        const AnimatorState& s = ctrl->states[p.state];
        float k = s.speed;
        if (s.speedParameter >= 0) k *= params[s.speedParameter];
        return std::max(k, 0.0f);
    }
    Playhead Enter(int state, float normalized) const {
        Playhead p;
        p.state = state;
        const AnimationClip* clip = Clip(p);
        p.time = clip ? double(normalized) * clip->length : 0;
        p.prevNormalized = Normalized(p);
        return p;
    }
    void ResetParameters() {
        params.assign(ctrl->parameters.size(), 0);
        for (size_t i = 0; i < params.size(); ++i) params[i] = ctrl->parameters[i].defaultValue;
    }
    void ResetState() {
        cur = Enter(ctrl->defaultState, 0);
        next = Playhead{};
        fadeElapsed = fadeDuration = 0;
        dirty = true;
        ++generation;
    }
};

Animator::Animator(const Animator& o) : Component(o), controller(o.controller), speed(o.speed), unscaledTime(o.unscaledTime) {}
Animator::Animator() = default;
Animator::~Animator() = default;

Animator::Impl& Animator::impl() const {
    auto& self = const_cast<Animator&>(*this);
    if (!self.impl_) self.impl_ = std::make_unique<Impl>();
    Impl& m = *self.impl_;
    // Load on first need; a new controller path starts over. The field is compared as
    // it stands first: this runs for every animator every frame.
    static const std::string kNone;
    const std::string& from = controller.empty() ? kNone : controller.path;
    if (m.loadedFrom == from && (!from.empty() || m.loadedPath.empty())) return m;
    std::string path = controller.empty() ? "" : ControllerFile(controller.path);
    m.loadedFrom = from;
    if (path != m.loadedPath) {
        m = Impl{};
        m.loadedPath = path;
        m.loadedFrom = from;
        if (!path.empty()) {
            try {
                m.ctrl = AnimatorController::Load(path);
                m.ResetParameters();
                m.ResetState();
            } catch (const DataError& e) {
                m.loadFailed = true;
                if (FirstTime("load:" + path)) LogError(e.what());
            }
        }
    }
    return m;
}

const AnimatorController* Animator::controllerData() const { return impl().ctrl.get(); }

// ---- parameters ----

namespace {

int ParamIndex(const Animator& a, const AnimatorController* c, const std::string& name, ParameterType want) {
    if (!c) return -1;
    int i = c->FindParameter(name);
    if (i < 0) {
        if (FirstTime("param:" + c->file + ":" + name))
            Log("animator: " + c->file + " has no parameter '" + name + "' (on '" +
                (a.gameObject() ? a.gameObject()->name : std::string("?")) + "')");
        return -1;
    }
    ParameterType t = c->parameters[i].type;
    bool ok = t == want || (want == ParameterType::Bool && t == ParameterType::Trigger);
    if (!ok) {
        if (FirstTime("type:" + c->file + ":" + name))
            Log("animator: parameter '" + name + "' of " + c->file + " is set with the wrong type");
        return -1;
    }
    return i;
}

}  // namespace

void Animator::SetBool(const std::string& name, bool value) {
    Impl& m = impl();
    if (int i = ParamIndex(*this, m.ctrl.get(), name, ParameterType::Bool); i >= 0) m.params[i] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    Impl& m = impl();
    int i = ParamIndex(*this, m.ctrl.get(), name, ParameterType::Bool);
    return i >= 0 && m.params[i] != 0;
}

void Animator::SetTrigger(const std::string& name) {
    Impl& m = impl();
    if (int i = ParamIndex(*this, m.ctrl.get(), name, ParameterType::Trigger); i >= 0) m.params[i] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    Impl& m = impl();
    if (int i = ParamIndex(*this, m.ctrl.get(), name, ParameterType::Trigger); i >= 0) m.params[i] = 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    Impl& m = impl();
    if (int i = ParamIndex(*this, m.ctrl.get(), name, ParameterType::Float); i >= 0) m.params[i] = value;
}

float Animator::GetFloat(const std::string& name) const {
    Impl& m = impl();
    int i = ParamIndex(*this, m.ctrl.get(), name, ParameterType::Float);
    return i >= 0 ? m.params[i] : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    Impl& m = impl();
    if (int i = ParamIndex(*this, m.ctrl.get(), name, ParameterType::Int); i >= 0) m.params[i] = float(value);
}

int Animator::GetInteger(const std::string& name) const {
    Impl& m = impl();
    int i = ParamIndex(*this, m.ctrl.get(), name, ParameterType::Int);
    return i >= 0 ? int(m.params[i]) : 0;
}

// ---- states ----

namespace {

int StateOrLog(const AnimatorController* c, const std::string& state) {
    if (!c) return -1;
    int i = c->FindState(state);
    if (i < 0 && FirstTime("state:" + c->file + ":" + state)) LogError("animator: " + c->file + " has no state '" + state + "'");
    return i;
}

}  // namespace

void Animator::CrossFade(const std::string& state, float seconds) {
    Impl& m = impl();
    int s = StateOrLog(m.ctrl.get(), state);
    if (s < 0) return;
    if (seconds <= 0) {
        Play(state);
        return;
    }
    // A blend already running gives way: its destination becomes the new source.
    if (m.next.state >= 0) m.cur = m.next;
    m.next = m.Enter(s, 0);
    m.fadeElapsed = 0;
    m.fadeDuration = seconds;
    m.dirty = true;
    ++m.generation;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    Impl& m = impl();
    int s = StateOrLog(m.ctrl.get(), state);
    if (s < 0) return;
    m.cur = m.Enter(s, std::max(normalizedTime, 0.0f));
    m.next = Playhead{};
    m.fadeElapsed = m.fadeDuration = 0;
    m.dirty = true;
    ++m.generation;
}

bool Animator::IsInState(const std::string& state) const {
    Impl& m = impl();
    return m.ctrl && m.cur.state >= 0 && m.ctrl->states[m.cur.state].name == state;
}

std::string Animator::currentStateName() const {
    Impl& m = impl();
    return m.ctrl && m.cur.state >= 0 ? m.ctrl->states[m.cur.state].name : "";
}

std::string Animator::nextStateName() const {
    Impl& m = impl();
    return m.ctrl && m.next.state >= 0 ? m.ctrl->states[m.next.state].name : "";
}

bool Animator::IsInTransition() const { return impl().next.state >= 0; }

float Animator::normalizedTime() const {
    Impl& m = impl();
    return m.ctrl ? float(m.Normalized(m.cur)) : 0.0f;
}

void Animator::Rebind() {
    Impl& m = impl();
    if (!m.ctrl) return;
    // Put every piece back as it was, so the new rest values are the real ones.
    if (m.bound) {
        m.cur = m.next = Playhead{};
        ApplyPose();
    }
    m.bound = false;
    m.bindings.clear();
    m.clipCurveOf.clear();
    m.ResetParameters();
    m.ResetState();
}

// ---- evaluation ----

namespace {

// Times a hair apart are the same moment: a 60 fps frame step summed thirty times
// should reach an event at 0.5 s, not miss it by a rounding error.
constexpr double kSameTime = 1e-6;

// First k >= 0 with at + k * period inside the step (t0, t1] (with `inclusive`: [t0, t1]).
double FirstOccurrence(double at, double period, double t0, bool inclusive) {
    double lo = inclusive ? t0 - kSameTime : t0 + kSameTime;  // occurrences must lie above lo
    double k = std::max(0.0, std::floor((lo - at) / period) + 1);
    while (k > 0 && at + (k - 1) * period > lo) k -= 1;
    return at + k * period;
}

// Events of `clip` passed while its time goes from t0 to t1 (absolute seconds; looping
// clips count every pass). `inclusive` takes events exactly at t0 too (a state just begun).
void CollectEvents(const AnimationClip& clip, double t0, double t1, bool inclusive, std::vector<PendingEvent>& out) {
    if (clip.events.empty() || t1 < t0) return;
    const int kMaxPasses = 64;  // a huge frame over a tiny loop fires a bounded number
    double hi = t1 + kSameTime;
    for (const AnimationEvent& e : clip.events) {
        if (!clip.loop || clip.length <= 0) {
            double lo = inclusive ? t0 - kSameTime : t0 + kSameTime;
            if (e.time > lo && e.time <= hi) out.push_back({e.time, e.function});
            continue;
        }
        double at = FirstOccurrence(e.time, clip.length, t0, inclusive);
        for (int n = 0; at <= hi && n < kMaxPasses; ++n, at += clip.length) out.push_back({at, e.function});
    }
}

bool ConditionHolds(const TransitionCondition& c, const std::vector<float>& params) {
    using M = TransitionCondition::Mode;
    float v = params[c.parameter];
    switch (c.mode) {
        case M::If: return v != 0;
        case M::IfNot: return v == 0;
        case M::Greater: return v > c.threshold;
        case M::Less: return v < c.threshold;
        case M::Equals: return std::lround(v) == std::lround(c.threshold);
        case M::NotEqual: return std::lround(v) != std::lround(c.threshold);
    }
    return false;
}

// Whether the source's exit time was reached in this step.
bool ExitTimeReached(const AnimatorTransition& t, double prev, double now, bool loops, bool fresh) {
    if (!t.hasExitTime) return true;
    if (!loops || t.exitTime >= 1) return now + kSameTime >= t.exitTime;
    // Exit times inside a loop count on every pass, at the moment they are passed.
    return FirstOccurrence(t.exitTime, 1.0, prev, fresh) <= now + kSameTime;
}

}  // namespace

void Animator::Evaluate(float deltaTime) {
    Impl& m = impl();
    if (!m.ctrl || !gameObject()) return;
    if (!m.bound) {
        BindPieces();
        m.bound = true;
    }
    float dt = std::max(deltaTime, 0.0f) * std::max(speed, 0.0f);
    if (dt <= 0) {
        if (m.dirty) ApplyPose();
        return;
    }

    // 1. Time passes for the state (and the one blended in); their events come due.
    std::vector<PendingEvent> due;
    auto advance = [&](Playhead& p) {
        double d = double(dt) * m.StateSpeed(p);
        p.prevNormalized = m.Normalized(p);
        if (const AnimationClip* clip = m.Clip(p); clip && !clip->events.empty())
            CollectEvents(*clip, p.time, p.time + d, p.fresh, due);
        p.time += d;
        if (d > 0) p.fresh = false;
    };
    bool wasFresh = m.cur.fresh;
    advance(m.cur);
    if (m.next.state >= 0) {
        advance(m.next);
        m.fadeElapsed += dt;
    }
    std::stable_sort(due.begin(), due.end(), [](const PendingEvent& a, const PendingEvent& b) { return a.at < b.at; });

    // 2. Events call the object's behaviours; one that changes the state ends this step.
    unsigned gen = m.generation;
    for (const PendingEvent& e : due) {
        FireEvent(e.function);
        if (!isActiveAndEnabled() || IsDestroyed() || !impl_) return;
        if (m.generation != gen) break;
    }

    // 3. A finished blend hands over; otherwise the first transition that holds starts.
    if (m.next.state >= 0 && m.fadeElapsed >= m.fadeDuration) {
        m.cur = m.next;
        m.next = Playhead{};
        m.fadeElapsed = m.fadeDuration = 0;
    } else if (m.next.state < 0 && m.generation == gen) {
        TryTransitions(wasFresh);
        if (m.generation != gen) FireEntryEvents();
        if (!isActiveAndEnabled() || IsDestroyed() || !impl_) return;
    }
    ApplyPose();
}

void Animator::TryTransitions(bool sourceWasFresh) {
    Impl& m = *impl_;
    const AnimatorController& c = *m.ctrl;
    if (c.transitions.empty()) return;  // a coin that only spins
    const AnimationClip* clip = m.Clip(m.cur);
    bool loops = clip && clip->loop && clip->length > 0;
    double now = m.Normalized(m.cur);
    auto holds = [&](const AnimatorTransition& t) {
        for (const TransitionCondition& cond : t.conditions)
            if (!ConditionHolds(cond, m.params)) return false;
        return true;
    };
    // Any State transitions rank by file order: while one that leads to the current state
    // still holds, the ones after it wait (two true bools would otherwise swap states
    // every frame).
    size_t anyLimit = c.transitions.size();
    for (size_t i = 0; i < c.transitions.size() && c.transitions[i].from < 0; ++i)
        if (c.transitions[i].to == m.cur.state && holds(c.transitions[i])) { anyLimit = i; break; }
    for (size_t i = 0; i < c.transitions.size(); ++i) {
        const AnimatorTransition& t = c.transitions[i];
        if (t.from >= 0 && t.from != m.cur.state) continue;
        if (t.from < 0 && i > anyLimit) continue;
        if (t.from < 0 && t.to == m.cur.state && !t.canTransitionToSelf) continue;
        if (!ExitTimeReached(t, m.cur.prevNormalized, now, loops, sourceWasFresh)) continue;
        if (!holds(t)) continue;
        // The transition that uses a trigger consumes it.
        for (const TransitionCondition& cond : t.conditions)
            if (c.parameters[cond.parameter].type == ParameterType::Trigger) m.params[cond.parameter] = 0;
        if (t.duration <= 0) {
            m.cur = m.Enter(t.to, t.offset);
        } else {
            m.next = m.Enter(t.to, t.offset);
            m.fadeElapsed = 0;
            m.fadeDuration = t.duration;
        }
        ++m.generation;
        return;
    }
}

// Events at the very time a state was entered fire in the frame it is entered.
void Animator::FireEntryEvents() {
    Impl& m = *impl_;
    Playhead& p = m.next.state >= 0 ? m.next : m.cur;
    const AnimationClip* clip = m.Clip(p);
    if (!clip || !p.fresh) return;
    std::vector<PendingEvent> due;
    CollectEvents(*clip, p.time, p.time, true, due);
    p.fresh = false;
    unsigned gen = m.generation;
    for (const PendingEvent& e : due) {
        FireEvent(e.function);
        if (!isActiveAndEnabled() || IsDestroyed() || !impl_ || m.generation != gen) return;
    }
}

void Animator::FireEvent(const std::string& function) {
    // Copy first: a handler may add components to the object.
    std::vector<Component*> targets;
    for (auto& c : gameObject()->components())
        if (c.get() != this) targets.push_back(c.get());
    bool handled = false;
    for (Component* c : targets) handled = c->InvokeMethod(function) || handled;
    if (!handled && FirstTime("event:" + impl_->loadedPath + ":" + function))
        LogError("animator: " + impl_->loadedPath + ": no behaviour on '" + gameObject()->name + "' has the event method '" +
                 function + "'");
}

// ---- pieces ----

void Animator::BindPieces() {
    Impl& m = *impl_;
    const AnimatorController& c = *m.ctrl;
    m.bindings.clear();
    m.clipCurveOf.assign(c.clips.size(), {});
    // First gather one binding per keyed property, then map each clip's curves onto them.
    std::vector<std::vector<int>> curveBinding(c.clips.size());
    for (size_t ci = 0; ci < c.clips.size(); ++ci) {
        for (const Curve& curve : c.clips[ci].curves) {
            int found = -1;
            for (size_t b = 0; b < m.bindings.size(); ++b)
                if (anim::SameTarget(m.bindings[b], curve)) { found = int(b); break; }
            if (found < 0) {
                Binding b;
                b.path = curve.path;
                b.target = curve.target;
                b.valueType = curve.valueType;
                found = int(m.bindings.size());
                m.bindings.push_back(std::move(b));
            }
            curveBinding[ci].push_back(found);
        }
    }
    for (size_t ci = 0; ci < c.clips.size(); ++ci) {
        m.clipCurveOf[ci].assign(m.bindings.size(), -1);
        for (size_t k = 0; k < curveBinding[ci].size(); ++k) m.clipCurveOf[ci][curveBinding[ci][k]] = int(k);
    }
    for (Binding& b : m.bindings) anim::ResolveBinding(gameObject(), m.loadedPath, b);
}


void Animator::ApplyPose() {
    Impl& m = *impl_;
    m.dirty = false;
    const AnimationClip* srcClip = m.Clip(m.cur);
    const AnimationClip* dstClip = m.next.state >= 0 ? m.Clip(m.next) : nullptr;
    bool blending = m.next.state >= 0;
    float w = blending && m.fadeDuration > 0 ? Clamp01(m.fadeElapsed / m.fadeDuration) : 0.0f;
    float srcT = m.LocalTime(m.cur), dstT = blending ? m.LocalTime(m.next) : 0.0f;
    int srcClipIx = m.cur.state >= 0 ? m.ctrl->states[m.cur.state].clip : -1;
    int dstClipIx = blending ? m.ctrl->states[m.next.state].clip : -1;
    // Each clip's curve for each binding (-1: the clip does not key it).
    const int* srcCurves = srcClip ? m.clipCurveOf[size_t(srcClipIx)].data() : nullptr;
    const int* dstCurves = dstClip ? m.clipCurveOf[size_t(dstClipIx)].data() : nullptr;

    for (size_t bi = 0; bi < m.bindings.size(); ++bi) {
        Binding& b = m.bindings[bi];
        if (!b.resolved || !b.object) continue;
        const Curve* sc = srcCurves && srcCurves[bi] >= 0 ? &srcClip->curves[size_t(srcCurves[bi])] : nullptr;
        const Curve* dc = dstCurves && dstCurves[bi] >= 0 ? &dstClip->curves[size_t(dstCurves[bi])] : nullptr;
        switch (b.valueType) {
            case Curve::ValueType::Number: {
                float a = sc ? sc->SampleNumber(srcT, b.srcKey.For(*sc)) : b.restNumber;
                float v = a;
                if (blending) {
                    float d = dc ? dc->SampleNumber(dstT, b.dstKey.For(*dc)) : b.restNumber;
                    v = anim::IsDiscrete(b) ? (w >= 0.5f ? d : a) : Lerp(a, d, w);
                }
                anim::WriteNumber(b, v);
                break;
            }
            case Curve::ValueType::Color: {
                Color a = sc ? sc->SampleColor(srcT, b.srcKey.For(*sc)) : b.restColor;
                anim::WriteColor(b, blending ? Color::Lerp(a, dc ? dc->SampleColor(dstT, b.dstKey.For(*dc)) : b.restColor, w) : a);
                break;
            }
            case Curve::ValueType::Text: {
                const std::string& a = sc ? sc->SampleText(srcT, b.srcKey.For(*sc)) : b.restText;
                anim::WriteText(b, blending && w >= 0.5f ? (dc ? dc->SampleText(dstT, b.dstKey.For(*dc)) : b.restText) : a);
                break;
            }
        }
    }
}

// ---- lifecycle ----

void Animator::Awake() { impl(); }

void Animator::OnEnable() {
    Impl& m = impl();
    // Like a fresh animator: an object switched off and on again starts from its default state.
    if (m.ctrl && m.wasDisabled) {
        m.ResetParameters();
        m.ResetState();
    }
    m.wasDisabled = false;
    AnimatorSystem::Install();
    AnimatorSystem::Get().Register(this);
}

void Animator::OnDisable() {
    if (impl_) impl_->wasDisabled = true;
    AnimatorSystem::Get().Unregister(this);
}

void Animator::OnDestroy() { AnimatorSystem::Get().Unregister(this); }

}  // namespace eng
