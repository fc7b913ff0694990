#pragma once
// My Levels: the list of the player's own levels, the new level's name, and over the board
// the level's name and its save, details and test buttons while it is being made.
#include "frontend/screens.h"

namespace frontend {

void layoutMyLevels(ScreenContext& c);
void layoutMyLevelName(ScreenContext& c);
// Answers the top of the buttons, or the window's height when no level is being made.
float layoutAuthorBar(ScreenContext& c);

}  // namespace frontend
