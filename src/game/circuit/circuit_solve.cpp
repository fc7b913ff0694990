/*
 * Solves one group of connected batteries and parts in rounds: build a netlist, run it, open
 * whatever the result overdrives, and run again until a solve breaks nothing more.
 * CircuitSolve::parts is the state the rounds share: its failed entries decide how the next
 * netlist is built, and its order, batteries first, ties readouts, results and branches together
 * by index. Once the rounds settle, signed currents become directed branches and currentRoutes
 * splits them into routes.
 */
#include "game/circuit/circuit_solve.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "engine/app_log.h"
#include "game/circuit/diode_models.h"
#include "game/cores/diode_core.h"
#include "game/cores/resistor_core.h"

namespace game {

namespace {

struct Readouts {
    PropertyExport voltage;
    PropertyExport current;
};

// Whether a part's solved values break it.
bool overdriven(const CoreElement& core, double volts, double amps) {
    if (const auto* diode = dynamic_cast<const DiodeCore*>(&core)) {
        if (diode->isLED) return volts > diode->ledType.maxVoltage || amps > kLedMostAmps;
        return diode->maxCurrent < static_cast<float>(amps);
    }
    if (const auto* resistor = dynamic_cast<const ResistorCore*>(&core);
        resistor && resistor->isFan && resistor->fan) {
        const float watts = std::abs(static_cast<float>(volts) * static_cast<float>(amps));
        return watts > resistor->fan->powerLimit();
    }
    return false;
}

// Must return only looks that PartSolve::failed() counts: the next netlist opens a part by that
// test, and the rounds end because of it. BLOWN is left for a fan, the one other kind overdriven
// can report.
PartShows failedLook(const CoreElement& core) {
    if (const auto* diode = dynamic_cast<const DiodeCore*>(&core))
        return diode->isLED ? PartShows::BURST : PartShows::BURNT;
    return PartShows::BLOWN;
}

PartShows workingLook(const CoreElement& core, double volts, double amps) {
    if (const auto* diode = dynamic_cast<const DiodeCore*>(&core)) {
        if (!diode->isLED) return PartShows::NOTHING;
        return diode->insideLedWindowAt(volts) ? PartShows::LIT : PartShows::DARK;
    }
    if (const auto* resistor = dynamic_cast<const ResistorCore*>(&core);
        resistor && resistor->isFan)
        return std::abs(amps) >= kLeastAmps ? PartShows::SPIN : PartShows::NOTHING;
    return PartShows::NOTHING;
}

// Keeps the name and node order of the working entity, so only what joins its two nodes changes.
// With 9 V across it, 1e12 ohms passes 9e-12 A, far below kLeastAmps, so no route crosses it.
SolverEntity openPart(CoreElement& core, int gndId) {
    return std::visit(
        [&](const auto& entity) -> SolverEntity {
            using T = std::decay_t<decltype(entity)>;
            if constexpr (std::is_same_v<T, ResistorEntity>) {
                return ResistorEntity{entity.name, entity.nodeA, entity.nodeB, kOpenPartOhms};
            } else if constexpr (std::is_same_v<T, DiodeEntity>) {
                return ResistorEntity{entity.name, entity.anode, entity.cathode, kOpenPartOhms};
            } else {
                return ResistorEntity{entity.name, entity.positiveNode, entity.negativeNode,
                                      kOpenPartOhms};
            }
        },
        core.buildCircuitElement(gndId));
}

// One solve of the circuit with the failed parts open; false when the solver refused it.
bool solveOnce(std::span<DCVoltageSourceCore* const> batteries, CircuitSolve& result,
               Solver& solver, BatteryModel model) {
    DCVoltageSourceCore& owner = *batteries.front();
    const int gndId = owner.netIdOf(owner.getNegativeNode());
    const bool joint = model == BatteryModel::WITH_INTERNAL_RESISTANCE;
    const std::string ownerName = std::to_string(owner.getElementId());
    SolverCircuit circuit;
    // A battery with its internal resistance is two entities.
    circuit.reserve(result.parts.size() + (joint ? result.batteryCount : 0));
    DCSweep sweep(ownerName, ownerName, owner.nominalVoltage, owner.nominalVoltage, 1);
    std::vector<Readouts> readouts;
    readouts.reserve(result.parts.size());
    for (std::size_t i = 0; i < result.parts.size(); ++i) {
        PartSolve& part = result.parts[i];
        CoreElement& core = *part.core;
        // The index test guards the cast below: only the first batteryCount entries are known to
        // be batteries.
        if (i < result.batteryCount && joint) {
            for (SolverEntity& entity :
                 static_cast<DCVoltageSourceCore&>(core).buildWithInternalResistance(
                     gndId, kBatteryInternalOhms))
                circuit.add(std::move(entity));
        } else if (part.failed()) {
            circuit.add(openPart(core, gndId));
        } else {
            circuit.add(core.buildCircuitElement(gndId));
        }
        const std::string name = std::to_string(core.getElementId());
        // Asked for before the run and read after it; pushed once per part, so readouts[i] belongs
        // to parts[i] even where a battery became two entities.
        readouts.push_back({sweep.addExport(name, "v"), sweep.addExport(name, "i")});
    }
    for (const DiodeModel& diodeModel : circuitDiodeModels()) circuit.add(diodeModel);
    APP_LOG("CIRCUIT ELEMENT cOUNT" << circuit.entityCount());
    ++result.solveCount;
    const SolveStatus status = solver.run(circuit, sweep);
    if (!status.ok) {
        // solved() tests for an empty error, so a refusal without a message needs a text of its
        // own.
        result.error = status.error.empty() ? "the solver refused the circuit" : status.error;
        return false;
    }
    for (std::size_t i = 0; i < result.parts.size(); ++i) {
        result.parts[i].voltage = readouts[i].voltage.value();
        result.parts[i].current = readouts[i].current.value();
    }
    return true;
}

}  // namespace

CircuitSolve solveCircuit(std::span<DCVoltageSourceCore* const> batteries,
                          std::span<CoreElement* const> parts, Solver& solver, BatteryModel model) {
    CircuitSolve result;
    for (DCVoltageSourceCore* battery : batteries) result.parts.push_back({battery});
    result.batteryCount = batteries.size();
    result.batteryModel = model;
    for (CoreElement* part : parts) result.parts.push_back({part});
    // Each round opens every part the last solve overdrove; a part once failed stays failed.
    for (;;) {
        if (!solveOnce(batteries, result, solver, model)) {
            // Drops everything earlier rounds found, failures included, and keeps each core; error
            // and solveCount stay.
            for (PartSolve& part : result.parts) part = {part.core};
            return result;
        }
        bool newlyFailed = false;
        // All parts are judged on the same solve, so several can fail in one round. A round
        // repeats only after a new failure, so three parts beside the batteries mean four solves
        // at most.
        for (std::size_t i = result.batteryCount; i < result.parts.size(); ++i) {
            PartSolve& part = result.parts[i];
            if (part.failed() || !overdriven(*part.core, part.voltage, part.current)) continue;
            part.shows = failedLook(*part.core);
            // Saved now because the next solve overwrites voltage and current with those of the
            // open part.
            part.failedVoltage = part.voltage;
            part.failedCurrent = part.current;
            newlyFailed = true;
        }
        if (!newlyFailed) break;
    }

    std::vector<Branch> branches;
    branches.reserve(result.parts.size());
    double largest = 0;
    for (std::size_t i = 0; i < result.parts.size(); ++i) {
        PartSolve& part = result.parts[i];
        // Working looks wait for the last solve, since opening a part changes what the others
        // carry.
        if (!part.failed()) part.shows = workingLook(*part.core, part.voltage, part.current);
        const auto [first, second] = part.core->entityTerminals();
        const int a = part.core->netIdOf(first), b = part.core->netIdOf(second);
        // Splits a signed current into direction and magnitude: -0.02 A on a part from net 3 to
        // net 5 becomes a branch from 5 to 3 with 0.02 A.
        const bool forward = part.current >= 0;
        // A terminal on no net joins nothing, so nothing flows through it.
        const double amps = a != 0 && b != 0 ? std::abs(part.current) : 0.0;
        // A battery drives when its current runs through it from − to +; one being charged
        // by stronger ones is passed like any other part.
        const bool drives = i < result.batteryCount && part.current < 0;
        branches.push_back({forward ? a : b, forward ? b : a, amps, drives});
        largest = std::max(largest, amps);
    }
    // The relative term takes over above 1000 A: a largest current of 5000 A raises the cutoff to
    // 5e-6 A, since rounding grows with the currents solved.
    result.routes = currentRoutes(branches, std::max(kLeastAmps, 1e-9 * largest));
    return result;
}

}  // namespace game
