/*
 * Fills routes with moving electrons and advances them on each scene update. initPathsAsync starts
 * a routine that waits, plans the number, gap and speed of the electrons for each route, then
 * places them. Running electrons sit in the active stack; deactivateAllElectrons moves them to the
 * idle stack, which placeElectron draws on before it creates new ones. Starting a placement
 * cancels one still waiting but leaves running electrons alone.
 */
#include "game/electrons/electron_parent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app_log.h"

namespace game {

ElectronParent::ElectronParent(engine::Scene& scene, ElectronTemplate electronTemplate)
    : scene_(scene), template_(electronTemplate) {
    update_ = scene_.onUpdate([this] {
        const double dt = scene_.clock().deltaTime();
        for (Electron* electron : activeElectronStack_) electron->update(dt);
        // Asked again on each update, so the request ends once no electron is active.
        if (!activeElectronStack_.empty()) scene_.keepAwake();
    });
}

ElectronParent::~ElectronParent() {
    // The waiting routine works on this object's members, so it must not outlive the object.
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
    // Truncation gives whole electrons. A length of 5 with a start gap of 2 makes 2.5 partitions,
    // so 2 electrons and a gap of 2 + 0.5 / 2 = 2.25.
    spacing.electronCount = static_cast<int>(spacing.partitionCount);
    // The remainder is shared out as a plain count fraction, which keeps the electrons of
    // short loops visibly apart.
    spacing.gap = startGap + (spacing.partitionCount - static_cast<float>(spacing.electronCount)) /
                                 static_cast<float>(spacing.electronCount);
    return spacing;
}

engine::Routine ElectronParent::initPaths(PathList sourcePaths) {
    // The new routes wait in the routine's own parameter, so paths_ keeps the previous ones until
    // the delay is over.
    co_await engine::waitSeconds(kAppearSeconds);
    paths_ = std::move(sourcePaths);
    // nextColor increments before it reads, so -1 gives the first route colour 0 in each run.
    colorCounter_ = -1;
    const std::vector<RoutePlan> plans = plan(paths_);
    for (std::size_t i = 0; i < paths_.size(); ++i) fillPath(paths_[i], plans[i]);
    // Cleared before the event is raised: a listener that calls initPathsAsync would otherwise
    // stop the routine it is called from, and its new id would be wiped afterwards.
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
    // The owner is only an index into electrons_, so the id is compared as well to reject another
    // collider with the same tag and number.
    return electron.collider() == collider ? &electron : nullptr;
}

engine::Color ElectronParent::nextColor() {
    if (electronColors.empty()) return {1, 1, 1, 1};
    ++colorCounter_;
    if (colorCounter_ >= static_cast<int>(electronColors.size())) colorCounter_ = 0;
    return electronColors[static_cast<std::size_t>(colorCounter_)];
}

namespace {

// Measures in the plane, as fillPath does when it places electrons. Fewer than two points give 0,
// and so no electrons.
float routeLength(const Path& path) {
    float length = 0;
    for (std::size_t i = 0; i + 1 < path.positionPath.size(); ++i) {
        const engine::Vec3 a = path.positionPath[i], b = path.positionPath[i + 1];
        length += engine::distance({a.x, a.y, 0}, {b.x, b.y, 0});
    }
    return length;
}

}  // namespace

double ElectronParent::speedFor(double amps) {
    // The lower bound keeps the logarithm finite when the current is zero.
    const double decades = std::log10(std::max(std::abs(amps), 1e-300));
    // Speed rises evenly with each factor of ten between 1e-6 and 1, and is held at the ends
    // outside that range. For 0.001 the result is (-3 + 6) / 6 = 0.5, halfway from creep to run
    // speed.
    const double along = std::clamp((decades + 6.0) / 6.0, 0.0, 1.0);
    return kCreepSpeed + (kRunSpeed - kCreepSpeed) * along;
}

// The cap is shared out in two rounds: first every route gets its electrons up to a handful, so
// that no route of a large board stands empty, then the rest go to the routes by their current.
std::vector<ElectronParent::RoutePlan> ElectronParent::plan(const PathList& routes) const {
    std::vector<RoutePlan> plans(routes.size());
    std::vector<std::size_t> wanted;
    std::vector<float> lengths;
    double amps = 0;
    for (const Path& path : routes) {
        lengths.push_back(routeLength(path));
        wanted.push_back(static_cast<std::size_t>(
            std::max(0, spacingFor(lengths.back(), electronStartGap).electronCount)));
        amps += std::abs(path.amps);
    }
    std::size_t left = maxElectronsPerRun;
    for (std::size_t i = 0; i < routes.size() && left > 0; ++i) {
        plans[i].count = std::min({wanted[i], kElectronsForEveryLoop, left});
        left -= plans[i].count;
    }
    // Fixed before the second round, so each route's share is taken of the same amount while left
    // shrinks.
    const std::size_t shared = left;
    for (std::size_t i = 0; i < routes.size() && left > 0; ++i) {
        const double part =
            amps > 0 ? std::abs(routes[i].amps) / amps : 1.0 / static_cast<double>(routes.size());
        // Rounding up gives even a small current a share, and left keeps the total under the cap.
        // With 10 to share and a quarter of the current, 2.5 becomes at most 3.
        const auto more =
            std::min({wanted[i] - plans[i].count, left,
                      static_cast<std::size_t>(std::ceil(part * static_cast<double>(shared)))});
        plans[i].count += more;
        left -= more;
    }
    for (std::size_t i = 0; i < routes.size(); ++i) {
        RoutePlan& p = plans[i];
        const Spacing spacing = spacingFor(lengths[i], electronStartGap);
        // Fewer electrons than the route wants are spread over all of it, not bunched at its
        // start.
        p.gap = p.count > 0 && p.count < wanted[i] ? lengths[i] / static_cast<float>(p.count)
                                                   : spacing.gap;
        p.speed = speedFor(routes[i].amps);
    }
    return plans;
}

// Gives the time until an electron first touches the point at this distance along the route.
// Electrons start at 0, one gap, two gaps and so on, so the nearest one behind the point decides:
// with a gap of 2, a distance of 5 and three electrons, the last starts at 4 and has 1 to go, less
// its radius.
std::optional<double> ElectronParent::firstArrival(const RoutePlan& p, float distance) const {
    // The negated comparisons also turn away an undefined gap or speed, which a plain test for
    // zero or less would let through.
    if (p.count == 0 || !(p.gap > 0) || !(p.speed > 0)) return std::nullopt;
    const auto behind =
        std::min(static_cast<std::size_t>(std::max(0.0f, distance) / p.gap), p.count - 1);
    const double ahead = distance - static_cast<double>(behind) * p.gap;
    // The electron touches the point once its own radius covers it.
    return std::max(0.0, ahead - template_.colliderRadius) / p.speed;
}

void ElectronParent::fillPath(const Path& path, const RoutePlan& plan) {
    const engine::Color color = nextColor();
    APP_LOG("color:" << color.r << ',' << color.g << ',' << color.b << ',' << color.a);
    auto shared = std::make_shared<std::vector<engine::Vec2>>();
    shared->reserve(path.positionPath.size());
    for (const engine::Vec3& p : path.positionPath) shared->push_back(p.xy());
    const std::vector<engine::Vec2>& pos = *shared;
    // Only the pointer changes hands, so pos still refers to the same list, which the route's
    // electrons share.
    const ElectronPositions positions = std::move(shared);

    const float totDistance = routeLength(path);
    // Used for the log alone; the placing below follows the plan.
    const Spacing spacing = spacingFor(totDistance, electronStartGap);
    APP_LOG("totDistance:" << totDistance << "  electronCount:" << spacing.electronCount
                           << "  partitionCountActual" << spacing.partitionCount
                           << "  pathElectronGapDiff:" << (electronStartGap - spacing.gap));

    std::size_t remaining = plan.count;
    // Distance from the current segment's start to the next electron, carried across corners. With
    // a gap of 2 and segments of 3 and 4, electrons stand at 0 and 2 on the first; the offset of 4
    // then becomes 1, so the next stand at 1 and 3 on the second.
    float offset = 0;
    for (std::size_t i = 0; i + 1 < pos.size(); ++i) {
        const engine::Vec2 delta = pos[i + 1] - pos[i];
        const float len = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        // A segment of almost no length gets a zero direction instead of a division by nearly
        // zero.
        const engine::Vec2 dir = len > 1e-5f ? delta * (1.0f / len) : engine::Vec2{0, 0};
        while (offset <= len && remaining > 0) {
            placeElectron(positions, static_cast<int>(i), pos[i] + dir * offset, plan.speed, color);
            offset += plan.gap;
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
        // The size is read before the element is added, so it equals the new electron's index,
        // which electronOf relies on. The stacks keep pointers into electrons_, so its elements
        // must stay in place as it grows.
        electron = &electrons_.emplace_back(scene_.colliders(), template_.layer,
                                            template_.colliderRadius, electrons_.size());
    }
    electron->initMotion(positions, index, speed, start, color);
    activeElectronStack_.push_back(electron);
}

}  // namespace game
