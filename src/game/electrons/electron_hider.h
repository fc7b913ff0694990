#pragma once
// A trigger area that makes electrons invisible while they are inside it (under a component's
// body, say).
#include "engine/colliders.h"
#include "engine/scene.h"
#include "game/electrons/electron_parent.h"

namespace game {

class ElectronHider {
  public:
    ElectronHider(engine::Scene& scene, ElectronParent& electrons, engine::Shape area);
    ElectronHider(const ElectronHider&) = delete;
    ElectronHider& operator=(const ElectronHider&) = delete;
    ~ElectronHider();

    engine::ColliderId area() const { return area_; }

  private:
    void onEnter(engine::ColliderId body);
    void onExit(engine::ColliderId body);

    engine::Scene& scene_;
    ElectronParent& electrons_;
    engine::ColliderId area_;
    engine::Subscription enter_, exit_;
};

}  // namespace game
