/*
 * Runs proveLevel() first and returns either its problems or the written share code, never both.
 */
#include "game/proving/share_level.h"

#include "game/proving/level_proof.h"

namespace game {

ShareCodeMade makeShareCode(const SharedLevel& shared) {
    const LevelProof proof = proveLevel(shared.level, shared.solution);
    if (!proof.proven()) return {{}, proof.problems};
    return {writeShareCode(shared), {}};
}

}  // namespace game
