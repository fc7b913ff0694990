/*
 * Keeps the playing effects as timed records. Spawning finds a template by name, works out the end
 * time from the scene clock and appends a record; the per-frame update drops records whose time is
 * up. In debug mode a press on an element spawns an effect at that element's centre through the
 * same path.
 */
#include "game/behaviours/effect_controller.h"

#include <algorithm>
#include <memory>

#include "engine/app_log.h"

namespace game {

EffectController::EffectController(engine::Scene& scene) : scene_(scene) {
    for (const EffectKind& kind : effectKinds()) {
        // The names come from the effect table, which is what lets spawnEffect() find these
        // templates again.
        particleList.push_back(
            {std::string(kind.name), kind.loops ? 3.0 : 1.5, kind.loops, kind.loops ? 1.0 : 0.0});
    }
    update_ = scene_.onUpdate([this] {
        // Removal comes first, so an effect that has just ended no longer keeps the scene awake.
        removeFinished();
        // The front end draws the playing effects' particles on every frame.
        if (!effects_.empty()) scene_.keepAwake();
    });
}

std::optional<SpawnedEffect> EffectController::spawnEffect(engine::Vec3 position, EFFECT effect) {
    APP_LOG("spawningEffect------");
    return spawnEffect(position, defaultAnimationScale, effect);
}

std::optional<SpawnedEffect> EffectController::spawnEffect(engine::Vec3 position,
                                                           int animationScale, EFFECT effect) {
    const std::string_view name = effectName(effect);
    const auto found = std::find_if(particleList.begin(), particleList.end(),
                                    [&](const EffectTemplate& t) { return t.name == name; });
    if (found == particleList.end()) {
        APP_LOG("no effect template named " << name);
        return std::nullopt;
    }
    const double now = scene_.clock().time();
    // With the default templates a looping effect lasts 3 + 1 = 4 seconds and a one-shot 1.5.
    const double lifetime = found->duration + (found->loops ? found->fadeOut : 0.0);
    SpawnedEffect spawned{effect, position, animationScale, now, now + lifetime};
    // The list and the caller get separate copies, so changing the returned one does not alter the
    // playing effect.
    effects_.push_back(spawned);
    return spawned;
}

void EffectController::removeFinished() {
    const double now = scene_.clock().time();
    // An effect ending exactly now is removed; the others keep their order.
    std::erase_if(effects_, [now](const SpawnedEffect& e) { return e.endTime <= now; });
}

void EffectController::onPointerDown(engine::Vec3 pointerWorldPosition) {
    if (!debugMode) return;
    const auto hit = scene_.colliders().overlapPoint(pointerWorldPosition.xy(), elementLayer);
    const engine::Collider* collider = hit ? scene_.colliders().get(*hit) : nullptr;
    APP_LOG("HIT:" << (collider != nullptr) << "  hitPosition:" << pointerWorldPosition.x << ','
                   << pointerWorldPosition.y << "  mousePos:" << pointerWorldPosition.x << ','
                   << pointerWorldPosition.y);
    if (!collider || collider->tag != "element") return;
    const engine::Vec2 centre = engine::centerOf(collider->shape);
    const engine::Vec3 at{centre.x, centre.y, 0};
    // The counter is public, so it is brought into range before use. At 8 the last effect is
    // spawned and the counter goes back to 0.
    const auto index = static_cast<std::size_t>(effectCounter) % kAllEffects.size();
    APP_LOG("Effect Name:" << effectName(kAllEffects[index]));
    if (cycleEffects) {
        spawnEffect(at, kAllEffects[index]);
        effectCounter = static_cast<int>((index + 1) % kAllEffects.size());
    } else {
        spawnEffect(at, debugScale, effectDebug);
    }
}

}  // namespace game
