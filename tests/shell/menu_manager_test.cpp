// The shell around the board, driven through its buttons the way the player presses them.
#include "game/shell/menu_manager.h"
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "game/editor/level_flow.h"
#include "game/save/save_load_manager.h"
#include "game/session/game_session.h"

namespace {

using engine::Vec3;
using game::DialogState;
using game::PointerPhase;

// Fixture for one GameSession per test, working in a temp directory named after the test and the
// process id, so that tests run side by side do not see each other's saves. The tests press
// buttons on the session's screens, let scene time pass with wait() or settle(), then read the
// screens, the saved names and the board. Logging is a global switch: SetUp turns it off and
// TearDown turns it on again.
class Shell : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::AppLog::setEnabled(false);
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("voltwork-shell-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "-" + std::to_string(::getpid()));
        // A run that died earlier under the same process id may have left files here, and several
        // tests compare the whole list of saved names.
        std::filesystem::remove_all(dataDir_);
        // Set before the session is built, so that anything the session reads or writes while
        // starting already lies in the empty directory.
        engine::setPersistentDataPath(dataDir_);
        s = std::make_unique<game::GameSession>();
        s->scene.step();
    }
    void TearDown() override {
        // The session goes first, while the directory it works in still exists.
        s.reset();
        std::filesystem::remove_all(dataDir_);
        engine::AppLog::setEnabled(true);
    }

    // One second outlasts the dialogs' slides and the confirm dialog's 0.25 fade, so by default a
    // transition has ended when this returns.
    void wait(double seconds = 1) { s->scene.advanceSeconds(seconds); }
    // Opening a saved circuit and undoing an edit are replayed over many frames. This runs the
    // scene until the replay is over, then one second more for what follows it.
    void settle() {
        s->scene.advanceUntil([&] { return !s->replaying(); }, 100000);
        wait();
    }
    // Starts from the home menu, so a test standing on the board presses Home first. It does not
    // check that the name was taken, which lets the tests of refused names use it too.
    void createCircuit(const std::string& name) {
        s->mainMenu.newCircuitButton.click();
        wait();
        s->saveScreen.circuitNameInput.text = name;
        s->saveScreen.saveButton.click();
        wait();
    }
    // A wire drawn by the player on the open board.
    void drawWire(int fromY, int toY) {
        // The tool may still be on from an earlier wire, and another click could switch it off, so
        // it is clicked only when off.
        game::Toggle* line = s->toolbox.toolToggle(game::tool_tags::kLineDraw);
        if (!line->isOn()) line->click();
        // Rows count from the camera's position, so the stroke falls in view wherever the camera
        // stands. With the camera at (60, 60), drawWire(0, 4) goes from (60.5, 60.5) to (60.5,
        // 64.5), turned into screen points because the router takes pointer events.
        const Vec3 c = s->mainCamera.position;
        auto at = [&](int y) {
            return s->mainCamera.worldToScreen({c.x + 0.5f, c.y + static_cast<float>(y) + 0.5f, 0});
        };
        s->router.handle({PointerPhase::Down, at(fromY)});
        s->router.handle({PointerPhase::Move, at(toY)});
        s->router.handle({PointerPhase::Up, at(toY)});
        s->scene.step();
    }
    std::vector<std::string> savedNames() { return s->circuits.loadSavedCircuitNames(); }
    std::size_t wireCount() { return s->controller.board().liveWireCount(); }
    // Needs at least one message to have been shown: back() of an empty list is undefined.
    const std::string& lastMessage() { return s->messagesShown().back(); }

    std::filesystem::path dataDir_;
    std::unique_ptr<game::GameSession> s;
};

TEST_F(Shell, TheGameOpensOnHomeAndTheNameDialogProposesAName) {
    EXPECT_TRUE(s->mainMenu.shown());
    s->mainMenu.newCircuitButton.click();
    wait();
    EXPECT_EQ(s->saveScreen.state(), DialogState::Shown);
    EXPECT_TRUE(s->saveScreen.circuitNameInput.text.starts_with("circuit_"));
    // Only the length of the proposed tail is checked, not its text: 8 characters of prefix and 14
    // more make 22.
    EXPECT_EQ(s->saveScreen.circuitNameInput.text.size(), std::string("circuit_").size() + 14);
}

TEST_F(Shell, AnEmptyOrOverlongNameIsRefusedAndTheDialogStays) {
    // The second round starts with the dialog still open from the first refusal, so a refused name
    // must not block the next try.
    for (const std::string& name : {std::string(), std::string(121, 'n')}) {
        createCircuit(name);
        EXPECT_EQ(lastMessage(), "Invalid Name");
        EXPECT_EQ(s->saveScreen.state(), DialogState::Shown);
        EXPECT_TRUE(savedNames().empty());
        EXPECT_TRUE(s->mainMenu.shown());
    }
}

TEST_F(Shell, CreatingACircuitOpensTheBoardWithoutComingBackHome) {
    // Cancelling raises onCloseAction and home comes back, as the next test shows. A successful
    // creation has to hide the dialog without raising it, or home would return over the new board.
    int closes = 0;
    const engine::Subscription counting = s->saveScreen.onCloseAction.subscribe([&] { ++closes; });
    createCircuit("   ");  // spaces only are a name
    // The three spaces come back untrimmed.
    EXPECT_EQ(savedNames(), std::vector<std::string>{"   "});
    EXPECT_EQ(s->saveScreen.state(), DialogState::Hidden);
    EXPECT_FALSE(s->mainMenu.shown());
    EXPECT_EQ(closes, 0);
    // Creating a circuit already stores it, so a fresh board has nothing to save.
    EXPECT_FALSE(s->circuits.hasUnsavedChanges());
}

TEST_F(Shell, CancellingADialogComesBackHomeOnceItHasSlidAway) {
    // Both dialogs are reached through the common Dialog pointer, while each show() takes its own
    // kind of argument, so the calls are wrapped in functions.
    const std::pair<game::Dialog*, std::function<void()>> dialogs[] = {
        {&s->saveScreen, [&] { s->saveScreen.show({}); }},
        {&s->loadScreen, [&] { s->loadScreen.show({}); }}};
    for (const auto& [dialog, show] : dialogs) {
        int closes = 0;
        const engine::Subscription counting = dialog->onCloseAction.subscribe([&] { ++closes; });
        show();
        wait();
        dialog->cancelButton.click();
        EXPECT_EQ(closes, 0) << "not before the slide-out";
        wait();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(dialog->state(), DialogState::Hidden);
        EXPECT_TRUE(s->mainMenu.shown());
        // shown() alone would not tell whether the menu has faded in completely.
        EXPECT_FLOAT_EQ(s->mainMenu.mainMenuCanvas.alpha, 1);
    }
}

TEST_F(Shell, DeletingAsksThenRefreshesTheListInPlace) {
    createCircuit("a");
    s->toolbox.homeButton.click();
    wait();
    createCircuit("b");
    s->toolbox.homeButton.click();
    wait();
    s->mainMenu.loadCircuitButton.click();
    wait();
    ASSERT_EQ(s->loadScreen.rows().size(), 2u);

    s->loadScreen.rows()[0]->deleteButton.click();
    ASSERT_TRUE(s->confirmDialog.active());
    const game::ConfirmQuestion& q = s->confirmDialog.question();
    EXPECT_EQ(q.title, "Delete circuit");
    // The name stands between the typographic quotes U+201C and U+201D; plain quotes would not
    // match.
    EXPECT_EQ(q.message, "Delete the circuit \u201ca\u201d?");
    EXPECT_EQ(q.positiveButtonText, "Yes");
    EXPECT_EQ(q.negativeButtonText, "Cancel");
    EXPECT_DOUBLE_EQ(q.fadeDuration, 0.25);
    s->confirmDialog.chooseNegative();
    wait();
    EXPECT_EQ(savedNames().size(), 2u);

    // The cancelled question left the list as it was, so row 0 is still "a".
    s->loadScreen.rows()[0]->deleteButton.click();
    s->confirmDialog.choosePositive();
    s->confirmDialog.choosePositive();  // a second click while it fades answers nothing
    wait();
    EXPECT_EQ(savedNames(), std::vector<std::string>{"b"});
    EXPECT_EQ(lastMessage(), "\u201ca\u201d deleted");
    ASSERT_EQ(s->loadScreen.rows().size(), 1u);
    // Row 0 is now "b": the rows were rebuilt after the deletion while the dialog stayed open.
    EXPECT_EQ(s->loadScreen.rows()[0]->text, "b");
    EXPECT_EQ(s->loadScreen.state(), DialogState::Shown);
    EXPECT_FALSE(s->confirmDialog.active());
}

TEST_F(Shell, HomeAsksOnlyWhenTheBoardDiffersFromWhatWasSaved) {
    createCircuit("lamp");
    // Nothing was drawn since the creation stored the board, so Home leaves at once.
    s->toolbox.homeButton.click();
    wait();
    EXPECT_FALSE(s->confirmDialog.active());
    EXPECT_TRUE(s->mainMenu.shown());

    s->mainMenu.loadCircuitButton.click();
    wait();
    s->loadScreen.rows()[0]->loadButton.click();
    settle();
    drawWire(0, 4);
    s->toolbox.homeButton.click();
    ASSERT_TRUE(s->confirmDialog.active());
    EXPECT_EQ(s->confirmDialog.question().title, "Unsaved changes");
    EXPECT_EQ(s->confirmDialog.question().message,
              "There are unsaved changes. Leave without saving?");
    s->confirmDialog.chooseNegative();
    wait();
    EXPECT_FALSE(s->mainMenu.shown()) << "Cancel keeps the player on the board";

    // Cancel neither saved nor dropped the wire, so the same question comes again.
    s->toolbox.homeButton.click();
    EXPECT_EQ(s->confirmDialog.question().positiveButtonText, "Don't save");
    EXPECT_EQ(s->confirmDialog.question().alternativeButtonText, "Save");
    // In this question the positive answer discards the work, the negative one stays on the board
    // and the alternative one saves.
    s->confirmDialog.choosePositive();
    wait();
    EXPECT_TRUE(s->mainMenu.shown());

    // Save keeps the work, then leaves.
    s->mainMenu.loadCircuitButton.click();
    wait();
    s->loadScreen.rows()[0]->loadButton.click();
    settle();
    drawWire(0, 6);
    const std::size_t wires = wireCount();
    s->toolbox.homeButton.click();
    s->confirmDialog.chooseAlternative();
    wait();
    EXPECT_TRUE(s->mainMenu.shown());
    EXPECT_FALSE(s->circuits.hasUnsavedChanges());
    // Opening the circuit again shows that Save reached the store: the wires must come back from
    // there, not from the board just left.
    s->mainMenu.loadCircuitButton.click();
    wait();
    s->loadScreen.rows()[0]->loadButton.click();
    settle();
    EXPECT_EQ(wireCount(), wires);
}

TEST_F(Shell, HomeFromALevelAsksWithTheExitLevelDialog) {
    struct Flow : game::LevelFlow {
        void openSettingsMenu(engine::Vec3) override {}
    } flow;
    s->menus.levelMakerHandler = &flow;
    createCircuit("lamp");
    // Switched on after the circuit was opened, so the board opens in the ordinary way and only
    // the way home meets a level.
    flow.enableLevelMode = true;
    // The wire is an unsaved change, yet the level's question must be asked in place of the one
    // about saving.
    drawWire(0, 4);
    s->toolbox.homeButton.click();
    ASSERT_TRUE(s->confirmDialog.active());
    EXPECT_EQ(s->confirmDialog.question().title, "Exit Level");
    EXPECT_EQ(s->confirmDialog.question().message,
              "Are you sure you want to exit? All your current level progress will be lost.");
    // flow lives on this function's stack while the session lasts until TearDown, so the pointer
    // is cleared before flow goes.
    s->menus.levelMakerHandler = nullptr;
}

TEST_F(Shell, OpeningASavedCircuitRebuildsItWithFullAttemptsAndNoRedoFromBefore) {
    createCircuit("lamp");
    drawWire(0, 4);
    s->toolbox.saveButton.click();
    // Taken from the drawn board as the reference for the one rebuilt by loading.
    const std::string lamp = s->commands.serializeCircuit();
    s->toolbox.homeButton.click();
    wait();
    createCircuit("empty");
    s->toolbox.homeButton.click();
    wait();

    // An undone edit on the lamp, then the empty circuit is opened: Redo must not bring the
    // lamp's wire into it.
    s->mainMenu.loadCircuitButton.click();
    wait();
    s->loadScreen.rows()[0]->loadButton.click();
    settle();
    EXPECT_EQ(s->commands.serializeCircuit(), lamp);
    s->toolbox.undoAction.raise();
    settle();
    ASSERT_EQ(s->commands.reDoCommands().size(), 1u);
    // Uses up one attempt, so that the full counter further down proves that opening a circuit
    // refills it.
    s->toolbox.retryCounter.decreaseByOne();
    s->toolbox.homeButton.click();
    // The undo made the board differ from the saved lamp, so Home asks; this answer drops the
    // change.
    s->confirmDialog.choosePositive();
    wait();

    s->mainMenu.loadCircuitButton.click();
    wait();
    // The rows are not alphabetical: "lamp", created first, is row 0 and "empty" is row 1.
    s->loadScreen.rows()[1]->loadButton.click();
    settle();
    EXPECT_EQ(s->circuits.currentCircuitName(), "empty");
    EXPECT_EQ(s->toolbox.retryCounter.currentNumber, s->toolbox.retryCounter.maxNumberForSandbox);
    EXPECT_TRUE(s->commands.reDoCommands().empty());
    s->toolbox.redoAction.raise();
    settle();
    EXPECT_EQ(wireCount(), 0u);
    EXPECT_FALSE(s->circuits.hasUnsavedChanges());
}

TEST_F(Shell, QuitAsksTheGameToEnd) {
    EXPECT_FALSE(s->menus.quitRequested());
    s->mainMenu.quitButton.click();
    // Quitting only raises a request, so the session is still there to be read.
    EXPECT_TRUE(s->menus.quitRequested());
}

TEST_F(Shell, HelpButtonsShowTheirOwnPagesUntilTheBuildHasVideoLinks) {
    std::vector<std::string> opened;
    // Records the links in place of opening them.
    s->helpScreen.openLink = [&](const std::string& url) { opened.push_back(url); };
    s->mainMenu.helpButton.click();
    wait();
    s->helpScreen.simulationVideoButton.click();
    EXPECT_EQ(s->helpScreen.page, game::HelpPage::Simulation);
    EXPECT_TRUE(opened.empty());
    s->helpScreen.controlsVideoUrl = "https://example.org/controls";
    s->helpScreen.controlsVideoButton.click();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/controls"});
    // With a link set, the button opens it and leaves the page alone, so the page of the earlier
    // click is still there.
    EXPECT_EQ(s->helpScreen.page, game::HelpPage::Simulation);
}

// A level frames its circuit; a new circuit after it starts from the view every new one has,
// not the level's zoom.
TEST_F(Shell, ANewCircuitAfterALevelStartsFromTheNewCircuitView) {
    createCircuit("first");
    // Position and zoom are copied by value, so later camera moves do not change them.
    const engine::Vec3 startPosition = s->camera.virtualCamera.position;
    const float startZoom = s->camera.virtualCamera.orthographicSize;
    s->menus.showMainMenu();
    wait();
    ASSERT_TRUE(s->levels.loadLevel(1));
    settle();
    s->camera.frameArea({60, 60, 0}, {120, 100, 0});  // as a level framing its circuit does
    wait();
    // Without a changed zoom the comparisons at the end would prove nothing.
    ASSERT_NE(s->camera.virtualCamera.orthographicSize, startZoom);
    s->menus.showMainMenu();
    wait();
    createCircuit("second");
    EXPECT_EQ(s->camera.virtualCamera.orthographicSize, startZoom);
    EXPECT_EQ(s->camera.virtualCamera.position.x, startPosition.x);
    EXPECT_EQ(s->camera.virtualCamera.position.y, startPosition.y);
}

TEST_F(Shell, TheChallengeListOffersOnlyOpenLevels) {
    std::vector<std::int32_t> loaded;
    // Stands in for opening a level: it records the number asked for, and its return value says
    // whether the level opened.
    s->menus.loadLevel = [&](std::int32_t n) {
        loaded.push_back(n);
        return true;
    };
    s->mainMenu.challengesButton.click();
    wait();
    const auto& entries = s->levelList.levelButtons();
    // The test needs one open entry and one locked entry.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_FALSE(entries[0].isLocked);
    EXPECT_TRUE(entries[1].isLocked && entries[1].lockedTemplateActive);
    EXPECT_FALSE(entries[1].noTextActive);
    entries[1].click();
    EXPECT_TRUE(loaded.empty());
    bool opens = false;
    // opens is captured by reference, so setting it to true later turns the same handler from
    // refusing to accepting.
    s->menus.loadLevel = [&](std::int32_t n) {
        loaded.push_back(n);
        return opens;
    };
    entries[0].click();
    wait();
    EXPECT_TRUE(s->mainMenu.shown() && s->levelList.panel.active)
        << "a refused level keeps the list";
    EXPECT_EQ(lastMessage(), "Level 1 could not be opened.");
    // The refused attempt was recorded too and would spoil the exact comparison below.
    loaded.clear();
    opens = true;
    entries[0].click();
    // Checked before any time passes: the level is asked for within the click, while the screens
    // are given a second to leave.
    EXPECT_EQ(loaded, std::vector<std::int32_t>{entries[0].levelNo});
    wait();
    EXPECT_FALSE(s->mainMenu.shown());
    EXPECT_FALSE(s->levelList.panel.active);
}

}  // namespace
