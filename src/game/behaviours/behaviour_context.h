#pragma once
// What every component behaviour shares: the scene it animates in and the effect spawner.
#include <string>

#include "engine/scene.h"
#include "engine/vec.h"
#include "game/behaviours/effect_controller.h"

namespace game {

struct BehaviourContext {
    engine::Scene& scene;
    EffectController& effects;
};

// What a behaviour reads of and writes to its component.
class BehaviourHost {
  public:
    virtual ~BehaviourHost() = default;
    virtual engine::Vec3 position() const = 0;
    virtual void setValueText(const std::string& text) = 0;
    virtual void setDefaultColor(engine::Color color) = 0;
};

// A picture drawn over or as part of a component.
struct SpriteState {
    bool visible = false;
    engine::Color color{1, 1, 1, 1};
};

}  // namespace game
