#pragma once
// Game time on a virtual clock: it advances only when the loop steps a frame, so a headless run
// covers seconds of game time as fast as the CPU allows.
#include <cstdint>
#include <functional>

namespace engine {

class FrameClock {
  public:
    static constexpr double kFixedDeltaTime = 0.02;
    // Frame times summed in binary can fall a hair short of the decimal seconds they add up to
    // (sixty frames of 1/60 s may make 0.99999999...), so every comparison of game time allows
    // this much.
    static constexpr double kTimeTolerance = 1e-9;

    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    double fixedTime() const { return fixedTime_; }
    std::uint64_t frameCount() const { return frameCount_; }

    // Wall-clock seconds since the clock was made (for the "TIME:" log lines). Tests may
    // replace the source to keep logs deterministic.
    double realtimeSinceStartup() const;
    void setRealtimeSource(std::function<double()> source) { realtime_ = std::move(source); }

  private:
    friend class Scene;
    double time_ = 0;
    double deltaTime_ = 0;
    double fixedTime_ = 0;
    double fixedAccumulator_ = 0;
    std::uint64_t frameCount_ = 0;
    std::function<double()> realtime_;
};

}  // namespace engine
