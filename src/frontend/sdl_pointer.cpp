/*
 * Translates one SDL event at a time into a pointer event plus its place in drawable pixels. Key
 * events only update the remembered Alt state, which later pointer events carry. Mouse and finger
 * positions are first brought to window points, then go through the same two conversions. Finger
 * ids last from one event to the next, so one translator has to see the whole stream in order.
 */
#include "frontend/sdl_pointer.h"

namespace frontend {
namespace {

int mouseButtonId(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return game::kLeftMouseButton;
        case SDL_BUTTON_RIGHT:
            return game::kRightMouseButton;
        // Side buttons also count as the middle button.
        default:
            return game::kMiddleMouseButton;
    }
}

}  // namespace

// If fingers 0 and 1 are down and the first lifts, the next new finger gets 0 while the other
// keeps 1.
int SdlPointerInput::fingerIndex(SDL_FingerID finger, bool lifting) {
    // Small ids from 0, reused once a finger is lifted, so ids never grow without bound.
    auto it = fingers_.find(finger);
    int index = 0;
    if (it != fingers_.end()) {
        index = it->second;
    } else {
        // Tries each index from 0 against the whole map until one is unused: with 0 and 2 taken,
        // the result is 1.
        bool taken = true;
        while (taken) {
            taken = false;
            for (const auto& [id, used] : fingers_) taken = taken || used == index;
            if (taken) ++index;
        }
        fingers_[finger] = index;
    }
    // The index was read before this, so the Up event carries the same id as its Down.
    if (lifting) fingers_.erase(finger);
    return index;
}

std::optional<SdlPointer> SdlPointerInput::translate(const SDL_Event& event,
                                                     const ScreenTransform& transform) {
    // Comes before the filter, so key events update Alt in either input mode.
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        // Pushed events leave SDL's own modifier state alone, so the key events are the truth.
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_LALT || key == SDLK_RALT) {
            altHeld_ = event.type == SDL_KEYDOWN;
        } else {
            altHeld_ = (event.key.keysym.mod & KMOD_ALT) != 0;
        }
        return std::nullopt;
    }
    if (!acceptsEvent(mode_, event)) return std::nullopt;

    SdlPointer out;
    out.event.altHeld = altHeld_;
    out.event.synthesizedFromTouch = isSynthesisedFromTouch(event);
    float x = 0, y = 0;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.event.phase = event.type == SDL_MOUSEBUTTONDOWN ? game::PointerPhase::Down
                                                                : game::PointerPhase::Up;
            out.event.pointerId = mouseButtonId(event.button.button);
            x = static_cast<float>(event.button.x);
            y = static_cast<float>(event.button.y);
            break;
        // Motion names no button, so pointerId keeps its default.
        case SDL_MOUSEMOTION:
            out.event.phase = game::PointerPhase::Move;
            x = static_cast<float>(event.motion.x);
            y = static_cast<float>(event.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            out.event.phase = event.type == SDL_FINGERDOWN ? game::PointerPhase::Down
                              : event.type == SDL_FINGERUP ? game::PointerPhase::Up
                                                           : game::PointerPhase::Move;
            out.event.pointerId = fingerIndex(event.tfinger.fingerId, event.type == SDL_FINGERUP);
            // Finger coordinates are fractions of the window; in points they meet the mouse's.
            const float pps = transform.pixelsPerPoint() > 0 ? transform.pixelsPerPoint() : 1.0f;
            // At 0.5 across 2560 pixels with 2 pixels per point this gives 640 points, which
            // windowToPixels turns back into pixel 1280.
            x = event.tfinger.x * static_cast<float>(transform.pixelWidth()) / pps;
            y = event.tfinger.y * static_cast<float>(transform.pixelHeight()) / pps;
            break;
        }
        default:
            return std::nullopt;
    }
    out.pixel = transform.windowToPixels(x, y);
    out.event.screenPosition = transform.windowToScreen(x, y);
    return out;
}

}  // namespace frontend
