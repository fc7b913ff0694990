#pragma once
// The open challenge level as tools and the scripted interface report it: its number and
// instructions, whether it passed, and each component's criterion with what was measured.
#include <nlohmann/json.hpp>

namespace game {

class GameSession;

// null when no level is open.
nlohmann::ordered_json levelReport(const GameSession& game);

}  // namespace game
