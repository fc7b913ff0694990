/*
 * Moves float values toward targets over game time through getter and setter callbacks. start
 * queues a tween; update waits out its delay, reads its start value, eases it and finally hands it
 * to finish. Callbacks may start or kill tweens, so finished ones are only marked and stay in
 * running_ until the end of update erases them.
 */
#include "engine/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/frame_clock.h"

namespace engine {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InExpo:
            // The curve itself gives 2^-10, about 0.001, at t = 0, so zero is returned outright;
            // OutExpo does the same at its end.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5 and mirror each other: 0.25 gives 0.125, 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    }
    return t;
}

TweenId Tweens::start(TweenSpec spec) {
    const std::uint64_t id = nextId_++;
    running_.push_back({id, std::move(spec)});
    return TweenId{id};
}

TweenId Tweens::fade(float& alpha, float to, double duration, std::function<void()> onComplete) {
    return start({[&alpha] { return alpha; }, [&alpha](float v) { alpha = v; }, to, duration, 0,
                  Ease::Linear, std::move(onComplete)});
}

TweenId Tweens::moveLocalY(float& localY, float to, double duration, double delay, Ease ease,
                           std::function<void()> onComplete) {
    return start({[&localY] { return localY; }, [&localY](float v) { localY = v; }, to, duration,
                  delay, ease, std::move(onComplete)});
}

void Tweens::finish(Running& tween) {
    tween.finished = true;
    tween.spec.set(tween.spec.to);
    if (tween.spec.onComplete) tween.spec.onComplete();
}

void Tweens::kill(TweenId id, bool complete) {
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (running_[i].id != id.value || running_[i].finished) continue;
        if (complete) {
            // A copy, because the callbacks may grow running_ and move its elements. The stored
            // tween is marked first so that killing it again from a callback does nothing.
            Running copy = running_[i];
            running_[i].finished = true;
            finish(copy);
        } else {
            running_[i].finished = true;
        }
    }
}

bool Tweens::isActive(TweenId id) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&](const Running& r) { return r.id == id.value && !r.finished; });
}

bool Tweens::anyActive() const {
    return std::any_of(running_.begin(), running_.end(),
                       [](const Running& r) { return !r.finished; });
}

void Tweens::update(double deltaTime) {
    // Callbacks may start new tweens; those begin with the next update.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (running_[i].finished) continue;
        running_[i].elapsed += deltaTime;
        constexpr double tolerance = FrameClock::kTimeTolerance;
        // With a delay of 0.5 and steps of 0.25, the second update gets past this and reads the
        // start value.
        if (running_[i].elapsed + tolerance < running_[i].spec.delay) continue;
        if (!running_[i].started) {
            running_[i].started = true;
            running_[i].from = running_[i].spec.get();
        }
        const double active = running_[i].elapsed - running_[i].spec.delay;
        // Also catches a zero duration, which must not reach the division below.
        if (active + tolerance >= running_[i].spec.duration) {
            Running copy = std::move(running_[i]);
            running_[i].finished = true;
            finish(copy);
            continue;
        }
        const float t = applyEase(running_[i].spec.ease,
                                  static_cast<float>(active / running_[i].spec.duration));
        // A fade from 1 to 0 sets 0.75 when t is 0.25.
        running_[i].spec.set(running_[i].from + (running_[i].spec.to - running_[i].from) * t);
    }
    std::erase_if(running_, [](const Running& r) { return r.finished; });
}

}  // namespace engine
