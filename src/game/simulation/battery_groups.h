#pragma once
// Which parts a simulation start solves together, and which batteries short-circuit.
#include <span>
#include <unordered_map>
#include <vector>

#include "game/cores/core_element.h"
#include "game/cores/dc_voltage_source_core.h"

namespace game {

// Parts at or below this resistance (a closed switch, a 0 Ω resistor) join their terminals as a
// wire does: a battery across one is short-circuited.
inline constexpr double kWireLikeOhms = 1e-3;

// Nets joined by wires and by wire-like parts, so a short through a closed switch is seen.
class ShortNets {
  public:
    explicit ShortNets(std::span<CoreElement* const> cores);
    bool joined(int netA, int netB) const { return root(netA) == root(netB); }
    int root(int net) const;
    // Every wire-like part, by element id.
    const std::vector<int>& wireLikeParts() const { return wireLikeParts_; }

  private:
    mutable std::unordered_map<int, int> parent_;
    std::vector<int> wireLikeParts_;
};

// One connected circuit: the batteries and parts whose terminals join, each in the order given.
struct BoardCircuit {
    std::vector<DCVoltageSourceCore*> batteries;
    std::vector<CoreElement*> parts;
};

// The circuits holding at least one of the batteries, in the order of their first battery.
// Parts joined to no battery are in none.
std::vector<BoardCircuit> connectedCircuits(std::span<DCVoltageSourceCore* const> batteries,
                                            std::span<CoreElement* const> parts);

// Loops through nothing but batteries (and wire-like parts).
struct BatteryLoops {
    // The battery closing a loop whose voltages do not cancel: the batteries drive a short
    // circuit through each other. Null when there is none.
    const DCVoltageSourceCore* conflict = nullptr;
    // Some batteries stand in parallel: a loop of them whose voltages cancel.
    bool parallel = false;
};
BatteryLoops batteryLoops(const BoardCircuit& circuit, const ShortNets& nets);

}  // namespace game
