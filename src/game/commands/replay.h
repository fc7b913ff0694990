#pragma once
// Replays one command on the board: the board operations a player's gesture calls run at the
// recorded positions, and the board records the edit's successor, as it records every edit.
#include "game/commands/command.h"

namespace game {

class GridParentController;

void replayOnBoard(GridParentController& controller, const Command& command);

}  // namespace game
