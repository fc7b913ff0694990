#pragma once
// The toolbox on the board screen: tool toggles with their colour fades, the simulate toggle,
// undo, redo, save and home, the retry badge and the component picker. Lays out the clickable
// areas every frame and paints them when drawing.
#include "frontend/screen_transform.h"
#include "frontend/ui_kit.h"
#include "game/toolbox/tool_box_controller.h"

namespace frontend {

// Answers the tool bar's rectangle at rest: the view keeps clear of it even while the bar has
// slid away during a simulation, so the board does not jump when it comes back.
SDL_FRect layoutToolbox(UiKit& ui, game::ToolBoxController& toolbox,
                        const ScreenTransform& transform);
void layoutPicker(UiKit& ui, game::ToolBoxController& toolbox, const ScreenTransform& transform);

}  // namespace frontend
