#include "game/input/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/input/touch_controller.h"
#include "game/util/util.h"

namespace game {
namespace {

// The centre of a view of the given half size, kept so the view stays within [low, high]; a
// view wider than the range is centred on it.
float confine(float centre, float halfSize, float low, float high) {
    if (2 * halfSize >= high - low) return (low + high) * 0.5f;
    return std::clamp(centre, low + halfSize, high - halfSize);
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
    return Util::GetMouseWorldPositionWithZ(Util::pointerScreenPosition, &mainCamera_);
}

void CameraController::moveCameraStart() {
    APP_LOG("moveCameraStart");
    // The follower stays where the view is: the grabbed point is what the drag moves, and
    // centring the view on it at the press would make the board jump under the pointer.
    startPosition = pointerWorldPosition();
    zoomAnchor_.reset();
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
    cameraFollower.x = virtualCamera.position.x;
    cameraFollower.y = virtualCamera.position.y;
}

void CameraController::anchorZoomAt(engine::Vec3 screen) {
    zoomAnchor_ = ZoomAnchor{screen, mainCamera_.screenToWorld(screen)};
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
    const float margin = 2 * grid_.cellSize;
    const float halfHeight =
        std::max((high.y - low.y) * 0.5f, (high.x - low.x) * 0.5f / mainCamera_.aspect()) + margin;
    zoomAnchor_.reset();
    currentZoomAmount = clampZoom(halfHeight);
    virtualCamera.orthographicSize = currentZoomAmount;
    cameraFollower.x = (low.x + high.x) * 0.5f;
    cameraFollower.y = (low.y + high.y) * 0.5f;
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
    virtualCamera.position.x =
        confine(cameraFollower.x, halfWidth, minCoordinate.x, maxCoordinate.x);
    virtualCamera.position.y =
        confine(cameraFollower.y, halfHeight, minCoordinate.y, maxCoordinate.y);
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
