#include "game/input/touch_controller.h"

#include "engine/app_log.h"

namespace game {

void touchController::start() {
    if (!mobileMode) {
        moveScreenButton.active = false;
        return;
    }
    subscriptions_.push_back(moveScreenButton.onPressedAction.subscribe(
        [this](bool pressed) { onMoveScreenButtonPressed(pressed); }));
}

bool touchController::accepts(const PointerEvent& event) const {
    // Touch mode takes fingers and a real mouse (a touch-screen laptop has both), never the
    // mouse events made up from a touch, which would turn one tap into two gestures. Mouse
    // mode listens to the mouse only, for the same reason.
    if (mobileMode) return !event.synthesizedFromTouch;
    return !event.isFinger();
}

bool touchController::byFinger(const PointerEvent& event) const {
    return mobileMode && event.isFinger();
}

bool touchController::fingerPressed() const {
    return presses_.lower_bound(0) != presses_.end();  // mouse buttons sort first
}

void touchController::handle(const PointerEvent& event) {
    if (!accepts(event)) {
        if (event.phase != PointerPhase::Move)
            APP_LOG("touchController ignored pointer " << event.pointerId);
        return;
    }
    if (!byFinger(event)) {
        pointer_ = event.screenPosition;
    } else {
        fingers_[event.pointerId] = event.screenPosition;
        // The pointer is the finger of the current gesture; other fingers do not move it. A
        // press moves it once the press has been handled (see OnPointerDown).
        if (event.phase != PointerPhase::Down && activeFinger_ == event.pointerId) {
            pointer_ = event.screenPosition;
        }
    }

    switch (event.phase) {
        case PointerPhase::Down:
            if (byFinger(event) && (pinch_ || fingerPressed())) {
                // A second finger on the board makes the touch a pinch; a third joins nothing.
                if (!pinch_) startPinch(presses_.lower_bound(0)->first, event.pointerId);
                break;
            }
            presses_[event.pointerId] = Press{event.screenPosition};
            OnPointerDown(event);
            break;
        case PointerPhase::Move:
            if (byFinger(event)) {
                if (pinches(event.pointerId))
                    pinchStep();
                else
                    dragStep(event);
                break;
            }
            // The mouse moves every button it holds.
            for (const int button : pressedIds()) {
                if (button >= 0) continue;  // a finger moves on its own
                PointerEvent buttonEvent = event;
                buttonEvent.pointerId = button;
                dragStep(buttonEvent);
            }
            break;
        case PointerPhase::Up: {
            auto press = presses_.find(event.pointerId);
            if (press != presses_.end()) {
                const bool dragging = press->second.dragging;
                presses_.erase(press);
                OnPointerUp(event);
                if (dragging) OnEndDrag(event);
                if (boardFinger_ == event.pointerId) boardFinger_.reset();
            }
            if (pinches(event.pointerId)) endPinch();
            if (byFinger(event)) fingers_.erase(event.pointerId);
            break;
        }
    }
}

bool touchController::cancelGesture() {
    const std::optional<int> held =
        boardFinger_ ? boardFinger_ : std::optional<int>(kLeftMouseButton);
    if (!presses_.contains(*held)) return false;
    presses_.erase(*held);
    boardFinger_.reset();
    if (altPressedAtStart) {
        altPressedAtStart = false;
        cameraMoveEndAction.raise();
    } else {
        cancelGestureAction.raise();
    }
    return true;
}

std::vector<int> touchController::pressedIds() const {
    std::vector<int> ids;
    for (const auto& [id, press] : presses_) ids.push_back(id);
    return ids;
}

void touchController::dragStep(const PointerEvent& event) {
    auto press = presses_.find(event.pointerId);
    if (press == presses_.end()) return;
    if (!press->second.dragging &&
        distance(press->second.startPosition, event.screenPosition) >= dragThresholdPixels) {
        press->second.dragging = true;
        OnBeginDrag(event);
    }
    if (press->second.dragging) OnDrag(event);
}

bool touchController::ownsBoardGesture(const PointerEvent& event) const {
    // On the desktop only the primary button makes gestures: a right-button drag reaches
    // neither the board nor the camera.
    if (!byFinger(event)) return event.pointerId == kLeftMouseButton;
    return boardFinger_ && *boardFinger_ == event.pointerId;
}

void touchController::startPinch(int first, int second) {
    APP_LOG("pinchStart");
    // Whatever the first finger began is dropped, not finished: the player meant to zoom, not
    // to place, draw or move.
    if (boardFinger_) {
        boardFinger_.reset();
        cancelGestureAction.raise();
    }
    if (altPressedAtStart) {
        altPressedAtStart = false;
        cameraMoveEndAction.raise();
    }
    // Neither finger makes a board gesture any more, not even the one left after the pinch.
    presses_.erase(first);
    pinch_ = Pinch{first, second, distance(fingers_.at(first), fingers_.at(second))};
    pinchStartAction.raise(pinchMidpoint());
}

bool touchController::pinches(int finger) const {
    return pinch_ && (pinch_->first == finger || pinch_->second == finger);
}

engine::Vec3 touchController::pinchMidpoint() const {
    return (fingers_.at(pinch_->first) + fingers_.at(pinch_->second)) * 0.5f;
}

void touchController::pinchStep() {
    const float spread = distance(fingers_.at(pinch_->first), fingers_.at(pinch_->second));
    // Fingers on one spot give no scale to measure against: the zoom waits until they part.
    const float ratio = spread >= 1 && pinch_->spread >= 1 ? spread / pinch_->spread : 1.0f;
    if (spread >= 1) pinch_->spread = spread;
    pinchAction.raise(ratio, pinchMidpoint());
}

void touchController::endPinch() {
    APP_LOG("pinchEnd");
    pinch_.reset();
    pinchEndAction.raise();
}

void touchController::OnPointerDown(const PointerEvent& event) {
    APP_LOG("OnPointerDown");
    if (!byFinger(event)) {
        if (event.pointerId != kLeftMouseButton) return;
        if (event.altHeld) {
            altPressedAtStart = true;
            cameraMoveStartAction.raise();
        } else {
            altPressedAtStart = false;
            leftClickAction.raise(event);
        }
        return;
    }
    activeFinger_ = event.pointerId;
    pointer_ = event.screenPosition;
    if (moveButtonPressed && touchCount() == 2) {
        altPressedAtStart = true;
        cameraMoveStartAction.raise();
    } else {
        altPressedAtStart = false;
        boardFinger_ = event.pointerId;
        leftClickAction.raise(event);
    }
}

void touchController::OnPointerUp(const PointerEvent& event) {
    APP_LOG("OnPointerUp");
    if (!byFinger(event)) {
        if (event.pointerId != kLeftMouseButton) return;
        if (altPressedAtStart) {
            cameraMoveEndAction.raise();
            altPressedAtStart = false;
        } else {
            onPointerUpAction.raise(event);
        }
        return;
    }
    // The finger being lifted still counts here, so the release of the last finger is never
    // mistaken for an event with no finger on the screen.
    if (altPressedAtStart || !ownsBoardGesture(event)) return;
    onPointerUpAction.raise(event);
}

void touchController::OnBeginDrag(const PointerEvent& event) {
    APP_LOG("OnBeginDrag");
    if (ownsBoardGesture(event)) onBeginDragAction.raise(event);
}

void touchController::OnDrag(const PointerEvent& event) {
    APP_LOG_FRAME("OnDrag");
    if (altPressedAtStart) {
        const bool panning = byFinger(event) ? activeFinger_ == event.pointerId
                                             : event.pointerId == kLeftMouseButton;
        if (panning) cameraMoveContinueAction.raise();
        return;
    }
    if (ownsBoardGesture(event)) onDragAction.raise(event);
}

void touchController::OnEndDrag(const PointerEvent& event) {
    APP_LOG("OnEndDrag");
    if (ownsBoardGesture(event)) onEndDragAction.raise(event);
}

void touchController::onMoveScreenButtonPressed(bool pressed) {
    if (!pressed) {
        cameraMoveEndAction.raise();
        altPressedAtStart = false;
        zoomSlider.active = false;
    } else {
        zoomSlider.active = true;
    }
    moveButtonPressed = pressed;
}

}  // namespace game
