/*
 * Keeps the started root coroutines and resumes the innermost frame of those whose wait is over.
 * The frame loop drives two passes per frame, one for frame and timed waits and one for
 * end-of-frame waits. Routine code can start or stop routines while a pass runs, so entries are
 * addressed by index, a running routine is only flagged for stopping, and the vector shrinks only
 * when passDepth_ is zero.
 */
#include "engine/routines.h"

#include <algorithm>
#include <limits>

#include "engine/frame_clock.h"

namespace engine {

Routines::~Routines() {
    stopAll();
}

RoutineId Routines::start(Routine routine) {
    Routine::Handle root = routine.release();
    if (!root) return {};
    root.promise().scheduler = this;
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, root});
    // Counts as a pass, so a nested start or stopAll made by the routine cannot erase entries and
    // shift the index in use.
    ++passDepth_;
    resumeEntry(entries_.size() - 1);
    --passDepth_;
    removeFinished();
    // A routine that ended before its first wait yields the empty id, which tests false.
    return isRunning(RoutineId{id}) ? RoutineId{id} : RoutineId{};
}

void Routines::stop(RoutineId id) {
    for (Entry& entry : entries_) {
        if (entry.id != id.value || !entry.root) continue;
        if (entry.executing) {
            // A coroutine may not be destroyed while it runs; resumeEntry destroys it once it
            // suspends.
            entry.stopRequested = true;
        } else {
            entry.root.destroy();  // destroys the nested routines it awaits, too
            entry.root = {};
        }
    }
}

void Routines::stopAll() {
    for (Entry& entry : entries_) stop(RoutineId{entry.id});
    removeFinished();
}

bool Routines::isRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.id == id.value && e.root && !e.stopRequested;
    });
}

std::size_t Routines::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const Entry& e) { return e.root && !e.stopRequested; }));
}

Routine::Handle Routines::leafOf(Routine::Handle root) {
    Routine::Handle leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    return leaf;
}

double Routines::nextWakeTime() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Entry& entry : entries_) {
        if (!entry.root || entry.stopRequested) continue;
        const Wait& wait = leafOf(entry.root).promise().wait;
        // A wait not tied to a time may be due on the very next frame, so the answer is now.
        if (wait.kind != WaitKind::Seconds) return clock_.time();
        next = std::min(next, wait.until);
    }
    return next;
}

void Routines::resumeFramePhase() {
    resumePhase(false);
}

void Routines::resumeEndOfFramePhase() {
    inEndOfFramePhase_ = true;
    resumePhase(true);
    inEndOfFramePhase_ = false;
}

void Routines::resumePhase(bool endOfFrame) {
    ++passDepth_;
    const std::uint64_t frame = clock_.frameCount();
    // Routines started during this pass already ran up to their first wait.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].root || entries_[i].stopRequested) continue;
        const Wait& wait = leafOf(entries_[i].root).promise().wait;
        bool due = false;
        switch (wait.kind) {
            case WaitKind::None:
                due = !endOfFrame;
                break;
            case WaitKind::NextFrame:
                due = !endOfFrame && frame > wait.requestedFrame;
                break;
            case WaitKind::Seconds:
                // The frame test makes even a zero-second wait last until a later frame.
                due = !endOfFrame && frame > wait.requestedFrame &&
                      clock_.time() + FrameClock::kTimeTolerance >= wait.until;
                break;
            case WaitKind::EndOfFrame:
                // Asked for in frame 7 before its end phase, the wait ends in frame 7; asked for
                // during that phase, it ends in frame 8.
                due = endOfFrame && (frame > wait.requestedFrame || !wait.requestedAtEndOfFrame);
                break;
        }
        if (due) resumeEntry(i);
    }
    --passDepth_;
    removeFinished();
}

void Routines::resumeEntry(std::size_t index) {
    Routine::Handle leaf = leafOf(entries_[index].root);
    // Cleared before resuming, since the routine records its next wait while it runs.
    leaf.promise().wait = {};
    entries_[index].executing = true;
    leaf.resume();
    // The vector may have grown while the routine ran; index stays valid, references do not.
    Entry& entry = entries_[index];
    entry.executing = false;
    if (entry.root && (entry.root.done() || entry.stopRequested)) {
        entry.root.destroy();
        entry.root = {};
    }
}

void Routines::removeFinished() {
    // Entries are only erased outside every pass, so indices held by a running pass stay valid.
    if (passDepth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.root && !e.executing; });
}

}  // namespace engine
