/*
 * Checks on which frame, and in what order, coroutine routines resume. Calling start() runs a
 * routine to its first wait, and scene.step() later resumes it when that wait is over. The
 * routines write to a Trace as they go, so the order of its events and the frame numbers in them
 * are what the tests compare. Routines keep references to the trace and the scene, which must
 * therefore outlive them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"

namespace {

using engine::Routine;

struct Trace {
    std::vector<std::string> events;
    void add(std::string e) { events.push_back(std::move(e)); }
};

// Notes the frame number on both sides of one wait, so a test can read off how many frames the
// wait took.
Routine waitsSeconds(engine::Scene& scene, Trace& trace, double seconds) {
    trace.add("start@" + std::to_string(scene.clock().frameCount()));
    co_await engine::waitSeconds(seconds);
    trace.add("resumed@" + std::to_string(scene.clock().frameCount()));
}

TEST(Routines, StartRunsUpToTheFirstWaitAndSecondsResumeOnFirstFrameAtOrAfter) {
    engine::Scene scene;
    Trace trace;
    scene.routines().start(waitsSeconds(scene, trace, 0.05));
    EXPECT_EQ(trace.events, (std::vector<std::string>{"start@0"}));
    // 0.02 s frames: time 0.02, 0.04, 0.06 -> resumes on the third frame.
    scene.advanceFrames(2, 0.02);
    EXPECT_EQ(trace.events.size(), 1u);
    scene.step(0.02);
    EXPECT_EQ(trace.events.back(), "resumed@3");
}

TEST(Routines, WholeSecondsAtSixtyFramesResumeOnTheFrameThatReachesThem) {
    // Sums of 1/60 fall a hair short of whole seconds; a 1 s wait must still end after 60
    // frames, wherever on the clock it begins.
    for (const int startFrame : {0, 1, 7, 29, 59, 200}) {
        engine::Scene scene;
        scene.advanceFrames(startFrame);
        Trace trace;
        scene.routines().start(waitsSeconds(scene, trace, 1.0));
        scene.advanceFrames(60);
        // A routine started at frame 7, for example, must resume at frame 67, neither one earlier
        // nor one later.
        EXPECT_EQ(trace.events.back(), "resumed@" + std::to_string(startFrame + 60))
            << "started at frame " << startFrame;
    }
}

TEST(Routines, ZeroSecondWaitAndNextFrameNeverResumeInTheSameFrame) {
    engine::Scene scene;
    Trace trace;
    // The routine starts in the middle of frame 1's update, where a wait of zero seconds is
    // already due. It must still be held over to frame 2. The frame check keeps later updates from
    // starting another.
    const engine::Subscription update = scene.onUpdate([&] {
        if (scene.clock().frameCount() == 1) scene.routines().start(waitsSeconds(scene, trace, 0));
    });
    scene.step();
    EXPECT_EQ(trace.events, (std::vector<std::string>{"start@1"}));
    scene.step();
    EXPECT_EQ(trace.events.back(), "resumed@2");
}

Routine inner(Trace& trace) {
    trace.add("inner begins");
    co_await engine::nextFrame();
    trace.add("inner ends");
}

Routine outer(Trace& trace) {
    trace.add("outer begins");
    // Awaiting a routine runs it at once up to its own wait, so "inner begins" is recorded before
    // start() returns. When it ends, this routine carries on within the same step.
    co_await inner(trace);
    trace.add("outer continues");
    co_await engine::endOfFrame();
    trace.add("outer at end of frame");
}

TEST(Routines, NestedRoutineResumesItsCallerInTheSameFrame) {
    engine::Scene scene;
    Trace trace;
    const engine::Subscription endOfFrame =
        scene.onEndOfFrame([&] { trace.add("end-of-frame work"); });
    scene.routines().start(outer(trace));
    EXPECT_EQ(trace.events, (std::vector<std::string>{"outer begins", "inner begins"}));
    scene.step();
    // One step covers the whole chain: inner resumes, outer continues and then waits for the end
    // of the frame. That wait ends in this same frame, ahead of the scene's own end-of-frame
    // callback.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"outer begins", "inner begins", "inner ends",
                                                      "outer continues", "outer at end of frame",
                                                      "end-of-frame work"}));
    EXPECT_EQ(scene.routines().count(), 0u);
}

// Its destructor leaves an event, which makes the destruction of a suspended coroutine visible in
// the trace.
struct Guard {
    Trace* trace;
    ~Guard() { trace->add("frame destroyed"); }
};

Routine guarded(Trace& trace) {
    // Lives in the coroutine's frame, so it is destroyed with that frame even though the code
    // after the wait is not reached.
    Guard guard{&trace};
    co_await engine::waitSeconds(100);
    trace.add("never");
}

Routine awaitsGuarded(Trace& trace) {
    co_await guarded(trace);
}

TEST(Routines, StopEndsTheRoutineAndEveryRoutineItAwaits) {
    engine::Scene scene;
    Trace trace;
    auto id = scene.routines().start(awaitsGuarded(trace));
    EXPECT_TRUE(scene.routines().isRunning(id));
    // The id belongs to the outer routine, while the guard sits in the one it awaits; the event
    // appears only if stopping reaches both.
    scene.routines().stop(id);
    EXPECT_FALSE(scene.routines().isRunning(id));
    EXPECT_EQ(trace.events, (std::vector<std::string>{"frame destroyed"}));
    // Goes well past the 100 s wait, to show that nothing is left to resume.
    scene.advanceSeconds(200);
    EXPECT_EQ(trace.events.size(), 1u);
}

// Takes the id by reference because start() returns it only after the routine has reached its
// first wait. By the time the routine reads it, one frame later, the caller has assigned it.
Routine stopsItself(engine::Scene& scene, engine::RoutineId& self, Trace& trace) {
    co_await engine::nextFrame();
    // The routine is running at this point, so the stop takes effect when it next suspends, not
    // here.
    scene.routines().stop(self);
    trace.add("still runs to its next wait");
    co_await engine::nextFrame();
    trace.add("never");
}

TEST(Routines, RoutineThatStopsItselfEndsAtItsNextWait) {
    engine::Scene scene;
    Trace trace;
    engine::RoutineId self;
    self = scene.routines().start(stopsItself(scene, self, trace));
    scene.advanceFrames(3);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"still runs to its next wait"}));
    EXPECT_EQ(scene.routines().count(), 0u);
}

Routine manySmallWaits(int& done, int count) {
    // Each wait is shorter than a frame of 1/60 s, yet the next one begins only after the resume
    // and cannot end in the same frame. A thousand waits therefore take a thousand frames.
    for (int i = 0; i < count; ++i) co_await engine::waitSeconds(0.01);
    ++done;
}

TEST(Routines, WaitsCostGameTimeNotWallTime) {
    engine::Scene scene;
    int done = 0;
    scene.routines().start(manySmallWaits(done, 1000));
    EXPECT_TRUE(scene.advanceUntil([&] { return done == 1; }, 2000));
    // One wait of 0.01 s per 1/60 s frame.
    EXPECT_EQ(scene.clock().frameCount(), 1000u);
}

}  // namespace
