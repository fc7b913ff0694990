#pragma once
// The component settings menus: resistance (24 values, seven factors, the value and its bands),
// LED colour and rotate, each fading with its panel. An open menu covers the board, so a stray
// tap beside it edits nothing.
#include "frontend/screen_transform.h"
#include "frontend/ui_kit.h"
#include "game/session/game_session.h"

namespace frontend {

void layoutMenus(UiKit& ui, game::GameSession& session, const ScreenTransform& transform);

}  // namespace frontend
