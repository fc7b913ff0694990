#pragma once
// The toolbox on the board screen: tool toggles with their colour fades, the simulate toggle,
// undo, redo, save and home, the retry badge and the component picker. Lays out the clickable
// areas every frame and paints them when drawing.
#include "frontend/screen_transform.h"
#include "frontend/ui_kit.h"
#include "game/toolbox/tool_box_controller.h"

namespace frontend {

// A tap on a tool of the bar. A tap on the add tool while it is on and its picker closed brings
// the picker back instead of leaving the tool: picking the next component takes one tap, not two.
void chooseTool(game::ToolBoxController& toolbox, game::Toggle& toggle);

void layoutToolbox(UiKit& ui, game::ToolBoxController& toolbox, const ScreenTransform& transform);

}  // namespace frontend
