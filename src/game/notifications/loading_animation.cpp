/*
 * Lays electrons out on a ring and turns it through one rotating body. start() runs buildRing() as
 * a routine, which creates that body; showLoading() and hideLoading() record the wanted state and
 * pass it on through applyVelocity(), so a show that comes before the body exists takes effect
 * when the body is added. Stored directions stay fixed, and electronDirection() applies the body's
 * current angle to them.
 */
#include "game/notifications/loading_animation.h"

#include <cmath>

#include "engine/app_log.h"
#include "engine/scene.h"

namespace game {
namespace {

constexpr float kTwoPi = 6.2831855f;

// Three sines a third of a turn apart, shifted from -1..1 to 0..1, give the channels: index 0
// gives red 0.5, green about 0.93 and blue about 0.07. The colours repeat after ten indices.
engine::Color wheelColor(std::int32_t index) {
    const float turn = kTwoPi * static_cast<float>(index) / 10.0f;
    return {0.5f + 0.5f * std::sin(turn), 0.5f + 0.5f * std::sin(turn + kTwoPi / 3.0f),
            0.5f + 0.5f * std::sin(turn + 2.0f * kTwoPi / 3.0f), 1.0f};
}

}  // namespace

LoadingAnimation::~LoadingAnimation() {
    scene_.routines().stop(buildRoutine_);
    if (rotatorBody_) scene_.bodies().remove(rotatorBody_);
}

void LoadingAnimation::start() {
    if (rotatorBody_) return;  // one ring per scene, reused by every show
    buildRoutine_ = scene_.routines().start(buildRing());
}

engine::Routine LoadingAnimation::buildRing() {
    rotatorBody_ = scene_.bodies().add();
    applyVelocity();
    electrons_.clear();
    for (std::int32_t i = 0; i < electronCount; ++i) {
        // Five electrons stand 72 degrees apart, the first on the positive x axis.
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(electronCount);
        electrons_.push_back({{std::cos(angle), std::sin(angle), 0}, wheelColor(i)});
    }
    co_await engine::nextFrame();
    // The routine ends here, so the destructor is left no finished id to stop.
    buildRoutine_ = {};
}

void LoadingAnimation::showLoading() {
    active_ = true;
    shownVelocity_ = degreesPerSecond * kTwoPi;
    applyVelocity();
}

void LoadingAnimation::hideLoading() {
    APP_LOG("hideLoading triggeered");
    active_ = false;
    applyVelocity();
}

void LoadingAnimation::applyVelocity() {
    // The ring turns only while the overlay is up; it keeps its angle in between.
    if (engine::RotatingBody* body = scene_.bodies().get(rotatorBody_)) {
        body->angularVelocity = active_ ? shownVelocity_ : 0.0f;
    }
}

float LoadingAnimation::rotationDegrees() const {
    const engine::RotatingBody* body = scene_.bodies().get(rotatorBody_);
    return body ? body->angleDegrees : 0.0f;
}

float LoadingAnimation::angularVelocity() const {
    const engine::RotatingBody* body = scene_.bodies().get(rotatorBody_);
    return body ? body->angularVelocity : 0.0f;
}

engine::Vec3 LoadingAnimation::electronDirection(std::size_t index) const {
    const engine::Vec3 local = electrons_.at(index).direction;
    const float radians = rotationDegrees() * kTwoPi / 360.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    return {local.x * c - local.y * s, local.x * s + local.y * c, 0};
}

}  // namespace game
