/*
 * Runs the simulation: it solves the circuits on the board, warns about problems, starts the
 * electrons and answers taps on components. A start searches each battery's loops, groups the
 * batteries, checks the groups for conflicts and builds a CircuitHandler for each remaining group.
 * What goes wrong on the way is collected in one StartReport, which tell() turns into a warning
 * and a highlight that fades. The solved handlers are then read by reportOverdriven and by the
 * electronFlow routine. Stopping ends the visible run but leaves the solved handlers in place
 * until the next start.
 */
#include "game/simulation/simulation_handler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/app_log.h"
#include "game/cores/dc_voltage_source_core.h"
#include "game/cores/diode_core.h"
#include "game/simulation/battery_groups.h"
#include "game/simulation/board_loop_graph.h"

namespace game {

// The electrons' own completion event is passed on, so listeners to simStartCompleteAction hear of
// it through this handler.
SimulationHandler::SimulationHandler(const SimulationCollaborators& collaborators)
    : with_(collaborators),
      flowStartComplete_(with_.electronsParent.onElectronFlowStartComplete.subscribe(
          [this] { simStartCompleteAction.raise(); })) {}

// Both routines use this object when they resume, so they must not outlive it.
SimulationHandler::~SimulationHandler() {
    with_.scene.routines().stop(flowRoutine_);
    with_.scene.routines().stop(highlightRoutine_);
}

void SimulationHandler::start() {
    if (debugMode) runSolverSelfTest();
}

// The order matters: old values are dropped, the circuits are solved, overdriven parts are looked
// for among the results, and only then is the player told. Running out of time is the one failure
// that discards all results.
void SimulationHandler::simulateStart() {
    // A component that joins no circuit this time must not keep the values of an earlier run.
    forgetSolvedValues();
    running_ = true;
    StartReport report;
    if (simulateBatteries(report)) {
        reportOverdriven(report);
    } else {
        // Whatever was solved before time ran out is dropped, so no part shows half a run.
        forgetSolvedValues();
        for (ElementHandle handle : with_.elementsParent.elements) {
            Element* element = with_.board.element(handle);
            if (element && element->coreElement) element->coreElement->resetAnimations();
        }
        report.report(StartProblem::TOO_SLOW, kTooSlowMessage, {});
    }
    tell(report);
    // Stopping the earlier routine keeps two from placing electrons. The flow starts even after a
    // problem was reported, so circuits that could be solved still show their current; after a
    // timeout there are no handlers, and an empty path list is passed on.
    with_.scene.routines().stop(flowRoutine_);
    flowRoutine_ = with_.scene.routines().start(electronFlow());
}

// The two circuit lists run in parallel, one battery id for each handler, so they are cleared
// together just as solveGroup fills them together.
void SimulationHandler::forgetSolvedValues() {
    circuitHandlers_.clear();
    circuitBatteryIds_.clear();
    for (ElementHandle handle : with_.elementsParent.elements) {
        Element* element = with_.board.element(handle);
        if (element && element->coreElement) element->coreElement->clearSolvedValues();
    }
}

// Every battery's loops are searched first, so that batteries whose loops meet are solved as one
// circuit: solved apart, each would claim the shared parts for itself and the last solve would
// win. A battery that meets no other is solved alone. Whatever goes wrong with one battery (a
// short, a search too large, a circuit the solver refuses) skips that battery only.
bool SimulationHandler::simulateBatteries(StartReport& report) {
    const engine::FrameClock& clock = with_.scene.clock();
    const double deadline = clock.realtimeSinceStartup() + timeLimitSeconds;
    // The limit is checked between batteries and between groups, not inside a search or a solve,
    // so a single long step can run past the deadline before it is noticed.
    const auto outOfTime = [&] {
        if (clock.realtimeSinceStartup() <= deadline) return false;
        APP_LOG("[sim] start stopped after " << timeLimitSeconds << " s of wall time");
        return true;
    };
    std::vector<CoreElement*> allCores;
    for (ElementHandle handle : with_.elementsParent.elements) {
        Element* element = with_.board.element(handle);
        if (element && element->coreElement) allCores.push_back(element->coreElement.get());
    }
    const BoardLoopGraph graph(with_.board);
    const ShortNets nets(allCores);
    // One budget covers the whole start, however many batteries share it.
    LoopSearchBudget budgetLeft = loopBudget;
    std::vector<SearchedBattery> searched;
    std::size_t batteries = 0;
    for (ElementHandle handle : with_.elementsParent.elements) {
        Element* element = with_.board.element(handle);
        if (!element || !element->coreElement) continue;
        auto* battery = dynamic_cast<DCVoltageSourceCore*>(element->coreElement.get());
        if (!battery) continue;
        if (outOfTime()) return false;
        // Counted before the checks below, so a battery with a missing terminal still counts when
        // deciding whether to say that no loop is closed.
        ++batteries;
        const NodeHandle positive = battery->getPositiveNode();
        const NodeHandle negative = battery->getNegativeNode();
        const int positiveNet = with_.board.nodeIdOf(positive);
        const int negativeNet = with_.board.nodeIdOf(negative);
        if (positiveNet == 0 || negativeNet == 0) {
            APP_LOG("battery " << element->elementId << " has a missing terminal; skipped");
            continue;
        }
        // Tested before the search, since a battery whose two ends are already joined needs no
        // loops to be known as shorted.
        if (nets.joined(positiveNet, negativeNet)) {
            APP_LOG(kShortCircuitMessage << " battery " << element->elementId);
            report.report(StartProblem::SHORT_CIRCUIT, kShortCircuitMessage,
                          shortWires(positiveNet));
            continue;
        }
        LoopSearchResult loops = getLoopPaths(graph, positive, negative, budgetLeft);
        // The subtraction is capped so the budget stops at zero: with 500 steps left and a search
        // that reports 620, 500 are taken off. The batteries that follow search with what remains.
        budgetLeft.maxSteps -= std::min(budgetLeft.maxSteps, loops.steps);
        budgetLeft.maxRawPaths -= std::min(budgetLeft.maxRawPaths, loops.rawPathCount);
        if (loops.status == LoopSearchStatus::TOO_COMPLEX) {
            APP_LOG("battery " << element->elementId << ": loop search stopped after "
                               << loops.rawPathCount << " routes and " << loops.steps << " steps");
            report.report(StartProblem::TOO_COMPLEX, kTooComplexMessage, {{element->handle()}, {}});
            continue;
        }
        // A battery without loops is kept as well, because it may lie in the loop of another
        // battery and then has to be solved with it.
        searched.push_back({battery, std::move(loops.paths)});
    }

    bool anyLoop = false;
    for (const std::vector<std::size_t>& group : groupBatteries(searched)) {
        if (outOfTime()) return false;
        // Must run before the loops are moved out below, as it reads them and returns a pointer
        // into them.
        if (const Path* conflict = batteriesInConflict(searched, group, allCores)) {
            APP_LOG(kShortCircuitMessage << " batteries in conflict around battery "
                                         << conflict->batteryId);
            report.report(StartProblem::SHORT_CIRCUIT, kShortCircuitMessage, loopWires(*conflict));
            continue;
        }
        std::vector<CircuitBattery> members;
        for (std::size_t index : group) {
            // An index belongs to exactly one group, so no loops are moved twice. Whether there
            // are loops has to be read before the move; afterwards only the core of a searched
            // entry is still used.
            SearchedBattery& battery = searched[index];
            anyLoop = anyLoop || !battery.loops.empty();
            members.push_back({battery.core, std::move(battery.loops)});
        }
        solveGroup(std::move(members), allCores, report);
    }
    // Said only when nothing else was reported, so it does not compete with a more precise cause.
    // If the batteries were all skipped for missing terminals, the searched list is empty and the
    // highlight gets an empty handle.
    if (batteries > 0 && !anyLoop && report.problem() == StartProblem::NONE) {
        const ElementHandle first =
            searched.empty() ? ElementHandle{} : handleOf(searched.front().core->getElementId());
        report.report(StartProblem::NO_CLOSED_LOOP, kNoClosedLoopMessage, {{first}, {}});
    }
    return true;
}

void SimulationHandler::solveGroup(std::vector<CircuitBattery> batteries,
                                   std::span<CoreElement* const> allCores, StartReport& report) {
    // Read before the batteries are moved into the handler. The group must not be empty; those
    // from groupBatteries hold at least one battery. This first battery stands for the whole
    // circuit in the log, the report and the id list.
    const int owner = batteries.front().core->getElementId();
    auto handler =
        std::make_unique<CircuitHandler>(true, std::move(batteries), allCores, with_.solver);
    // A handler that failed to build is dropped here, so the stored ones were complete when added
    // and the cores they list can be read for results.
    if (!handler->isBuildComplete) {
        APP_LOG("circuit of battery " << owner
                                      << " could not be solved: " << handler->buildError());
        report.report(StartProblem::UNSOLVABLE, kUnsolvableMessage, {{handleOf(owner)}, {}});
        return;
    }
    circuitHandlers_.push_back(std::move(handler));
    circuitBatteryIds_.push_back(owner);
}

// The first overdriven component of the solved circuits, in circuit order, named with the
// numbers that burnt it.
void SimulationHandler::reportOverdriven(StartReport& report) const {
    for (const auto& circuit : circuitHandlers_) {
        for (CoreElement* core : circuit->solvedCores()) {
            const ElementHandle handle = handleOf(core->getElementId());
            const Element* element = with_.board.element(handle);
            if (!element) continue;
            std::string message;
            // Each component is judged by one limit: an LED by voltage, another diode by current,
            // a fan by power. The comparisons are strict, so a value exactly at its limit is not
            // overdriven. The LED test comes first, and a core with an LED behaviour never reaches
            // the other two.
            if (const DiodeLed* led = with_.behaviours.led(handle)) {
                if (core->voltage > led->ledType().maxVoltage)
                    message = ledBurntMessage(core->voltage, led->ledType());
            } else if (const auto* diode = dynamic_cast<const DiodeCore*>(core);
                       diode && !diode->isLED &&
                       diode->maxCurrent < static_cast<float>(diode->current)) {
                message = diodeBurntMessage(diode->current, diode->maxCurrent);
            } else if (const Fan* fan = with_.behaviours.fan(handle)) {
                // The sign only tells the direction of the current, so it is dropped: -6 V at 0.5
                // A counts as 3 W.
                const double watts =
                    std::abs(static_cast<float>(core->voltage) * static_cast<float>(core->current));
                if (watts > fan->maxPower) message = fanBlownMessage(watts, fan->maxPower);
            }
            if (!message.empty()) {
                report.report(StartProblem::OVERDRIVEN, message, {{handle}, {}});
                return;
            }
        }
    }
}

// The old fade is stopped first, or it could wake later and clear the new highlight too early. A
// start without problems therefore also removes the highlight of the one before.
void SimulationHandler::tell(const StartReport& report) {
    with_.scene.routines().stop(highlightRoutine_);
    highlight_ = {};
    if (report.problem() == StartProblem::NONE) return;
    APP_LOG(report.message());
    // The notification controller is optional; without it the problem is still logged and
    // highlighted.
    if (with_.notificationController) {
        with_.notificationController->displayWarningMessage(report.message(), NotifyTime::MEDIUM);
    }
    highlight_ = report.highlight();
    highlightRoutine_ = with_.scene.routines().start(fadeHighlight());
}

engine::Routine SimulationHandler::fadeHighlight() {
    co_await engine::waitSeconds(highlightSeconds);
    highlight_ = {};
}

// Searches the elements in order and gives an empty handle for an unknown id, so callers that need
// the element look it up and check for null.
ElementHandle SimulationHandler::handleOf(int elementId) const {
    for (ElementHandle handle : with_.elementsParent.elements) {
        const Element* element = with_.board.element(handle);
        if (element && element->elementId == elementId) return handle;
    }
    return {};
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

// The wires a loop runs along, and its components.
SimulationHighlight SimulationHandler::loopWires(const Path& path) const {
    SimulationHighlight highlight;
    highlight.elements.push_back(handleOf(path.batteryId));
    for (int id : path.elementPath) highlight.elements.push_back(handleOf(id));
    // Two equal net ids in a row are the two ends of a wire, while a change of id is a step
    // through a component. Ids 4, 4, 7, 7 highlight the first and the last step and leave out the
    // one from 4 to 7. Positions are read by the same index, so both lists must run in parallel.
    for (std::size_t i = 0; i + 1 < path.idPath.size(); ++i) {
        if (path.idPath[i] == path.idPath[i + 1])
            highlight.wires.emplace_back(path.positionPath[i], path.positionPath[i + 1]);
    }
    return highlight;
}

// Gathers the loops of all solved circuits into one list and hands it over in a single call. A
// handler not yet complete would be polled once a second. The paths are copied, so the handlers
// keep their own.
engine::Routine SimulationHandler::electronFlow() {
    PathList all;
    for (const auto& handler : circuitHandlers_) {
        while (!handler->isBuildComplete) co_await engine::waitSeconds(1.0);
        all.insert(all.end(), handler->paths.begin(), handler->paths.end());
    }
    with_.electronsParent.initPathsAsync(std::move(all));
}

// Clears the selection and its readout, then ends the run. Solved values stay in the cores, since
// the next start clears them. A std::exception from any step is logged and goes no further, so a
// caller that restarts right afterwards still gets to its start.
void SimulationHandler::simulateStop() {
    try {
        if (Element* previous = with_.board.element(prevSelectedElement_))
            previous->hideSelectEdges();
        with_.valueText.hide();
        prevSelectedElement_ = {};
        // What the stopped run began ends with it: its pending placement and detections.
        running_ = false;
        with_.scene.routines().stop(flowRoutine_);
        flowRoutine_ = {};
        // Placement still pending is cancelled before the electrons are switched off, so it cannot
        // bring new ones up afterwards.
        with_.electronsParent.cancelPendingPlacement();
        with_.behaviours.context().run.endRun();
        with_.electronsParent.deactivateAllElectrons();
        for (ElementHandle handle : with_.elementsParent.elements) {
            Element* element = with_.board.element(handle);
            if (element && element->coreElement) element->coreElement->resetAnimations();
        }
    } catch (const std::exception& error) {
        APP_LOG("SimulateStop exception occured:" << error.what());
    }
}

// Finds the tapped component in two steps: a collider on the element layer must be hit and carry
// the element tag, then the board's own query supplies the handle. The current element is reset
// first, so a tap on empty space does not reuse the last one.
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
    // A battery gives no readout; tapping one leaves the earlier selection and its values on show.
    if (element->coreElement->getCoreElementType() == CoreElementType::VOLTAGE_SOURCE) return;
    showSimulationOptions(*element);
}

void SimulationHandler::showSimulationOptions(Element& element) {
    // A part with a lever is flipped by a tap, and the circuit is solved again.
    if (Switch* lever = with_.behaviours.slideSwitch(element.handle())) {
        // The lever moves before the restart so that the new solve sees the switch's new state,
        // and the flag is set before it so that it already holds while the run stops and starts.
        // Returning here means a switch is never selected.
        lever->toggleSwitch();
        if (with_.levelMakerHandler) with_.levelMakerHandler->isSameSimulation = true;
        simulateStop();
        simulateStart();
        return;
    }
    APP_LOG("showing sim options");
    // Hiding comes before showing, so tapping the selected part again leaves its edges visible.
    // The selection is kept as a handle, which gives null once that element is gone.
    if (Element* previous = with_.board.element(prevSelectedElement_)) previous->hideSelectEdges();
    prevSelectedElement_ = element.handle();
    element.showSelectEdges();
    VoltageAndCurrent reading = element.coreElement->getVAndI();
    if (element.coreElement->getCoreElementType() == CoreElementType::RESISTOR) {
        // A resistor has no polarity the player chose, so its readout has no sign.
        reading.voltage = std::abs(static_cast<float>(reading.voltage));
        reading.current = std::abs(static_cast<float>(reading.current));
    }
    with_.valueText.show(reading.voltage, reading.current);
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
