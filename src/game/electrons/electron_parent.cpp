#include "game/electrons/electron_parent.h"

#include <cmath>
#include <limits>

#include "engine/app_log.h"

namespace game {

ElectronParent::ElectronParent(engine::Scene& scene, ElectronTemplate electronTemplate)
    : scene_(scene), template_(electronTemplate) {
    update_ = scene_.onUpdate([this] {
        const double dt = scene_.clock().deltaTime();
        for (Electron* electron : activeElectronStack_) electron->update(dt);
    });
}

ElectronParent::~ElectronParent() {
    cancelPendingPlacement();
}

ElectronParent::Spacing ElectronParent::spacingFor(float totDistance, float startGap) {
    Spacing spacing;
    spacing.partitionCount = totDistance / startGap;
    // Zero, infinite and undefined lengths give no electrons rather than an undefined
    // conversion.
    if (!std::isfinite(spacing.partitionCount) || spacing.partitionCount < 1.0f ||
        spacing.partitionCount >= static_cast<float>(std::numeric_limits<int>::max())) {
        return spacing;
    }
    spacing.electronCount = static_cast<int>(spacing.partitionCount);
    // The remainder is shared out as a plain count fraction, which keeps the electrons of
    // short loops visibly apart.
    spacing.gap = startGap + (spacing.partitionCount - static_cast<float>(spacing.electronCount)) /
                                 static_cast<float>(spacing.electronCount);
    return spacing;
}

engine::Routine ElectronParent::initPaths(PathList sourcePaths) {
    co_await engine::waitSeconds(1.0);
    paths_ = std::move(sourcePaths);
    colorCounter_ = -1;
    placedThisRun_ = 0;
    for (const Path& path : paths_) fillPath(path);
    pending_ = {};
    onElectronFlowStartComplete.raise();
}

engine::RoutineId ElectronParent::initPathsAsync(PathList sourcePaths) {
    cancelPendingPlacement();
    pending_ = scene_.routines().start(initPaths(std::move(sourcePaths)));
    return pending_;
}

void ElectronParent::cancelPendingPlacement() {
    if (pending_) scene_.routines().stop(pending_);
    pending_ = {};
}

void ElectronParent::deactivateAllElectrons() {
    const std::size_t count = activeElectronStack_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Electron* electron = activeElectronStack_.back();
        activeElectronStack_.pop_back();
        electron->stopMotion();
        idleElectronStack_.push_back(electron);
    }
}

Electron* ElectronParent::electronOf(engine::ColliderId collider) {
    const engine::Collider* c = scene_.colliders().get(collider);
    if (!c || c->tag != "electron" || c->owner >= electrons_.size()) return nullptr;
    Electron& electron = electrons_[c->owner];
    return electron.collider() == collider ? &electron : nullptr;
}

engine::Color ElectronParent::nextColor() {
    if (electronColors.empty()) return {1, 1, 1, 1};
    ++colorCounter_;
    if (colorCounter_ >= static_cast<int>(electronColors.size())) colorCounter_ = 0;
    return electronColors[static_cast<std::size_t>(colorCounter_)];
}

void ElectronParent::fillPath(const Path& path) {
    const engine::Color color = nextColor();
    APP_LOG("color:" << color.r << ',' << color.g << ',' << color.b << ',' << color.a);
    auto shared = std::make_shared<std::vector<engine::Vec2>>();
    shared->reserve(path.positionPath.size());
    for (const engine::Vec3& p : path.positionPath) shared->push_back(p.xy());
    const std::vector<engine::Vec2>& pos = *shared;
    const ElectronPositions positions = std::move(shared);

    float totDistance = 0;
    for (std::size_t i = 0; i + 1 < pos.size(); ++i) {
        totDistance += engine::distance({pos[i].x, pos[i].y, 0}, {pos[i + 1].x, pos[i + 1].y, 0});
    }
    const Spacing spacing = spacingFor(totDistance, electronStartGap);
    APP_LOG("totDistance:" << totDistance << "  electronCount:" << spacing.electronCount
                           << "  partitionCountActual" << spacing.partitionCount
                           << "  pathElectronGapDiff:" << (electronStartGap - spacing.gap));

    const std::size_t budgetLeft =
        maxElectronsPerRun > placedThisRun_ ? maxElectronsPerRun - placedThisRun_ : 0;
    std::size_t remaining = std::min(static_cast<std::size_t>(spacing.electronCount), budgetLeft);
    const double speed = maxElectronSpeed * path.relativePower;
    float offset = 0;
    for (std::size_t i = 0; i + 1 < pos.size(); ++i) {
        const engine::Vec2 delta = pos[i + 1] - pos[i];
        const float len = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        const engine::Vec2 dir = len > 1e-5f ? delta * (1.0f / len) : engine::Vec2{0, 0};
        while (offset <= len && remaining > 0) {
            placeElectron(positions, static_cast<int>(i), pos[i] + dir * offset, speed, color);
            offset += spacing.gap;
            --remaining;
        }
        offset -= len;
    }
}

void ElectronParent::placeElectron(const ElectronPositions& positions, int index,
                                   engine::Vec2 start, double speed, engine::Color color) {
    Electron* electron;
    if (!idleElectronStack_.empty()) {
        electron = idleElectronStack_.back();
        idleElectronStack_.pop_back();
    } else {
        electron = &electrons_.emplace_back(scene_.colliders(), template_.layer,
                                            template_.colliderRadius, electrons_.size());
    }
    electron->initMotion(positions, index, speed, start, color);
    activeElectronStack_.push_back(electron);
    ++placedThisRun_;
}

}  // namespace game
