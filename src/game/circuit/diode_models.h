#pragma once
// The diode models every circuit holds: one per LED colour and the plain diode's.
#include <vector>

#include "game/solver/solver_circuit.h"

namespace game {

const std::vector<DiodeModel>& circuitDiodeModels();

}  // namespace game
