#pragma once
// What both circuit targets do with a circuit string from outside (a save, a level, a file):
// checked as `voltwork-cli simulate` checks it, replayed on a fresh headless board, simulated
// for a while, switched off and on again. No input may crash or leak, and the board's history
// must read back as a circuit the game accepts.
#include <cstdlib>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/app_log.h"
#include "game/commands/circuit_string.h"
#include "game/session/game_session.h"

namespace fuzzing {

inline bool replayable(std::string_view circuit) {
    for (std::string_view piece : game::splitCircuitString(circuit)) {
        const game::CircuitItemRead item = game::readCircuitItem(piece);
        if (!item.problem.empty()) return false;
    }
    return true;
}

// The session must never touch the player's own save.
inline void useDataDirOfOurOwn() {
    const std::string dataDir = "/tmp/voltwork-fuzz-" + std::to_string(getpid());
    setenv("VOLTWORK_DATA_DIR", dataDir.c_str(), 1);
}

inline void playCircuit(std::string_view circuit, game::Solver* solver) {
    if (!replayable(circuit)) return;

    engine::AppLog::setEnabled(false);
    game::GameSession game({}, nullptr, nullptr, solver);
    game.loadCircuit(std::string(circuit));
    if (!game.scene.advanceUntil([&] { return !game.replaying(); }, 100'000)) std::abort();
    auto& simulate = game.toolbox.simulateToggleObject;
    simulate.setIsOn(true);
    game.scene.advanceSeconds(0.25);
    simulate.setIsOn(false);
    game.scene.advanceSeconds(0.05);
    simulate.setIsOn(true);
    game.scene.advanceSeconds(0.1);

    if (!replayable(game.commands.serializeCircuit())) std::abort();
}

}  // namespace fuzzing
