/*
 * Turns SDL mouse, touch and Alt key events into pointer signals. The first pointer pressed
 * becomes the active one, and it alone can drag: its moves stay plain until it has gone far enough
 * from where it was pressed, then a drag begins and lasts until release. The active pointer and
 * the Alt state persist between events, so events must arrive in the order they happened. One
 * event can append several signals, or none.
 */
#include "frontend/pointer_translator.h"

#include <cmath>

namespace frontend {
namespace {

// Mouse buttons get negative ids so that they never match a finger, whose id is masked to be
// non-negative. Buttons other than left and right share -3.
int mousePointerId(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return -1;
        case SDL_BUTTON_RIGHT: return -2;
        default: return -3;
    }
}

}  // namespace

PointerSignal PointerTranslator::signal(PointerPhase phase, int pointerId, float windowX, float windowY,
                                        const ScreenTransform& transform) const {
    PointerSignal s;
    s.phase = phase;
    s.pointerId = pointerId;
    s.pixel = transform.windowToPixels(windowX, windowY);
    s.screen = transform.windowToScreen(windowX, windowY);
    s.altHeld = altHeld_;
    s.fingersDown = fingers_.fingersDown();
    return s;
}

// Sorts a move into plain motion or dragging. The step that crosses the threshold appends
// DragBegin and then Drag at the same position, so the first stretch is not lost.
void PointerTranslator::moved(PointerSignal base, std::vector<PointerSignal>& out) {
    if (!active_ || base.pointerId != active_->pointerId) {
        base.phase = PointerPhase::Move;
        out.push_back(base);
        return;
    }
    // Distance is measured from the press and checked only until the drag starts, so coming back
    // near the start does not end it.
    if (!active_->dragging) {
        const float dx = base.pixel.x - active_->start.x, dy = base.pixel.y - active_->start.y;
        if (std::sqrt(dx * dx + dy * dy) < kDragThresholdPixels) {
            base.phase = PointerPhase::Move;
            out.push_back(base);
            return;
        }
        active_->dragging = true;
        base.phase = PointerPhase::DragBegin;
        out.push_back(base);
    }
    base.phase = PointerPhase::Drag;
    out.push_back(base);
}

void PointerTranslator::released(PointerSignal base, std::vector<PointerSignal>& out) {
    if (!active_ || base.pointerId != active_->pointerId) return;
    const bool dragging = active_->dragging;
    // Cleared after the drag flag is read, which frees the place for the next press. Release goes
    // out before DragEnd, and receivers see them in that order.
    active_.reset();
    base.phase = PointerPhase::Release;
    out.push_back(base);
    if (dragging) {
        base.phase = PointerPhase::DragEnd;
        out.push_back(base);
    }
}

void PointerTranslator::translate(const SDL_Event& event, const ScreenTransform& transform,
                                  std::vector<PointerSignal>& out) {
    if (!acceptsEvent(mode_, event)) return;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Pushed events leave SDL's own modifier state alone, so the key events are the truth.
            if (event.key.keysym.sym == SDLK_LALT || event.key.keysym.sym == SDLK_RALT) {
                altHeld_ = event.type == SDL_KEYDOWN;
            } else {
                altHeld_ = (event.key.keysym.mod & KMOD_ALT) != 0;
            }
            return;
        case SDL_MOUSEBUTTONDOWN: {
            if (mode_ == InputMode::Touch) return;
            PointerSignal s = signal(PointerPhase::Press, mousePointerId(event.button.button),
                                     static_cast<float>(event.button.x), static_cast<float>(event.button.y), transform);
            // A second button pressed meanwhile still reports its press but does not take over the
            // active place.
            if (!active_) active_ = Active{s.pointerId, s.pixel};
            out.push_back(s);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (mode_ == InputMode::Touch) return;
            // Motion events name no single button, so they go to the active pointer, or to the
            // left button's id when the mouse just hovers.
            const int id = active_ ? active_->pointerId : -1;
            moved(signal(PointerPhase::Move, id, static_cast<float>(event.motion.x),
                         static_cast<float>(event.motion.y), transform),
                  out);
            return;
        }
        case SDL_MOUSEBUTTONUP: {
            if (mode_ == InputMode::Touch) return;
            PointerSignal s = signal(PointerPhase::Release, mousePointerId(event.button.button),
                                     static_cast<float>(event.button.x), static_cast<float>(event.button.y), transform);
            // Releasing a button that is not active is passed on plainly and leaves a running drag
            // alone.
            if (active_ && active_->pointerId == s.pointerId) {
                released(s, out);
            } else {
                out.push_back(s);
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (mode_ != InputMode::Touch) return;
            const int counted = fingers_.onEvent(event);
            int w = 0, h = 0;
            w = transform.pixelWidth();
            h = transform.pixelHeight();
            // Fractions become window points here because signal() expects window coordinates: 0.5
            // of 1200 pixels at 2 pixels a point is 300. The fallback of 1 avoids dividing by
            // zero.
            const float pps = transform.pixelsPerPoint() > 0 ? transform.pixelsPerPoint() : 1.0f;
            // Finger coordinates are fractions of the window.
            const float x = event.tfinger.x * static_cast<float>(w) / pps;
            const float y = event.tfinger.y * static_cast<float>(h) / pps;
            // SDL finger ids have 64 bits; keeping the low 30 gives an int that cannot be
            // negative.
            const auto fingerId = static_cast<int>(event.tfinger.fingerId & 0x3fffffff);
            PointerSignal s = signal(PointerPhase::Move, fingerId, x, y, transform);
            s.fingersDown = counted;
            if (event.type == SDL_FINGERDOWN) {
                s.phase = PointerPhase::Press;
                if (!active_) active_ = Active{fingerId, s.pixel, false, event.tfinger.fingerId};
                out.push_back(s);
            } else if (event.type == SDL_FINGERMOTION) {
                moved(s, out);
            } else {
                released(s, out);
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace frontend
