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
    return mode != InputMode::Touch || !isSynthesisedFromTouch(event);
}

}  // namespace frontend
