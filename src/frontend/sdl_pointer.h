#pragma once
// SDL mouse and finger events as the input router's pointer events, with the pointer's place
// in drawable pixels for the interface. The router itself decides what is a drag or a pan.
#include <SDL.h>

#include <map>
#include <optional>

#include "frontend/screen_transform.h"
#include "frontend/touch_filter.h"
#include "game/input/pointer_event.h"

namespace frontend {

struct SdlPointer {
    game::PointerEvent event;
    PixelPoint pixel;
};

class SdlPointerInput {
  public:
    explicit SdlPointerInput(InputMode mode) : mode_(mode) {}

    // None for events that are not pointer events, or that touch mode ignores.
    std::optional<SdlPointer> translate(const SDL_Event& event, const ScreenTransform& transform);

  private:
    int fingerIndex(SDL_FingerID finger, bool lifting);

    InputMode mode_;
    bool altHeld_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace frontend
