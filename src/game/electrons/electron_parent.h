#pragma once
// The electron animator: fills every current route with evenly spaced electrons of one colour
// and keeps them moving at a speed that shows the route's current, on one scale for the whole
// board. Electrons are pooled: a stop parks them, the next start reuses them.
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "engine/callback.h"
#include "engine/routines.h"
#include "engine/scene.h"
#include "game/electrons/electron.h"
#include "game/loops/path.h"

namespace game {

struct ElectronTemplate {
    int layer = 12;
    float colliderRadius = 0.15f;
};

class ElectronParent {
  public:
    explicit ElectronParent(engine::Scene& scene, ElectronTemplate electronTemplate = {});
    ElectronParent(const ElectronParent&) = delete;
    ElectronParent& operator=(const ElectronParent&) = delete;
    ~ElectronParent();

    // Board units per second at 1 µA and at 1 A; between, each tenfold current adds the same
    // speed, and beyond them the speed stays.
    static constexpr double kCreepSpeed = 0.15;
    static constexpr double kRunSpeed = 6.0;
    static double speedFor(double amps);
    float electronStartGap = 0.5f;
    std::vector<engine::Color> electronColors{
        {0.2f, 0.8f, 1, 1}, {1, 0.85f, 0.2f, 1}, {0.4f, 1, 0.4f, 1}};
    // A huge board would otherwise spawn electrons by the hundred thousand.
    std::size_t maxElectronsPerRun = 20'000;
    // Under the cap, every route gets this many (or all it wants, if fewer) before the rest is
    // shared out by current.
    static constexpr std::size_t kElectronsForEveryLoop = 8;
    // The seconds after electrons appear at which the first reaches a point `distance` along a
    // route, or none when the route gets no electron.
    static constexpr double kAppearSeconds = 1.0;

    // How each route will be filled: its electrons, their gap and their speed.
    struct RoutePlan {
        std::size_t count = 0;
        float gap = 0;
        double speed = 0;
    };
    std::vector<RoutePlan> plan(const PathList& routes) const;
    std::optional<double> firstArrival(const RoutePlan& plan, float distance) const;

    // Waits 1 s, then places the electrons of every route and raises the completion.
    engine::Routine initPaths(PathList sourcePaths);
    engine::RoutineId initPathsAsync(PathList sourcePaths);
    // Ends a placement that has not happened yet, so a stopped run places nothing late.
    void cancelPendingPlacement();
    void deactivateAllElectrons();
    void stopPaths() { deactivateAllElectrons(); }

    engine::Callback<> onElectronFlowStartComplete;

    const PathList& paths() const { return paths_; }
    const std::vector<Electron*>& activeElectrons() const { return activeElectronStack_; }
    std::size_t idleCount() const { return idleElectronStack_.size(); }
    std::size_t createdCount() const { return electrons_.size(); }
    // The electron owning a collider, for the hiders; null for any other collider.
    Electron* electronOf(engine::ColliderId collider);

    // Sharing out a loop's length into electrons: the count and the actual gap.
    struct Spacing {
        int electronCount = 0;
        float gap = 0;
        float partitionCount = 0;
    };
    static Spacing spacingFor(float totDistance, float startGap);

  private:
    void fillPath(const Path& path, const RoutePlan& plan);
    engine::Color nextColor();
    void placeElectron(const ElectronPositions& positions, int index, engine::Vec2 start,
                       double speed, engine::Color color);

    engine::Scene& scene_;
    ElectronTemplate template_;
    int colorCounter_ = -1;
    PathList paths_;
    std::deque<Electron> electrons_;  // every electron ever made; never moves in memory
    std::vector<Electron*> idleElectronStack_;
    std::vector<Electron*> activeElectronStack_;
    engine::RoutineId pending_;
    engine::Subscription update_;
};

}  // namespace game
