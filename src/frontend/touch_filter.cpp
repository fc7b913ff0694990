#include "frontend/touch_filter.h"

namespace frontend {

bool isSynthesisedFromTouch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEMOTION:
            return event.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEWHEEL:
            return event.wheel.which == SDL_TOUCH_MOUSEID;
        default:
            return false;
    }
}

bool acceptsEvent(InputMode mode, const SDL_Event& event) {
    if (mode == InputMode::Touch) return !isSynthesisedFromTouch(event);
    // A touch screen on a desktop also reports each tap as a mouse click, which is what mouse
    // mode acts on; the finger itself would press every button a second time.
    const bool finger = event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP ||
                        event.type == SDL_FINGERMOTION;
    return !finger;
}

}  // namespace frontend
