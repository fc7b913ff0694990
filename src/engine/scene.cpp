/*
 * Advances game time frame by frame and runs what depends on it in a fixed order. step moves the
 * clock first, so updates, tweens and routines read the new time, and frees destroyed objects
 * after them.
 */
#include "engine/scene.h"

#include <chrono>
#include <utility>

#include "engine/app_log.h"

namespace engine {

double FrameClock::realtimeSinceStartup() const {
    if (realtime_) return realtime_();
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Scene::Scene() = default;

Scene::~Scene() {
    // Coroutine frames go while tweens, colliders and bodies still exist; member destruction alone
    // would take those first.
    routines_.stopAll();
}

double Scene::quietUntil() const {
    if (awake_ || awakeRequested_ || tweens_.anyActive()) return clock_.time();
    return routines_.nextWakeTime();
}

void Scene::step(double deltaTime) {
    clock_.deltaTime_ = deltaTime;
    clock_.time_ += deltaTime;
    ++clock_.frameCount_;

    clock_.fixedAccumulator_ += deltaTime;
    // At 1/60 s a frame, the first frame runs no 0.02 s step and the next five run one each; the
    // tolerance absorbs rounding on the sixth.
    while (clock_.fixedAccumulator_ + FrameClock::kTimeTolerance >= FrameClock::kFixedDeltaTime) {
        clock_.fixedAccumulator_ -= FrameClock::kFixedDeltaTime;
        clock_.fixedTime_ += FrameClock::kFixedDeltaTime;
        fixedUpdates_.raise();
        if (bodies_.integrate(FrameClock::kFixedDeltaTime)) awakeRequested_ = true;
        colliders_.updateTriggers();
    }

    updates_.raise();
    tweens_.update(deltaTime);
    routines_.resumeFramePhase();

    routines_.resumeEndOfFramePhase();
    freeDestroyed();
    // Requests made in this frame hold quietUntil at now until the next frame ends.
    awake_ = std::exchange(awakeRequested_, false);
    AppLog::endFrame();
}

void Scene::freeDestroyed() {
    endOfFrame_.raise();
    collectors_.raise();
    colliders_.collect();
    bodies_.collect();
}

void Scene::advanceFrames(int frames, double deltaTime) {
    for (int i = 0; i < frames; ++i) step(deltaTime);
}

void Scene::advanceSeconds(double seconds, double deltaTime) {
    const double end = clock_.time_ + seconds - FrameClock::kTimeTolerance;
    while (clock_.time_ < end) step(deltaTime);
}

bool Scene::advanceUntil(const std::function<bool()>& done, int maxFrames, double deltaTime) {
    // Tested before each step, so no frame runs if the predicate already holds.
    for (int i = 0; i < maxFrames && !done(); ++i) step(deltaTime);
    return done();
}

}  // namespace engine
