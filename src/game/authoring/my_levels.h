#pragma once
// My Levels: levels a player or teacher makes, kept in the save beside the campaign.
//
// A level is made on the board with the sandbox's tools and the level screens the campaign's
// levels use: the criteria tool sets a part's goal (offering a window around what the part
// read in the last run), the details set its instructions, fixed mode and switch mode. Saving
// keeps the whole board: a level that is not fixed gives its player the parts alone, placed in
// a row; a fixed one gives the circuit as built. Testing opens the level as its player gets it;
// the edits (and switch taps) that pass it are kept as its solution, and only a level with one
// can be shared: the solution is proven again first. Any later change drops the solution.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "game/authoring/my_levels_screen.h"
#include "game/common/board_handles.h"
#include "game/cores/core_element.h"
#include "game/save/own_level.h"
#include "game/sharing/share_code.h"

namespace game {

class CommandHandler;
class ConfirmDialog;
class ElementLevelConfigScreen;
class BoardEditor;
class LevelInfoScreen;
class LevelMakerHandler;
class LevelStatusScreen;
class MainMenu;
class MenuManager;
class NotificationController;
class InputDialog;
class SaveStore;
class SimulationHandler;
class ToolBoxController;

struct MyLevelsParts {
    SaveStore& saves;
    NotificationController& notifications;
    ConfirmDialog& confirmDialog;
    MainMenu& mainMenu;
    MenuManager& menus;
    MyLevelsScreen& list;
    InputDialog& nameDialog;  // a new level's name
    LevelInfoScreen& details;
    ElementLevelConfigScreen& criterion;
    LevelStatusScreen& status;
    LevelMakerHandler& levels;
    BoardEditor& controller;
    CommandHandler& commands;
    ToolBoxController& toolbox;
    SimulationHandler& simulation;
    // Proves a level and writes its code; empty, nothing can be shared.
    const std::function<ShareCodeMade(const SharedLevel&)>& makeShareCode;
};

class MyLevels {
  public:
    static constexpr double kOpenBoardWaitSeconds = 0.25;

    explicit MyLevels(MyLevelsParts parts) : with_(parts) {}
    MyLevels(const MyLevels&) = delete;
    MyLevels& operator=(const MyLevels&) = delete;

    // Wires the screens and the level flow; showCode must be set by then.
    void start();
    // Shows the code of a level proven for sharing.
    std::function<void(const std::string&)> showCode;

    // The list, from home.
    void showList();
    // Asks for a new level's name; a name in use or an empty one is refused and the dialog
    // stays. Answers whether the level was made; it opens on the board at once.
    void askForNewLevel();
    bool create(const std::string& name);
    // Opens the level's board to change it. Answers whether there is such a level.
    bool edit(const std::string& name);
    // Plays the level as its player gets it; a level open on the board is saved first, and a
    // save that failed opens nothing. A pass keeps the edits as its solution.
    bool test(const std::string& name);
    // Proves the level with the solution it was passed with and shows its code; a level not
    // passed as it stands, or one the proof refuses, is told why.
    bool share(const std::string& name);
    // After a question; the list is shown again as it then stands.
    void askToDelete(const std::string& name);

    // The board as the open level: its parts, their goals and the whole board for rebuilding.
    // A change drops the solution. Answers whether it reached the disk.
    bool saveBoard();
    // The details dialog of the open level.
    void showDetails();

    // The name of the level open on the board, to change or to test; none otherwise.
    const std::optional<std::string>& openLevel() const { return open_; }
    bool editing() const { return open_ && mode_ == Mode::Editing; }
    bool testing() const { return open_ && mode_ == Mode::Testing; }
    // The board differs from the open level as it was last saved.
    bool unsavedChanges() const;
    // The player's own levels, as the record holds them.
    const std::vector<OwnLevel>& all() const;
    const OwnLevel* find(const std::string& name) const;

  private:
    enum class Mode : std::uint8_t { Editing, Testing };

    OwnLevel* findStored(const std::string& name);
    std::vector<MyLevelRow> rows() const;
    Level boardLevel(const Level& details) const;
    void remove(const std::string& name);
    void keepSolution(const LevelSolution& solution);
    void leave();
    std::string proposedName() const;
    void tell(const std::string& message);

    MyLevelsParts with_;
    std::optional<std::string> open_;
    Mode mode_ = Mode::Editing;
    // The criteria of the open level wait for its board to be rebuilt.
    bool criteriaPending_ = false;
    // The board being made has run: its parts' readings are its own, not an earlier board's.
    bool ranSinceOpened_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
