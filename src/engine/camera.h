#pragma once
// An orthographic camera. Screen coordinates are pixels with the origin at the bottom-left
// corner and y up; the front end converts its window coordinates to this.
#include "engine/vec.h"

namespace engine {

struct OrthoCamera {
    Vec3 position{0, 0, -10};
    float orthographicSize = 12;  // half the visible height, in world units
    float screenWidth = 1280;
    float screenHeight = 720;

    float aspect() const { return screenHeight > 0 ? screenWidth / screenHeight : 1.0f; }

    Vec3 screenToWorld(Vec3 screen) const {
        const float unitsPerPixel =
            screenHeight > 0 ? 2.0f * orthographicSize / screenHeight : 0.0f;
        return {position.x + (screen.x - screenWidth * 0.5f) * unitsPerPixel,
                position.y + (screen.y - screenHeight * 0.5f) * unitsPerPixel, position.z};
    }

    Vec3 worldToScreen(Vec3 world) const {
        const float pixelsPerUnit =
            orthographicSize > 0 ? screenHeight / (2.0f * orthographicSize) : 0.0f;
        return {(world.x - position.x) * pixelsPerUnit + screenWidth * 0.5f,
                (world.y - position.y) * pixelsPerUnit + screenHeight * 0.5f, 0};
    }
};

}  // namespace engine
