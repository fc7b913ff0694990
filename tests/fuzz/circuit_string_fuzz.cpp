// A circuit command string from outside (a save, a level, a file) replayed on a fresh headless
// board with the simulation switched on, as `voltwork-cli simulate` does: no input may crash,
// leak, or leave a history the game's own reader refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "engine/app_log.h"
#include "game/commands/circuit_string.h"
#include "game/session/game_session.h"

namespace {

bool replayable(std::string_view circuit) {
    for (std::string_view piece : game::splitCircuitString(circuit)) {
        const game::CircuitItemRead item = game::readCircuitItem(piece);
        if (!item.problem.empty()) return false;
        if (item.command && item.command->replayProblem()) return false;
    }
    return true;
}

}  // namespace

// The session must never touch the player's own save.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string dataDir = "/tmp/voltwork-fuzz-" + std::to_string(getpid());
    setenv("VOLTWORK_DATA_DIR", dataDir.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string circuit(reinterpret_cast<const char*>(data), size);
    if (!replayable(circuit)) return 0;

    engine::AppLog::setEnabled(false);
    game::GameSession game;
    game.start(1280, 720);
    game.loadCircuit(circuit);
    if (!game.scene.advanceUntil([&] { return !game.replaying(); }, 100'000)) std::abort();
    game.toolbox.simulateToggleObject.setIsOn(true);
    game.scene.advanceSeconds(0.25);

    if (!replayable(game.commands.serializeCircuit())) std::abort();
    return 0;
}
