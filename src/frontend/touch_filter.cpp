#include "frontend/touch_filter.h"

namespace frontend {

bool acceptsEvent(InputMode mode, const SDL_Event& event) {
    if (mode != InputMode::Touch) return true;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.which != SDL_TOUCH_MOUSEID;
        case SDL_MOUSEMOTION:
            return event.motion.which != SDL_TOUCH_MOUSEID;
        case SDL_MOUSEWHEEL:
            return event.wheel.which != SDL_TOUCH_MOUSEID;
        default:
            return true;
    }
}

int FingerTracker::onEvent(const SDL_Event& event) {
    const auto key = std::make_pair(event.tfinger.touchId, event.tfinger.fingerId);
    switch (event.type) {
        case SDL_FINGERDOWN:
            fingers_.insert(key);
            return fingersDown();
        case SDL_FINGERUP: {
            const int counted = fingersDown() + (fingers_.count(key) ? 0 : 1);
            fingers_.erase(key);
            return counted;
        }
        case SDL_FINGERMOTION:
            // A finger that was down before we started listening still counts while it moves.
            fingers_.insert(key);
            return fingersDown();
        default:
            return fingersDown();
    }
}

}  // namespace frontend
