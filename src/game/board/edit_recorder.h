#pragma once
// The command handler's side of every finished board edit: exactly one record per edit, with the
// positions a replay needs to find the same block, node, wire or element again (command.h says
// what each position of each kind is).
#include "game/commands/command.h"

namespace game {

class EditRecorder {
  public:
    virtual ~EditRecorder() = default;

    virtual void record(const Command& edit) = 0;
    // Empties the history (a new circuit or a level is started); the redo stack stays.
    virtual void clearCurrentCommands() = 0;
};

}  // namespace game
