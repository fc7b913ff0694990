#pragma once
// Replays one command on the board: the model applies it as it applies a live edit, and records
// what it applied, as it records every edit.
#include "game/commands/command.h"

namespace game {

class BoardModel;

void replayOnBoard(BoardModel& model, const Command& command);

}  // namespace game
