/*
 * Builds an orthographic camera whose zoom and offset map world (0, 0) and a few blocks onto an
 * interface rectangle.
 */
#include "frontend/mini_camera.h"

namespace frontend {

engine::OrthoCamera miniCamera(const SDL_FRect& rect, float blocksAcross,
                               const ScreenTransform& transform) {
    engine::OrthoCamera camera;
    const float w = static_cast<float>(transform.pixelWidth()),
                h = static_cast<float>(transform.pixelHeight());
    camera.screenWidth = w;
    camera.screenHeight = h;
    const float pixelsPerUnit = rect.w / blocksAcross;
    camera.orthographicSize = h / (2.0f * pixelsPerUnit);
    const float cx = rect.x + rect.w * 0.5f, cy = rect.y + rect.h * 0.5f;
    // The camera moves opposite to the rectangle's offset from the screen centre; pixel y grows
    // downwards, so h - cy flips it.
    camera.position = {-(cx - w * 0.5f) / pixelsPerUnit, -((h - cy) - h * 0.5f) / pixelsPerUnit,
                       -10};
    return camera;
}

}  // namespace frontend
