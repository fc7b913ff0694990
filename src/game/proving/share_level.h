#pragma once
// Sharing a level: only a level proven with its solution gets a code.
#include <string>
#include <vector>

#include "game/sharing/share_code.h"

namespace game {

// Proves the level with its solution, as `levels check` proves the shipped ones, and writes the
// code only when it passes.
ShareCodeMade makeShareCode(const SharedLevel& shared);

}  // namespace game
