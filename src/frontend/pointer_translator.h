#pragma once
// Turns SDL mouse and finger events into the pointer gestures the board's input router takes:
// press, drag begin, drag, release, drag end, each with the pointer's camera-screen position.
// A drag begins once the pointer has moved a few pixels from the press, as in common UI event
// systems, so a shaky click is still a click.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/vec.h"
#include "frontend/screen_transform.h"
#include "frontend/touch_filter.h"

namespace frontend {

enum class PointerPhase { Press, DragBegin, Drag, Release, DragEnd, Move };

struct PointerSignal {
    PointerPhase phase = PointerPhase::Move;
    int pointerId = -1;             // -1 primary mouse button, -2 right, -3 middle; fingers 0...
    engine::Vec3 screen;            // camera screen space: pixels, origin bottom-left
    PixelPoint pixel;               // drawable pixels, origin top-left
    bool altHeld = false;
    int fingersDown = 0;            // touch mode: fingers counted for this event
};

class PointerTranslator {
public:
    explicit PointerTranslator(InputMode mode) : mode_(mode) {}
    InputMode mode() const { return mode_; }

    // Appends the gestures an event makes; events SDL synthesised in touch mode make none.
    void translate(const SDL_Event& event, const ScreenTransform& transform, std::vector<PointerSignal>& out);
    bool pressed() const { return active_.has_value(); }

    static constexpr float kDragThresholdPixels = 5.0f;

private:
    struct Active {
        int pointerId;
        PixelPoint start;
        bool dragging = false;
        SDL_FingerID finger = 0;
    };
    PointerSignal signal(PointerPhase phase, int pointerId, float windowX, float windowY,
                         const ScreenTransform& transform) const;
    void moved(PointerSignal base, std::vector<PointerSignal>& out);
    void released(PointerSignal base, std::vector<PointerSignal>& out);

    InputMode mode_;
    FingerTracker fingers_;
    std::optional<Active> active_;
    bool altHeld_ = false;
};

}  // namespace frontend
