#pragma once
// Spawns the particle effects. An effect here is data the front end draws: which effect,
// where, how large, and since when; it disappears once its template's lifetime has passed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/colliders.h"
#include "engine/scene.h"
#include "engine/vec.h"
#include "game/behaviours/effect.h"

namespace game {

struct EffectTemplate {
    std::string name;  // matched against the effect's name
    double duration = 1.0;
    // A looping effect is stopped after its duration and removed once its particles have died
    // out, which takes fadeOut more seconds.
    bool loops = false;
    double fadeOut = 0.0;
};

struct SpawnedEffect {
    EFFECT effect{};
    engine::Vec3 position;
    int scale = 1;
    double spawnTime = 0;  // game time
    double endTime = 0;
};

class EffectController {
  public:
    explicit EffectController(engine::Scene& scene);
    EffectController(const EffectController&) = delete;
    EffectController& operator=(const EffectController&) = delete;

    // One template per effect, named as the effect; the defaults cover all nine.
    std::vector<EffectTemplate> particleList;
    int defaultAnimationScale = 1;

    // The effect test mode: a click on a component spawns an effect there.
    bool debugMode = false;
    EFFECT effectDebug = EFFECT::EXPLOSION_SMOKE_TEXT;
    int debugScale = 1;
    bool cycleEffects = false;
    int effectCounter = 0;
    engine::LayerMask elementLayer = engine::kAllLayers;

    std::optional<SpawnedEffect> spawnEffect(engine::Vec3 position, EFFECT effect);
    std::optional<SpawnedEffect> spawnEffect(engine::Vec3 position, int animationScale,
                                             EFFECT effect);

    // Called when the primary pointer button goes down, with the pointer's world position.
    void onPointerDown(engine::Vec3 pointerWorldPosition);

    // Effects still playing, in spawn order.
    const std::vector<SpawnedEffect>& effects() const { return effects_; }

  private:
    void removeFinished();

    engine::Scene& scene_;
    std::vector<SpawnedEffect> effects_;
    engine::Subscription update_;
};

}  // namespace game
