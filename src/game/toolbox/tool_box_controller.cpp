/*
 * Builds the tool bar and turns its toggles and buttons into callbacks for the rest of the game.
 * The tools, the simulate toggle and the untagged deselect-all toggle share one group, and the tag
 * of the toggle that is on tells the current tool. start() has to follow construction, as it makes
 * the subscriptions and fills the list of toggles the mode methods show or hide. A simulation
 * start costs an attempt and slides the edit tools away; its end slides them back.
 */
#include "game/toolbox/tool_box_controller.h"

#include "engine/scene.h"

namespace game {

ToolBoxController::ToolBoxController(engine::Scene& scene, bool levelEditorBuild)
    : simulateToggle(scene, simulateToggleObject, allDeselectToggle),
      elementBox(scene.tweens()),
      levelEditorBuild_(levelEditorBuild),
      scene_(scene) {
    // Tapping the simulate toggle again must be able to switch it off.
    toggleGroup.allowSwitchOff = true;
    // The first tag matters: front() is the tool switched on below and again when the criteria
    // tool is left.
    std::vector<const char*> tags = {
        tool_tags::kLineDraw, tool_tags::kMove,   tool_tags::kAddElement, tool_tags::kDelete,
        tool_tags::kSettings, tool_tags::kRotate, tool_tags::kLevelConfig};
    for (const char* tag : tags) {
        Toggle& toggle = toolToggles.emplace_back(tag, tag);
        toggle.setGroup(&toggleGroup);
        toolColours.emplace_back(scene, toggle);
        // The parent keeps this address, so toolToggles must not move its elements as it grows.
        editTogglesParent.toggles.push_back(&toggle);
    }
    simulateToggleObject.setGroup(&toggleGroup);
    allDeselectToggle.setGroup(&toggleGroup);
    // start() subscribes through this pointer, so kAddElement has to stay among the tags above.
    elementBoxToggle = toolToggle(tool_tags::kAddElement);
    toolToggles.front().setIsOn(true);
    componentButtons = componentSelectButtons(elementBox);
}

ToolBoxController::~ToolBoxController() {
    // The slide writes into editTogglesParent, so it must not outlive this object.
    scene_.tweens().kill(slide_);
}

Toggle* ToolBoxController::toolToggle(const std::string& tag) {
    for (Toggle& toggle : toolToggles) {
        if (toggle.tag == tag) return &toggle;
    }
    return nullptr;
}

void ToolBoxController::start() {
    for (ToolBoxToggle& colour : toolColours) colour.start();
    simulateToggle.start();
    elementBox.start();
    // The mode methods loop over this list; before start() it is empty and their loops change
    // nothing.
    firstLevelChildren.assign(editTogglesParent.children().begin(),
                              editTogglesParent.children().end());

    subscriptions_.push_back(elementBoxToggle->onValueChanged.subscribe([this](bool on) {
        if (on) {
            elementBox.show();
        } else {
            elementBox.hide();
        }
    }));
    subscriptions_.push_back(
        simulateToggle.onClickAction.subscribe([this](bool on) { onSimulateSwitched(on); }));
    subscriptions_.push_back(undoButton.onClick.subscribe([this] { undoAction.raise(); }));
    subscriptions_.push_back(redoButton.onClick.subscribe([this] { redoAction.raise(); }));
    subscriptions_.push_back(saveButton.onClick.subscribe([this] { saveAction.raise(); }));
    subscriptions_.push_back(homeButton.onClick.subscribe([this] {
        stopSimulation();
        homeAction.raise();
    }));
    subscriptions_.push_back(
        levelInfoButton.onClick.subscribe([this] { levelInfoAction.raise(); }));
    if (levelEditorBuild_) {
        levelEditorButtonsActive = true;
        subscriptions_.push_back(
            saveLevelButton.onClick.subscribe([this] { saveLevelAction.raise(); }));
        subscriptions_.push_back(
            loadLevelButton.onClick.subscribe([this] { loadLevelAction.raise(); }));
        subscriptions_.push_back(
            loadLevelCircuitButton.onClick.subscribe([this] { loadLevelCircuitAction.raise(); }));
    }
}

bool ToolBoxController::activeTagIs(const char* tag) const {
    const Toggle* on = toggleGroup.firstActiveToggle();
    return on && on->tag == tag;
}

// More than a query: it also records the active tool as the one to come back to.
bool ToolBoxController::isSimulate() {
    Toggle* on = toggleGroup.firstActiveToggle();
    refreshPreviousToggle(on);
    return on && on->tag == tool_tags::kSimulate;
}

void ToolBoxController::refreshPreviousToggle(Toggle* toggle) {
    // The untagged deselect-all toggle is no tool to come back to.
    if (!toggle || toggle->tag.empty()) return;
    // Simulate matches neither branch, so with move on and then simulate, move stays remembered.
    // The add tool clears both pointers, so no earlier tool returns after a simulation.
    if (toggle->tag != tool_tags::kAddElement && toggle->tag != tool_tags::kSimulate) {
        previousSelectedToggle = toggle;
    } else if (toggle->tag == tool_tags::kAddElement) {
        previousSelectedToggle = nullptr;
        simulateToggle.lastActiveToggle = nullptr;
    }
}

void ToolBoxController::onSimulateSwitched(bool on) {
    if (on) {
        // A refused start returns before an attempt is spent, the bar slides or the start is
        // announced.
        if (retryCounter.isCountZero()) {
            retryCounter.showRetryScreen();
            simulateToggle.offToggle();
            return;
        }
        retryCounter.decreaseByOne();
        slideEditToggles(1, engine::Ease::InExpo);
        // The simulate toggle switches this tool on again when the player taps the simulation off;
        // null brings none back.
        simulateToggle.lastActiveToggle = previousSelectedToggle;
    } else {
        slideEditToggles(0, engine::Ease::OutExpo);
    }
    toggleSimulationAction.raise(on);
}

void ToolBoxController::slideEditToggles(float toHidden, engine::Ease ease) {
    // The newest slide decides where the bar ends up.
    scene_.tweens().kill(slide_);
    slide_ = scene_.tweens().moveLocalY(editTogglesParent.hidden, toHidden, kSlideSeconds,
                                        kSlideDelaySeconds, ease);
}

void ToolBoxController::choose(Toggle& tool) {
    // The picker otherwise opens only as its toggle turns on, so with the toggle already on and
    // the panel closed it is shown directly.
    if (tool.tag == tool_tags::kAddElement && tool.isOn() && !elementBox.canvasGroup.active) {
        elementBox.show();
    } else {
        tool.click();
    }
}

void ToolBoxController::stopSimulation() {
    // Both are cleared before the switch-off, which could otherwise turn the remembered tool on
    // again.
    previousSelectedToggle = nullptr;
    simulateToggle.lastActiveToggle = nullptr;
    simulateToggle.offToggle();
}

// Unlike stopSimulation, this keeps the remembered tool, and it slides the bar back even if the
// toggle was already off.
void ToolBoxController::resetSimButton() {
    simulateToggle.offToggle();
    slideEditToggles(0, engine::Ease::OutExpo);
}

void ToolBoxController::enableSandboxMode() {
    elementBox.objectActive = true;
    levelInfoButtonActive = false;
    saveButtonActive = true;
    retryCounter.show(false);
    editTogglesParent.active = true;
    levelNoTextActive = false;
    for (Toggle* child : firstLevelChildren)
        child->setActive(child->tag != tool_tags::kLevelConfig || levelEditorBuild_);
    if (!levelEditorBuild_) leaveCriteriaTool();
}

void ToolBoxController::enableAuthoringMode() {
    enableSandboxMode();
    // The level's own save button stands beside the board; this one saves circuits.
    saveButtonActive = false;
    // Outside a level editor build, the sandbox setup has just hidden this tool and left it if it
    // was on; showing it does not select it again.
    if (Toggle* criteria = toolToggle(tool_tags::kLevelConfig)) criteria->setActive(true);
}

void ToolBoxController::leaveCriteriaTool() {
    Toggle* criteria = toolToggle(tool_tags::kLevelConfig);
    // Without this, a criteria tool that was on when hidden would remain the current tool.
    if (criteria && criteria->isOn()) toolToggles.front().setIsOn(true);
}

void ToolBoxController::showLevelControls() {
    levelInfoButtonActive = true;
    saveButtonActive = false;
    // Also refills the attempts to the level maximum.
    retryCounter.show(true);
    levelNoTextActive = true;
}

void ToolBoxController::enableLevelModeButtons() {
    showLevelControls();
    for (Toggle* child : firstLevelChildren)
        child->setActive(child->tag != tool_tags::kAddElement &&
                         child->tag != tool_tags::kLevelConfig);
    leaveCriteriaTool();
}

void ToolBoxController::enableLevelFixedElementModeButtons() {
    showLevelControls();
    for (Toggle* child : firstLevelChildren) {
        // This loop only hides: the settings toggle keeps the state an earlier mode gave it.
        if (child->tag != tool_tags::kSettings) child->setActive(false);
    }
}

}  // namespace game
