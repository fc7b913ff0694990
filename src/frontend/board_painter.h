#pragma once
// The board's objects as the core holds them: wires, components, nodes, selection frames and
// level-id labels, in that order from bottom to top.
#include <functional>
#include <vector>

#include "frontend/component_art.h"
#include "frontend/element_canvas.h"
#include "game/board/board.h"
#include "game/simulation/start_report.h"

namespace frontend {

using LookOf = std::function<ComponentLook(const game::Element&)>;

void drawBoard(DrawTarget& target, game::Board& board,
               const std::vector<game::ElementHandle>& elements, const LookOf& lookOf);

// Draws the labels queued by the painters, then forgets them.
// What a simulation start's notification concerns: its wires and components, outlined in red.
void drawSimulationHighlight(DrawTarget& target, game::Board& board,
                             const game::SimulationHighlight& highlight);
// The parts whose level goal was missed, framed in amber: what to look at before the next start.
void drawMissedGoals(DrawTarget& target, game::Board& board,
                     const std::vector<game::ElementHandle>& missed);

void drawLabels(std::vector<QueuedLabel>& labels, TextCache& text);

}  // namespace frontend
