#pragma once
// Pans and zooms the orthographic view over the board and keeps it within the board's corners.
// The virtual camera follows cameraFollower, confined so that its view stays on the board, and
// drives the main camera at the end of every frame.
#include <optional>
#include <vector>

#include "engine/callback.h"
#include "engine/camera.h"
#include "engine/routine.h"
#include "engine/routines.h"
#include "engine/vec.h"

namespace engine {
class Scene;
}

namespace game {

class touchController;

// The board's grid as the camera needs it: lower-left corner, cell size and block counts, as
// the board's GridV2 reports them.
struct BoardArea {
    engine::Vec3 origin{};
    float cellSize = 1;
    int width = 200;
    int height = 200;

    // The lower-left corner of block (x, y).
    engine::Vec3 worldPosition(int x, int y) const {
        return origin +
               engine::Vec3{static_cast<float>(x) * cellSize, static_cast<float>(y) * cellSize, 0};
    }
};

// A rectangle of the screen in the camera's pixels (origin bottom-left, y up).
struct ScreenArea {
    float left = 0, bottom = 0, right = 0, top = 0;
    friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

struct VirtualCamera {
    engine::Vec3 position{0, 0, -10};
    float orthographicSize = 12;  // half the view height in world units: the zoom
};

class CameraController {
  public:
    CameraController(engine::Scene& scene, touchController& touchCont,
                     engine::OrthoCamera& mainCamera);
    CameraController(const CameraController&) = delete;
    CameraController& operator=(const CameraController&) = delete;
    ~CameraController();

    // Orthographic sizes. maxZoom is replaced at start by a quarter of the board's width.
    float maxZoom = 40;
    float minZoom = 4;
    float defaultZoom = 12;
    // One wheel notch scales the view's size by this (out) or its inverse (in), so every notch
    // changes the zoom by the same share however close the view is.
    float zoomFactor = 1.2f;
    double zoomRefreshRate = 0.25;  // the window of the zoom easing, seconds

    float currentZoomAmount = 0;  // the zoom the view eases towards
    float currentScrollValue = 0;
    engine::Vec3 startPosition{}, targetPosition{}, resetBounds{};
    engine::Vec2 maxCoordinate{}, minCoordinate{};
    engine::Vec3 cameraFollower{};
    VirtualCamera virtualCamera;

    // Scene start, once.
    void start(const BoardArea& grid);

    void moveCameraStart();
    void moveCameraWithMouse();
    void moveCameraEnd();
    void zoom(float amount);
    void moveCameraToPosition(engine::Vec3 position);
    void moveCameraToCurrentMousePosition();
    void resetCamPosition();

    // The platform's mouse-wheel delta in notches (positive zooms in; fractions from precise
    // wheels and touch pads); summed until the next frame reads it. The board point under
    // pointerScreen stays where it is while the zoom eases, as far as the board's edges allow.
    void scroll(float wheelDelta, engine::Vec3 pointerScreen);
    // Two fingers spread (ratio above 1: closer) around their midpoint, which stays put. Between
    // pinchStart and pinchEnd the board point under the first midpoint follows the midpoint, so
    // the board moves with the fingers as well as growing under them.
    void pinchStart(engine::Vec3 midpointScreen);
    void pinch(float spreadRatio, engine::Vec3 midpointScreen);
    void pinchEnd();
    // Shows the whole of the world rectangle [low, high] with a margin of a block, centred in
    // the clear area, as close as the zoom limits allow, at once. An area too big for the
    // farthest zoom shows its top-left corner, where circuits start and the board's first view
    // stands.
    void frameArea(engine::Vec3 low, engine::Vec3 high);
    // The part of the screen the interface's controls leave free (the whole screen until set).
    // Framing fits into it, and the board's edges can come out from under the controls as far
    // as its edges. A framed view the player has not moved since is framed again when it
    // changes, so a control that turns up late (an advert strip) does not cover the circuit.
    void setClearArea(ScreenArea area);

  private:
    // A board point held under a screen point while the zoom changes.
    struct ZoomAnchor {
        engine::Vec3 screen, world;
    };

    // The framed rectangle, margin included, while the player has not moved the view since.
    struct Framed {
        engine::Vec3 low, high;
    };

    engine::Vec3 pointerWorldPosition() const;
    ScreenArea clearArea() const;
    void fit(const Framed& framed);
    void anchorZoomAt(engine::Vec3 screen);
    float clampZoom(float size) const;
    float sliderValue(float zoom) const;
    void stepZoom(float notches);
    void holdViewCentre();
    void onFrame();
    void applyToMainCamera();
    // End of every frame: the zoom eases towards its target and the main camera follows.
    void easeZoom();

    engine::Scene& scene_;
    touchController& touchCont_;
    engine::OrthoCamera& mainCamera_;
    BoardArea grid_;
    float pendingScroll_ = 0;
    engine::Vec3 pendingScrollAnchor_{};
    std::optional<ZoomAnchor> zoomAnchor_;
    std::optional<ScreenArea> clearArea_;
    std::optional<Framed> framed_;
    bool pinching_ = false;
    double zoomEaseTime_ = 0;  // into the current round of easing
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
