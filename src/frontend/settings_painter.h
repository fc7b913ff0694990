#pragma once
// The settings dialog: sound, volume, fullscreen, language and the reset of progress.
#include "frontend/screens.h"

namespace frontend {

void layoutSettings(ScreenContext& c);

}  // namespace frontend
