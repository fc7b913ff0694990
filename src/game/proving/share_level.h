#pragma once
// Sharing a level: only a level proven with its solution gets a code.
#include <string>
#include <vector>

#include "game/sharing/share_code.h"

namespace game {

struct ShareCodeMade {
    std::string code;                   // empty when the level may not be shared
    std::vector<std::string> problems;  // why not
};

// Proves the level with its solution, as `levels check` proves the shipped ones, and writes the
// code only when it passes.
ShareCodeMade makeShareCode(const SharedLevel& shared);

}  // namespace game
