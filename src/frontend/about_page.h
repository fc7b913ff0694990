#pragma once
// The help dialog's about page in the web page: what the page links in, and under which terms.
#include <SDL.h>

#include "frontend/ui_kit.h"

namespace frontend {

void layoutAboutPage(UiKit& ui, const SDL_FRect& area);

}  // namespace frontend
