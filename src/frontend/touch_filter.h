#pragma once
// Which SDL events a touch-mode game acts on. SDL also reports every touch as a mouse event
// (which == SDL_TOUCH_MOUSEID); acting on both makes one tap two gestures.
#include <SDL.h>

namespace frontend {

enum class InputMode { Mouse, Touch };

// One source per mode: touch mode drops the mouse events SDL made up from touches, mouse mode
// drops the fingers.
bool acceptsEvent(InputMode mode, const SDL_Event& event);
bool isSynthesisedFromTouch(const SDL_Event& event);

}  // namespace frontend
