#pragma once
// Window points (SDL events: origin top-left, y down) to drawable pixels (high-DPI screens
// have more pixels than points) to the camera's screen space (pixels, origin bottom-left, y up)
// and on to the world. Done here rather than by SDL's logical size, which rewrites some pushed
// events and not others.
#include "engine/camera.h"
#include "engine/vec.h"

namespace frontend {

struct PixelPoint {
    float x = 0, y = 0;
};

class ScreenTransform {
  public:
    // windowPoints: SDL_GetWindowSize; pixels: SDL_GetRendererOutputSize.
    void resize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float pixelsPerPoint() const { return scaleX_; }

    PixelPoint windowToPixels(float x, float y) const { return {x * scaleX_, y * scaleY_}; }
    // The camera's screen coordinates of a window point, as the input router keeps them.
    engine::Vec3 windowToScreen(float x, float y) const;

    // Drawing: a world point to a drawable pixel (y down).
    PixelPoint worldToPixels(const engine::OrthoCamera& camera, engine::Vec3 world) const;
    engine::Vec3 pixelsToWorld(const engine::OrthoCamera& camera, PixelPoint pixel) const;
    float pixelsPerWorldUnit(const engine::OrthoCamera& camera) const;

    // Interface scale: 1 at 720 drawable pixels high, so the toolbox keeps its share of the
    // window on large and high-DPI screens; less in a window narrower than the top bar's
    // kNarrowestDesignWidth (a phone held upright), so no tool falls off the edge.
    float uiScale() const;
    static constexpr float kNarrowestDesignWidth = 720;

  private:
    int pixelWidth_ = 1280, pixelHeight_ = 720;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace frontend
