#pragma once
// Which batteries a simulation start solves together, and which of them short-circuit.
#include <cstddef>
#include <span>
#include <vector>

#include "game/cores/core_element.h"
#include "game/cores/dc_voltage_source_core.h"
#include "game/loops/path.h"

namespace game {

// Parts at or below this resistance (a closed switch, a 0 Ω resistor) join their terminals as a
// wire does: a battery across one is short-circuited.
inline constexpr double kWireLikeOhms = 1e-3;

// Nets joined by wires and by wire-like parts, so a short through a closed switch is seen.
class ShortNets {
  public:
    explicit ShortNets(std::span<CoreElement* const> cores);
    bool joined(int netA, int netB) const { return root(netA) == root(netB); }
    // Every wire-like part, by element id.
    const std::vector<int>& wireLikeParts() const { return wireLikeParts_; }

  private:
    int root(int net) const;
    std::vector<std::pair<int, int>> parent_;  // (net, parent): a few closed switches at most
    std::vector<int> wireLikeParts_;
};

struct SearchedBattery {
    DCVoltageSourceCore* core = nullptr;
    PathList loops;
};

// Batteries whose loops share a part, or pass through each other, in groups of indexes into
// `batteries`, each group in battery order and the groups in the order of their first battery.
std::vector<std::vector<std::size_t>> groupBatteries(std::span<const SearchedBattery> batteries);

// A loop through nothing but batteries (and wire-like parts) whose voltages do not cancel: the
// batteries drive a short circuit through each other. Null when there is none.
const Path* batteriesInConflict(std::span<const SearchedBattery> batteries,
                                const std::vector<std::size_t>& group,
                                std::span<CoreElement* const> cores);

}  // namespace game
