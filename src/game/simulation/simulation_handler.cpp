#include "game/simulation/simulation_handler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/app_log.h"
#include "game/cores/diode_core.h"
#include "game/cores/resistor_core.h"
#include "game/simulation/battery_groups.h"
#include "game/simulation/route_tracer.h"

namespace game {

namespace {

// Below this a reverse diode counts as backwards rather than merely idle.
constexpr double kBackwardsVolts = 0.5;
// Currents above this are no solver's rounding: something real flows, however little.
constexpr double kSomeAmps = 1e-10;
// A part that shows its state when the first electron reaches it shows it at the latest this
// long after the electrons appear, however slowly they creep.
constexpr double kLatestShowSeconds = 5.0;

// What a real battery of each kind gives at most, about: an alkaline AA cell, a 9 V block, a
// lithium 18650 cell, a 12 V lead-acid battery.
double mostAmpsOf(ElementType type) {
    switch (type) {
        case ElementType::BATTERY_AA:
            return 3;
        case ElementType::BATTERY_9V:
            return 1;
        case ElementType::BATTERY_18650:
            return 20;
        case ElementType::BATTERY_12V:
            return 100;
        default:
            return 0;
    }
}

// How far along a route a part sits: halfway between the node it is entered at and the next.
float distanceTo(const Path& path, std::size_t entry) {
    float along = 0;
    for (std::size_t i = 0; i + 1 < path.positionPath.size() && i <= entry; ++i) {
        const engine::Vec3 a = path.positionPath[i], b = path.positionPath[i + 1];
        const float step = engine::distance({a.x, a.y, 0}, {b.x, b.y, 0});
        along += i == entry ? step * 0.5f : step;
    }
    return along;
}

}  // namespace

// The electrons' own completion event is passed on, so listeners to simStartCompleteAction hear of
// it through this handler.
SimulationHandler::SimulationHandler(const SimulationCollaborators& collaborators)
    : with_(collaborators),
      flowStartComplete_(with_.electronsParent.onElectronFlowStartComplete.subscribe(
          [this] { simStartCompleteAction.raise(); })) {}

SimulationHandler::~SimulationHandler() {
    with_.scene.routines().stop(reactionRoutine_);
    with_.scene.routines().stop(highlightRoutine_);
}

void SimulationHandler::start() {
    if (debugMode) runSolverSelfTest();
}

void SimulationHandler::simulateStart() {
    running_ = true;
    StartReport report;
    solveCircuits(report);
    tell(report);
    PathList all;
    std::size_t routes = 0;
    for (const SolvedCircuit& circuit : circuits_) routes += circuit.paths.size();
    all.reserve(routes);
    for (const SolvedCircuit& circuit : circuits_)
        all.insert(all.end(), circuit.paths.begin(), circuit.paths.end());
    std::vector<Reaction> pending = reactions();
    // What shows at once, shows before anything else happens.
    const auto now = std::stable_partition(pending.begin(), pending.end(),
                                           [](const Reaction& r) { return r.atSeconds <= 0; });
    std::for_each(pending.begin(), now, [this](const Reaction& r) { react(r); });
    pending.erase(pending.begin(), now);
    with_.electronsParent.initPathsAsync(std::move(all));
    with_.scene.routines().stop(reactionRoutine_);
    reactionRoutine_ = with_.scene.routines().start(showReactions(std::move(pending)));
}

// Every connected circuit is solved on its own, all its batteries in one netlist, so that no
// circuit can take another down, whatever their order. Whatever goes wrong with one (a short,
// batteries in conflict, a circuit the solver refuses) skips that circuit only.
void SimulationHandler::solveCircuits(StartReport& report) {
    circuits_.clear();
    parts_.clear();
    std::vector<DCVoltageSourceCore*> batteries;
    std::vector<CoreElement*> parts, all;
    for (ElementHandle handle : with_.elementsParent.elements) {
        Element* element = with_.board.element(handle);
        if (!element || !element->coreElement) continue;
        CoreElement* core = element->coreElement.get();
        // A component that joins no circuit this time must not keep the values of an earlier run.
        core->clearSolvedValues();
        if (with_.board.destroyedThisFrame(handle)) continue;
        parts_.add(element->elementId, handle);
        all.push_back(core);
        if (auto* battery = dynamic_cast<DCVoltageSourceCore*>(core)) {
            batteries.push_back(battery);
        } else {
            parts.push_back(core);
        }
    }
    parts_.index();
    const ShortNets nets(all);
    std::vector<DCVoltageSourceCore*> working;
    for (DCVoltageSourceCore* battery : batteries) {
        const int positiveNet = battery->netIdOf(battery->getPositiveNode());
        const int negativeNet = battery->netIdOf(battery->getNegativeNode());
        if (positiveNet == 0 || negativeNet == 0) {
            APP_LOG("battery " << battery->getElementId() << " has a missing terminal; skipped");
            continue;
        }
        if (nets.joined(positiveNet, negativeNet)) {
            APP_LOG(kShortCircuitMessage << " battery " << battery->getElementId());
            report.report(StartProblem::SHORT_CIRCUIT, kShortCircuitMessage,
                          shortWires(positiveNet));
            continue;
        }
        working.push_back(battery);
    }

    for (const BoardCircuit& circuit : connectedCircuits(working, parts)) {
        const int owner = circuit.batteries.front()->getElementId();
        const BatteryLoops loops = batteryLoops(circuit, nets);
        if (const DCVoltageSourceCore* conflict = loops.conflict) {
            APP_LOG(kShortCircuitMessage << " batteries in conflict around battery "
                                         << conflict->getElementId());
            SimulationHighlight highlight;
            for (const DCVoltageSourceCore* battery : circuit.batteries)
                highlight.elements.push_back(handleOf(battery->getElementId()));
            report.report(StartProblem::SHORT_CIRCUIT, kShortCircuitMessage, std::move(highlight));
            continue;
        }
        CircuitSolve solve = solveCircuit(
            circuit.batteries, circuit.parts, with_.solver,
            loops.parallel ? BatteryModel::WITH_INTERNAL_RESISTANCE : BatteryModel::IDEAL);
        if (!solve.solved()) {
            APP_LOG("circuit of battery " << owner << " could not be solved: " << solve.error);
            report.report(StartProblem::UNSOLVABLE, kUnsolvableMessage, {{handleOf(owner)}, {}});
            continue;
        }
        circuits_.emplace_back().solve = std::move(solve);
    }
    // The routes are laid once every circuit is solved, so that between two of the solver's
    // runs the start touches little memory of its own.
    RouteTracer tracer(with_.board);
    bool anyRoute = false;
    for (SolvedCircuit& circuit : circuits_) {
        circuit.paths = tracer.trace(circuit.solve);
        anyRoute = anyRoute || !circuit.paths.empty();
        if (engine::AppLog::enabled()) {
            APP_LOG("------final-paths----------");
            for (const Path& path : circuit.paths) APP_LOG(path.text());
        }
        for (const PartSolve& part : circuit.solve.parts) parts_.solved(part);
        apply(circuit);
        reportProblems(circuit, report);
    }
    if (!batteries.empty() && !anyRoute && report.problem() == StartProblem::NONE) {
        const ElementHandle first = handleOf(batteries.front()->getElementId());
        report.report(StartProblem::NO_CLOSED_LOOP, kNoClosedLoopMessage, {{first}, {}});
    }
}

void SimulationHandler::apply(const SolvedCircuit& circuit) {
    for (const PartSolve& part : circuit.solve.parts) {
        part.core->voltage = part.voltage;
        part.core->current = part.current;
    }
}

const PartSolve* SimulationHandler::partSolve(int elementId) const {
    return parts_.partSolve(elementId);
}

std::string SimulationHandler::named(ElementHandle handle, std::string line) const {
    const Element* element = with_.board.element(handle);
    if (!element) return line;
    const std::string& name = element->levelConfigs.levelData.elementId;
    return name.empty() ? line : name + ": " + line;
}

// Why a failed part stopped conducting, with the numbers that broke it.
std::string SimulationHandler::failureText(ElementHandle handle, const PartSolve& part) const {
    const auto* diode = dynamic_cast<const DiodeCore*>(part.core);
    switch (part.shows) {
        case PartShows::BURST:
            // Above its window, or past the current no LED takes.
            return part.failedVoltage > diode->ledType.maxVoltage
                       ? ledBurntMessage(part.failedVoltage, diode->ledType)
                       : ledOverCurrentMessage(part.failedCurrent, kLedMostAmps);
        case PartShows::BURNT:
            return diodeBurntMessage(part.failedCurrent, diode->maxCurrent);
        case PartShows::BLOWN: {
            const Fan* fan = with_.behaviours.fan(handle);
            const double watts = std::abs(static_cast<float>(part.failedVoltage) *
                                          static_cast<float>(part.failedCurrent));
            return fanBlownMessage(watts, fan ? fan->maxPower : 0.0f);
        }
        default:
            return {};
    }
}

// Each problem of a solved circuit, one line each: parts that failed, parts the wrong way round,
// batteries asked for more than they could give, and a circuit whose current is too weak to see.
void SimulationHandler::reportProblems(const SolvedCircuit& circuit, StartReport& report) const {
    const CircuitSolve& solve = circuit.solve;
    bool backwards = false;
    double batteryAmps = 0;
    for (std::size_t i = 0; i < solve.parts.size(); ++i) {
        const PartSolve& part = solve.parts[i];
        const ElementHandle handle = handleOf(part.core->getElementId());
        const Element* element = with_.board.element(handle);
        if (!element) continue;
        const auto tellPart = [&](StartProblem problem, std::string line) {
            report.report(problem, named(handle, std::move(line)), {{handle}, {}});
        };
        if (i < solve.batteryCount) {
            const auto& battery = static_cast<const DCVoltageSourceCore&>(*part.core);
            batteryAmps = std::max(batteryAmps, std::abs(part.current));
            const double most = mostAmpsOf(element->elementType);
            if (most > 0 && std::abs(part.current) > most) {
                tellPart(
                    StartProblem::OVERLOADED,
                    batteryOverloadMessage(std::abs(part.current), battery.nominalVoltage, most));
            }
            continue;
        }
        if (part.failed()) {
            tellPart(StartProblem::OVERDRIVEN, failureText(handle, part));
            continue;
        }
        const auto* diode = dynamic_cast<const DiodeCore*>(part.core);
        if (diode && part.voltage < -kBackwardsVolts) {
            backwards = true;
            tellPart(StartProblem::BACKWARDS, backwardsMessage(diode->isLED ? "LED" : "Diode"));
        }
    }
    if (!backwards && circuit.paths.empty() && batteryAmps > kSomeAmps &&
        batteryAmps < kLeastAmps) {
        report.report(StartProblem::TOO_WEAK, kTooWeakMessage, {{handleOf(solve.ownerId())}, {}});
    }
}

// When each part shows its state: a burst or burnt part at once, a blown fan when the electrons
// appear, a lit LED and a spinning fan when the first electron reaches them.
std::vector<SimulationHandler::Reaction> SimulationHandler::reactions() const {
    std::vector<Reaction> list;
    for (const SolvedCircuit& circuit : circuits_) {
        const std::vector<PartSolve>& parts = circuit.solve.parts;
        // The parts that show their state when the first electron reaches them, by element id,
        // and that moment, once found.
        struct Waiting {
            int id;
            std::size_t part;
            std::optional<double> arrival;
        };
        std::vector<Waiting> waiting;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].shows == PartShows::LIT || parts[i].shows == PartShows::SPIN)
                waiting.push_back({parts[i].core->getElementId(), i, {}});
        }
        std::sort(waiting.begin(), waiting.end(),
                  [](const Waiting& a, const Waiting& b) { return a.id < b.id; });
        const std::vector<ElectronParent::RoutePlan> plans =
            waiting.empty() ? std::vector<ElectronParent::RoutePlan>{}
                            : with_.electronsParent.plan(circuit.paths);
        for (std::size_t r = 0; r < plans.size(); ++r) {
            const Path& path = circuit.paths[r];
            for (std::size_t i = 0; i < path.elementPath.size(); ++i) {
                const auto it =
                    std::lower_bound(waiting.begin(), waiting.end(), path.elementPath[i],
                                     [](const Waiting& w, int id) { return w.id < id; });
                if (it == waiting.end() || it->id != path.elementPath[i]) continue;
                const auto entry = static_cast<std::size_t>(path.elementEntries[i]);
                const std::optional<double> at =
                    with_.electronsParent.firstArrival(plans[r], distanceTo(path, entry));
                if (at && (!it->arrival || *at < *it->arrival)) it->arrival = at;
            }
        }
        std::vector<std::optional<double>> arrival(parts.size());
        for (const Waiting& w : waiting) arrival[w.part] = w.arrival;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const PartSolve& part = parts[i];
            Reaction reaction{0, handleOf(part.core->getElementId()), part.shows,
                              static_cast<float>(part.voltage), static_cast<float>(part.current)};
            switch (part.shows) {
                case PartShows::BURST:
                case PartShows::BURNT:
                    break;
                case PartShows::BLOWN:
                    reaction.atSeconds = ElectronParent::kAppearSeconds;
                    reaction.voltage = static_cast<float>(part.failedVoltage);
                    reaction.current = static_cast<float>(part.failedCurrent);
                    break;
                case PartShows::LIT:
                case PartShows::SPIN: {
                    const double after =
                        arrival[i] ? std::min(*arrival[i], kLatestShowSeconds) : kLatestShowSeconds;
                    reaction.atSeconds = ElectronParent::kAppearSeconds + after;
                    break;
                }
                default:
                    continue;
            }
            list.push_back(reaction);
        }
    }
    std::stable_sort(list.begin(), list.end(), [](const Reaction& a, const Reaction& b) {
        return a.atSeconds < b.atSeconds;
    });
    return list;
}

void SimulationHandler::react(const Reaction& reaction) {
    switch (reaction.shows) {
        case PartShows::LIT:
            if (DiodeLed* led = with_.behaviours.led(reaction.element)) led->showLit();
            break;
        case PartShows::BURST:
            if (DiodeLed* led = with_.behaviours.led(reaction.element)) led->showBurst();
            break;
        case PartShows::BURNT:
            if (DiodeNormal* diode = with_.behaviours.diode(reaction.element))
                diode->triggerDefaultBurnAnimation();
            break;
        case PartShows::SPIN:
        case PartShows::BLOWN:
            if (Fan* fan = with_.behaviours.fan(reaction.element))
                fan->react(reaction.voltage, reaction.current);
            break;
        default:
            break;
    }
}

engine::Routine SimulationHandler::showReactions(std::vector<Reaction> pending) {
    double elapsed = 0;
    for (const Reaction& reaction : pending) {
        if (reaction.atSeconds > elapsed) {
            co_await engine::waitSeconds(reaction.atSeconds - elapsed);
            elapsed = reaction.atSeconds;
        }
        react(reaction);
    }
    if (elapsed < ElectronParent::kAppearSeconds)
        co_await engine::waitSeconds(ElectronParent::kAppearSeconds - elapsed);
    // The electrons are placed by now; one frame more, so their completion comes first.
    co_await engine::nextFrame();
    partsShownAction.raise();
}

void SimulationHandler::tell(const StartReport& report) {
    with_.scene.routines().stop(highlightRoutine_);
    highlight_ = {};
    if (report.problem() == StartProblem::NONE) return;
    const std::string message = report.message();
    APP_LOG(message);
    if (with_.notificationController) {
        with_.notificationController->displayWarningMessage(message, NotifyTime::MEDIUM);
    }
    highlight_ = report.highlight();
    highlightRoutine_ = with_.scene.routines().start(fadeHighlight());
}

engine::Routine SimulationHandler::fadeHighlight() {
    co_await engine::waitSeconds(highlightSeconds);
    highlight_ = {};
}

ElementHandle SimulationHandler::handleOf(int elementId) const {
    return parts_.handleOf(elementId);
}

// The wires of the short: every wire on the battery's net and the nets wire-like parts join it
// to, and those parts.
SimulationHighlight SimulationHandler::shortWires(int net) const {
    std::vector<CoreElement*> cores;
    for (ElementHandle handle : with_.elementsParent.elements) {
        const Element* element = with_.board.element(handle);
        if (element && element->coreElement) cores.push_back(element->coreElement.get());
    }
    // The nets are worked out again from the cores on the board, so this needs nothing from the
    // running start except the battery's net id.
    const ShortNets nets(cores);
    SimulationHighlight highlight;
    for (int id : nets.wireLikeParts()) {
        const ElementHandle handle = handleOf(id);
        const Element* element = with_.board.element(handle);
        if (element && !element->endNodes.empty() &&
            nets.joined(with_.board.nodeIdOf(element->endNodes.front()), net)) {
            highlight.elements.push_back(handle);
        }
    }
    // A wire is tested at node A alone, but it is skipped if either end node is missing, because
    // the highlight needs both points.
    with_.board.forEachWire([&](WireHandle, const Wire& wire) {
        const Node* a = with_.board.node(wire.nodeA);
        const Node* b = with_.board.node(wire.nodeB);
        if (a && b && nets.joined(a->nodeId(), net))
            highlight.wires.emplace_back(a->nodePoint, b->nodePoint);
    });
    return highlight;
}

void SimulationHandler::simulateStop() {
    try {
        if (Element* previous = with_.board.element(prevSelectedElement_))
            previous->hideSelectEdges();
        with_.valueText.hide();
        prevSelectedElement_ = {};
        // What the stopped run began ends with it: its pending placement and reactions.
        running_ = false;
        with_.scene.routines().stop(reactionRoutine_);
        reactionRoutine_ = {};
        with_.electronsParent.cancelPendingPlacement();
        with_.electronsParent.deactivateAllElectrons();
        for (ElementHandle handle : with_.elementsParent.elements) {
            Element* element = with_.board.element(handle);
            if (element && element->coreElement) element->coreElement->resetAnimations();
        }
    } catch (const std::exception& error) {
        APP_LOG("SimulateStop exception occured:" << error.what());
    }
}

void SimulationHandler::onLeftClickUp(engine::Vec3 pointer) {
    currentElement_ = {};
    const auto hit = with_.scene.colliders().overlapPoint(pointer.xy(), elementLayer);
    if (const engine::Collider* collider = hit ? with_.scene.colliders().get(*hit) : nullptr) {
        APP_LOG("raycast result has hit:" << collider->tag);
        if (collider->tag == "element") {
            APP_LOG("getClickedElement detected element:");
            for (const BoardHit& boardHit : with_.board.pointQuery(pointer)) {
                if (boardHit.tag == BoardTag::element) {
                    currentElement_ = boardHit.element;
                    break;
                }
            }
        }
    }
    Element* element = with_.board.element(currentElement_);
    APP_LOG("getClickedElement:" << (element != nullptr));
    if (!element || !element->coreElement) return;
    showSimulationOptions(*element);
}

void SimulationHandler::showSimulationOptions(Element& element) {
    // A part with a lever is flipped by a tap, and the circuit is solved again.
    if (Switch* lever = with_.behaviours.slideSwitch(element.handle())) {
        lever->toggleSwitch();
        switchFlippedAction.raise(element.position());
        if (with_.levelMakerHandler) with_.levelMakerHandler->isSameSimulation = true;
        simulateStop();
        simulateStart();
        return;
    }
    APP_LOG("showing sim options");
    if (Element* previous = with_.board.element(prevSelectedElement_)) previous->hideSelectEdges();
    prevSelectedElement_ = element.handle();
    element.showSelectEdges();
    VoltageAndCurrent reading = element.coreElement->getVAndI();
    if (element.coreElement->getCoreElementType() != CoreElementType::DIODE) {
        // A resistor has no polarity the player chose, and a battery's current leaves its +
        // whichever way it is drawn: their readouts have no sign.
        reading.voltage = std::abs(static_cast<float>(reading.voltage));
        reading.current = std::abs(static_cast<float>(reading.current));
    }
    const PartSolve* part = partSolve(element.elementId);
    // A broken part reads no current; the readout says what broke it.
    with_.valueText.show(reading.voltage, reading.current,
                         part && part->failed() ? failureText(element.handle(), *part) : "");
}

// Solves a small fixed circuit, a 2 V source feeding an LED through a 160 ohm resistor, and logs
// the LED's voltage and current. The values are not compared with expected ones; only a failed
// solve is logged as an error.
void SimulationHandler::runSolverSelfTest() {
    SolverCircuit circuit;
    DiodeModel model{"leddiode", {}};
    model.set("n", 1.7284355044352573).set("rs", 3.5517619871673967).set("is", 5e-20);
    circuit.add(std::move(model));
    circuit.add(VoltageSourceEntity{"106", "5", "0", 2});
    circuit.add(ResistorEntity{"103", "5", "1", 160});
    // The last name must match the model added above, which is how the LED gets its parameters.
    circuit.add(DiodeEntity{"led", "1", "0", "leddiode"});
    DCSweep sweep("100", "106", 2, 2, 1);
    const PropertyExport current = sweep.addExport("led", "i");
    const PropertyExport voltage = sweep.addExport("led", "v");
    // The exports are read as the solver reports a point, so the subscription has to stay alive
    // until run() returns.
    const engine::Subscription logPoint = sweep.exportedPoint.subscribe(
        [&](double) { APP_LOG("voltage:" << voltage.value() << "  current:" << current.value()); });
    const SolveStatus status = with_.solver.run(circuit, sweep);
    if (!status.ok) APP_LOG("validation failed:" << status.error);
}

}  // namespace game
