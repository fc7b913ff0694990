#include "game/history/replay.h"

#include "engine/scene.h"
#include "game/board/board_model.h"

namespace game {

void replayOnBoard(BoardModel& model, const Command& command) {
    static_cast<void>(model.apply(command));
    // The edit is one step: what it destroyed is freed before the next, as the frame after a
    // player's release frees it.
    model.board().scene().freeDestroyed();
}

}  // namespace game
