#include "game/circuit/circuit_handler.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/app_log.h"
#include "game/circuit/diode_models.h"

namespace game {
namespace {

std::string decimal(int value) {
    return std::to_string(value);
}

}  // namespace

CircuitHandler::CircuitHandler(bool isDCSimulation, DCVoltageSourceCore& voltageSource,
                               PathList loops, std::span<CoreElement* const> allCores,
                               Solver& solver)
    : paths(std::move(loops)),
      dcSimulation_(decimal(voltageSource.getElementId()), decimal(voltageSource.getElementId()),
                    voltageSource.nominalVoltage, voltageSource.nominalVoltage, 1),
      vSource_(voltageSource),
      isDCSimulation_(isDCSimulation),
      gndId_(0) {
    for (CoreElement* core : allCores) {
        if (core) coresById_.emplace(core->getElementId(), core);
    }
    if (!isDCSimulation_) {
        buildError_ = "only DC circuits are solved";
        return;
    }
    gndId_ = vSource_.netIdOf(vSource_.getNegativeNode());
    vSource_.clearSolvedValues();
    circuit_.add(vSource_.buildCircuitElement(gndId_));
    for (const DiodeModel& model : circuitDiodeModels()) circuit_.add(model);
    vSource_.setDCExports(dcSimulation_);

    PathList kept;
    std::unordered_set<int> joined{vSource_.getElementId()};
    for (Path& path : paths) {
        if (hasOnlyVoltageSources(path)) continue;
        for (int id : path.elementPath) {
            if (joined.contains(id)) continue;
            CoreElement* core = coreOf(id);
            if (!core) {
                APP_LOG("no component with id " << id << " for the circuit of "
                                                << vSource_.getElementId());
                continue;
            }
            joined.insert(id);
            core->clearSolvedValues();
            core->setDCExports(dcSimulation_);
            allCoreElements_.push_back(core);
            circuit_.add(core->buildCircuitElement(gndId_));
        }
        kept.push_back(std::move(path));
    }
    paths = std::move(kept);
    APP_LOG("CIRCUIT ELEMENT cOUNT" << circuit_.entityCount());

    subscriptions_.push_back(
        dcSimulation_.exportedPoint.subscribe([this](double) { onSolvedPoint(); }));
    const SolveStatus status = solver.run(circuit_, dcSimulation_);
    if (!status.ok) {
        buildError_ = status.error;
        isBuildComplete = false;
    }
}

void CircuitHandler::onSolvedPoint() {
    if (!isFirstRun_) return;
    // The battery is no member of its own circuit's cores, yet its values are read back too.
    vSource_.refreshExports();
    validateNeutralElements();
    updatePaths();
    setRelativePower(paths);
    if (engine::AppLog::enabled()) {
        APP_LOG("------final-paths----------");
        for (const Path& path : paths) APP_LOG(path.text());
    }
    refreshElements();
    isFirstRun_ = false;
    isBuildComplete = true;
}

void CircuitHandler::validateNeutralElements() {
    activeCoreElements_.clear();
    activeById_.clear();
    for (CoreElement* core : allCoreElements_) {
        core->refreshExports();
        if (core->isDualNode() && core->pathActive(0, 0)) {
            activeCoreElements_.push_back(core);
            activeById_.emplace(core->getElementId(), core);
        }
    }
}

void CircuitHandler::updatePaths() {
    std::erase_if(paths, [this](const Path& path) {
        return !std::all_of(path.elementPath.begin(), path.elementPath.end(),
                            [this](int id) { return activeCoreOf(id) != nullptr; });
    });
}

void CircuitHandler::setRelativePower(PathList& list) const {
    double total = 0;
    for (Path& path : list) {
        path.relativePower = 0;
        for (int id : path.elementPath) {
            APP_LOG("***ElementId:" << id);
            CoreElement* core = activeCoreOf(id);
            if (!core) {
                APP_LOG("switched off element in the path id:" << id);
                continue;
            }
            if (core->isDualNode()) path.relativePower += core->getPower(0, 0);
        }
        total += path.relativePower;
    }
    // Loops through batteries, diodes and closed switches alone take no resistive power; they
    // share the electrons' speed evenly instead of dividing 0 by 0.
    const bool even = total == 0 || !std::isfinite(total);
    for (Path& path : list) {
        path.relativePower =
            even ? 1.0 / static_cast<double>(list.size()) : path.relativePower / total;
    }
}

void CircuitHandler::refreshElements() {
    APP_LOG("coreElements final size:" << activeCoreElements_.size());
    for (CoreElement* core : activeCoreElements_) core->refreshExports();
}

void CircuitHandler::refreshForActiveElements() {
    validateNeutralElements();
    updatePaths();
    setRelativePower(paths);
    refreshElements();
}

void CircuitHandler::resetAnimations() {
    APP_LOG("coreElements final size:" << activeCoreElements_.size());
    for (CoreElement* core : activeCoreElements_) core->resetAnimations();
}

std::vector<int> CircuitHandler::getOtherVoltageSourceIds() const {
    std::vector<int> ids;
    for (CoreElement* core : activeCoreElements_) {
        if (core->getCoreElementType() == CoreElementType::VOLTAGE_SOURCE) {
            ids.push_back(core->getElementId());
        }
    }
    return ids;
}

std::vector<engine::Vec2> CircuitHandler::getAllNodeIds() const {
    std::vector<engine::Vec2> points;
    for (const Path& path : paths) {
        for (const engine::Vec3& p : path.positionPath) {
            const engine::Vec2 point{p.x, p.y};
            const bool seen = std::any_of(points.begin(), points.end(), [&](const engine::Vec2& q) {
                return q.x == point.x && q.y == point.y;
            });
            if (!seen) points.push_back(point);
        }
    }
    return points;
}

bool CircuitHandler::hasOnlyVoltageSources(const Path& path) const {
    return std::all_of(path.elementPath.begin(), path.elementPath.end(), [this](int id) {
        const CoreElement* core = coreOf(id);
        return core && core->getCoreElementType() == CoreElementType::VOLTAGE_SOURCE;
    });
}

CoreElement* CircuitHandler::coreOf(int elementId) const {
    const auto it = coresById_.find(elementId);
    return it == coresById_.end() ? nullptr : it->second;
}

CoreElement* CircuitHandler::activeCoreOf(int elementId) const {
    const auto it = activeById_.find(elementId);
    return it == activeById_.end() ? nullptr : it->second;
}

}  // namespace game
