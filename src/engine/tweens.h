#pragma once
// Tweens of float values on game time: fades of a panel's alpha, moves along a local axis,
// with a start delay, easing and a completion callback. A tween reads its start value when its
// delay has passed, so it continues smoothly from wherever an earlier tween left the value.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

enum class Ease : std::uint8_t { Linear, InExpo, OutExpo, InQuad, OutQuad, InOutQuad };

float applyEase(Ease ease, float t);

struct TweenId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TweenId, TweenId) = default;
};

struct TweenSpec {
    std::function<float()> get;
    std::function<void(float)> set;
    float to = 0;
    double duration = 0;
    double delay = 0;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
};

class Tweens {
  public:
    TweenId start(TweenSpec spec);
    // Conveniences for the two tweens the game uses everywhere. The target must outlive the
    // tween or the tween must be killed first.
    TweenId fade(float& alpha, float to, double duration, std::function<void()> onComplete = {});
    TweenId moveLocalY(float& localY, float to, double duration, double delay, Ease ease,
                       std::function<void()> onComplete = {});

    // Stops a tween where it stands; with complete, it jumps to its end and calls back.
    void kill(TweenId id, bool complete = false);
    bool isActive(TweenId id) const;
    bool anyActive() const;

    void update(double deltaTime);

  private:
    struct Running {
        std::uint64_t id = 0;
        TweenSpec spec;
        double elapsed = 0;
        float from = 0;
        bool started = false;
        bool finished = false;
    };
    static void finish(Running& tween);
    std::vector<Running> running_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
