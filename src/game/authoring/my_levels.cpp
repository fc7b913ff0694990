/*
 * Takes a player's own levels from naming through editing, testing and sharing to deletion.
 * start() wires the screens' events to these steps; open_ and mode_ say which level is on the
 * board and whether it is being edited or tested. Levels live in the save record and are looked up
 * there by name. edit() rebuilds the stored board, saveBoard() writes it back, test() plays it,
 * keepSolution() stores what passed, and share() needs that solution. A saved change to the level
 * drops the solution, so the level must be passed again before it can be shared.
 */
#include "game/authoring/my_levels.h"

#include <algorithm>

#include "engine/app_log.h"
#include "game/challenges/element_level_config_screen.h"
#include "game/challenges/level_info_screen.h"
#include "game/challenges/level_maker_handler.h"
#include "game/challenges/level_passed.h"
#include "game/challenges/level_status_screen.h"
#include "game/common/component_kinds.h"
#include "game/common/text_limits.h"
#include "game/dialogs/input_dialog.h"
#include "game/editor/board_editor.h"
#include "game/history/command_handler.h"
#include "game/notifications/notification_controller.h"
#include "game/save/save_store.h"
#include "game/sharing/share_messages.h"
#include "game/shell/confirm_dialog.h"
#include "game/shell/main_menu.h"
#include "game/shell/menu_manager.h"
#include "game/simulation/simulation_handler.h"
#include "game/toolbox/tool_box_controller.h"

namespace game {
namespace {

constexpr engine::Color kDiscardColor = MenuManager::kDiscardButtonColor;

std::string inQuotes(const std::string& name) {
    return "\u201c" + name + "\u201d";
}

// What a player who gets the level is given: a level that is not fixed gives the parts alone,
// so the board it was made on stays with its author.
Level playersCopy(Level level) {
    // The level is taken by value, so clearing the board here leaves the stored one whole; edit()
    // still needs it to reopen the level.
    if (!level.elementsFixedMode) level.circuitEntry.commandKVs.clear();
    return level;
}

}  // namespace

void MyLevels::start() {
    subscriptions_.push_back(with_.mainMenu.myLevelsAction.subscribe([this] { showList(); }));
    subscriptions_.push_back(with_.nameDialog.onSaveAction.subscribe(
        [this](const std::string& name) { static_cast<void>(create(name)); }));
    subscriptions_.push_back(with_.levels.ownLevelPassed.subscribe(
        [this](const LevelSolution& solution) { keepSolution(solution); }));
    subscriptions_.push_back(with_.status.shareAction.subscribe([this] {
        if (testing()) static_cast<void>(share(*open_));
    }));
    subscriptions_.push_back(with_.status.editAction.subscribe([this] {
        if (testing()) static_cast<void>(edit(*open_));
    }));
    subscriptions_.push_back(with_.menus.homeShown.subscribe([this] { leave(); }));
    // Goals can only be put on parts that exist, so they wait until the board is rebuilt. The flag
    // is cleared at the first rebuild: a later one during the same edit must not put the stored
    // goals over those changed since.
    subscriptions_.push_back(with_.commands.circuitRebuilt.subscribe([this] {
        if (!criteriaPending_ || !editing()) return;
        criteriaPending_ = false;
        if (const OwnLevel* own = find(*open_))
            with_.controller.elementsParent().updateElementLevelData(
                own->level.elementLevelDataList);
    }));
    // Left set after a stopped rebuild, the flag would make saveBoard() keep refusing and
    // unsavedChanges() keep answering true.
    subscriptions_.push_back(
        with_.commands.rebuildStopped.subscribe([this] { criteriaPending_ = false; }));
    // A part keeps what the last run found until the next run: the goal's starting window.
    subscriptions_.push_back(with_.toolbox.toggleSimulationAction.subscribe([this](bool on) {
        if (on && editing()) ranSinceOpened_ = true;
    }));
    // A reading is offered only for a part with a core and a solve in the simulation, and only
    // once a run was started since the level was opened; otherwise there is no value to build a
    // goal's window on.
    with_.criterion.lastReading = [this](ElementHandle handle) -> std::optional<VoltageAndCurrent> {
        const Element* element = with_.controller.board().element(handle);
        if (!editing() || !ranSinceOpened_ || !element || !element->coreElement ||
            !with_.simulation.partSolve(element->elementId))
            return std::nullopt;
        return judgedReading(*element->coreElement);
    };
    // "R1", "L2": the kind's first letter and the first number no part of the board has.
    with_.criterion.proposeId = [this](ElementHandle handle) -> std::string {
        Board& board = with_.controller.board();
        const Element* element = board.element(handle);
        if (!editing() || !element) return {};
        const char letter = componentKind(element->elementType).name.front();
        const auto taken = [&](const std::string& id) {
            for (ElementHandle other : with_.controller.elementsParent().elements)
                if (const Element* part = board.element(other);
                    part && part->levelConfigs.levelData.elementId == id)
                    return true;
            return false;
        };
        // Counting starts from 1 each time, so gaps are filled: with R1 and R3 on the board the
        // next is R2. The board has finitely many parts, so a free number is found.
        for (int n = 1;; ++n)
            if (std::string id = letter + std::to_string(n); !taken(id)) return id;
    };
    // The details go into the stored level before saveBoard() runs, and saveBoard() compares the
    // board with that level. It would see no difference in them, so the solution has to be dropped
    // here.
    with_.details.saveOwnLevel = [this](const LevelDetails& details) {
        OwnLevel* own = open_ ? findStored(*open_) : nullptr;
        if (!own || !editing()) return false;
        Level level = own->level;
        level.instructions = details.instructions;
        level.elementsFixedMode = details.elementsFixedMode;
        level.switchMode = details.switchMode;
        if (level != own->level) own->solution.reset();
        own->level = std::move(level);
        return saveBoard();
    };
    with_.details.shareOwnLevel = [this] {
        if (open_) static_cast<void>(share(*open_));
    };
    with_.menus.otherBoard = {.open = [this] { return editing(); },
                              .unsaved = [this] { return unsavedChanges(); },
                              .save = [this] { return saveBoard(); }};
}

const std::vector<OwnLevel>& MyLevels::all() const {
    return with_.saves.load().myLevels;
}

const OwnLevel* MyLevels::find(const std::string& name) const {
    const auto& levels = all();
    const auto found = std::find_if(levels.begin(), levels.end(),
                                    [&](const OwnLevel& own) { return own.name == name; });
    return found == levels.end() ? nullptr : &*found;
}

OwnLevel* MyLevels::findStored(const std::string& name) {
    // The record itself is not const, only the type find() answers with, so writing through this
    // pointer is allowed. Adding or erasing a level can invalidate it, so look the level up again
    // after that.
    return const_cast<OwnLevel*>(find(name));
}

std::vector<MyLevelRow> MyLevels::rows() const {
    std::vector<MyLevelRow> rows;
    for (const OwnLevel& own : all()) rows.push_back({own.name, own.solution.has_value()});
    return rows;
}

void MyLevels::showList() {
    with_.list.show(rows());
}

std::string MyLevels::proposedName() const {
    // Starts past the number of levels and skips names in use: with two levels, My level 1 and My
    // level 3, n begins at 3, which is taken, and the answer is My level 4.
    for (std::size_t n = all().size() + 1;; ++n) {
        std::string name = "My level " + std::to_string(n);
        if (!find(name)) return name;
    }
}

void MyLevels::askForNewLevel() {
    with_.nameDialog.show(proposedName());
}

bool MyLevels::create(const std::string& name) {
    if (name.empty() || name.size() > kMaxCircuitNameBytes) {
        tell("Give your level a name of 1 to " + std::to_string(kMaxCircuitNameBytes) +
             " characters.");
        return false;
    }
    // Names are how the rows, open_ and find() tell levels apart, so two levels must not share
    // one.
    if (find(name)) {
        tell("You already have a level called " + inQuotes(name) + ". Pick another name.");
        return false;
    }
    SaveDAO& record = with_.saves.load();
    OwnLevel own{name, {}, std::nullopt};
    // The same number, lock state and file name that boardLevel() writes, so these fields do not
    // count as a change.
    own.level.levelNo = 1;
    own.level.locked = false;
    own.level.circuitEntry.fileName = "1";
    record.myLevels.push_back(std::move(own));
    // A level that did not reach the disk has been told about and is listed: the next save
    // writes it.
    static_cast<void>(with_.saves.save(record));
    APP_LOG("[my levels] new level " << name);
    with_.nameDialog.hide();
    return edit(name);
}

bool MyLevels::edit(const std::string& name) {
    const OwnLevel* own = find(name);
    if (!own) return false;
    open_ = name;
    mode_ = Mode::Editing;
    ranSinceOpened_ = false;
    with_.levels.leaveLevel();
    with_.levels.enableLevelMode = false;
    with_.levels.authoring = true;
    with_.controller.clearAllForNewCircuit();
    const std::string& board = own->level.circuitEntry.commandKVs;
    // Set before the rebuild is asked for, because the handler in start() acts only while it is
    // set. An empty board has nothing to rebuild, so there is nothing to wait for.
    criteriaPending_ = !board.empty();
    if (criteriaPending_) {
        with_.commands.buildCircuitDelayed(board, kOpenBoardWaitSeconds);
    } else {
        with_.menus.newCircuitStarted.raise();
    }
    with_.list.hide();
    with_.menus.openCircuitEditor();
    with_.toolbox.enableAuthoringMode();
    APP_LOG("[my levels] editing " << name);
    return true;
}

// Keeps the instructions and modes of the details and takes the parts, goals and circuit from the
// board as it stands. Both unsavedChanges() and saveBoard() compare the result with the stored
// level, so a field set here takes part in both.
Level MyLevels::boardLevel(const Level& details) const {
    Level level = details;
    level.levelNo = 1;
    level.locked = false;
    level.elementLevelDataList = with_.levels.generateElementLevelDataList();
    level.circuitEntry = CircuitEntry("1", with_.commands.serializeCircuit());
    return level;
}

bool MyLevels::unsavedChanges() const {
    if (!editing()) return false;
    const OwnLevel* own = find(*open_);
    // While the goals are pending the board is not yet the stored level, so it counts as unsaved
    // without being compared. So does a level no longer in the record.
    return !own || criteriaPending_ || boardLevel(own->level) != own->level;
}

bool MyLevels::saveBoard() {
    OwnLevel* own = editing() ? findStored(*open_) : nullptr;
    if (!own) return false;
    // Saved before the board is back, it would lose the level's parts.
    if (criteriaPending_) return false;
    Level level = boardLevel(own->level);
    // The solution was found on the level as it was stored; saving an unchanged board keeps it.
    if (level != own->level) own->solution.reset();
    own->level = std::move(level);
    // own points into the record that load() answers, so the new level is already in what is
    // written. If the write fails, the change stays in memory for the next save.
    if (!with_.saves.save(with_.saves.load())) return false;
    tell(inQuotes(own->name) + " saved");
    return true;
}

void MyLevels::showDetails() {
    const OwnLevel* own = editing() ? find(*open_) : nullptr;
    if (own) with_.details.showOwn(own->level);
}

bool MyLevels::test(const std::string& name) {
    if (editing() && *open_ == name && !saveBoard()) return false;
    const OwnLevel* own = find(name);
    if (!own) return false;
    if (own->level.elementLevelDataList.empty()) {
        tell("Your level has no parts yet. Add parts, give one a goal, then test it.");
        return false;
    }
    with_.levels.authoring = false;
    if (!with_.levels.openOwnLevel(own->level)) return false;
    // Set only after the level has opened, so a refusal leaves open_ and mode_ as they were.
    open_ = name;
    mode_ = Mode::Testing;
    with_.list.hide();
    with_.mainMenu.hide();
    with_.menus.boardOpened.raise();
    APP_LOG("[my levels] testing " << name);
    return true;
}

void MyLevels::keepSolution(const LevelSolution& solution) {
    OwnLevel* own = testing() ? findStored(*open_) : nullptr;
    if (!own) return;
    own->solution = solution;
    if (with_.saves.save(with_.saves.load()))
        APP_LOG("[my levels] " << own->name << " passed; its solution is kept");
}

bool MyLevels::share(const std::string& name) {
    const OwnLevel* own = find(name);
    if (!own) return false;
    if (editing() && *open_ == name && unsavedChanges()) {
        tell(
            "Your level has changes that are not saved. Save it and pass it in a test, then "
            "share it.");
        return false;
    }
    if (!own->solution) {
        tell(std::string(kShareNeedsPass));
        return false;
    }
    // The proof would refuse it for passing bare; the author is told what to do about it.
    if (own->level.elementsFixedMode && own->solution->edits.empty() &&
        own->solution->taps.empty()) {
        tell(
            "Your circuit passes as it opens, so the player has nothing to do. Change a value "
            "on it (a resistor, say), save it and pass it in a test again.");
        return false;
    }
    if (!with_.makeShareCode) return false;
    // The proof runs on the level as its player gets it, without the board if it is not fixed.
    const ShareCodeMade made = with_.makeShareCode({playersCopy(own->level), *own->solution});
    if (made.code.empty()) {
        // An empty code means a refusal: the log gets every problem, the player only the first.
        for (const std::string& problem : made.problems)
            APP_LOG("[my levels] " << name << " refused: " << problem);
        tell(std::string(kShareRefused) + (made.problems.empty() ? "" : made.problems.front()));
        return false;
    }
    APP_LOG("[my levels] " << name << " shared, " << made.code.size() << " characters");
    showCode(made.code);
    return true;
}

void MyLevels::askToDelete(const std::string& name) {
    with_.confirmDialog.show({.title = "Delete level",
                              .message = "Delete your level " + inQuotes(name) + "?",
                              .positiveButtonText = "Delete",
                              .negativeButtonText = "Cancel",
                              .buttonColor = kDiscardColor,
                              .fadeDuration = MenuManager::kConfirmFadeSeconds,
                              .onPositive = [this, name] { remove(name); }});
}

void MyLevels::remove(const std::string& name) {
    SaveDAO& record = with_.saves.load();
    const auto found = std::find_if(record.myLevels.begin(), record.myLevels.end(),
                                    [&](const OwnLevel& own) { return own.name == name; });
    if (found == record.myLevels.end()) return;
    record.myLevels.erase(found);
    if (with_.saves.save(record)) tell(inQuotes(name) + " deleted");
    // The rows are rebuilt even if the save failed, since the level is already gone from the
    // record in memory.
    with_.list.refresh(rows());
}

void MyLevels::leave() {
    open_.reset();
    criteriaPending_ = false;
    with_.levels.authoring = false;
}

void MyLevels::tell(const std::string& message) {
    with_.notifications.displayWarningMessage(message, NotifyTime::MEDIUM);
}

}  // namespace game
