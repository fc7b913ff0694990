#pragma once
// Resumable routines as C++20 coroutines, run by the scene's scheduler on game time.
//
//   engine::Routine blink(Lamp& lamp) {
//       co_await engine::waitSeconds(0.5);   // first frame at least 0.5 s of game time later
//       co_await engine::nextFrame();
//       co_await engine::endOfFrame();
//       co_await fadeOut(lamp);               // nested routine, resumes this one when it ends
//   }
//   RoutineId id = scene.routines().start(blink(lamp));
//
// A started routine runs at once up to its first wait, as a call would.
#include <cstdint>
#include <utility>

#include "engine/coroutine.h"

namespace engine {

class Routines;

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, EndOfFrame };

struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;                  // game time, for Seconds
    std::uint64_t requestedFrame = 0;  // frame in which the wait began
    bool requestedAtEndOfFrame = false;
};

class Routine {
  public:
    struct promise_type {
        Routines* scheduler = nullptr;
        coro::coroutine_handle<promise_type> parent;
        coro::coroutine_handle<promise_type> child;
        Wait wait;

        Routine get_return_object() {
            return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)};
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Awaiting a routine from another runs it nested; the awaiting routine resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    coro::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. They record what the routine waits for; the scheduler decides when it resumes.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter waitSeconds(double seconds);
WaitAwaiter nextFrame();
WaitAwaiter endOfFrame();

}  // namespace engine
