#pragma once
// The application shell: joins the home screen, its dialogs and the board. From home the
// player starts a named circuit, opens or deletes a saved one, picks a challenge, reads help
// or quits; the board's home button comes back, asking first when work would be lost.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/vec.h"

namespace game {

class MainMenu;
class InputDialog;
class LoadScreen;
class HelpScreen;
class LevelLoadScreen;
class ConfirmDialog;
class NotificationController;
class ToolBoxController;
class CommandHandler;
class BoardEditor;
class CircuitSaveLoadManager;
class LevelFlow;
class SaveStore;

// A board that is not a saved circuit (a level of My Levels being made) keeps itself: whether
// it is open, whether it has unsaved changes, and its save (false when nothing was saved).
struct KeptBoard {
    std::function<bool()> open, unsaved, save;
};

struct ShellParts {
    MainMenu& mainMenu;
    InputDialog& saveScreen;  // the new circuit's name
    LoadScreen& loadScreen;
    LevelLoadScreen& levelLoadScreen;
    HelpScreen& helpScreen;
    ConfirmDialog& confirmDialog;
    NotificationController& notificationController;
    ToolBoxController& toolBoxController;
    CommandHandler& commandHandler;
    BoardEditor& boardEditor;
    CircuitSaveLoadManager& circuitSaveLoadManager;
    SaveStore& saves;
};

class MenuManager {
  public:
    static constexpr double kOpenCircuitWaitSeconds = 0.25;
    static constexpr double kConfirmFadeSeconds = 0.25;
    // Every question asks before work is thrown away: that answer is never the green one.
    static constexpr engine::Color kDiscardButtonColor{0.62f, 0.2f, 0.2f, 1};

    explicit MenuManager(ShellParts parts) : parts_(parts) {}

    void start();

    // Set by the level flow when there is one; without it there is no level mode.
    LevelFlow* levelMakerHandler = nullptr;
    // Answers whether the level opened.
    std::function<bool(std::int32_t)> loadLevel;
    // Set by My Levels; unset, every board is a saved circuit.
    KeptBoard otherBoard;

    // The banner advert follows these: requested when the board opens, removed at home.
    engine::Callback<> boardOpened;
    engine::Callback<> homeShown;
    // A new empty circuit: the view starts where every new circuit starts, not where the last
    // level or circuit left it.
    engine::Callback<> newCircuitStarted;

    void showNewCircuitMenu();
    void onNewCircuitCreateClick(const std::string& newCircuitName);
    void openCircuitEditor();
    void showLoadCircuitMenu();
    void OnCircuitNameSelect(const std::string& circuitName);
    void OnCircuitDelete(const std::string& circuitName);
    // Home from the board, asking first when the board differs from what was last saved.
    void checkSaveAndShowHome();
    void showMainMenu();
    // Ctrl+Q, the window's close button and the Quit button: asked like going home.
    void quitApp();
    void openChallengeMenu();
    void onLevelSelect(std::int32_t levelNo);
    void showHelpMenu();

    bool quitRequested() const { return quitRequested_; }
    // The level picked last; it is open while levelMode() holds.
    std::int32_t openLevelNo() const { return openLevelNo_; }
    bool levelMode() const;

  private:
    void setLevelMode(bool on);
    void ask(const std::string& title, const std::string& message, std::function<void()> onYes);
    // Leaves the board at once when nothing is unsaved, else once the player agrees.
    void leaveBoard(std::function<void()> leave);
    // Leave without saving, cancel, or save and then leave.
    void askToSaveFirst(const std::string& message, const std::function<void()>& leave,
                        std::function<bool()> save);

    ShellParts parts_;
    bool quitRequested_ = false;
    std::int32_t openLevelNo_ = 0;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription openingStopped_;  // while a saved circuit is being opened
};

}  // namespace game
