/*
 * Drives a challenge from opening to outcome. loadLevel copies a level out of the current source,
 * the campaign store or a one-level record, clears the board and starts setup; endSetup closes
 * setup and marks where undo stops. In level mode a parts-shown signal starts validationRoutine,
 * which judges the board, gathers goal lines and, on a pass, works out the solution and stars
 * before it branches by source. Placement, verdict and celebration run as routines whose ids are
 * kept, so they can be stopped before the board changes. For authors, saveLevelAs writes the board
 * back into the campaign record.
 */
#include "game/challenges/level_maker_handler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app_log.h"
#include "game/behaviours/effect_controller.h"
#include "game/challenges/element_level_config_screen.h"
#include "game/challenges/instruction_screen.h"
#include "game/challenges/level_info_screen.h"
#include "game/challenges/level_passed.h"
#include "game/challenges/level_status_screen.h"
#include "game/challenges/level_store.h"
#include "game/commands/circuit_string.h"
#include "game/editor/board_editor.h"
#include "game/history/command_handler.h"
#include "game/input/camera_controller.h"
#include "game/notifications/loading_animation.h"
#include "game/notifications/notification_controller.h"
#include "game/simulation/element_behaviours.h"
#include "game/toolbox/tool_box_controller.h"

namespace game {
namespace {

constexpr double kPrepareCircuitWaitSeconds = 0.25;
constexpr double kPassedPauseSeconds = 1.0;
// One round is four bursts, so it lasts 1 second; the end of the campaign plays two rounds, 2
// seconds.
constexpr double kCelebrationStepSeconds = 0.25;
constexpr int kCelebrationMinScale = 10;
constexpr int kCelebrationMaxScale = 44;

}  // namespace

LevelMakerHandler::LevelMakerHandler(const LevelCollaborators& collaborators, bool levelEditorMode)
    : with_(collaborators) {
    enableLevelEditorMode = levelEditorMode;
    ToolBoxController& toolbox = with_.toolBoxController;
    if (enableLevelEditorMode) {
        subscriptions_.push_back(toolbox.saveLevelAction.subscribe([this] { saveLevel(); }));
        subscriptions_.push_back(
            toolbox.loadLevelAction.subscribe([this] { openLevelDetailScreen(); }));
        subscriptions_.push_back(
            toolbox.loadLevelCircuitAction.subscribe([this] { loadLevelCircuit(); }));
    }
    subscriptions_.push_back(
        toolbox.levelInfoAction.subscribe([this] { openLevelInstructionsScreen(); }));
    subscriptions_.push_back(with_.partsShownAction.subscribe([this] { validateLevel(); }));
    // Taps made outside level mode or during setup are not moves in this level, so they stay out
    // of the recorded solution.
    subscriptions_.push_back(with_.switchFlippedAction.subscribe([this](engine::Vec3 at) {
        if (enableLevelMode && !settingUp_) switchTaps_.push_back(at);
    }));
    with_.commandHandler.levelMakerHandler = this;
    subscriptions_.push_back(with_.commandHandler.levelCircuitBuilt.subscribe(
        [this] { updateLevelDatabyElementIds(); }));
    // A prepared circuit that took too long leaves the board as it was; the level's setup ends
    // there, so the board takes edits again.
    subscriptions_.push_back(with_.commandHandler.rebuildStopped.subscribe([this] {
        if (settingUp_) endSetup();
    }));
    subscriptions_.push_back(
        with_.commandHandler.undoReplayed.subscribe([this] { reattachAfterUndo(); }));

    LevelStatusScreen& status = with_.levelStatusScreen;
    subscriptions_.push_back(status.nextLevelAction.subscribe([this] { loadNextLevel(); }));
    subscriptions_.push_back(status.exitToHomeAction.subscribe([this] {
        stopRoutines();
        exitToHomeFromLevelAction.raise();
    }));
    subscriptions_.push_back(
        status.restartAction.subscribe([this] { (void)loadLevel(currentLevelNo); }));
}

// The routines use this object's members when they resume, so none may outlive it.
LevelMakerHandler::~LevelMakerHandler() {
    stopRoutines();
}

// Refusal comes first and returns nothing; after it the order is stop routines, clear the board,
// reset the attempt, start setup. With 5 levels in the record a player may open 1 to 5, and a
// campaign author also 6, which starts an empty level.
std::optional<Level> LevelMakerHandler::loadLevel(std::int32_t levelNumber) {
    const std::vector<Level>& levels = levelSource().record().levels;
    const auto count = static_cast<std::int32_t>(levels.size());
    // Only an author makes a new level, one past the last; a player opens the record's levels.
    const std::int32_t last = editingCampaign() ? count + 1 : count;
    // Refused before anything changes: the open level, its board and its dialogs stay.
    if (levelNumber < 1 || levelNumber > last) {
        if (currentLevel && editingCampaign()) {
            with_.notificationController.displayWarningMessage(
                "Next new level should be " + std::to_string(currentLevelNo + 1), NotifyTime::LONG);
        }
        APP_LOG("level " << levelNumber << " refused: the record has " << count << " levels");
        return std::nullopt;
    }

    stopRoutines();
    if (with_.cameraController) with_.cameraController->resetCamPosition();
    with_.boardEditor.clearAllForNewCircuit();
    currentLevelNo = levelNumber;
    enableLevelMode = true;
    isLevelLoading = true;
    passed_.reset();
    starts_ = 0;
    lineById_.clear();
    goalLines_.clear();
    award_.reset();
    passingEdits_.reset();
    switchTaps_.clear();
    // The undo limit belongs to the old board; it is 0 until endSetup sets the new one.
    with_.commandHandler.currentLevelElementCount = 0;
    ToolBoxController& toolbox = with_.toolBoxController;

    if (levelNumber <= count) {
        currentLevel = levels[static_cast<std::size_t>(levelNumber - 1)];
        settingUp_ = true;
        // Fixed mode rebuilds a stored circuit from its commands; the other mode places the listed
        // components. Either may finish later, so settingUp_ is raised before they start.
        if (currentLevel->elementsFixedMode) {
            if (editingCampaign()) {
                toolbox.retryCounter.show(true);
            } else {
                toolbox.enableLevelFixedElementModeButtons();
            }
            loadLevelCircuit();
        } else {
            placing_ = with_.scene.routines().start(
                placeLevelElements(currentLevel->elementLevelDataList));
            if (editingCampaign()) {
                toolbox.retryCounter.show(true);
            } else {
                toolbox.enableLevelModeButtons();
            }
        }
    } else {
        Level fresh;
        fresh.levelNo = currentLevelNo;
        currentLevel = fresh;
        // The history is emptied before endSetup, which takes its length as the undo limit.
        with_.commandHandler.clearCurrentCommands();
        endSetup();
        with_.notificationController.displayWarningMessage(
            "new Level " + std::to_string(levelNumber) + " Created", NotifyTime::SHORT);
    }

    levelNoLabel = std::to_string(currentLevel->levelNo);
    with_.instructionsScreen.setInstructionText(currentLevel->instructions);
    with_.instructionsScreen.show();
    simulationResults.clear();
    return currentLevel;
}

std::optional<Level> LevelMakerHandler::openCampaignLevel(std::int32_t levelNumber) {
    levelSource_ = &with_.store;
    return loadLevel(levelNumber);
}

std::optional<Level> LevelMakerHandler::openSharedLevel(Level level) {
    return openOnItsOwn(std::move(level), sharedLevels_);
}

std::optional<Level> LevelMakerHandler::openOwnLevel(Level level) {
    return openOnItsOwn(std::move(level), ownLevels_);
}

// The level becomes number 1 because the source is replaced by a one-entry list and loadLevel
// looks for level n at index n - 1. Being alone, it has no next level: 1 entry is fewer than the 2
// nextLevelExists asks for.
std::optional<Level> LevelMakerHandler::openOnItsOwn(Level level, MemoryLevelStore& source) {
    level.levelNo = 1;
    level.locked = false;
    level.circuitEntry.fileName = "1";
    source.record().levels = {std::move(level)};
    levelSource_ = &source;
    return loadLevel(1);
}

// loadLevel has already moved currentLevelNo on. Going on from level 3 of 5 opens 4 and raises 5;
// going on from 4 opens 5 and raises nothing, as there is no level 6.
void LevelMakerHandler::loadNextLevel() {
    if (!loadLevel(currentLevelNo + 1)) return;
    if (nextLevelExists()) showInterstitialAdAction.raise(currentLevelNo + 1);
}

bool LevelMakerHandler::nextLevelExists() const {
    return static_cast<std::int64_t>(levelSource().record().levels.size()) >=
           static_cast<std::int64_t>(currentLevelNo) + 1;
}

// Only starts the rebuild. It ends through levelCircuitBuilt, which leads to
// updateLevelDatabyElementIds, or through rebuildStopped; both reach endSetup.
void LevelMakerHandler::loadLevelCircuit() {
    if (!currentLevel) return;
    settingUp_ = true;
    isLevelLoading = true;
    with_.commandHandler.buildCircuitDelayedForFixedLevelMode(currentLevel->circuitEntry.commandKVs,
                                                              kPrepareCircuitWaitSeconds);
}

void LevelMakerHandler::updateLevelDatabyElementIds() {
    if (currentLevel) {
        with_.boardEditor.elementsParent().updateElementLevelData(
            currentLevel->elementLevelDataList);
    }
    endSetup();
}

std::size_t LevelMakerHandler::getCurrentLevelElementCount() const {
    return currentLevel ? currentLevel->elementLevelDataList.size() : 0;
}

// Called once components are placed, a circuit is rebuilt, a rebuild has stopped or a new level is
// opened. The setup commands must all be in the history by then: with 8 of them the undo limit
// becomes 8.
void LevelMakerHandler::endSetup() {
    settingUp_ = false;
    isLevelLoading = false;
    // Undo stops at the board the level opened with: its prepared parts cannot be undone away.
    with_.commandHandler.currentLevelElementCount = with_.commandHandler.commands().size();
}

// The list is taken by value because currentLevel can change while the coroutine is suspended, and
// a reference could dangle. If it is stopped midway, stopRoutines hides the loading animation in
// its place.
engine::Routine LevelMakerHandler::placeLevelElements(std::vector<ElementLevelData> list) {
    with_.loadingAnimation.showLoading();
    co_await with_.boardEditor.model().placeLevelElements(std::move(list));
    with_.loadingAnimation.hideLoading();
    endSetup();
}

// After an undo replay the level data is put on the components again. Fixed levels leave the
// matching to the registry; others are matched by position below.
void LevelMakerHandler::reattachAfterUndo() {
    if (!enableLevelMode || !currentLevel) return;
    ElementsParent& registry = with_.boardEditor.elementsParent();
    if (currentLevel->elementsFixedMode) {
        registry.updateElementLevelData(currentLevel->elementLevelDataList);
        return;
    }
    // A level that is not fixed has no add tool and keeps its components, so the registry
    // holds them in the order of their AddElement commands: the order of the list's entries
    // that have a component kind.
    std::vector<const ElementLevelData*> placed;
    for (const ElementLevelData& data : currentLevel->elementLevelDataList) {
        if (registry.getTemplate(data.elementType)) placed.push_back(&data);
    }
    Board& board = with_.boardEditor.board();
    std::size_t next = 0;
    // A handle that does not resolve is passed over without using up an entry: with entries A and
    // B and a dead handle first, the next two live components get A and B.
    for (ElementHandle handle : registry.elements) {
        if (next >= placed.size()) break;
        if (Element* element = board.element(handle)) {
            element->levelConfigs.updateData(*placed[next++]);
        }
    }
}

// A new signal replaces a verdict still running, so two never judge or open an outcome dialog side
// by side.
void LevelMakerHandler::validateLevel() {
    if (!enableLevelMode) return;
    if (validation_) with_.scene.routines().stop(validation_);
    validation_ = with_.scene.routines().start(validationRoutine());
}

// The one-second pause before an outcome dialog counts too, since the routine is still running
// then.
bool LevelMakerHandler::validating() const {
    return with_.scene.routines().isRunning(validation_);
}

engine::Routine LevelMakerHandler::validationRoutine() {
    // A new simulation begins a new attempt with no results and adds to the start count. With the
    // flag set, earlier results and goal lines stay; the flag is cleared below, so it holds for
    // one validation only.
    if (!with_.simulationFlags.isSameSimulation) {
        simulationResults.clear();
        lineById_.clear();
        ++starts_;
    }
    with_.simulationFlags.isSameSimulation = false;
    // Called once every part shows what its solve found: the board the player sees is judged.

    Board& board = with_.boardEditor.board();
    const bool switchMode = currentLevel && currentLevel->switchMode;
    for (ElementHandle handle : with_.boardEditor.elementsParent().elements) {
        const Element* element = board.element(handle);
        if (!element || !element->coreElement) continue;
        // A part that has passed in this attempt is not judged again, so goals can be met in turn,
        // one lamp in this validation and another in the next.
        auto known = simulationResults.find(element->elementId);
        if (known != simulationResults.end() && known->second) continue;
        const VisibleState seen = with_.behaviours.visibleState(handle);
        const ElementLevelData& goal = element->levelConfigs.levelData;
        // A burst part counts as not lit even if it still shows light, and any of burst, burnt or
        // blown counts as failed.
        const bool ok = levelPassed(
            goal, *element->coreElement,
            {.lit = seen.lit && !seen.burst, .failed = seen.burst || seen.burnt || seen.blown});
        simulationResults[element->elementId] = ok;
        // The result is stored before this check, so a part without a label still counts in the
        // verdict; it only gets no goal line and no effect.
        if (goal.elementId.empty()) continue;
        if (goal.useVoltageCutoff || goal.useCurrentCutOff || goal.checkForOnState) {
            lineById_[element->elementId] = goalLine(
                goal, *element->coreElement, {seen.lit, seen.burst || seen.burnt, seen.blown}, ok);
        }
        if (ok) {
            with_.effects.spawnEffect(element->position(), elementPassedAnimationScale,
                                      elementPassedAnimation);
        } else if (!switchMode) {
            with_.effects.spawnEffect(element->position(), elementFailedAnimationScale,
                                      elementFailedAnimation);
        }
    }
    // lineById_ is sorted by element id, so the lines are listed again in registry order; parts no
    // longer on the board drop out here.
    goalLines_.clear();
    for (ElementHandle handle : with_.boardEditor.elementsParent().elements) {
        const Element* element = board.element(handle);
        if (!element) continue;
        const auto line = lineById_.find(element->elementId);
        if (line != lineById_.end()) goalLines_.push_back(line->second);
    }
    const bool allPassed = std::none_of(simulationResults.begin(), simulationResults.end(),
                                        [](const auto& result) { return !result.second; });
    // Set on a miss as well as on a pass, since missedGoal needs a verdict known to be false.
    passed_ = allPassed;
    if (!allPassed) co_return;
    // The commands after the setup ones are the player's. With 5 from setup and 8 in all, the last
    // 3 are written out. The min keeps the start inside a history shorter than the setup count,
    // which then gives no edits.
    const std::deque<Command>& history = with_.commandHandler.commands();
    const auto setUp = static_cast<std::ptrdiff_t>(
        std::min(with_.commandHandler.currentLevelElementCount, history.size()));
    passingEdits_ = LevelSolution{
        writeCircuitString(std::vector<Command>(history.begin() + setUp, history.end())),
        switchTaps_};

    APP_LOG("level passed");
    passingRun_ = measureRun();
    award_ = currentLevel ? starsFor(*currentLevel, passingRun_) : StarAward{};
    // A shared level is not the campaign's: it unlocks nothing and nothing follows it.
    if (playingSharedLevel()) {
        co_await engine::waitSeconds(kPassedPauseSeconds);
        with_.levelStatusScreen.showSharedLevelComplete();
        celebration_ = with_.scene.routines().start(playLevelCompleteAnimation(false));
        co_return;
    }
    if (playingOwnLevel()) {
        // Raised before the pause, so the solution is handed over even if the level is left during
        // it.
        ownLevelPassed.raise(*passingEdits_);
        co_await engine::waitSeconds(kPassedPauseSeconds);
        with_.levelStatusScreen.showOwnLevelPassed();
        celebration_ = with_.scene.routines().start(playLevelCompleteAnimation(false));
        co_return;
    }
    if (editingCampaign()) {
        // An author's test run: the unsaved level stays open, and no player's lock changes.
        with_.notificationController.displayWarningMessage("Every criterion passes.",
                                                           NotifyTime::SHORT);
        co_return;
    }
    // The next level opens and the stars are kept at once: a player who leaves during the
    // pause keeps them.
    const bool nextExists = nextLevelExists();
    keepStars(*award_);
    if (nextExists) {
        // currentLevelNo counts from 1, so as an index it is the following level: after level 3,
        // index 3 is level 4.
        with_.store.record().levels[static_cast<std::size_t>(currentLevelNo)].locked = false;
    }
    // One save covers the stars and the unlock. A failure is logged and the celebration still
    // follows.
    if (!with_.store.save()) APP_LOG("the unlocked level and the stars were not saved");
    co_await engine::waitSeconds(kPassedPauseSeconds);
    if (nextExists) {
        with_.levelStatusScreen.showNextLevelScreen();
        celebration_ = with_.scene.routines().start(playLevelCompleteAnimation(false));
    } else {
        with_.levelStatusScreen.showChallengesComplete();
        celebration_ = with_.scene.routines().start(playLevelCompleteAnimation(true));
    }
}

// An empty passed_ does not equal false, so nothing is marked before the first verdict. The line
// check limits this to labelled parts whose goal tests voltage, current or on state.
bool LevelMakerHandler::missedGoal(std::int32_t elementId) const {
    const auto result = simulationResults.find(elementId);
    return passed_ == false && result != simulationResults.end() && !result->second &&
           lineById_.contains(elementId);
}

// Counts the parts that carry current and sums the power at the voltage sources: 9 V at 0.5 A adds
// 4.5, whatever the sign of the current.
LevelRun LevelMakerHandler::measureRun() const {
    LevelRun run;
    run.starts = starts_;
    Board& board = with_.boardEditor.board();
    for (ElementHandle handle : with_.boardEditor.elementsParent().elements) {
        const Element* element = board.element(handle);
        if (!element || !element->coreElement) continue;
        const VoltageAndCurrent measured = element->coreElement->getVAndI();
        // Far below what any part here shows: a part off the circuit carries nothing at all.
        if (std::fabs(measured.current) > 1e-6) ++run.partsInUse;
        if (element->coreElement->getCoreElementType() == CoreElementType::VOLTAGE_SOURCE)
            run.batteryPower += std::fabs(measured.voltage * measured.current);
    }
    return run;
}

// The record keeps the best a player has done here; the open level's copy follows it.
void LevelMakerHandler::keepStars(const StarAward& award) {
    // This writes to the campaign store, so validationRoutine calls it only after the shared, own
    // and editing cases have returned.
    SaveDAO& record = with_.store.record();
    const auto index = static_cast<std::size_t>(currentLevelNo - 1);
    if (index >= record.levels.size()) return;
    Level& kept = record.levels[index];
    // A worse replay takes nothing away: 3 kept and 1 won stays 3.
    kept.stars = std::max(kept.stars, award.stars);
    if (currentLevel) currentLevel->stars = kept.stars;
}

int LevelMakerHandler::drawScale() {
    return std::uniform_int_distribution<int>(kCelebrationMinScale, kCelebrationMaxScale)(random_);
}

// Bursts go below, above, left and right of the camera's centre. The distances are drawn once, so
// a second round uses the same four points with new scales. With orthographicSize 5 and aspect 2,
// vertical offsets go up to 5 and horizontal ones up to 10.
engine::Routine LevelMakerHandler::playLevelCompleteAnimation(bool playGameCompleteAlso) {
    APP_LOG("save Level Called==============");
    const engine::OrthoCamera& camera = with_.mainCamera;
    const engine::Vec3 c = camera.position;
    const float ey = camera.orthographicSize;
    const float ex = camera.orthographicSize * camera.aspect();
    const auto upTo = [this](float extent) {
        return std::uniform_real_distribution<float>(0.0f, extent)(random_);
    };
    const float r1 = upTo(ey), r2 = upTo(ey), r3 = upTo(ex), r4 = upTo(ex);
    const engine::Vec3 positions[] = {
        {c.x, c.y - r1, c.z}, {c.x, c.y + r2, c.z}, {c.x - r3, c.y, c.z}, {c.x + r4, c.y, c.z}};
    for (int round = 0; round < (playGameCompleteAlso ? 2 : 1); ++round) {
        for (const engine::Vec3& at : positions) {
            with_.effects.spawnEffect(at, drawScale(), levelCompleteAnimation);
            co_await engine::waitSeconds(kCelebrationStepSeconds);
        }
    }
}

// Routines stop first, or a verdict in its pause could open the dialog again after it was hidden.
void LevelMakerHandler::leaveLevel() {
    stopRoutines();
    const DialogState status = with_.levelStatusScreen.state();
    if (status != DialogState::Hidden && status != DialogState::Hiding)
        with_.levelStatusScreen.hide();
}

void LevelMakerHandler::openLevelInstructionsScreen() {
    with_.instructionsScreen.show();
}

// Placement is handled apart because stopping it skips the hideLoading at its end, which would
// leave the animation on. The ids are then emptied, so a second call finds nothing to stop.
void LevelMakerHandler::stopRoutines() {
    engine::Routines& routines = with_.scene.routines();
    if (routines.isRunning(placing_)) {
        routines.stop(placing_);
        with_.loadingAnimation.hideLoading();
    }
    for (engine::RoutineId id : {validation_, celebration_}) {
        if (routines.isRunning(id)) routines.stop(id);
    }
    placing_ = validation_ = celebration_ = {};
}

void LevelMakerHandler::openSettingsMenu(engine::Vec3 at) {
    if (!(enableLevelEditorMode || authoring) || !with_.configScreen) return;
    for (const BoardHit& hit : with_.boardEditor.board().pointQuery(at)) {
        if (hit.tag == BoardTag::element) {
            with_.configScreen->show(hit.element);
            return;
        }
    }
}

void LevelMakerHandler::openLevelDetailScreen() {
    APP_LOG("Open LevelDetail 1");
    if (with_.levelInfoScreen) with_.levelInfoScreen->show(currentLevel);
}

// Entries follow registry order, which reattachAfterUndo relies on when it matches them by
// position.
std::vector<ElementLevelData> LevelMakerHandler::generateElementLevelDataList() const {
    std::vector<ElementLevelData> list;
    Board& board = with_.boardEditor.board();
    for (ElementHandle handle : with_.boardEditor.elementsParent().elements) {
        if (const Element* element = board.element(handle)) {
            list.push_back(element->levelConfigs.levelData);
        }
    }
    return list;
}

void LevelMakerHandler::saveLevel() {
    if (!currentLevel) {
        APP_LOG("save level ignored: no level is open");
        with_.notificationController.displayWarningMessage(
            "There is no level to save: open one with Level... first.", NotifyTime::MEDIUM);
        return;
    }
    (void)saveLevelAs(*currentLevel);
}

// details is a copy, since saveLevel passes the open level itself, which is overwritten here. Its
// component list and circuit are replaced by the board's, so what the caller decides is the
// number, instructions and modes.
bool LevelMakerHandler::saveLevelAs(Level details) {
    SaveDAO& record = with_.store.record();
    const std::int32_t n = details.levelNo;
    const auto count = static_cast<std::int32_t>(record.levels.size());
    // Level n lives at index n - 1: a number past the next new level would break that.
    if (n < 1 || n > count + 1) {
        with_.notificationController.displayWarningMessage(
            "Level " + std::to_string(n) + " not saved: levels are numbered 1 to " +
                std::to_string(count + 1),
            NotifyTime::MEDIUM);
        return false;
    }
    currentLevel = std::move(details);
    levelNoLabel = std::to_string(n);
    currentLevel->elementLevelDataList = generateElementLevelDataList();
    currentLevel->circuitEntry =
        CircuitEntry(std::to_string(n), with_.commandHandler.serializeCircuit());
    // The first level is where every player starts; saved locked, nobody could open it.
    if (n == 1) currentLevel->locked = false;
    // With 5 levels, saving 5 replaces index 4 and saving 6 appends at index 5.
    const auto index = static_cast<std::size_t>(n - 1);
    if (index < record.levels.size()) {
        record.levels[index] = *currentLevel;
    } else {
        record.levels.push_back(*currentLevel);
    }
    if (!with_.store.save()) return false;
    // The board is now that level: restart and the next level go on from its number.
    currentLevelNo = n;
    with_.store.saveRawFiles();
    with_.notificationController.displayWarningMessage("Level " + std::to_string(n) + " saved",
                                                       NotifyTime::SHORT);
    return true;
}

}  // namespace game
