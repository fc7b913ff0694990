#pragma once
// A camera that shows a few blocks of a component inside an interface rectangle, so the picker
// and the resistance menu draw the same pictures as the board.
#include <SDL.h>

#include "engine/camera.h"
#include "frontend/screen_transform.h"

namespace frontend {

// World (0, 0) lands on the rectangle's centre; `blocksAcross` blocks fill its width.
engine::OrthoCamera miniCamera(const SDL_FRect& rect, float blocksAcross,
                               const ScreenTransform& transform);

}  // namespace frontend
