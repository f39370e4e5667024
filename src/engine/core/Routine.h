// Timed routines as C++20 coroutines. A routine is written top to bottom like the
// sequence it performs:
//     Routine Door::Open() { Play(open); co_await Wait(0.5f); leaf->SetActive(false); }
// It belongs to the behaviour that starts it and stops for good when that
// behaviour's object is destroyed or deactivated.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace eng {

class Behaviour;
struct RoutineEntry;

enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame, Until, Child };

// What a suspended routine waits for; lives in the scheduler's entry.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;           // Scaled: frame time; Realtime: real time
    int64_t frame = 0;          // NextFrame: the frame it may run in
    std::function<bool()> pred; // Until
    std::coroutine_handle<> resume;
};

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;          // scheduler entry of the top-level routine
        std::coroutine_handle<> continuation;   // parent routine awaiting this one
        bool done = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                h.promise().done = true;
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Destroy(); h_ = o.h_; o.h_ = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.promise().done; }

    // Awaiting a routine runs it inside the caller until it finishes.
    bool await_ready() const noexcept { return !h_ || h_.promise().done; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
        h_.promise().entry = parent.promise().entry;
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> release() { auto h = h_; h_ = {}; return h; }

private:
    void Destroy() { if (h_) { h_.destroy(); h_ = {}; } }
    std::coroutine_handle<promise_type> h_;
};

// Identifies a started routine, for StopRoutine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Awaitables. Each records what it waits for in the routine's scheduler entry.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> pred;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Scaled seconds (frozen at time scale 0).
inline WaitAwaiter Wait(double seconds) { return {WaitKind::Scaled, seconds, {}}; }
// Real seconds, running on while the game is paused.
inline WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::Realtime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
// After the frame has been drawn.
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// Checked once a frame, in the routine phase.
inline WaitAwaiter WaitUntil(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }

// Runs every started routine. The frame loop calls the two phases.
class RoutineScheduler {
public:
    static RoutineScheduler& Get();
    RoutineHandle Start(Behaviour* owner, Routine r);
    void Stop(RoutineHandle h);
    void StopAllOf(const Behaviour* owner);
    // After the frame's updates: resumes scaled, real-time, next-frame and until waits.
    void RunFramePhase();
    // After drawing: resumes end-of-frame waits.
    void RunEndOfFramePhase();
    size_t Count() const;
    void Clear();

private:
    void Resume(RoutineEntry& e);
    void Sweep();
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    uint64_t nextId_ = 1;
    bool running_ = false;
};

struct RoutineEntry {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::weak_ptr<void> ownerLife;
    std::coroutine_handle<Routine::promise_type> root;
    WaitState wait;
    bool dead = false;
};

}  // namespace eng
