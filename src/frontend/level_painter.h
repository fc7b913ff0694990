#pragma once
// The challenge screens: the level list, the outcome dialog, the instructions, the level editor's
// detail and criterion dialogs, and the level's number and editor buttons on the board.
#include "frontend/screens.h"

namespace frontend {

void layoutLevelList(ScreenContext& c);
// "Play a code": the code's input over the challenges list.
void layoutCodeDialog(ScreenContext& c);
// The code of a level just shared, to copy.
void layoutShareDialog(ScreenContext& c);
void layoutLevelStatus(ScreenContext& c);
void layoutInstructions(ScreenContext& c);
void layoutLevelInfo(ScreenContext& c);
void layoutCriterion(ScreenContext& c);
struct LevelBar {
    float top = 0;      // of the editor buttons; the window's height without them
    SDL_FRect label{};  // where the level's number and verdict stand; empty outside a level
};
// Over the board: the open level's number, and in editor builds the level buttons, clear of
// the advert strip laid out before.
LevelBar layoutLevelBar(ScreenContext& c);

}  // namespace frontend
