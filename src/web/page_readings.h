#pragma once
// The board's parts with what the simulation made of them, as JSON: the part's id, kind,
// voltage, current and whether it is lit, as voltwork-cli simulate reports them.
#include <string>

#include "game/session/game_session.h"

namespace web {

std::string partReadings(game::GameSession& game);

}  // namespace web
