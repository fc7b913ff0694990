/*
 * Passes control between coroutines that await one another and records what a suspended one waits
 * for. Awaiting a nested routine links the two promises and switches straight into the child; the
 * child's final suspension unlinks them and switches back. A timed or frame wait is stored in the
 * promise.
 */
#include "engine/routine.h"

#include <exception>

#include "engine/app_log.h"
#include "engine/frame_clock.h"
#include "engine/routines.h"

namespace engine {

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    // A nested routine hands control straight back to the routine that awaited it.
    if (auto awaiting = h.promise().parent) {
        awaiting.promise().child = {};
        return awaiting;
    }
    // With no parent, control returns to whoever resumed the routine.
    return coro::noop_coroutine();
}

// The exception stops here, so an awaiting parent resumes as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        APP_LOG("routine ended by an exception: " << e.what());
    } catch (...) {
        APP_LOG("routine ended by an unknown exception");
    }
}

coro::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    handle_.promise().scheduler = awaiting.promise().scheduler;
    handle_.promise().parent = awaiting;
    awaiting.promise().child = handle_;
    awaiting.promise().wait = {};
    return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    Wait w = wait;
    if (Routines* scheduler = h.promise().scheduler) {
        const FrameClock& clock = scheduler->clock();
        w.requestedFrame = clock.frameCount();
        w.requestedAtEndOfFrame = scheduler->inEndOfFramePhase();
        // The duration becomes a deadline: 0.5 s requested at game time 12.0 gives 12.5.
        if (w.kind == WaitKind::Seconds) w.until += clock.time();
    }
    h.promise().wait = w;
}

WaitAwaiter waitSeconds(double seconds) {
    return {Wait{WaitKind::Seconds, seconds}};
}
WaitAwaiter nextFrame() {
    return {Wait{WaitKind::NextFrame}};
}
WaitAwaiter endOfFrame() {
    return {Wait{WaitKind::EndOfFrame}};
}

}  // namespace engine
