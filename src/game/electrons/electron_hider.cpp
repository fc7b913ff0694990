/*
 * Hides electrons while they overlap a trigger area. The constructor adds the area to the scene's
 * colliders and subscribes to the enter and exit events, which are not tied to one area, so each
 * handler first compares the trigger id with its own.
 */
#include "game/electrons/electron_hider.h"

#include "engine/app_log.h"

namespace game {

ElectronHider::ElectronHider(engine::Scene& scene, ElectronParent& electrons, engine::Shape area)
    : scene_(scene), electrons_(electrons) {
    engine::Collider collider;
    collider.shape = std::move(area);
    collider.tag = "electronHider";
    collider.isTrigger = true;
    area_ = scene_.colliders().add(std::move(collider));
    enter_ = scene_.colliders().onTriggerEnter.subscribe(
        [this](engine::ColliderId trigger, engine::ColliderId body) {
            if (trigger == area_) onEnter(body);
        });
    exit_ = scene_.colliders().onTriggerExit.subscribe(
        [this](engine::ColliderId trigger, engine::ColliderId body) {
            if (trigger == area_) onExit(body);
        });
}

ElectronHider::~ElectronHider() {
    scene_.colliders().remove(area_);
}

void ElectronHider::onEnter(engine::ColliderId body) {
    // One line per electron passing under a part: only the dev profile keeps them.
    APP_LOG_FRAME("Entered something");
    // electronOf gives null for a collider that belongs to no electron, so other bodies are
    // ignored.
    if (Electron* electron = electrons_.electronOf(body)) electron->setVisible(false);
}

void ElectronHider::onExit(engine::ColliderId body) {
    if (Electron* electron = electrons_.electronOf(body)) electron->setVisible(true);
}

}  // namespace game
