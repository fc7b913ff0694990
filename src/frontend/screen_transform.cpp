/*
 * Converts positions between window points, drawable pixels, camera screen space and the world,
 * using the sizes and scales that resize stores, so a window change has to reach resize first.
 * Each y flip is the pixel height minus y, which undoes itself when applied twice.
 */
#include "frontend/screen_transform.h"

#include <algorithm>

namespace frontend {

void ScreenTransform::resize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // A size of zero counts as one pixel, which keeps both scales above zero. 2560 pixels over
    // 1280 points gives 2.
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
    scaleX_ =
        windowWidth > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth) : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight)
                               : 1.0f;
}

engine::Vec3 ScreenTransform::windowToScreen(float x, float y) const {
    const PixelPoint p = windowToPixels(x, y);
    return {p.x, static_cast<float>(pixelHeight_) - p.y, 0};
}

PixelPoint ScreenTransform::worldToPixels(const engine::OrthoCamera& camera,
                                          engine::Vec3 world) const {
    const engine::Vec3 screen = camera.worldToScreen(world);
    return {screen.x, static_cast<float>(pixelHeight_) - screen.y};
}

engine::Vec3 ScreenTransform::pixelsToWorld(const engine::OrthoCamera& camera,
                                            PixelPoint pixel) const {
    engine::Vec3 world =
        camera.screenToWorld({pixel.x, static_cast<float>(pixelHeight_) - pixel.y, 0});
    world.z = 0;
    return world;
}

float ScreenTransform::pixelsPerWorldUnit(const engine::OrthoCamera& camera) const {
    // The orthographic size is half the visible height: 720 pixels at size 5 give 72 per unit.
    return camera.orthographicSize > 0
               ? static_cast<float>(pixelHeight_) / (2.0f * camera.orthographicSize)
               : 0.0f;
}

float ScreenTransform::uiScale() const {
    const float byHeight = static_cast<float>(pixelHeight_) / 720.0f;
    const float byWidth = static_cast<float>(pixelWidth_) / kNarrowestDesignWidth;
    // A 1080 by 1920 window gets min(2.67, 1.5), so 1.5.
    return std::clamp(std::min(byHeight, byWidth), 0.6f, 4.0f);
}

}  // namespace frontend
