#pragma once
// The screens around the board: home, the new circuit's name, the saved circuits, the
// yes-or-cancel question and help.
#include "frontend/screens.h"

namespace frontend {

void layoutHome(ScreenContext& c);
void layoutNameDialog(ScreenContext& c);
void layoutCircuitList(ScreenContext& c);
void layoutConfirm(ScreenContext& c);
void layoutHelp(ScreenContext& c);

}  // namespace frontend
