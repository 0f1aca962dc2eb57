#pragma once
// Timed routines: C++20 coroutines that a component starts and the world resumes each frame.
//
//   Routine Sell() { ...; co_await WaitSeconds(0.1f); ...; co_await OtherRoutine(); }
//   StartRoutine(Sell());
//
// A started routine runs at once up to its first wait. It is resumed in the routine phase of a later
// frame, and stops (its frame destroyed) when its component is disabled or destroyed, or on
// StopAllRoutines. Awaiting another Routine runs it inline as a child and continues when it ends.
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "platform/routine/coroutine_include.h"

struct RoutineEntry;

/// Recycles coroutine frames so that routines started in steady play do not reach the heap.
namespace RoutineFrames {
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size);
/// Puts `perClass` frames of each common size on the free lists (once per process).
void Prewarm(int perClass);
}  // namespace RoutineFrames

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        coro::coroutine_handle<> parent;  // set when awaited by another routine
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* p, std::size_t size) { RoutineFrames::Free(p, size); }

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another one runs it as a child.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Resumes on the first frame whose scaled game time is at or past now + seconds (never the same frame).
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// The same, counting unscaled time: it runs even while the time scale is 0.
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the first routine phase where the predicate holds (checked once per frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Identifies a started routine, for StopRoutine.
struct RoutineId {
    unsigned value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};
