// The whole board scene driven the way a player drives it: pointer events in screen pixels
// through the input router, tools and components picked with the toolbox's buttons.
#include "game/session/game_session.h"
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "game/commands/circuit_string.h"
#include "game/commands/command.h"

namespace {

using engine::Vec3;
using game::ElementType;
using game::PointerPhase;
namespace tags = game::tool_tags;

// Every test gets its own session over an empty data directory, so saves never carry over from one
// test to another. The helpers turn board cells into screen pixels and send pointer events through
// the router, and buildOneLoop leaves its centre cell in cx and cy for the test body to aim by.
class PlayerSession : public ::testing::Test {
  protected:
    void SetUp() override {
        // The switch is global to the process, so TearDown has to turn it back on for whatever
        // runs next.
        engine::AppLog::setEnabled(false);
        // The test name and the process id are both part of the directory name, so tests run side
        // by side in separate processes do not share saves.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("voltwork-session-" +
                    std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                    std::to_string(::getpid()));
        // A run that died before TearDown may have left a directory of this name, and its saves
        // would show up in the new session.
        std::filesystem::remove_all(dataDir_);
        // This has to come before the session is built, or the session could read and write the
        // player's real data directory.
        engine::setPersistentDataPath(dataDir_);
        session = std::make_unique<game::GameSession>();
        session->scene.step();
    }
    void TearDown() override {
        // The session goes first, so that anything it still holds or writes on its way out is gone
        // before the directory is deleted.
        session.reset();
        std::filesystem::remove_all(dataDir_);
        engine::AppLog::setEnabled(true);
    }

    // A cell is one unit wide and is named by its lower corner, so adding a half aims at its
    // centre: cell (3, 4) becomes the world point (3.5, 4.5, 0). The pixel depends on where the
    // camera stands at the moment of the call.
    Vec3 screenOf(int x, int y) const {
        return session->mainCamera.worldToScreen(
            {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0});
    }
    // Undo, redo and opening a circuit replay their commands over several steps, so the board may
    // be checked only after this. The bound keeps a replay that never ends from hanging the test;
    // the expectation that follows is then the one to fail.
    void settle() {
        session->scene.advanceUntil([&] { return !session->replaying(); }, 100000);
    }
    // Down and up arrive at the same pixel with no move between them and before the scene steps,
    // which makes this a tap and not a drag.
    void tap(int x, int y) {
        session->router.handle({PointerPhase::Down, screenOf(x, y)});
        session->router.handle({PointerPhase::Up, screenOf(x, y)});
        session->scene.step();
    }
    // A toggle that is already on is left alone, because a second click could turn the tool off
    // again.
    void pickTool(const char* tag) {
        game::Toggle* toggle = session->toolbox.toolToggle(tag);
        if (!toggle->isOn()) toggle->click();
    }
    // The line tool stays picked afterwards, so a later tap in a test is made with that tool
    // unless another one is chosen.
    void drag(int x0, int y0, int x1, int y1) {
        pickTool(tags::kLineDraw);
        session->router.handle({PointerPhase::Down, screenOf(x0, y0)});
        session->router.handle({PointerPhase::Move, screenOf(x1, y1)});
        session->router.handle({PointerPhase::Up, screenOf(x1, y1)});
        session->scene.step();
    }
    // The buttons are indexed by the numeric value of the element type, so their order has to
    // follow the enum. The add tool is picked first because the tap places a part only while that
    // tool is active.
    void place(ElementType type, int x, int y) {
        pickTool(tags::kAddElement);
        session->toolbox.componentButtons[static_cast<std::size_t>(type)].click();
        tap(x, y);
    }
    // A 9 V battery feeding a 220 Ω resistor, centred on the camera's start position.
    void buildOneLoop() {
        const Vec3 c = session->mainCamera.position;
        // The cast drops the fraction, so a camera at 100.5 gives cell 100, and screenOf adds the
        // half back.
        cx = static_cast<int>(c.x);
        cy = static_cast<int>(c.y);
        place(ElementType::BATTERY_9V, cx, cy);
        place(ElementType::RESISTOR, cx, cy + 4);
        drag(cx + 1, cy, cx + 1, cy + 4);
        // This wire closes the loop and is the fourth and last command. Tests rely on that order:
        // a single undo takes this wire and leaves both parts and the other wire in place.
        drag(cx - 1, cy + 4, cx - 1, cy);
    }
    std::size_t elementCount() { return session->controller.elementsParent().elements.size(); }

    std::filesystem::path dataDir_;
    std::unique_ptr<game::GameSession> session;
    int cx = 0, cy = 0;
};

TEST_F(PlayerSession, BuildsSimulatesReadsUndoesAndRedoes) {
    buildOneLoop();
    ASSERT_EQ(elementCount(), 2u);
    // Two parts and two wires make one command each.
    EXPECT_EQ(session->commands.commands().size(), 4u);
    const std::string built = session->commands.serializeCircuit();

    session->toolbox.simulateToggleObject.click();
    session->scene.advanceSeconds(1.5);
    ASSERT_EQ(session->simulation.circuits().size(), 1u);
    EXPECT_FALSE(session->electrons.activeElectrons().empty());
    // The line tool is still picked, but a tap without movement draws nothing and reads the part
    // under it. The resistor is the only load in the loop, so the whole 9 V of the battery falls
    // across it.
    tap(cx, cy + 4);
    EXPECT_EQ(session->valueText.vText, "Voltage: 9.00 V");

    session->toolbox.simulateToggleObject.click();
    session->scene.advanceSeconds(0.5);
    EXPECT_TRUE(session->electrons.activeElectrons().empty());

    session->toolbox.undoAction.raise();
    // The undo replays the commands that are left, so the counts below hold only once the replay
    // is over.
    settle();
    EXPECT_EQ(session->commands.commands().size(), 3u);
    EXPECT_EQ(session->controller.board().liveWireCount(), 1u);
    session->toolbox.redoAction.raise();
    settle();
    EXPECT_EQ(session->commands.commands().size(), 4u);
    EXPECT_EQ(session->controller.board().liveWireCount(), 2u);
    // Comparing the whole text also catches a redo that restores the right number of commands with
    // changed contents or in another order.
    EXPECT_EQ(session->commands.serializeCircuit(), built);

    session->commands.buildCircuitDelayed(built, 0.25);
    drag(cx - 6, cy - 6, cx - 6, cy - 2);  // drawn while the rebuild waits: ignored
    settle();
    EXPECT_EQ(session->commands.serializeCircuit(), built);
}

TEST_F(PlayerSession, UndoAndRedoWhileSimulatingRestartOnTheNewBoard) {
    buildOneLoop();
    session->toolbox.simulateToggleObject.click();
    session->scene.advanceSeconds(1.5);
    ASSERT_FALSE(session->electrons.activeElectrons().empty());

    // The undo takes the wire that closed the loop: no electron may run along it.
    session->toolbox.undoAction.raise();
    settle();
    session->scene.advanceSeconds(1.5);
    // The simulation stays switched on through the undo. It has to work out its circuits again
    // from the changed board and not keep the old paths.
    EXPECT_TRUE(session->simulation.isRunning());
    // The opened loop still counts as a circuit, but one without a path, so front() has an element
    // to return here.
    EXPECT_TRUE(session->simulation.circuits().front().paths.empty());
    EXPECT_TRUE(session->electrons.activeElectrons().empty());

    session->toolbox.redoAction.raise();
    settle();
    session->scene.advanceSeconds(1.5);
    ASSERT_EQ(session->simulation.circuits().size(), 1u);
    EXPECT_EQ(session->simulation.circuits().front().paths.size(), 1u);
    EXPECT_FALSE(session->electrons.activeElectrons().empty());
}

// The interactive loop sleeps while the scene is quiet, so a settled board must be quiet and a
// running simulation never.
TEST_F(PlayerSession, ABoardAtRestIsQuietAndARunningSimulationIsNot) {
    // Quiet means that nothing is due within the next tenth of a second. At time 10.0, a scene
    // quiet until 10.05 does not count and one quiet until 10.2 does.
    const auto quiet = [&] {
        return session->scene.quietUntil() > session->scene.clock().time() + 0.1;
    };
    buildOneLoop();
    // The pause lets whatever the building set in motion come to an end before the scene is
    // judged.
    session->scene.advanceSeconds(3);
    EXPECT_TRUE(quiet());

    session->toolbox.simulateToggleObject.click();
    session->scene.advanceSeconds(1.5);
    EXPECT_FALSE(quiet());
    session->toolbox.simulateToggleObject.click();
    session->scene.advanceSeconds(3);
    EXPECT_TRUE(quiet());
}

TEST_F(PlayerSession, AttemptsRunOutIntoTheSandboxOutcomeDialog) {
    buildOneLoop();
    // Starting a simulation is what uses up an attempt, however briefly it runs. Each pass clicks
    // twice, on and off, so seven passes spend all seven attempts and leave the toggle off.
    for (int attempt = 0; attempt < 7; ++attempt) {
        session->toolbox.simulateToggleObject.click();
        session->scene.advanceSeconds(0.1);
        ASSERT_EQ(session->simulation.circuits().size(), 1u) << "attempt " << attempt;
        session->toolbox.simulateToggleObject.click();
        session->scene.advanceSeconds(0.1);
    }
    // This is the eighth start, with no attempts left: the toggle drops back to off by itself, no
    // electrons appear and the dialog opens.
    session->toolbox.simulateToggleObject.click();
    session->scene.advanceSeconds(1.5);
    EXPECT_TRUE(session->electrons.activeElectrons().empty());
    EXPECT_FALSE(session->toolbox.simulateToggleObject.isOn());
    // This is a reference to the live screen, so the checks further down see its state after each
    // later click.
    const game::LevelStatusScreen& status = session->levelStatusScreen;
    EXPECT_EQ(status.variant(), game::StatusVariant::GameOverInSandbox);
    EXPECT_EQ(status.adPlayButtonText.text, "Get 7 Extra Retries");
    EXPECT_TRUE(status.resumeButtonActive);
    EXPECT_FALSE(status.restartButtonActive);
    EXPECT_TRUE(status.gameOverHeaderText.visible) << "the dialog has its title";

    // Resume goes back to the board; the next simulate tap offers the advert again.
    session->levelStatusScreen.resumeButton.click();
    session->scene.advanceSeconds(1.0);
    EXPECT_EQ(status.state(), game::DialogState::Hidden);
    // Resuming gave no attempts back, so this start is refused like the one before.
    session->toolbox.simulateToggleObject.click();
    session->scene.advanceSeconds(1.0);
    EXPECT_NE(status.state(), game::DialogState::Hidden);
    EXPECT_TRUE(status.adPlayButtonActive);

    // The advert button shows the rewarded advert; the attempts are back at the next fixed step.
    session->levelStatusScreen.adPlayButton.click();
    EXPECT_TRUE(session->houseAds.shownAd());
    session->scene.advanceSeconds(0.05);
    EXPECT_EQ(session->toolbox.retryCounter.currentNumber, 7);
    session->scene.advanceSeconds(6);  // the rewarded card's countdown
    EXPECT_TRUE(session->houseAds.closeShownAd());
    session->scene.advanceSeconds(1.0);
    // The refused start left the toggle off, so one click is enough to turn it on.
    session->toolbox.simulateToggleObject.click();
    session->scene.advanceSeconds(1.5);
    EXPECT_EQ(session->simulation.circuits().size(), 1u) << "the board simulates again";
}

// Moving on to a next level offers an interstitial, shown by the synced record's chance.
TEST_F(PlayerSession, MovingOnBetweenLevelsShowsAnInterstitialByItsChance) {
    // The sync has to be finished first, because one that landed later could overwrite the chance
    // set in the loop.
    session->scene.advanceUntil([&] { return session->cloudSync.syncCompleted(); }, 100000);
    EXPECT_EQ(session->adHandler.interstitialShowProbability,
              session->saves.load().interstitialAddProbability);
    // Zero and one take the luck out of the draw. Zero goes first, so no advert is still showing
    // when its pass checks for none.
    for (const float chance : {0.0f, 1.0f}) {
        session->adHandler.interstitialShowProbability = chance;
        ASSERT_TRUE(session->levels.loadLevel(1));
        settle();
        session->levels.loadNextLevel();
        settle();
        const auto shown = session->houseAds.shownAd();
        ASSERT_EQ(shown.has_value(), chance == 1.0f);
        if (shown) {
            EXPECT_EQ(shown->kind, game::HouseAdKind::Interstitial);
        }
    }
    // The advert left by the second pass is closed without waiting out a countdown, unlike the
    // rewarded one.
    EXPECT_TRUE(session->houseAds.closeShownAd());
}

TEST_F(PlayerSession, SavedCircuitRebuildsToTheSameBoard) {
    buildOneLoop();
    session->toolbox.saveAction.raise();
    ASSERT_FALSE(session->messagesShown().empty());
    // Only the end of the message is compared, from the closing quotation mark on, so the test
    // does not depend on the name the circuit was given.
    EXPECT_TRUE(session->messagesShown().back().ends_with("\u201d saved"))
        << session->messagesShown().back();
    EXPECT_FALSE(session->circuits.hasUnsavedChanges());
    const std::string saved = session->commands.serializeCircuit();

    // The old session is destroyed before the new one is made. Assigning directly would build the
    // second while the first was still alive over the same data directory.
    session.reset();
    session = std::make_unique<game::GameSession>();
    const auto names = session->circuits.loadSavedCircuitNames();
    ASSERT_EQ(names.size(), 1u);
    const auto entry = session->circuits.getAndSetSavedCircuit(names[0]);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->commandKVs, saved);
    session->loadCircuit(entry->commandKVs);
    settle();
    EXPECT_EQ(elementCount(), 2u);
    EXPECT_EQ(session->controller.board().liveWireCount(), 2u);
    EXPECT_EQ(session->commands.serializeCircuit(), saved);
    // Replaying commands from a save must not count as editing, or a circuit just opened would
    // already look changed.
    EXPECT_FALSE(session->circuits.hasUnsavedChanges());
    EXPECT_FALSE(session->loading.active());
}

TEST_F(PlayerSession, AFullBoardRefusesMorePartsAndWiresAndKeepsItsHistory) {
    game::Board& board = session->controller.board();
    // The first number bounds the components and the second the wires, so the loop built next
    // fills the board exactly.
    board.limits = {2, 2};
    buildOneLoop();
    ASSERT_EQ(elementCount(), 2u);
    const std::string built = session->commands.serializeCircuit();

    place(ElementType::RESISTOR, cx + 6, cy);
    drag(cx - 6, cy - 6, cx - 6, cy - 2);
    EXPECT_EQ(elementCount(), 2u);
    EXPECT_EQ(board.liveWireCount(), 2u);
    // A refused part or wire must leave no command behind, or undo would have a step that changes
    // nothing on the board.
    EXPECT_EQ(session->commands.serializeCircuit(), built);
    const auto& messages = session->messagesShown();
    // The whole list is searched because each of the two refusals adds its own message and only
    // one of them can be last.
    EXPECT_NE(
        std::find(messages.begin(), messages.end(), "The board is full: at most 2 components"),
        messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "The board is full: at most 2 wires"),
              messages.end());

    // Undo, redo and a rebuild of a board that fits still work at the limit.
    session->toolbox.undoAction.raise();
    settle();
    session->toolbox.redoAction.raise();
    settle();
    EXPECT_EQ(session->commands.serializeCircuit(), built);
    session->commands.buildCircuitDelayed(built, 0);
    settle();
    EXPECT_EQ(session->commands.serializeCircuit(), built);
    EXPECT_EQ(board.liveWireCount(), 2u);
}

// Boards were not bounded before, so a player's save can hold more than a board now takes: it
// still opens whole, its history undoes and redoes whole, and only new parts are refused.
TEST_F(PlayerSession, ASavedCircuitLargerThanTheBoardBoundOpensWholeAndTakesNoMore) {
    buildOneLoop();
    ASSERT_TRUE(session->circuits.saveNewCircuit("older"));
    session->toolbox.saveAction.raise();
    const std::string saved = session->commands.serializeCircuit();
    game::Board& board = session->controller.board();
    // The bound is lowered only after saving, which leaves a save with two parts and two wires
    // against a limit of one each.
    board.limits = {1, 1};

    const auto expectWhole = [&](const char* after) {
        EXPECT_EQ(elementCount(), 2u) << after;
        EXPECT_EQ(board.liveWireCount(), 2u) << after;
        EXPECT_EQ(session->commands.serializeCircuit(), saved) << after;
    };
    session->menus.OnCircuitNameSelect("older");
    settle();
    expectWhole("opening it");
    session->toolbox.undoAction.raise();
    settle();
    EXPECT_EQ(board.liveWireCount(), 1u);
    EXPECT_EQ(elementCount(), 2u) << "the undo replays both parts";
    // The redo adds a second wire to a board bounded at one, so replayed history is exempt from
    // the limit in this direction too.
    session->toolbox.redoAction.raise();
    settle();
    expectWhole("undo and redo");

    place(ElementType::RESISTOR, cx + 6, cy);
    drag(cx - 6, cy - 6, cx - 6, cy - 2);
    expectWhole("a part and a wire refused");
    EXPECT_EQ(session->messagesShown().back(), "The board is full: at most 1 wires");
    session->toolbox.saveAction.raise();
    // Saving again replaces the entry of the same name, so there is still one record.
    ASSERT_EQ(session->saves.load().savedCircuits.size(), 1u);
    EXPECT_EQ(session->saves.load().savedCircuits[0].commandKVs, saved);
}

TEST_F(PlayerSession, OpeningACircuitPastItsTimePutsTheOpenOneBackWithItsName) {
    buildOneLoop();
    ASSERT_TRUE(session->circuits.saveNewCircuit("small"));
    session->toolbox.saveAction.raise();
    const std::string small = session->commands.serializeCircuit();
    // Ten resistors stand in a row four cells apart, from x = cx - 11.5 to cx + 24.5. Their y of
    // cy - 7.5 is the centre of cell cy - 8.
    std::vector<game::Command> parts;
    for (int i = 0; i < 10; ++i)
        parts.emplace_back(std::in_place_type<game::AddElement>,
                           game::AddElement{Vec3{static_cast<float>(cx - 12 + 4 * i) + 0.5f,
                                                 static_cast<float>(cy) - 7.5f, 0},
                                            ElementType::RESISTOR});
    const std::string big = game::writeCircuitString(parts);
    // The entry goes straight into the live save record, so the menu finds it by name although
    // this session never built it.
    session->saves.load().savedCircuits.push_back({"big", big});
    // Every look at the wall clock finds two seconds gone: the third item is past the five
    // seconds a rebuild may take.
    double now = 0;
    // If the rebuild begins at a reading of 2, the next looks give 4, 6 and 8, which are 2, 4 and
    // 6 seconds later.
    session->scene.clock().setRealtimeSource([&now] { return now += 2.0; });

    session->menus.OnCircuitNameSelect("big");
    settle();
    EXPECT_EQ(session->messagesShown().back(),
              "This circuit took too long to build and was not opened");
    // The clock still jumps two seconds at every look while the four commands of the old circuit
    // are put back, so that replay must not be cut short by the time limit.
    EXPECT_EQ(session->commands.serializeCircuit(), small);
    EXPECT_EQ(elementCount(), 2u);
    EXPECT_EQ(session->circuits.currentCircuitName(), "small");
    EXPECT_FALSE(session->circuits.hasUnsavedChanges());
    session->toolbox.saveAction.raise();
    // This is a copy taken after the save. Saving moves a circuit to the end of the list: "small"
    // was stored first, yet "big" is now at index 0.
    const auto stored = session->saves.load().savedCircuits;
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].fileName, "big");
    EXPECT_EQ(stored[0].commandKVs, big);

    // Undo works on the board put back, and with time to spare the circuit opens.
    session->toolbox.undoAction.raise();
    settle();
    EXPECT_EQ(session->commands.commands().size(), 3u);
    // A clock that stands still leaves the build all the time it needs. It also replaces the
    // source that refers to the local variable before that variable goes out of scope.
    session->scene.clock().setRealtimeSource([] { return 0.0; });
    session->menus.OnCircuitNameSelect("big");
    settle();
    EXPECT_EQ(session->commands.serializeCircuit(), big);
    EXPECT_EQ(session->circuits.currentCircuitName(), "big");
}

}  // namespace
