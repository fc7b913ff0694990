#include "game/input/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/input/touch_controller.h"

namespace game {
namespace {

// The centre of a view that keeps the part of it between offsets nearEdge and farEdge from its
// centre within [low, high]; a part wider than the range is centred on it. With the offsets at
// minus and plus the view's half size, the whole view stays on the board.
float confine(float centre, float nearEdge, float farEdge, float low, float high) {
    const float middle = (nearEdge + farEdge) * 0.5f, halfSize = (farEdge - nearEdge) * 0.5f;
    if (2 * halfSize >= high - low) return (low + high) * 0.5f - middle;
    return std::clamp(centre + middle, low + halfSize, high - halfSize) - middle;
}

}  // namespace

CameraController::CameraController(engine::Scene& scene, touchController& touchCont,
                                   engine::OrthoCamera& mainCamera)
    : scene_(scene), touchCont_(touchCont), mainCamera_(mainCamera) {}

CameraController::~CameraController() = default;

void CameraController::start(const BoardArea& grid) {
    grid_ = grid;
    currentZoomAmount = defaultZoom;
    virtualCamera.orthographicSize = currentZoomAmount;

    subscriptions_.push_back(
        touchCont_.cameraMoveStartAction.subscribe([this] { moveCameraStart(); }));
    subscriptions_.push_back(
        touchCont_.cameraMoveContinueAction.subscribe([this] { moveCameraWithMouse(); }));
    subscriptions_.push_back(touchCont_.cameraMoveEndAction.subscribe([this] { moveCameraEnd(); }));
    subscriptions_.push_back(touchCont_.pinchStartAction.subscribe(
        [this](engine::Vec3 midpoint) { pinchStart(midpoint); }));
    subscriptions_.push_back(touchCont_.pinchAction.subscribe(
        [this](float ratio, engine::Vec3 midpoint) { pinch(ratio, midpoint); }));
    subscriptions_.push_back(touchCont_.pinchEndAction.subscribe([this] { pinchEnd(); }));

    maxZoom = grid.cellSize * static_cast<float>(grid.width) * 0.25f;
    const engine::Vec3 top = grid.worldPosition(grid.width, grid.height);
    const engine::Vec3 bottom = grid.worldPosition(0, 0);
    maxCoordinate = {top.x, top.y};
    minCoordinate = {bottom.x, bottom.y};

    subscriptions_.push_back(scene_.onEndOfFrame([this] { easeZoom(); }));
    subscriptions_.push_back(scene_.onUpdate([this] { onFrame(); }));

    virtualCamera.position.z = mainCamera_.position.z;
    moveCameraToPosition(grid.worldPosition(0, grid.height));

    touchCont_.zoomSlider.setValue(sliderValue(defaultZoom));
    subscriptions_.push_back(touchCont_.zoomSlider.onValueChanged.subscribe([this](float value) {
        holdViewCentre();
        currentZoomAmount = minZoom + (maxZoom - minZoom) * value;
    }));
    touchCont_.zoomSlider.active = false;
    applyToMainCamera();
}

float CameraController::sliderValue(float zoom) const {
    return maxZoom > minZoom ? (zoom - minZoom) / (maxZoom - minZoom) : 0.0f;
}

engine::Vec3 CameraController::pointerWorldPosition() const {
    // The real pointer, never the replay override: panning is the player's own gesture.
    return mainCamera_.screenToWorld(touchCont_.pointerScreenPosition());
}

void CameraController::moveCameraStart() {
    APP_LOG("moveCameraStart");
    // The follower stays where the view is: the grabbed point is what the drag moves, and
    // centring the view on it at the press would make the board jump under the pointer.
    startPosition = pointerWorldPosition();
    zoomAnchor_.reset();
    framed_.reset();
    cameraFollower = virtualCamera.position;
}

void CameraController::moveCameraWithMouse() {
    const engine::Vec3 current = pointerWorldPosition();
    APP_LOG_FRAME("moveCameraWithMouse:currentPosition:" << current);
    targetPosition = startPosition - current;
    resetBounds = virtualCamera.position + targetPosition;
    resetBounds.x = std::min(resetBounds.x, maxCoordinate.x);
    resetBounds.y = std::min(resetBounds.y, maxCoordinate.y);
    resetBounds.x = std::max(resetBounds.x, minCoordinate.x);
    resetBounds.y = std::max(resetBounds.y, minCoordinate.y);
    cameraFollower = {resetBounds.x, resetBounds.y, virtualCamera.position.z + targetPosition.z};
}

void CameraController::moveCameraEnd() {
    APP_LOG("moveCameraEnd");
}

void CameraController::holdViewCentre() {
    // The follower may stand outside the area the view is held in (it starts at the board's
    // corner); zooming from there would slide the view towards it, away from what the player
    // is looking at.
    zoomAnchor_.reset();
    framed_.reset();
    cameraFollower.x = virtualCamera.position.x;
    cameraFollower.y = virtualCamera.position.y;
}

void CameraController::anchorZoomAt(engine::Vec3 screen) {
    zoomAnchor_ = ZoomAnchor{screen, mainCamera_.screenToWorld(screen)};
    framed_.reset();
}

float CameraController::clampZoom(float size) const {
    return std::max(std::min(size, maxZoom), minZoom);
}

void CameraController::scroll(float wheelDelta, engine::Vec3 pointerScreen) {
    pendingScroll_ += wheelDelta;
    pendingScrollAnchor_ = pointerScreen;
}

void CameraController::pinchStart(engine::Vec3 midpointScreen) {
    anchorZoomAt(midpointScreen);
    pinching_ = true;
}

void CameraController::pinch(float spreadRatio, engine::Vec3 midpointScreen) {
    if (!(spreadRatio > 0)) return;
    if (pinching_ && zoomAnchor_) {
        zoomAnchor_->screen = midpointScreen;
    } else {
        anchorZoomAt(midpointScreen);
    }
    // The fingers set the pace: easing behind them would let the board lag under the fingers.
    currentZoomAmount = clampZoom(currentZoomAmount / spreadRatio);
    virtualCamera.orthographicSize = currentZoomAmount;
    applyToMainCamera();
}

void CameraController::pinchEnd() {
    pinching_ = false;
}

void CameraController::frameArea(engine::Vec3 low, engine::Vec3 high) {
    const engine::Vec3 margin{grid_.cellSize, grid_.cellSize, 0};
    framed_ = Framed{low - margin, high + margin};
    fit(*framed_);
}

void CameraController::setClearArea(ScreenArea area) {
    if (clearArea_ == area) return;
    clearArea_ = area;
    if (framed_) {
        fit(*framed_);
    } else {
        applyToMainCamera();
    }
}

ScreenArea CameraController::clearArea() const {
    if (clearArea_) return *clearArea_;
    return {0, 0, mainCamera_.screenWidth, mainCamera_.screenHeight};
}

void CameraController::fit(const Framed& framed) {
    const ScreenArea clear = clearArea();
    const float clearWidth = std::max(1.0f, clear.right - clear.left);
    const float clearHeight = std::max(1.0f, clear.top - clear.bottom);
    const engine::Vec3 size = framed.high - framed.low;
    const float screenHeight = std::max(1.0f, mainCamera_.screenHeight);
    zoomAnchor_.reset();
    currentZoomAmount =
        clampZoom(std::max(size.x / clearWidth, size.y / clearHeight) * screenHeight * 0.5f);
    virtualCamera.orthographicSize = currentZoomAmount;
    const float unitsPerPixel = 2 * currentZoomAmount / screenHeight;
    // The world point that goes to the screen point, per axis: the middles where the area fits,
    // else its left or top edge to the clear area's.
    const bool fitsAcross = size.x <= clearWidth * unitsPerPixel * 1.0001f;
    const bool fitsUp = size.y <= clearHeight * unitsPerPixel * 1.0001f;
    const float worldX = fitsAcross ? (framed.low.x + framed.high.x) * 0.5f : framed.low.x;
    const float screenX = fitsAcross ? (clear.left + clear.right) * 0.5f : clear.left;
    const float worldY = fitsUp ? (framed.low.y + framed.high.y) * 0.5f : framed.high.y;
    const float screenY = fitsUp ? (clear.bottom + clear.top) * 0.5f : clear.top;
    cameraFollower.x = worldX - (screenX - mainCamera_.screenWidth * 0.5f) * unitsPerPixel;
    cameraFollower.y = worldY - (screenY - screenHeight * 0.5f) * unitsPerPixel;
    applyToMainCamera();
}

void CameraController::stepZoom(float notches) {
    holdViewCentre();
    currentZoomAmount = clampZoom(currentZoomAmount * std::pow(zoomFactor, -notches));
}

void CameraController::zoom(float amount) {
    stepZoom(amount >= 0 ? 1.0f : -1.0f);
}

void CameraController::moveCameraToPosition(engine::Vec3 position) {
    zoomAnchor_.reset();
    framed_.reset();
    cameraFollower = position;
}

void CameraController::moveCameraToCurrentMousePosition() {
    moveCameraToPosition(pointerWorldPosition());
}

void CameraController::resetCamPosition() {
    moveCameraToPosition(grid_.worldPosition(0, grid_.height));
    currentZoomAmount = defaultZoom;
    // On a phone the zoom eases there, as a slider change would; elsewhere it is there at once.
    if (!touchCont_.mobileMode) virtualCamera.orthographicSize = defaultZoom;
}

void CameraController::onFrame() {
    currentScrollValue = pendingScroll_;
    pendingScroll_ = 0;
    if (currentScrollValue == 0) return;
    stepZoom(currentScrollValue);
    anchorZoomAt(pendingScrollAnchor_);
}

void CameraController::applyToMainCamera() {
    const float halfHeight = virtualCamera.orthographicSize;
    const float halfWidth = halfHeight * mainCamera_.aspect();
    if (zoomAnchor_ && mainCamera_.screenHeight > 0) {
        // The centre that puts the anchor's board point under its screen point at this size.
        const float unitsPerPixel = 2 * halfHeight / mainCamera_.screenHeight;
        cameraFollower.x = zoomAnchor_->world.x -
                           (zoomAnchor_->screen.x - mainCamera_.screenWidth * 0.5f) * unitsPerPixel;
        cameraFollower.y =
            zoomAnchor_->world.y -
            (zoomAnchor_->screen.y - mainCamera_.screenHeight * 0.5f) * unitsPerPixel;
    }
    // The board's edges stop at the clear area's edges, not under the controls.
    const ScreenArea clear = clearArea();
    const float unitsPerPixel =
        mainCamera_.screenHeight > 0 ? 2 * halfHeight / mainCamera_.screenHeight : 0.0f;
    const auto offset = [unitsPerPixel](float screen, float screenSize) {
        return (screen - screenSize * 0.5f) * unitsPerPixel;
    };
    const float w = mainCamera_.screenWidth, h = mainCamera_.screenHeight;
    virtualCamera.position.x =
        unitsPerPixel > 0
            ? confine(cameraFollower.x, offset(clear.left, w), offset(clear.right, w),
                      minCoordinate.x, maxCoordinate.x)
            : confine(cameraFollower.x, -halfWidth, halfWidth, minCoordinate.x, maxCoordinate.x);
    virtualCamera.position.y =
        unitsPerPixel > 0
            ? confine(cameraFollower.y, offset(clear.bottom, h), offset(clear.top, h),
                      minCoordinate.y, maxCoordinate.y)
            : confine(cameraFollower.y, -halfHeight, halfHeight, minCoordinate.y, maxCoordinate.y);
    mainCamera_.position = virtualCamera.position;
    mainCamera_.orthographicSize = virtualCamera.orthographicSize;
}

void CameraController::easeZoom() {
    float& size = virtualCamera.orthographicSize;
    if (zoomEaseTime_ < zoomRefreshRate && size != currentZoomAmount) {
        const float share =
            std::clamp(static_cast<float>(zoomEaseTime_ / zoomRefreshRate), 0.0f, 1.0f);
        size = size + (currentZoomAmount - size) * share;
        zoomEaseTime_ += scene_.clock().deltaTime();
    } else {
        zoomEaseTime_ = 0;
    }
    // The easing settles on the target exactly: the share climbs towards one in each round.
    if (size != currentZoomAmount) scene_.keepAwake();
    applyToMainCamera();
    // Whatever moved the zoom (wheel, pinch, framing, a level's reset), the slider shows where
    // it is going, without its change handler re-centring the view.
    touchCont_.zoomSlider.showValue(sliderValue(currentZoomAmount));
}

}  // namespace game
