#include "game/circuit/circuit_handler.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/app_log.h"
#include "game/circuit/diode_models.h"
#include "game/circuit/loop_shares.h"

namespace game {
namespace {

std::string decimal(int value) {
    return std::to_string(value);
}

// Below this a part counts as carrying no current: leakage through a reverse diode, or the
// solver's rounding on a branch that carries nothing.
constexpr double kLeastAmps = 1e-6;
constexpr double kLeastShareOfLargest = 1e-6;

// The same loop found from two of its batteries: the same parts, batteries included.
std::vector<std::int32_t> loopParts(const Path& path) {
    std::vector<std::int32_t> parts = path.elementPath;
    parts.push_back(path.batteryId);
    std::sort(parts.begin(), parts.end());
    return parts;
}

// The loop run the other way: from the battery's negative terminal back to its positive one.
void turnRound(Path& path) {
    const auto last = static_cast<std::int32_t>(path.idPath.size()) - 1;
    std::reverse(path.idPath.begin(), path.idPath.end());
    std::reverse(path.initIdPath.begin(), path.initIdPath.end());
    std::reverse(path.positionPath.begin(), path.positionPath.end());
    std::reverse(path.elementPath.begin(), path.elementPath.end());
    std::reverse(path.elementEntries.begin(), path.elementEntries.end());
    // Left at route index e + 1, so entered at its mirror.
    for (std::int32_t& entry : path.elementEntries) entry = last - (entry + 1);
}

}  // namespace

CircuitHandler::CircuitHandler(bool isDCSimulation, DCVoltageSourceCore& voltageSource,
                               PathList loops, std::span<CoreElement* const> allCores,
                               Solver& solver)
    : CircuitHandler(isDCSimulation,
                     std::vector<CircuitBattery>{{&voltageSource, std::move(loops)}}, allCores,
                     solver) {}

CircuitHandler::CircuitHandler(bool isDCSimulation, std::vector<CircuitBattery> batteries,
                               std::span<CoreElement* const> allCores, Solver& solver)
    : dcSimulation_(decimal(batteries.at(0).core->getElementId()),
                    decimal(batteries.at(0).core->getElementId()),
                    batteries.at(0).core->nominalVoltage, batteries.at(0).core->nominalVoltage, 1),
      vSource_(*batteries.at(0).core),
      isDCSimulation_(isDCSimulation),
      gndId_(0) {
    for (CoreElement* core : allCores) {
        if (core) coresById_.emplace(core->getElementId(), core);
    }
    if (!isDCSimulation_) {
        buildError_ = "only DC circuits are solved";
        return;
    }
    // The loops of every battery, but a loop another battery of the circuit found already.
    std::set<std::vector<std::int32_t>> seen;
    std::vector<DCVoltageSourceCore*> contributors;
    for (CircuitBattery& battery : batteries) {
        bool contributed = false;
        for (Path& path : battery.loops) {
            path.batteryId = battery.core->getElementId();
            if (hasOnlyVoltageSources(path)) continue;
            if (!seen.insert(loopParts(path)).second) continue;
            paths.push_back(std::move(path));
            contributed = true;
        }
        if (contributed) contributors.push_back(battery.core);
    }
    joint_ = contributors.size() > 1;

    gndId_ = vSource_.netIdOf(vSource_.getNegativeNode());
    vSource_.clearSolvedValues();
    if (joint_) {
        for (SolverEntity& entity :
             vSource_.buildWithInternalResistance(gndId_, kBatteryInternalOhms))
            circuit_.add(std::move(entity));
    } else {
        circuit_.add(vSource_.buildCircuitElement(gndId_));
    }
    for (const DiodeModel& model : circuitDiodeModels()) circuit_.add(model);
    vSource_.setDCExports(dcSimulation_);

    // The other batteries whose loops are solved here join first, then every part of a loop.
    joinedById_.emplace(vSource_.getElementId(), &vSource_);
    for (DCVoltageSourceCore* battery : contributors) {
        if (battery != &vSource_) addComponent(*battery);
    }
    for (Path& path : paths) {
        for (int id : path.elementPath) {
            if (joinedById_.contains(id)) continue;
            if (CoreElement* core = coreOf(id)) {
                addComponent(*core);
            } else {
                APP_LOG("no component with id " << id << " for the circuit of "
                                                << vSource_.getElementId());
            }
        }
    }
    APP_LOG("CIRCUIT ELEMENT cOUNT" << circuit_.entityCount());

    subscriptions_.push_back(
        dcSimulation_.exportedPoint.subscribe([this](double) { onSolvedPoint(); }));
    const SolveStatus status = solver.run(circuit_, dcSimulation_);
    if (!status.ok) {
        buildError_ = status.error;
        isBuildComplete = false;
    }
}

void CircuitHandler::addComponent(CoreElement& core) {
    joinedById_.emplace(core.getElementId(), &core);
    core.clearSolvedValues();
    core.setDCExports(dcSimulation_);
    allCoreElements_.push_back(&core);
    auto* battery = dynamic_cast<DCVoltageSourceCore*>(&core);
    if (joint_ && battery) {
        for (SolverEntity& entity :
             battery->buildWithInternalResistance(gndId_, kBatteryInternalOhms))
            circuit_.add(std::move(entity));
    } else {
        circuit_.add(core.buildCircuitElement(gndId_));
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
    for (CoreElement* core : allCoreElements_) {
        core->refreshExports();
        if (core->isDualNode() && core->pathActive(0, 0)) {
            activeCoreElements_.push_back(core);
        }
    }
}

double CircuitHandler::conductionThreshold() const {
    double largest = std::abs(vSource_.current);
    for (const CoreElement* core : allCoreElements_)
        largest = std::max(largest, std::abs(core->current));
    return std::max(kLeastAmps, kLeastShareOfLargest * largest);
}

std::vector<double> CircuitHandler::currentsAlong(const Path& path) const {
    std::vector<double> along;
    for (std::size_t i = 0; i < path.elementPath.size(); ++i) {
        const auto found = joinedById_.find(path.elementPath[i]);
        if (found == joinedById_.end() || !found->second->isDualNode()) return {};
        const std::size_t entry =
            i < path.elementEntries.size() ? static_cast<std::size_t>(path.elementEntries[i]) : 0;
        if (entry + 1 >= path.idPath.size()) return {};
        along.push_back(found->second->currentAlong(path.idPath[entry], path.idPath[entry + 1]));
    }
    // Through its own battery a loop runs from the negative terminal to the positive one, and
    // a battery's current counts from positive to negative.
    const auto own = joinedById_.find(path.batteryId);
    if (own == joinedById_.end()) return {};
    along.push_back(-own->second->current);
    return along;
}

// A loop is kept when every part on it, its own battery included, carries current the same way
// round, above a small threshold; when that way is backwards (a stronger battery drives against
// this one), the loop is turned round. A loop with any part idle or running the other way shows
// no current of its own: a bridge's crossing, an open contact, a reverse diode.
void CircuitHandler::updatePaths() {
    const double threshold = conductionThreshold();
    PathList kept;
    for (Path& path : paths) {
        const std::vector<double> along = currentsAlong(path);
        if (along.empty()) continue;
        const bool forward =
            std::all_of(along.begin(), along.end(), [&](double i) { return i > threshold; });
        const bool backward =
            std::all_of(along.begin(), along.end(), [&](double i) { return i < -threshold; });
        if (!forward && !backward) continue;
        if (backward) turnRound(path);
        kept.push_back(std::move(path));
    }
    paths = std::move(kept);
}

void CircuitHandler::setRelativePower(PathList& list) const {
    std::vector<std::vector<LoopPart>> loops;
    for (const Path& path : list) {
        std::vector<LoopPart>& parts = loops.emplace_back();
        for (int id : path.elementPath) {
            if (const CoreElement* core = coreOf(id))
                parts.push_back({id, std::abs(core->current)});
        }
        if (const auto own = joinedById_.find(path.batteryId); own != joinedById_.end())
            parts.push_back({path.batteryId, std::abs(own->second->current)});
    }
    const std::vector<double> shares = loopShares(loops);
    for (std::size_t i = 0; i < list.size(); ++i) list[i].relativePower = shares[i];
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

std::vector<CoreElement*> CircuitHandler::solvedCores() const {
    std::vector<CoreElement*> cores{&vSource_};
    cores.insert(cores.end(), allCoreElements_.begin(), allCoreElements_.end());
    return cores;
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

}  // namespace game
