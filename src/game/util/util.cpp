/*
 * Turns the pointer's pixels into a board point at z = 0, unless auto mode supplies the point.
 */
#include "game/util/util.h"

namespace game {

Vec3 Util::GetMouseWorldPosition() {
    if (isAutoMode) return {autoPosition.x, autoPosition.y, 0};
    Vec3 world = GetMouseWorldPositionWithZ(pointerScreenPosition, mainCamera);
    world.z = 0;
    return world;
}

Vec3 Util::GetMouseWorldPositionWithZ(Vec3 screenPosition, const engine::OrthoCamera* worldCamera) {
    // Without a camera the pixels come back unconverted.
    if (!worldCamera) return screenPosition;
    return worldCamera->screenToWorld(screenPosition);
}

}  // namespace game
