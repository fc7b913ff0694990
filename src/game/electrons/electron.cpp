/*
 * Moves one electron along a shared list of points and keeps a circle collider at its position.
 * initMotion starts a run, update advances it, and stopMotion parks it so that the same object can
 * be started again on another path. The collider lives as long as the electron but is enabled only
 * during a run.
 */
#include "game/electrons/electron.h"

#include <cmath>

#include "engine/app_log.h"

namespace game {

Electron::Electron(engine::Colliders& colliders, int layer, float radius, std::uint64_t owner)
    : colliders_(colliders), radius_(radius) {
    engine::Collider collider;
    collider.shape = engine::CircleShape{{0, 0}, radius};
    collider.tag = "electron";
    collider.layer = layer;
    collider.owner = owner;
    collider.detectsTriggers = true;
    collider.enabled = false;
    collider_ = colliders_.add(std::move(collider));
}

Electron::~Electron() {
    colliders_.remove(collider_);
}

void Electron::moveTo(engine::Vec2 point) {
    position_ = {point.x, point.y, 0};
    colliders_.setShape(collider_, engine::CircleShape{point, radius_});
}

void Electron::initMotion(ElectronPositions orderedPositions, int startIndex, double speed,
                          engine::Vec2 startPosition, engine::Color color) {
    moveTo(startPosition);
    spriteColor_ = color;
    positions_ = std::move(orderedPositions);
    // The electron starts between startIndex and the point after it, so the list must hold at
    // least one point beyond startIndex.
    nextIdx_ = startIndex + 1;
    positionCount_ = static_cast<int>(positions_->size());
    speed_ = static_cast<float>(speed);
    active_ = true;
    colliders_.setEnabled(collider_, true);
    startMotion_ = true;
    currentPosition_ = position_.xy();
    nextPosition_ = (*positions_)[static_cast<std::size_t>(nextIdx_)];
    // setVisible(true) brings this colour back after a hide has made the sprite transparent.
    defaultColor_ = spriteColor_;
}

void Electron::setVisible(bool status) {
    APP_LOG_FRAME("setting Visiblity");  // per electron and frame
    spriteColor_ = status ? defaultColor_ : transparentColor_;
}

void Electron::stopMotion() {
    startMotion_ = false;
    active_ = false;
    colliders_.setEnabled(collider_, false);
    moveTo({0, 0});
}

void Electron::update(double deltaTime) {
    if (!startMotion_ || !active_) return;
    const auto& positions = *positions_;
    nextPosition_ = positions[static_cast<std::size_t>(nextIdx_)];
    const float step = static_cast<float>(speed_ * deltaTime);
    if (currentPosition_ != nextPosition_) {
        const engine::Vec2 toNext = nextPosition_ - currentPosition_;
        const float remaining = std::sqrt(toNext.x * toNext.x + toNext.y * toNext.y);
        // A step that would reach or pass the next point ends on it and the rest is dropped: with
        // 0.3 to go and a step of 0.5, the electron moves 0.3.
        if (step >= 0 && remaining <= step) {
            currentPosition_ = nextPosition_;
        } else {
            currentPosition_ = currentPosition_ + toNext * (step / remaining);
        }
    }
    moveTo(currentPosition_);
    const engine::Vec3 current{currentPosition_.x, currentPosition_.y, 0};
    const engine::Vec3 next{nextPosition_.x, nextPosition_.y, 0};
    if (engine::approxEqual(current, next)) {
        // Index 0 is where the electron reappears, so the next target is 1. With 4 points,
        // reaching index 3 raises nextIdx_ to 4, which wraps to 1.
        if (++nextIdx_ >= positionCount_) {
            nextIdx_ = 1;
            currentPosition_ = positions[0];
            moveTo(currentPosition_);
        }
    }
}

}  // namespace game
