#pragma once
// The input router of the board area: each press is either an edit, handed to the board edit
// controller through the pointer callbacks, or a camera pan, handed to the camera controller.
// The platform layer feeds raw events to handle(); the router turns them into press, drag and
// release, and keeps the pointer's screen position up to date. In touch mode, a finger on the board
// while another holds the move-screen button pans, and two fingers on the board pinch.
#include <map>
#include <optional>
#include <vector>

#include "engine/callback.h"
#include "engine/vec.h"
#include "game/input/move_screen_button.h"
#include "game/input/pointer_event.h"
#include "game/input/slider.h"

namespace game {

class touchController {
  public:
    // Mouse travel, in pixels, before a press becomes a drag.
    float dragThresholdPixels = 10;

    bool mobileMode = false;  // touch input as well as mouse input
    MoveScreenButton moveScreenButton;
    Slider zoomSlider;
    bool altPressedAtStart = false;  // the current gesture is a camera pan
    bool moveButtonPressed = false;

    engine::Callback<> cameraMoveStartAction;
    engine::Callback<> cameraMoveContinueAction;
    engine::Callback<> cameraMoveEndAction;
    engine::Callback<const PointerEvent&> leftClickAction;
    engine::Callback<const PointerEvent&> onPointerUpAction;
    engine::Callback<const PointerEvent&> onBeginDragAction;
    engine::Callback<const PointerEvent&> onEndDragAction;
    engine::Callback<const PointerEvent&> onDragAction;
    // Touch mode: the board drops the gesture it has open without finishing it, because a
    // second finger made the touch a pinch.
    engine::Callback<> cancelGestureAction;
    // Two fingers on the board: the pinch starts at their midpoint (screen), then every move
    // reports how much the spread grew since the last report (above 1: apart) and the midpoint
    // now; it ends when either finger lifts.
    engine::Callback<engine::Vec3> pinchStartAction;
    engine::Callback<float, engine::Vec3> pinchAction;
    engine::Callback<> pinchEndAction;

    // Scene start, after mobileMode is configured.
    void start();
    // Every pointer event over the board area; presses over controls go to the controls.
    void handle(const PointerEvent& event);
    // Escape: the board gesture or camera pan under way is dropped, not finished, and the
    // release that follows does nothing. Answers whether there was one.
    bool cancelGesture();

    // Fingers on the screen, the one being lifted included while its release is handled, and
    // the one holding the move-screen button, which the board never hears of.
    int touchCount() const {
        return static_cast<int>(fingers_.size()) + (moveButtonPressed ? 1 : 0);
    }
    // Where the pointer of the current gesture stands on the screen (pixels, origin bottom-left):
    // the mouse, or the finger that pressed first; other fingers do not move it.
    engine::Vec3 pointerScreenPosition() const { return pointer_; }

  private:
    engine::Vec3 pointer_{};
    struct Press {
        engine::Vec3 startPosition;
        bool dragging = false;
    };

    // The two fingers of a pinch and their spread at the last report, in pixels.
    struct Pinch {
        int first, second;
        float spread;
    };

    bool accepts(const PointerEvent& event) const;
    // A finger in touch mode; the mouse works as on the desktop in either mode.
    bool byFinger(const PointerEvent& event) const;
    bool fingerPressed() const;
    bool ownsBoardGesture(const PointerEvent& event) const;
    void startPinch(int first, int second);
    bool pinches(int finger) const;
    void pinchStep();
    void endPinch();
    engine::Vec3 pinchMidpoint() const;
    std::vector<int> pressedIds() const;
    void dragStep(const PointerEvent& event);
    void OnPointerDown(const PointerEvent& event);
    void OnPointerUp(const PointerEvent& event);
    void OnBeginDrag(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    void OnEndDrag(const PointerEvent& event);
    void onMoveScreenButtonPressed(bool pressed);

    std::map<int, Press> presses_;
    std::map<int, engine::Vec3> fingers_;
    std::optional<int> boardFinger_;   // touch mode: the finger whose edit the board is running
    std::optional<int> activeFinger_;  // touch mode: the finger of the latest press, edit or pan
    std::optional<Pinch> pinch_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
