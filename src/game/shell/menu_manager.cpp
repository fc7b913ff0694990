/*
 * Carries the player between the home screen, the dialogs and the board. start() subscribes to the
 * screens' actions, and from then on every step begins in one of those callbacks. Opening a
 * circuit, new or saved, ends in openCircuitEditor(), while a challenge level takes its own path
 * in onLevelSelect(). Both ways off a board, home and quit, pass through leaveBoard(), which asks
 * first when work would be lost and then runs the step it was given.
 */
#include "game/shell/menu_manager.h"

#include "engine/app_log.h"
#include "game/challenges/level_load_screen.h"
#include "game/common/text_limits.h"
#include "game/dialogs/input_dialog.h"
#include "game/editor/board_editor.h"
#include "game/editor/level_flow.h"
#include "game/history/command_handler.h"
#include "game/notifications/notification_controller.h"
#include "game/save/circuit_save_load_manager.h"
#include "game/save/save_store.h"
#include "game/shell/confirm_dialog.h"
#include "game/shell/help_screen.h"
#include "game/shell/load_screen.h"
#include "game/shell/main_menu.h"
#include "game/toolbox/tool_box_controller.h"

namespace game {

void MenuManager::start() {
    MainMenu& home = parts_.mainMenu;
    subscriptions_.push_back(home.newCircuitAction.subscribe([this] { showNewCircuitMenu(); }));
    // Once a rebuild completes, the handler that would restore the previous circuit's name is
    // dropped, so a later stopped rebuild cannot bring back an outdated name.
    subscriptions_.push_back(
        parts_.commandHandler.circuitRebuilt.subscribe([this] { openingStopped_ = {}; }));
    subscriptions_.push_back(home.loadCircuitAction.subscribe([this] { showLoadCircuitMenu(); }));
    subscriptions_.push_back(home.quitAction.subscribe([this] { quitApp(); }));
    subscriptions_.push_back(home.challengeAction.subscribe([this] { openChallengeMenu(); }));
    subscriptions_.push_back(home.helpAction.subscribe([this] { showHelpMenu(); }));

    subscriptions_.push_back(parts_.saveScreen.onSaveAction.subscribe(
        [this](const std::string& name) { onNewCircuitCreateClick(name); }));
    subscriptions_.push_back(parts_.saveScreen.onCloseAction.subscribe([this] { showMainMenu(); }));

    subscriptions_.push_back(parts_.loadScreen.onNameSelectAction.subscribe(
        [this](const std::string& name) { OnCircuitNameSelect(name); }));
    subscriptions_.push_back(parts_.loadScreen.onNameDeleteAction.subscribe(
        [this](const std::string& name) { OnCircuitDelete(name); }));
    subscriptions_.push_back(parts_.loadScreen.onCloseAction.subscribe([this] { showMainMenu(); }));

    subscriptions_.push_back(
        parts_.toolBoxController.homeAction.subscribe([this] { checkSaveAndShowHome(); }));
    subscriptions_.push_back(parts_.levelLoadScreen.onLevelSelectAction.subscribe(
        [this](std::int32_t levelNo) { onLevelSelect(levelNo); }));
}

// Without a level handler this is false, so leaveBoard() treats the board as an ordinary circuit
// and offers to save it.
bool MenuManager::levelMode() const {
    return levelMakerHandler && levelMakerHandler->enableLevelMode;
}

void MenuManager::setLevelMode(bool on) {
    if (levelMakerHandler) levelMakerHandler->enableLevelMode = on;
}

// Yes runs onYes after the dialog has begun to close; Cancel runs nothing, so callers put all the
// work in onYes.
void MenuManager::ask(const std::string& title, const std::string& message,
                      std::function<void()> onYes) {
    parts_.confirmDialog.show({.title = title,
                               .message = message,
                               .positiveButtonText = "Yes",
                               .negativeButtonText = "Cancel",
                               .buttonColor = kDiscardButtonColor,
                               .fadeDuration = kConfirmFadeSeconds,
                               .onPositive = std::move(onYes)});
}

void MenuManager::showNewCircuitMenu() {
    parts_.saveScreen.show(parts_.circuitSaveLoadManager.getNewCircuitName());
}

void MenuManager::onNewCircuitCreateClick(const std::string& newCircuitName) {
    // The limit counts bytes, not characters: in UTF-8 an accented letter takes two or more. A
    // refused name returns before any screen is closed or the board is cleared.
    if (newCircuitName.empty() || newCircuitName.size() > kMaxCircuitNameBytes) {
        parts_.notificationController.displayWarningMessage("Invalid Name", NotifyTime::SHORT);
        return;
    }
    // A circuit that did not reach the disk has been announced and is still listed: the player
    // keeps building, and the next save writes it.
    static_cast<void>(parts_.circuitSaveLoadManager.saveNewCircuit(newCircuitName));
    setLevelMode(false);
    parts_.boardEditor.clearAllForNewCircuit();
    newCircuitStarted.raise();
    openCircuitEditor();
}

void MenuManager::openCircuitEditor() {
    parts_.toolBoxController.enableSandboxMode();
    // Either dialog may have led here, so both are closed, whichever was open.
    parts_.loadScreen.hideScreen(CloseReason::Other);
    parts_.saveScreen.hideScreen(CloseReason::Other);
    parts_.mainMenu.hide();
    boardOpened.raise();
}

void MenuManager::showLoadCircuitMenu() {
    parts_.loadScreen.show(parts_.circuitSaveLoadManager.loadSavedCircuitNames());
}

void MenuManager::OnCircuitNameSelect(const std::string& circuitName) {
    // A rebuild that runs out of time puts the previous board back, and with it its name, so
    // that a save never writes that board over the circuit that could not be opened.
    const std::optional<std::string> previousName =
        parts_.circuitSaveLoadManager.currentCircuitName();
    // The name must be read before getAndSetSavedCircuit() changes it, and this handler must be in
    // place before the rebuild is asked for. With circuit A open and the rebuild of B stopped,
    // reopen() gets A.
    openingStopped_ = parts_.commandHandler.rebuildStopped.subscribe([this, previousName] {
        parts_.circuitSaveLoadManager.reopen(previousName);
        openingStopped_ = {};
    });
    const std::optional<CircuitEntry> entry =
        parts_.circuitSaveLoadManager.getAndSetSavedCircuit(circuitName);
    if (!entry) APP_LOG("[menu] no saved circuit named " << circuitName << "; opening it empty");
    parts_.commandHandler.buildCircuitDelayed(entry ? entry->commandKVs : std::string{},
                                              kOpenCircuitWaitSeconds);
    setLevelMode(false);
    openCircuitEditor();
}

// The name is captured by value because the answer comes later, after the row that raised it may
// be gone.
void MenuManager::OnCircuitDelete(const std::string& circuitName) {
    ask("Delete circuit", "Delete the circuit \u201c" + circuitName + "\u201d?",
        [this, circuitName] {
            // A delete the disk refused has told the player why; it is not called a success.
            if (parts_.circuitSaveLoadManager.deleteCircuit(circuitName)) {
                parts_.notificationController.displayWarningMessage(
                    "\u201c" + circuitName + "\u201d deleted", NotifyTime::SHORT);
            }
            // The list is read again whether or not the delete succeeded, so it shows what is
            // really saved.
            parts_.loadScreen.refreshNameList(
                parts_.circuitSaveLoadManager.loadSavedCircuitNames());
        });
}

void MenuManager::quitApp() {
    // Every way out of the game asks what the home button asks; home holds no unsaved board.
    if (parts_.mainMenu.shown()) {
        // Quitting is only noted here as a request; on a board with unsaved work, that waits for
        // the player's answer.
        quitRequested_ = true;
        return;
    }
    leaveBoard([this] { quitRequested_ = true; });
}

void MenuManager::checkSaveAndShowHome() {
    leaveBoard([this] { showMainMenu(); });
}

void MenuManager::leaveBoard(std::function<void()> leave) {
    // The other board is asked first and, when open, decides alone: the circuit's unsaved changes
    // are not looked at. Whoever sets open must set unsaved and save too, as they are called
    // without a test.
    if (otherBoard.open && otherBoard.open()) {
        if (!otherBoard.unsaved()) {
            leave();
            return;
        }
        askToSaveFirst("Your level has unsaved changes. Leave without saving?", leave,
                       otherBoard.save);
        return;
    }
    if (!parts_.circuitSaveLoadManager.hasUnsavedChanges()) {
        leave();
    } else if (levelMode()) {
        // A level in play has no Save answer: the player either gives up the progress or stays.
        ask("Exit Level",
            "Are you sure you want to exit? All your current level progress will be lost.",
            std::move(leave));
    } else {
        // Success is judged by asking again for unsaved changes after the save, so a save that did
        // not take keeps the player on the board.
        askToSaveFirst("There are unsaved changes. Leave without saving?", leave, [this] {
            parts_.circuitSaveLoadManager.saveCurrentCircuit();
            return !parts_.circuitSaveLoadManager.hasUnsavedChanges();
        });
    }
}

void MenuManager::askToSaveFirst(const std::string& message, const std::function<void()>& leave,
                                 std::function<bool()> save) {
    // Save keeps the work and goes on only once it is on the disk; a failed save has told the
    // player why and leaves the board open.
    parts_.confirmDialog.show({.title = "Unsaved changes",
                               .message = message,
                               .positiveButtonText = "Don't save",
                               .negativeButtonText = "Cancel",
                               .buttonColor = kDiscardButtonColor,
                               .fadeDuration = kConfirmFadeSeconds,
                               .onPositive = leave,
                               .alternativeButtonText = "Save",
                               .onAlternative = [leave, save = std::move(save)] {
                                   // Both answers hold their own copy of leave, since either may
                                   // run it: "Don't save" at once, Save only when save() returns
                                   // true.
                                   if (save()) leave();
                               }});
}

void MenuManager::showMainMenu() {
    // Raised before the menu is shown, so a listener must not count on mainMenu.shown() being true
    // yet.
    homeShown.raise();
    parts_.mainMenu.show();
}

void MenuManager::openChallengeMenu() {
    // The levels are read from the store at each opening, so the locks match the latest saved
    // progress.
    parts_.levelLoadScreen.show(parts_.saves.load().levels);
}

void MenuManager::onLevelSelect(std::int32_t levelNo) {
    if (!loadLevel) {
        APP_LOG("[menu] level " << levelNo << " picked, but this build has no level flow");
        return;
    }
    // A refused level leaves the player on the list, with the board as it was.
    if (!loadLevel(levelNo)) {
        parts_.notificationController.displayWarningMessage(
            "Level " + std::to_string(levelNo) + " could not be opened.", NotifyTime::MEDIUM);
        return;
    }
    // The number is set only after loadLevel() succeeds, so a refused pick leaves the earlier one
    // in place. The list and the home screen are hidden after that too.
    openLevelNo_ = levelNo;
    parts_.levelLoadScreen.hide();
    parts_.mainMenu.hide();
    boardOpened.raise();
}

void MenuManager::showHelpMenu() {
    parts_.helpScreen.show();
}

}  // namespace game
