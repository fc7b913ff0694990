#include "game/simulation/simulation_handler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>

#include "engine/app_log.h"
#include "game/cores/dc_voltage_source_core.h"
#include "game/simulation/board_loop_graph.h"

namespace game {

namespace {
constexpr const char* kShortCircuitMessage = "Short Circuit Alert!";
constexpr const char* kTooComplexMessage = "Circuit too complex to simulate";
}  // namespace

SimulationHandler::SimulationHandler(const SimulationCollaborators& collaborators)
    : with_(collaborators),
      flowStartComplete_(with_.electronsParent.onElectronFlowStartComplete.subscribe(
          [this] { simStartCompleteAction.raise(); })) {}

SimulationHandler::~SimulationHandler() {
    with_.scene.routines().stop(flowRoutine_);
}

void SimulationHandler::start() {
    if (debugMode) runSolverSelfTest();
}

void SimulationHandler::warn(const std::string& message) {
    APP_LOG(message);
    if (with_.notificationController) {
        with_.notificationController->displayWarningMessage(message, NotifyTime::MEDIUM);
    }
}

void SimulationHandler::simulateStart() {
    circuitHandlers_.clear();
    circuitBatteryIds_.clear();
    // A component that joins no circuit this time must not keep the values of an earlier run.
    for (ElementHandle handle : with_.elementsParent.elements) {
        Element* element = with_.board.element(handle);
        if (element && element->coreElement) element->coreElement->clearSolvedValues();
    }
    simulateBatteries();
}

void SimulationHandler::simulateBatteries() {
    std::vector<CoreElement*> allCores;
    for (ElementHandle handle : with_.elementsParent.elements) {
        Element* element = with_.board.element(handle);
        if (element && element->coreElement) allCores.push_back(element->coreElement.get());
    }
    const BoardLoopGraph graph(with_.board);
    std::unordered_set<int> covered;
    LoopSearchBudget budgetLeft = loopBudget;
    for (ElementHandle handle : with_.elementsParent.elements) {
        Element* element = with_.board.element(handle);
        if (!element || !element->coreElement) continue;
        auto* battery = dynamic_cast<DCVoltageSourceCore*>(element->coreElement.get());
        if (!battery || covered.contains(element->elementId)) continue;
        covered.insert(element->elementId);

        const NodeHandle positive = battery->getPositiveNode();
        const NodeHandle negative = battery->getNegativeNode();
        const int positiveNet = with_.board.nodeIdOf(positive);
        const int negativeNet = with_.board.nodeIdOf(negative);
        if (positiveNet == 0 || negativeNet == 0) {
            APP_LOG("battery " << element->elementId << " has a missing terminal; skipped");
            continue;
        }
        if (positiveNet == negativeNet) {
            warn(kShortCircuitMessage);
            continue;
        }
        LoopSearchResult loops = getLoopPaths(graph, positive, negative, budgetLeft);
        budgetLeft.maxSteps -= std::min(budgetLeft.maxSteps, loops.steps);
        budgetLeft.maxRawPaths -= std::min(budgetLeft.maxRawPaths, loops.rawPathCount);
        if (loops.status == LoopSearchStatus::TOO_COMPLEX) {
            warn(kTooComplexMessage);
            APP_LOG("battery " << element->elementId << ": loop search stopped after "
                               << loops.rawPathCount << " routes and " << loops.steps << " steps");
            continue;
        }
        auto handler = std::make_unique<CircuitHandler>(true, *battery, std::move(loops.paths),
                                                        allCores, with_.solver);
        if (!handler->isBuildComplete) {
            // The circuits built so far stay; no electrons start, so nothing claims completion.
            APP_LOG("circuit of battery " << element->elementId
                                          << " could not be solved: " << handler->buildError());
            return;
        }
        for (int id : handler->getOtherVoltageSourceIds()) covered.insert(id);
        circuitHandlers_.push_back(std::move(handler));
        circuitBatteryIds_.push_back(element->elementId);
    }
    with_.scene.routines().stop(flowRoutine_);
    flowRoutine_ = with_.scene.routines().start(electronFlow());
}

engine::Routine SimulationHandler::electronFlow() {
    PathList all;
    for (const auto& handler : circuitHandlers_) {
        while (!handler->isBuildComplete) co_await engine::waitSeconds(1.0);
        all.insert(all.end(), handler->paths.begin(), handler->paths.end());
    }
    with_.electronsParent.initPathsAsync(std::move(all));
}

void SimulationHandler::simulateStop() {
    try {
        if (Element* previous = with_.board.element(prevSelectedElement_))
            previous->hideSelectEdges();
        with_.valueText.hide();
        prevSelectedElement_ = {};
        // What the stopped run began ends with it: its pending placement and detections.
        with_.scene.routines().stop(flowRoutine_);
        flowRoutine_ = {};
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
    if (element->coreElement->getCoreElementType() == CoreElementType::VOLTAGE_SOURCE) return;
    showSimulationOptions(*element);
}

void SimulationHandler::showSimulationOptions(Element& element) {
    if (element.elementType == ElementType::SLIDE_SWITCH) {
        if (Switch* lever = with_.behaviours.slideSwitch(element.handle())) lever->toggleSwitch();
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
    if (element.coreElement->getCoreElementType() == CoreElementType::RESISTOR) {
        // A resistor has no polarity the player chose, so its readout has no sign.
        reading.voltage = std::abs(static_cast<float>(reading.voltage));
        reading.current = std::abs(static_cast<float>(reading.current));
    }
    with_.valueText.show(reading.voltage, reading.current);
}

void SimulationHandler::runSolverSelfTest() {
    SolverCircuit circuit;
    DiodeModel model{"leddiode", {}};
    model.set("n", 1.7284355044352573).set("rs", 3.5517619871673967).set("is", 5e-20);
    circuit.add(std::move(model));
    circuit.add(VoltageSourceEntity{"106", "5", "0", 2});
    circuit.add(ResistorEntity{"103", "5", "1", 160});
    circuit.add(DiodeEntity{"led", "1", "0", "leddiode"});
    DCSweep sweep("100", "106", 2, 2, 1);
    const PropertyExport current = sweep.addExport("led", "i");
    const PropertyExport voltage = sweep.addExport("led", "v");
    const engine::Subscription logPoint = sweep.exportedPoint.subscribe(
        [&](double) { APP_LOG("voltage:" << voltage.value() << "  current:" << current.value()); });
    const SolveStatus status = with_.solver.run(circuit, sweep);
    if (!status.ok) APP_LOG("validation failed:" << status.error);
}

}  // namespace game
