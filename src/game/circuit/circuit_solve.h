#pragma once
// One connected circuit solved: every battery and part in it in one netlist, each part's voltage
// and current, the state it will show, and the routes its current takes. A part that fails
// (an LED bursts, a diode burns, a fan blows) stops conducting, and the circuit is solved again
// without it, so no current passes a broken part. The solve reads the parts and changes
// nothing; what it finds is applied to the board by whoever asked.
#include <span>
#include <string>
#include <vector>

#include "game/circuit/current_routes.h"
#include "game/cores/core_element.h"
#include "game/cores/dc_voltage_source_core.h"
#include "game/solver/solver.h"

namespace game {

// Each battery of a circuit where batteries meet gets this much resistance in series.
inline constexpr double kBatteryInternalOhms = 1e-3;
// Below this a part counts as carrying no current: leakage through a reverse diode, or the
// solver's rounding on a branch that carries nothing.
inline constexpr double kLeastAmps = 1e-6;
// What a part that stopped conducting is solved as: open, with a leak too small to show.
inline constexpr double kOpenPartOhms = 1e12;
// The most current any LED takes, whatever its colour: a green or blue one reaches it at the
// top of its voltage window, a red, orange or yellow one well inside its window.
inline constexpr double kLedMostAmps = 0.036;

// How the batteries are solved: ideal, or each with kBatteryInternalOhms in series, which
// batteries in parallel need (ideal sources in parallel have no solution; real ones share the
// load).
enum class BatteryModel { IDEAL, WITH_INTERNAL_RESISTANCE };

enum class PartShows { NOTHING, LIT, DARK, BURST, BURNT, BLOWN, SPIN };

struct PartSolve {
    CoreElement* core = nullptr;
    double voltage = 0;
    double current = 0;
    PartShows shows = PartShows::NOTHING;
    // For a failed part: its values in the solve it failed in, before it stopped conducting.
    double failedVoltage = 0;
    double failedCurrent = 0;

    bool failed() const {
        return shows == PartShows::BURST || shows == PartShows::BURNT || shows == PartShows::BLOWN;
    }
};

struct CircuitSolve {
    // The batteries first, in the order given (the first owns the ground and the sweep), then
    // the other parts in the order given.
    std::vector<PartSolve> parts;
    std::size_t batteryCount = 0;
    BatteryModel batteryModel = BatteryModel::IDEAL;
    // Branch indexes are indexes into parts.
    std::vector<CurrentRoute> routes;
    // Set when the solver could not solve the circuit; nothing else is then filled in.
    std::string error;
    // How many times the circuit was solved: once, and once more per round of failed parts.
    int solveCount = 0;

    bool solved() const { return error.empty(); }
    int ownerId() const { return parts.empty() ? 0 : parts.front().core->getElementId(); }
};

// batteries must not be empty. Every part's terminals are read as the board has them now.
CircuitSolve solveCircuit(std::span<DCVoltageSourceCore* const> batteries,
                          std::span<CoreElement* const> parts, Solver& solver,
                          BatteryModel model = BatteryModel::IDEAL);

}  // namespace game
