#pragma once
// The screens around the board: home, the new circuit's name, the saved circuits, the
// yes-or-cancel question and help.
#include "frontend/overlay_painter.h"
#include "frontend/screens.h"

namespace frontend {

void layoutHome(ScreenContext& c);
// Home's notices go in the row of its picture, between the title and the buttons; the picture
// steps aside while one shows.
NotificationSlot homeNotificationSlot(const UiKit& ui, float windowHeight);
void layoutNameDialog(ScreenContext& c);
void layoutCircuitList(ScreenContext& c);
void layoutConfirm(ScreenContext& c);
void layoutHelp(ScreenContext& c);

}  // namespace frontend
