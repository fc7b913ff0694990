#pragma once
// Runs one-point sweeps and keeps what the report handler saw, for the solver tests.
#include <map>
#include <string>

#include "game/solver/ngspice_solver.h"

namespace game::testing {

struct Reading {
    double v = 0;
    double i = 0;
};

struct SolvedPoint {
    SolveStatus status;
    int reports = 0;
    std::map<std::string, Reading> byEntity;
};

// Sweeps `source` at `volts` and reads "v" and "i" of every listed entity.
inline SolvedPoint solvePoint(Solver& solver, const SolverCircuit& circuit,
                              const std::string& source, double volts,
                              const std::vector<std::string>& entities) {
    DCSweep sweep(source, source, volts, volts, 1);
    std::map<std::string, std::pair<PropertyExport, PropertyExport>> exports;
    for (const std::string& name : entities) {
        exports[name] = {sweep.addExport(name, "v"), sweep.addExport(name, "i")};
    }
    SolvedPoint point;
    const engine::Subscription reading = sweep.exportedPoint.subscribe([&](double) {
        ++point.reports;
        for (const auto& [name, pair] : exports) {
            point.byEntity[name] = {pair.first.value(), pair.second.value()};
        }
    });
    point.status = solver.run(circuit, sweep);
    return point;
}

}  // namespace game::testing
