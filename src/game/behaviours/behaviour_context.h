#pragma once
// What every component behaviour shares: the scene it animates in, the effect spawner, the
// layer electrons are found on, and the current simulation run.
#include <cstdint>
#include <string>

#include "engine/colliders.h"
#include "engine/scene.h"
#include "engine/vec.h"
#include "game/behaviours/effect_controller.h"

namespace game {

// Electron detections belong to one simulation run; ending the run makes every detection still
// waiting give up without acting, so a stopped run never lights an LED late.
class SimulationRun {
  public:
    std::uint64_t current() const { return generation_; }
    void endRun() { ++generation_; }

  private:
    std::uint64_t generation_ = 1;
};

struct BehaviourContext {
    engine::Scene& scene;
    EffectController& effects;
    SimulationRun& run;
    engine::LayerMask electronLayer = engine::kAllLayers;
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
