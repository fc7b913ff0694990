#pragma once
// One animated electron: it follows a loop's positions at a fixed speed and, past the loop's
// last position, reappears at the first.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/colliders.h"
#include "engine/vec.h"

namespace game {

using ElectronPositions = std::shared_ptr<const std::vector<engine::Vec2>>;

class Electron {
  public:
    // The collider goes on the given layer, tagged "electron", with owner = `owner`.
    Electron(engine::Colliders& colliders, int layer, float radius, std::uint64_t owner);
    Electron(const Electron&) = delete;
    Electron& operator=(const Electron&) = delete;
    ~Electron();

    void initMotion(ElectronPositions orderedPositions, int startIndex, double speed,
                    engine::Vec2 startPosition, engine::Color color);
    void setVisible(bool status);
    // Parks the electron at the origin, inactive.
    void stopMotion();
    void update(double deltaTime);

    bool active() const { return active_; }
    bool startMotion() const { return startMotion_; }
    engine::Vec3 position() const { return position_; }
    engine::Color spriteColor() const { return spriteColor_; }
    engine::Color defaultColor() const { return defaultColor_; }
    float speed() const { return speed_; }
    int nextIdx() const { return nextIdx_; }
    const ElectronPositions& positions() const { return positions_; }
    engine::ColliderId collider() const { return collider_; }

  private:
    void moveTo(engine::Vec2 point);

    engine::Colliders& colliders_;
    engine::ColliderId collider_;
    float radius_;
    ElectronPositions positions_;
    int nextIdx_ = 0;
    int positionCount_ = 0;
    engine::Vec2 currentPosition_;
    engine::Vec2 nextPosition_;
    bool startMotion_ = false;
    bool active_ = false;
    float speed_ = 0;
    engine::Vec3 position_;
    engine::Color spriteColor_{1, 1, 1, 1};
    engine::Color defaultColor_{1, 1, 1, 1};
    engine::Color transparentColor_{0, 0, 0, 0};
};

}  // namespace game
