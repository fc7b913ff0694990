#pragma once
// The scheduler of resumable routines. Owned by the scene; any component may start one.
#include <cstdint>
#include <vector>

#include "engine/routine.h"

namespace engine {

class FrameClock;

struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

class Routines {
  public:
    explicit Routines(const FrameClock& clock) : clock_(clock) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    RoutineId start(Routine routine);
    // Stops a routine and every routine it awaits. Stopping one that is running right now
    // (it stopped itself, or it started the caller) takes effect when it next suspends.
    void stop(RoutineId id);
    void stopAll();
    bool isRunning(RoutineId id) const;
    std::size_t count() const;
    // The game time the next routine resumes at: now if one waits for a frame, infinity if none.
    double nextWakeTime() const;

    // Called by the frame loop.
    void resumeFramePhase();
    void resumeEndOfFramePhase();

    const FrameClock& clock() const { return clock_; }
    bool inEndOfFramePhase() const { return inEndOfFramePhase_; }

  private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle root;
        bool executing = false;
        bool stopRequested = false;
    };
    void resumePhase(bool endOfFrame);
    void resumeEntry(std::size_t index);
    void removeFinished();
    static Routine::Handle leafOf(Routine::Handle root);

    const FrameClock& clock_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    bool inEndOfFramePhase_ = false;
    int passDepth_ = 0;
};

}  // namespace engine
