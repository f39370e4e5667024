/*
 * Steps suspended coroutines forward once per frame phase. An awaiter records in the routine's
 * entry what it waits for and which handle to resume; the two phases test that record and hand
 * ready entries to Resume. Stopping a routine only marks its entry dead, and Sweep destroys the
 * frame later, when no routine is on the call stack.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
bool g_inEndOfFramePhase = false;
}

bool WaitAwaiter::await_ready() const noexcept { return false; }

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    // A child routine shares its parent's entry, so a nested wait lands here too, with h as the
    // innermost frame to resume.
    RoutineEntry* e = h.promise().entry;
    if (!e) return;  // a routine never started through a behaviour just stays parked
    WaitState& w = e->wait;
    w.kind = kind;
    w.resume = h;
    w.pred = pred;
    switch (kind) {
        case WaitKind::Scaled: w.until = Time::frameTime() + seconds; break;
        case WaitKind::Realtime: w.until = Time::realtimeSinceStartup() + seconds; break;
        case WaitKind::NextFrame: w.frame = Time::frameCount() + 1; break;
        // Waiting again inside the end-of-frame phase of frame 10 stores 11; a wait made earlier
        // in frame 10 stores 10 and ends in that same frame.
        case WaitKind::EndOfFrame: w.frame = Time::frameCount() + (g_inEndOfFramePhase ? 1 : 0); break;
        default: break;
    }
}

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler s;
    return s;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine r) {
    if (!r.valid() || !owner) return {};
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextId_++;
    e->owner = owner;
    e->ownerLife = owner->lifetime();
    e->root = r.release();
    // Must be set before the first resume, because await_suspend reads it. The entry is on the
    // heap, so its address holds while entries_ grows.
    e->root.promise().entry = e.get();
    RoutineEntry* raw = e.get();
    entries_.push_back(std::move(e));
    // Runs at once up to its first wait, like any call.
    raw->wait.resume = raw->root;
    Resume(*raw);
    return {raw->id};
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    // The old wait is cleared before resuming, since the resumed body writes its next wait into
    // the same fields.
    auto h = e.wait.resume;
    e.wait.kind = WaitKind::None;
    e.wait.pred = nullptr;
    // A routine may start another, which nests Resume; restoring the old value keeps Sweep blocked
    // until the outermost one returns.
    bool wasRunning = running_;
    running_ = true;
    h.resume();
    running_ = wasRunning;
    if (e.root.promise().done) e.dead = true;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    for (auto& e : entries_)
        if (e->id == h.id) e->dead = true;
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->dead = true;
}

static bool OwnerCanRun(const RoutineEntry& e) {
    // Tested first, because owner may only be dereferenced while its lifetime lasts.
    if (e.ownerLife.expired()) return false;
    SceneObject* o = e.owner->gameObject();
    return o && o->activeInHierarchy();
}

void RoutineScheduler::RunFramePhase() {
    // Routines started during the loop have already run to their first wait, so they are left for
    // the next phase.
    const size_t n = entries_.size();
    const double now = Time::frameTime();
    const double real = Time::realtimeSinceStartup();
    const int64_t frame = Time::frameCount();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.dead) continue;
        // An inactive owner ends the routine for good; it does not pause it.
        if (!OwnerCanRun(e)) { e.dead = true; continue; }
        bool ready = false;
        switch (e.wait.kind) {
            case WaitKind::Scaled: ready = now + 1e-9 >= e.wait.until; break;
            case WaitKind::Realtime: ready = real + 1e-9 >= e.wait.until; break;
            case WaitKind::NextFrame: ready = frame >= e.wait.frame; break;
            case WaitKind::Until: ready = e.wait.pred && e.wait.pred(); break;
            default: break;
        }
        if (ready) Resume(e);
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFramePhase() {
    g_inEndOfFramePhase = true;
    const size_t n = entries_.size();
    const int64_t frame = Time::frameCount();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.dead || e.wait.kind != WaitKind::EndOfFrame) continue;
        if (!OwnerCanRun(e)) { e.dead = true; continue; }
        if (frame >= e.wait.frame) Resume(e);
    }
    g_inEndOfFramePhase = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    // A frame that is still executing must not be destroyed. Entries skipped here stay dead and go
    // in a later sweep.
    if (running_) return;
    // Destroying a frame can run destructors that stop other routines: collect first.
    std::vector<std::unique_ptr<RoutineEntry>> dead;
    auto it = std::stable_partition(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; });
    std::move(it, entries_.end(), std::back_inserter(dead));
    entries_.erase(it, entries_.end());
    for (auto& e : dead) e->root.destroy();
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += e->dead ? 0 : 1;
    return n;
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) e->dead = true;
    Sweep();
}

RoutineHandle Behaviour::StartRoutine(Routine r) { return RoutineScheduler::Get().Start(this, std::move(r)); }
void Behaviour::StopRoutine(RoutineHandle h) { RoutineScheduler::Get().Stop(h); }
void Behaviour::StopAllRoutines() { RoutineScheduler::Get().StopAllOf(this); }

}  // namespace eng
