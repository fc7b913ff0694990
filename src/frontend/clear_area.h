#pragma once
// The part of the window the board's controls leave free, so the view can put what matters
// there rather than under a button.
#include <SDL.h>

#include <span>

namespace frontend {

// Each control in turn that reaches into the free rectangle cuts it back on the side that keeps
// the most of it: a button in a corner takes a strip off the short side, a bar takes its edge.
SDL_FRect clearOfControls(SDL_FRect window, std::span<const SDL_FRect> controls);

}  // namespace frontend
