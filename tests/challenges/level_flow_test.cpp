// The level flow on the whole board scene: opening levels, the prepared components, undo in a
// level, validation and progression, attempts, and the editor's saving.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "game/commands/circuit_string.h"
#include "game/session/game_session.h"
#include "game/sharing/share_code.h"
#include "game/sharing/share_messages.h"
#include "game/sharing/short_code_client.h"

namespace game {
namespace {

using engine::Vec3;

// Plays whole levels on a GameSession over a level store in memory, moving scene time forward by
// hand. A test describes its levels, open() starts a new session on them, and play() loads one and
// waits until its prepared circuit stands. Wires then go in as ordinary board edits, and
// simulate() switches the power on and waits for the verdict. Results are read back from the
// levels, the status screen, the messages and the store, whose record shows what would outlast the
// session.
ElementLevelData entry(ElementType type, std::string id = "") {
    ElementLevelData d;
    d.elementType = type;
    d.elementId = std::move(id);
    return d;
}

// Adds a voltage goal to a plain entry; a reading between the two bounds meets it.
ElementLevelData voltageWindow(ElementType type, std::string id, float low, float high) {
    ElementLevelData d = entry(type, std::move(id));
    d.useVoltageCutoff = true;
    d.minVoltage = low;
    d.maxVoltage = high;
    return d;
}

// Only level 1 starts unlocked, so finding level 2 open proves that a pass opened it. The
// instructions carry the number, which lets a test tell which level is loaded.
Level level(std::int32_t number, std::vector<ElementLevelData> list) {
    Level l;
    l.levelNo = number;
    l.locked = number != 1;
    l.instructions = "Level " + std::to_string(number);
    l.elementLevelDataList = std::move(list);
    l.circuitEntry = CircuitEntry(std::to_string(number), "");
    return l;
}

// A 9 V battery and a resistor in one loop, as the player wires the top row.
Level batteryAndResistor(std::int32_t number, float low = 8.5f, float high = 9.5f) {
    // The order counts: the tests take the battery as component 0 and the resistor, the one with a
    // goal, as component 1. The usual window of 8.5 to 9.5 V holds the 9 V that a closed loop puts
    // across R1.
    return level(number, {entry(ElementType::BATTERY_9V, "B1"),
                          voltageWindow(ElementType::RESISTOR, "R1", low, high)});
}

// Board coordinates as they are, not block numbers; the prepared row stands at y 190.5.
Vec3 at(float x, float y) {
    return {x, y, 0};
}

class LevelPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::AppLog::setEnabled(false);
        // The test's name and the process id keep tests that run side by side out of each other's
        // files.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("voltwork-levels-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "-" + std::to_string(::getpid()));
        // A crashed run may have left a directory of the same name, and its files would leak into
        // this test.
        std::filesystem::remove_all(dataDir_);
        engine::setPersistentDataPath(dataDir_);
    }
    void TearDown() override {
        // The session ends before its directory is removed, so it cannot write there afterwards.
        game.reset();
        std::filesystem::remove_all(dataDir_);
        engine::AppLog::setEnabled(true);
    }

    // May be called again within a test for a fresh session; nothing carries over but what the new
    // list of levels holds. Without a cloud database the session has no server to ask for short
    // codes.
    void open(std::vector<Level> levels, bool editor = false, CloudDatabase* cloud = nullptr) {
        SaveDAO record;
        record.levels = std::move(levels);
        // The old session holds a plain pointer to the old store, so it has to end before the next
        // line replaces that store.
        game.reset();
        store = std::make_unique<MemoryLevelStore>(std::move(record));
        MainConfig config;
        config.enableLevelEditorMode = editor;
        game = std::make_unique<GameSession>(config, store.get(), cloud);
    }
    // Tells whether the load was accepted. It settles after a refusal too, where there is normally
    // nothing to wait for.
    bool play(std::int32_t number) {
        const bool opened = game->levels.loadLevel(number).has_value();
        settle();
        return opened;
    }
    // Steps the scene until no stored commands are being replayed. The bound ends the wait if a
    // replay hangs, and nothing is reported then, so the checks that follow must notice it.
    void settle() {
        game->scene.advanceUntil([&] { return !game->replaying(); }, 100000);
    }
    // Draws straight on the model, without a pointer gesture, and gives the scene one step to take
    // the wire in.
    void wire(Vec3 from, Vec3 to) {
        game->controller.model().apply(game::Draw{from, to});
        game->scene.step();
    }
    // The top row's battery (terminals 1.5 and 3.5) and resistor (5.5 and 7.5) in one loop.
    void closeTheLoop() {
        // The order matters to the undo tests: the wire from 1.5, 188.5 up to the battery is drawn
        // last, so one undo opens the loop exactly there and drawing that wire again closes it.
        wire(at(3.5f, 190.5f), at(5.5f, 190.5f));
        wire(at(7.5f, 190.5f), at(7.5f, 188.5f));
        wire(at(7.5f, 188.5f), at(1.5f, 188.5f));
        wire(at(1.5f, 188.5f), at(1.5f, 190.5f));
    }
    // Level 1 as a fixed level whose prepared circuit is the closed loop, built by playing it.
    Level closedLoopAsFixedLevel() {
        // Replaces the current session with one of its own and leaves it open, so a caller opens
        // the returned level with open() afterwards.
        open({batteryAndResistor(1)});
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(play(1));
        closeTheLoop();
        Level fixed = batteryAndResistor(1);
        fixed.elementsFixedMode = true;
        fixed.circuitEntry.commandKVs = game->commands.serializeCircuit();
        return fixed;
    }
    void simulate() {
        // A click toggles, so calling this while the simulation runs would switch it off instead.
        game->toolbox.simulateToggleObject.click();
        // The first test asks whether there is a verdict, not whether it is a pass: an optional
        // holding false counts as true here. Waiting for validation to end as well keeps a test
        // from reading a verdict that is still being worked out.
        game->scene.advanceUntil(
            [&] { return game->levels.passed() && !game->levels.validating(); }, 2000);
    }
    // The elements on the board, in the order of the parent's list. The pointers are borrowed from
    // the board, so fetch them again after a load or an undo, which may rebuild it.
    std::vector<const Element*> components() {
        std::vector<const Element*> out;
        // A handle whose element has left the board finds nothing and is skipped.
        for (ElementHandle h : game->controller.elementsParent().elements)
            if (const Element* e = game->controller.board().element(h)) out.push_back(e);
        return out;
    }

    // Declared before the session and so destroyed after it, because the session uses it through a
    // plain pointer.
    std::unique_ptr<MemoryLevelStore> store;
    std::unique_ptr<GameSession> game;

  private:
    std::filesystem::path dataDir_;
};

TEST_F(LevelPlay, PreparedComponentsStandInTheTopRowWithTheirCriteria) {
    // Two entries with an id around one without, to show that the label depends on the id and not
    // on the place in the row.
    open({level(1, {voltageWindow(ElementType::RESISTOR, "R1", 1, 2), entry(ElementType::RESISTOR),
                    entry(ElementType::RESISTOR, "R3")})});
    ASSERT_TRUE(play(1));
    const auto parts = components();
    ASSERT_EQ(parts.size(), 3u);
    float lastX = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->position().y, 190.5f);
        EXPECT_GT(parts[i]->position().x, lastX);
        lastX = parts[i]->position().x;
        // Element ids follow one another in list order, so the second component's is the first
        // one's plus one.
        EXPECT_EQ(parts[i]->elementId, parts[0]->elementId + static_cast<int>(i));
    }
    EXPECT_TRUE(parts[0]->levelConfigs.levelData.useVoltageCutoff);
    EXPECT_TRUE(parts[0]->levelConfigs.elementIdEquals("R1"));
    EXPECT_FALSE(parts[1]->levelConfigs.elementId.visible);
    // One command for each component; the criteria and ids add none, as they come from the level
    // itself.
    EXPECT_EQ(game->commands.commands().size(), 3u);
    EXPECT_FALSE(game->levels.isLevelLoading);
    EXPECT_FALSE(game->loading.active());
    EXPECT_EQ(game->levels.levelNoLabel, "1");
    EXPECT_EQ(game->instructionScreen.insText, "Level 1");
    EXPECT_EQ(game->toolbox.retryCounter.currentNumber, 3);
}

TEST_F(LevelPlay, ARowThatRunsOutOfRoomStopsAndAKindWithoutTemplateIsSkipped) {
    // More resistors than the row has room for, so placing must stop part of the way.
    std::vector<ElementLevelData> many(70, entry(ElementType::RESISTOR));
    // The LED goes first, so if a missing template ended the setup no resistor would be placed at
    // all.
    many.insert(many.begin(), entry(ElementType::LED, "gone"));
    open({level(1, many)});
    auto& templates = game->controller.elementsParent().namedTemplates;
    // Done after open() and before play(), because each session has its own templates and the
    // setup looks them up while loading.
    std::erase_if(templates,
                  [](const NamedElement& n) { return n.elementType == ElementType::LED; });
    ASSERT_TRUE(play(1));
    const auto parts = components();
    EXPECT_GT(parts.size(), 10u);
    EXPECT_LT(parts.size(), 70u);
    for (const Element* e : parts) EXPECT_EQ(e->elementType, ElementType::RESISTOR);
    // The one that found no room is gone, not left hanging over the board.
    EXPECT_EQ(game->controller.board().liveElementCount(), parts.size());
    // The undo history agrees with the board: neither the skipped LED nor the resistor without
    // room left a command.
    EXPECT_EQ(game->commands.commands().size(), parts.size());
    EXPECT_FALSE(game->loading.active());
    EXPECT_FALSE(game->replaying());
}

// One past the last level is a new level only for an author; a player's build refuses it like
// any number outside the list.
TEST_F(LevelPlay, ANumberOutOfRangeChangesNothingAndOnlyTheEditorMakesANewLevel) {
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "player");
        open({batteryAndResistor(1), batteryAndResistor(2)}, editor);
        // Loaded with no level open, where the editor has nothing to say either.
        EXPECT_FALSE(game->levels.loadLevel(5));
        EXPECT_TRUE(game->messagesShown().empty()) << "no level was open before";

        ASSERT_TRUE(play(1));
        wire(at(3.5f, 190.5f), at(5.5f, 190.5f));
        // The board as text, with one wire of the player's on it, so the checks below notice a
        // refusal that clears or reloads the level.
        const std::string board = game->commands.serializeCircuit();
        // With two levels, 3 is the number just past the end: the editor creates it, a player is
        // refused. 0, -3 and 4 are refused to both.
        std::vector<std::int32_t> refused{0, -3, 4};
        if (!editor) refused.push_back(3);
        for (std::int32_t number : refused) {
            EXPECT_FALSE(game->levels.loadLevel(number)) << number;
            if (editor) {
                EXPECT_EQ(game->messagesShown().back(), "Next new level should be 2");
            } else {
                EXPECT_TRUE(game->messagesShown().empty()) << game->messagesShown().back();
            }
            EXPECT_EQ(game->levels.currentLevelNo, 1);
            EXPECT_EQ(game->commands.serializeCircuit(), board);
            EXPECT_EQ(game->levels.getCurrentLevelElementCount(), 2u);
        }
        // The rest concerns creating a level, which a player cannot do.
        if (!editor) continue;
        ASSERT_TRUE(play(3));
        EXPECT_EQ(game->messagesShown().back(), "new Level 3 Created");
        EXPECT_TRUE(components().empty());
        EXPECT_EQ(game->levels.getCurrentLevelElementCount(), 0u);
        EXPECT_EQ(store->record().levels.size(), 2u) << "a new level is not saved until asked";
    }
}

TEST_F(LevelPlay, AComponentWithACriterionCannotBeDeleted) {
    open({batteryAndResistor(1)});
    ASSERT_TRUE(play(1));
    // The delete tool highlights before it deletes, so both steps are tried. x 6.5 is the
    // resistor's middle, between its terminals at 5.5 and 7.5.
    game->controller.showDeleteHighlights(at(6.5f, 190.5f));
    game->controller.model().apply(game::Delete{at(6.5f, 190.5f)});
    game->scene.step();
    EXPECT_EQ(components().size(), 2u);
}

TEST_F(LevelPlay, UndoKeepsThePreparedComponentsAndTheirCriteria) {
    open({batteryAndResistor(1)});
    ASSERT_TRUE(play(1));
    // Nothing but the two placings has been recorded, so this undo finds nothing of the player's
    // to take back.
    game->commands.undoOnce();
    settle();
    EXPECT_EQ(game->commands.commands().size(), 2u) << "the level's own setup is not undone";

    closeTheLoop();
    // Takes away the last wire of the loop. The criteria must still be on the components after the
    // undo, which is what the checks below look at.
    game->commands.undoOnce();
    settle();
    const auto parts = components();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(parts[1]->levelConfigs.levelData.useVoltageCutoff);
    EXPECT_TRUE(parts[1]->levelConfigs.elementIdEquals("R1"));

    // With the last wire back the loop closes, and R1 is judged on its window again: 9 V is
    // outside 1 V to 2 V, so the level must not pass just because an undo happened.
    store->record().levels[0].elementLevelDataList[1].maxVoltage = 2;
    ASSERT_TRUE(play(1));
    closeTheLoop();
    game->commands.undoOnce();
    settle();
    wire(at(1.5f, 188.5f), at(1.5f, 190.5f));
    simulate();
    // Compared with an optional holding false, so a run that reached no verdict at all fails the
    // test too.
    EXPECT_EQ(game->levels.passed(), std::optional<bool>(false));
}

TEST_F(LevelPlay, AFixedLevelRebuildsItsCircuitAndUndoStopsAtIt) {
    // The prepared circuit: the battery and resistor of the other tests, already wired, with
    // their level ids in the string.
    open({batteryAndResistor(1)});
    ASSERT_TRUE(play(1));
    // A component set up from the list has its id without a command. Recording one puts the id
    // into the serialized circuit, and the fixed level needs it there to match each criterion to
    // its component.
    game->controller.model().apply(game::UpdateLevelId{at(6.5f, 190.5f), "R1"});
    closeTheLoop();
    Level fixed = batteryAndResistor(1);
    fixed.elementsFixedMode = true;
    // Taken while the session that built the circuit is still open; the next line ends that
    // session.
    fixed.circuitEntry.commandKVs = game->commands.serializeCircuit();
    open({fixed});
    ASSERT_TRUE(play(1));
    // The length of the history right after loading is the floor that undo must not pass.
    const std::size_t prepared = game->commands.commands().size();
    EXPECT_EQ(components().size(), 2u);
    EXPECT_TRUE(components()[1]->levelConfigs.levelData.useVoltageCutoff);
    EXPECT_FALSE(game->levels.isLevelLoading);

    // Nothing has been added since loading, so the history must stay at its floor.
    game->commands.undoOnce();
    settle();
    EXPECT_EQ(game->commands.commands().size(), prepared);
    // One edit above the floor: the undo takes back this change and stops there.
    game->controller.model().apply(game::UpdateResistance{at(6.5f, 190.5f), 50});
    game->commands.undoOnce();
    settle();
    EXPECT_EQ(game->commands.commands().size(), prepared);
    EXPECT_TRUE(components()[1]->levelConfigs.levelData.useVoltageCutoff)
        << "criteria come back by id after an undo";
}

TEST_F(LevelPlay, APreparedCircuitPastItsTimeEndsTheSetupAndLeavesTheBoardTakingEdits) {
    // Built on the normal clock, before the one below makes every replay seem late.
    const Level fixed = closedLoopAsFixedLevel();
    open({fixed});
    // Every look at the wall clock finds two seconds gone.
    double now = 0;
    // Each reading moves the time on by two seconds, so the replay runs out of time however fast
    // the machine is. It is set after open(), since a new session has a scene and clock of its
    // own.
    game->scene.clock().setRealtimeSource([&now] { return now += 2.0; });
    ASSERT_TRUE(play(1));
    EXPECT_EQ(game->messagesShown().back(),
              "This circuit took too long to build and was not opened");
    EXPECT_FALSE(game->levels.isLevelLoading);
    EXPECT_FALSE(game->levels.settingUp());
    // Drawn well below the top row. A count of exactly one wire shows that the board accepts edits
    // again and that no wire of the abandoned circuit is left.
    wire(at(3.5f, 170.5f), at(5.5f, 170.5f));
    EXPECT_EQ(game->controller.board().liveWireCount(), 1u);
}

TEST_F(LevelPlay, APreparedCircuitLargerThanTheBoardBoundIsBuiltWhole) {
    const Level fixed = closedLoopAsFixedLevel();
    open({fixed});
    // Bounds of one, set on this session's board before loading, against a circuit of two
    // components and four wires. The bounds must not cut a prepared circuit short.
    game->controller.board().limits = {1, 1};
    ASSERT_TRUE(play(1));
    EXPECT_EQ(components().size(), 2u);
    EXPECT_EQ(game->controller.board().liveWireCount(), 4u);
    // The same text as before, so no command was dropped or changed on the way.
    EXPECT_EQ(game->commands.serializeCircuit(), fixed.circuitEntry.commandKVs);
}

TEST_F(LevelPlay, APassUnlocksTheNextLevelAtOnceShowsItOneSecondLaterAndTheLastOneCelebrates) {
    open({batteryAndResistor(1), batteryAndResistor(2)});
    ASSERT_TRUE(play(1));
    closeTheLoop();
    game->toolbox.simulateToggleObject.click();
    // Stops as soon as there is a verdict, so the unlock is checked before the pause that leads to
    // the dialog.
    game->scene.advanceUntil([&] { return game->levels.passed().has_value(); }, 2000);
    ASSERT_EQ(game->levels.passed(), std::optional<bool>(true));
    EXPECT_FALSE(store->record().levels[1].locked) << "a player leaving now keeps it";
    // 0.9 s and then 0.2 s more lie on either side of the one second: nothing at 0.9, the dialog
    // by 1.1.
    game->scene.advanceSeconds(0.9);
    EXPECT_EQ(game->levelStatusScreen.variant(), StatusVariant::None);
    game->scene.advanceSeconds(0.2);
    EXPECT_EQ(game->levelStatusScreen.variant(), StatusVariant::NextLevel);
    EXPECT_TRUE(game->levelStatusScreen.nextLevelButtonActive);

    game->levelStatusScreen.nextLevelButton.click();
    settle();
    EXPECT_EQ(game->levels.currentLevelNo, 2);
    // The start on level 1 used an attempt; the next level begins with the full three.
    EXPECT_EQ(game->toolbox.retryCounter.currentNumber, 3);
    closeTheLoop();
    simulate();
    // Level 2 is the last one, so its pass leads to the closing dialog and a way home instead of a
    // next level.
    game->scene.advanceSeconds(3);
    EXPECT_EQ(game->levelStatusScreen.variant(), StatusVariant::ChallengesComplete);
    EXPECT_TRUE(game->levelStatusScreen.exitToHomeButtonActive);
}

// The first start misses and says how; the second passes for one star (not at the first start,
// and the 9 V loop draws 0.37 W, over the 0.1 W goal), kept in the record; a replay earns more,
// and one that does worse than before keeps the best.
TEST_F(LevelPlay, AMissIsToldWithItsReadingAndAPassKeepsItsBestStars) {
    Level thrifty = batteryAndResistor(1);
    // The loop's 0.37 W is far above this, so no pass in this test can earn the star for the goal.
    thrifty.starPower = 0.1f;
    open({thrifty, batteryAndResistor(2)});
    ASSERT_TRUE(play(1));
    wire(at(3.5f, 190.5f), at(5.5f, 190.5f));  // the loop left open
    simulate();
    ASSERT_EQ(game->levels.passed(), std::optional<bool>(false));
    ASSERT_EQ(game->levels.goalLines().size(), 1u);
    EXPECT_EQ(game->levels.goalLines()[0].text, "R1: 0 V, needs 8.5\u20139.5 V");
    EXPECT_TRUE(game->levels.missedGoal(components()[1]->elementId));
    // The missed mark belongs to R1, and the battery beside it must not share it.
    EXPECT_FALSE(game->levels.missedGoal(components()[0]->elementId));  // no goal of its own

    game->toolbox.simulateToggleObject.click();  // off, to finish the loop
    wire(at(7.5f, 190.5f), at(7.5f, 188.5f));
    wire(at(7.5f, 188.5f), at(1.5f, 188.5f));
    wire(at(1.5f, 188.5f), at(1.5f, 190.5f));
    // The second start within this opening of the level, which costs the star for passing at the
    // first.
    game->toolbox.simulateToggleObject.click();
    game->scene.advanceSeconds(3);
    ASSERT_EQ(game->levels.passed(), std::optional<bool>(true));
    ASSERT_TRUE(game->levels.award());
    EXPECT_EQ(game->levels.award()->stars, 1);
    EXPECT_FALSE(game->levels.award()->firstStart);
    EXPECT_FALSE(game->levels.award()->goalMet);
    EXPECT_EQ(game->levels.passingRun().partsInUse, 2);
    // The loop is 9 V across R1's 220 ohms: 81 / 220 is about 0.368 W.
    EXPECT_NEAR(game->levels.passingRun().batteryPower, 9.0 * 9.0 / 220, 0.01);
    EXPECT_EQ(store->record().levels[0].stars, 1);
    EXPECT_EQ(game->levels.goalLines()[0].text, "R1: 9 V (8.5\u20139.5 V)");

    // Closed to look at the lit board, the dialog comes back as it was.
    game->levelStatusScreen.resumeButton.click();
    game->scene.advanceSeconds(1);
    ASSERT_TRUE(game->levelStatusScreen.reopenable());
    game->levelStatusScreen.reopenButton.click();
    game->scene.advanceSeconds(1);
    EXPECT_EQ(game->levelStatusScreen.variant(), StatusVariant::NextLevel);
    EXPECT_FALSE(game->levelStatusScreen.reopenable());

    // A replay passes at the first start for two stars; one that did better before keeps three.
    game->levelStatusScreen.restartButton.click();
    // Opening the level again also starts the count of starts again, so the next pass is a first
    // start: one star for solving, one for the start.
    settle();
    closeTheLoop();
    simulate();
    game->scene.advanceSeconds(1.2);
    EXPECT_EQ(game->levels.award()->stars, 2);
    EXPECT_EQ(store->record().levels[0].stars, 2);
    // Set by hand, since this circuit cannot earn three. The replay below earns two and must not
    // lower it.
    store->record().levels[0].stars = 3;
    game->levelStatusScreen.restartButton.click();
    settle();
    closeTheLoop();
    simulate();
    game->scene.advanceSeconds(1.2);
    EXPECT_EQ(store->record().levels[0].stars, 3);
}

// 9 V straight across an LED bursts it; its voltage is in the window, but the player saw it fail.
TEST_F(LevelPlay, AComponentThatBurstFailsItsCriterion) {
    // A window from 0 to 100 V holds whatever a 9 V battery can give, so the burst alone can make
    // this level fail.
    open({level(
        1, {entry(ElementType::BATTERY_9V, "B1"), voltageWindow(ElementType::LED, "L1", 0, 100)})});
    ASSERT_TRUE(play(1));
    closeTheLoop();
    simulate();
    ASSERT_EQ(components().size(), 2u);
    // Asserted first, because without a burst the failed verdict below would have some other
    // cause.
    ASSERT_TRUE(game->behaviours.visibleState(components()[1]->handle()).burst);
    EXPECT_EQ(game->levels.passed(), std::optional<bool>(false));
    // Past the one second after which a pass would show its dialog.
    game->scene.advanceSeconds(2);
    EXPECT_EQ(game->levelStatusScreen.variant(), StatusVariant::None);
}

// Home during the pause after a pass, or from the last level's outcome: nothing of the level
// shows or runs behind the home screen.
TEST_F(LevelPlay, GoingHomeEndsTheLevelsVerdictItsDialogAndTheSimulation) {
    // Leaving during the pause must also stop a dialog that is due but not yet shown.
    for (const bool fromOutcome : {false, true}) {
        SCOPED_TRACE(fromOutcome ? "from the last level's outcome" : "during the pause");
        open({batteryAndResistor(1)});
        ASSERT_TRUE(play(1));
        closeTheLoop();
        simulate();
        ASSERT_EQ(game->levels.passed(), std::optional<bool>(true));
        if (fromOutcome) {
            // Half a second beyond the pause, so the outcome is on the screen when its home button
            // is clicked.
            game->scene.advanceSeconds(1.5);
            ASSERT_EQ(game->levelStatusScreen.variant(), StatusVariant::ChallengesComplete);
            game->levelStatusScreen.exitToHomeButton.click();
        } else {
            game->toolbox.homeButton.click();
            game->scene.advanceSeconds(0.5);
            // The home button may ask first, and the test then agrees; the checks after it are the
            // same for both ways.
            if (game->confirmDialog.active()) game->confirmDialog.choosePositive();
        }
        // Longer than the pause after a pass, so a dialog still waiting to open would have
        // appeared by now.
        game->scene.advanceSeconds(2);
        EXPECT_TRUE(game->mainMenu.shown());
        EXPECT_EQ(game->levelStatusScreen.state(), DialogState::Hidden);
        EXPECT_FALSE(game->simulation.isRunning());
        EXPECT_FALSE(game->toolbox.simulateToggleObject.isOn());
        EXPECT_TRUE(game->electrons.activeElectrons().empty());
    }
}

// A level server that answers when the test says, on the test's thread.
class HeldHttp final : public HttpClient {
  public:
    // Keeps the request open instead of answering, which lets a test act while the player waits.
    void send(HttpRequest request, Completion done) override {
        urls.push_back(request.url);
        held.push_back(std::move(done));
    }
    void answer(int status, std::string body, std::string error = {}) {
        // Answers the oldest open request, so one must be waiting. The completion is taken off the
        // list before it runs, so if it sends another request the list is already in order.
        Completion done = std::move(held.front());
        held.erase(held.begin());
        done({status, std::move(body), std::move(error)});
    }
    std::vector<std::string> urls;
    std::vector<Completion> held;
};

TEST_F(LevelPlay, AShortCodeOpensItsLevelWhenTheServerAnswersWhileThePlayerWaits) {
    HeldHttp http;
    CloudDatabase server(http, "http://levels.test/");
    open({batteryAndResistor(1)}, false, &server);
    Level shared = batteryAndResistor(7);
    shared.instructions = "Shared";
    // The server answers with the full share code, so a short code opens the same level that
    // pasting the long one would.
    const std::string answer = nlohmann::json{{"code", writeShareCode({shared, {}})}}.dump();
    // Shows the dialog before asking, as an answer counts only while the dialog is open. The
    // result tells whether the code was accepted for sending, not whether a level opened.
    const auto typed = [&](const std::string& shortCode) {
        game->codeScreen.show(shortCode);
        game->scene.advanceSeconds(1);
        return game->playShareCode(shortCode);
    };

    // Typed in lower case, asked for in capitals; nothing opens before the answer.
    ASSERT_TRUE(typed("qj4lp8z9"));
    // The one address asked for, with the code already in capitals.
    EXPECT_EQ(http.urls, std::vector<std::string>{"http://levels.test/shared/QJ4LP8Z9.json"});
    game->scene.advanceSeconds(0.5);
    EXPECT_FALSE(game->levels.playingSharedLevel());
    http.answer(200, answer);
    // The answer by itself opens nothing yet: the level opens as the scene moves on, and its
    // components are then replayed.
    game->scene.step();
    settle();
    EXPECT_TRUE(game->levels.playingSharedLevel());
    EXPECT_EQ(game->levels.currentLevel->instructions, "Shared");

    // An answer that comes after the player closed the dialog opens nothing.
    open({batteryAndResistor(1)}, false, &server);
    ASSERT_TRUE(typed("QJ4LP8Z9"));
    // The request is still open at this point; closing the dialog is what makes its answer
    // worthless.
    game->codeScreen.hide();
    http.answer(200, answer);
    game->scene.advanceSeconds(1);
    EXPECT_FALSE(game->levels.playingSharedLevel());

    // Unknown, unreachable, and a character no short code has: the dialog says why.
    ASSERT_TRUE(typed("22222222"));
    http.answer(404, R"({"error":"no level is shared under that code"})");
    ASSERT_TRUE(typed("22222223"));
    // Status 0 with an error text is how a request that never reached a server ends.
    http.answer(0, {}, "Couldn't connect to server");
    EXPECT_FALSE(typed("O0O0O0O0"));
    game->scene.step();
    // The last code was turned down without sending a request, or it would still be waiting here.
    EXPECT_TRUE(http.held.empty());
    EXPECT_EQ(game->messagesShown(), (std::vector<std::string>{std::string(kShortCodeUnknown),
                                                               std::string(kShortCodeUnreachable),
                                                               std::string(kShortCodeUnknown)}));
    EXPECT_FALSE(game->levels.playingSharedLevel());
}

TEST_F(LevelPlay, ASharedCodePlaysOnItsOwnAndUnlocksNothing) {
    open({batteryAndResistor(1), batteryAndResistor(2)});
    // A copy of the whole record, so the comparison after the pass covers locks and stars as well
    // as the levels.
    const SaveDAO before = store->record();
    Level shared = batteryAndResistor(7, 8.5f, 9.5f);
    shared.instructions = "Shared";
    const std::string code = writeShareCode({shared, {}});

    std::string damaged = code;
    // Swaps one character for another that is sure to differ, whatever the code holds there, so
    // the damage is real on every run.
    damaged[5] = damaged[5] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(game->playShareCode(damaged));
    EXPECT_FALSE(game->playShareCode("Ab3-_x9Z"));  // a server's short code, no server here
    // Neither refusal may leave the home screen for a level.
    EXPECT_FALSE(game->levels.enableLevelMode);
    EXPECT_EQ(game->messagesShown(),
              (std::vector<std::string>{std::string(kShareCodeDamaged),
                                        std::string(kShortShareCodeNeedsServer)}));

    // A whole link works as well as the bare code, which is the part after the level mark.
    ASSERT_TRUE(game->playShareCode("https://example.org/#level=" + code));
    settle();
    EXPECT_TRUE(game->levels.playingSharedLevel());
    EXPECT_EQ(game->levels.currentLevel->instructions, "Shared");
    closeTheLoop();
    simulate();
    game->scene.advanceSeconds(1.5);
    EXPECT_EQ(game->levelStatusScreen.variant(), StatusVariant::SharedLevelComplete);
    EXPECT_TRUE(game->levelStatusScreen.successHeaderText.visible);
    EXPECT_TRUE(game->levelStatusScreen.exitToHomeButtonActive);
    // Passing the shared level changed nothing in the campaign: level 2 is still locked and no
    // stars were added.
    EXPECT_EQ(store->record(), before);

    // Another try opens the shared level again; a campaign level opens the campaign again.
    game->levelStatusScreen.restartButton.click();
    settle();
    EXPECT_TRUE(game->levels.playingSharedLevel());
    // Level 2 is still locked in the store, so this call does not look at the lock.
    ASSERT_TRUE(game->levels.openCampaignLevel(2));
    EXPECT_FALSE(game->levels.playingSharedLevel());
    EXPECT_EQ(game->levels.currentLevel->instructions, "Level 2");
}

TEST_F(LevelPlay, AttemptsRunOutIntoGameOverAndRestartOrAnAdvertRefillThem) {
    // A window of 1 to 2 V, which the loop's 9 V misses, so no start can end in a pass and stop
    // the count.
    open({batteryAndResistor(1, 1, 2)});
    ASSERT_TRUE(play(1));
    closeTheLoop();
    for (int attempt = 0; attempt < 3; ++attempt) {
        // On and off again: each round is one start and uses one of the three attempts, down to
        // zero.
        game->toolbox.simulateToggleObject.click();
        game->scene.advanceSeconds(0.5);
        game->toolbox.simulateToggleObject.click();
        game->scene.advanceSeconds(0.5);
    }
    EXPECT_EQ(game->toolbox.retryCounter.currentNumber, 0);
    // A fourth start with none left, which brings up the dialog and must not leave the simulation
    // running.
    game->toolbox.simulateToggleObject.click();
    game->scene.advanceSeconds(0.5);
    const LevelStatusScreen& status = game->levelStatusScreen;
    EXPECT_EQ(status.variant(), StatusVariant::GameOverInLevel);
    EXPECT_EQ(status.adPlayButtonText.text, "Get 6 Extra Retries");
    EXPECT_TRUE(status.restartButtonActive && status.gameOverHeaderText.visible);
    EXPECT_FALSE(status.resumeButtonActive);
    EXPECT_FALSE(game->toolbox.simulateToggleObject.isOn());
    EXPECT_TRUE(game->electrons.activeElectrons().empty());

    game->levelStatusScreen.adPlayButton.click();
    game->scene.advanceSeconds(0.05);  // the advert's refill lands in the fixed step
    // Six from zero, the number the button promised.
    EXPECT_EQ(game->toolbox.retryCounter.currentNumber, 6);
    // Brings the dialog back by hand, as the advert has just filled the counter.
    game->levelStatusScreen.showGameOver(true);
    game->levelStatusScreen.restartButton.click();
    settle();
    // A restart sets the counter to three and does not add to the six.
    EXPECT_EQ(game->toolbox.retryCounter.currentNumber, 3);
    // The two placings and no wires: the loop the player drew is gone.
    EXPECT_EQ(game->commands.commands().size(), 2u) << "the level opens afresh";
}

TEST_F(LevelPlay, TheEditorSavesACopyUnderANewNumberAndRefusalsChangeNothing) {
    open({batteryAndResistor(1), batteryAndResistor(2)}, true);
    // Asked to save before a level was opened, it tells the author so and leaves the store alone.
    game->levels.saveLevel();
    EXPECT_EQ(store->record().levels.size(), 2u);
    EXPECT_EQ(game->messagesShown().back(),
              "There is no level to save: open one with Level... first.");

    ASSERT_TRUE(play(1));
    game->levels.currentLevel->instructions = "changed";
    EXPECT_EQ(store->record().levels[0].instructions, "Level 1") << "the open level is a copy";
    game->levelInfoScreen.show(game->levels.currentLevel);
    // Two levels exist, so 3 is the next free number: the open level is added under it and level 1
    // keeps its text.
    game->levelInfoScreen.levelNo.text = "3";
    game->levelInfoScreen.saveButton.click();
    ASSERT_EQ(store->record().levels.size(), 3u);
    EXPECT_EQ(store->record().levels[0].instructions, "Level 1");
    EXPECT_EQ(store->record().levels[2].levelNo, 3);
    EXPECT_EQ(store->record().levels[2].elementLevelDataList.size(), 2u);
    EXPECT_EQ(game->messagesShown().back(), "Level 3 saved");

    // Not a whole number, so the save is refused rather than going to level 3.
    game->levelInfoScreen.levelNo.text = "3,5";
    game->levelInfoScreen.saveButton.click();
    EXPECT_EQ(store->record().levels.size(), 3u);

    // A refused number keeps the open level, its label and what the dialog holds.
    LevelInfoScreen& details = game->levelInfoScreen;
    details.show(game->levels.currentLevel);
    details.instructions.text = "Light the lamp";
    // With three levels the highest number that can be loaded or saved is 4, so both buttons
    // refuse 9.
    details.levelNo.text = "9";
    details.loadLevelButton.click();
    EXPECT_EQ(game->messagesShown().back(), "Next new level should be 4");
    EXPECT_EQ(details.instructions.text, "Light the lamp");
    details.saveButton.click();
    EXPECT_EQ(game->messagesShown().back(), "Level 9 not saved: levels are numbered 1 to 4");
    // The dialog must stay open after a refused save, or the typed text would be lost with it.
    EXPECT_NE(details.state(), DialogState::Hiding);
    // Saving as 3 made 3 the open level, and the refusals after it did not move it.
    EXPECT_EQ(game->levels.levelNoLabel, "3");
    EXPECT_EQ(game->levels.currentLevel->levelNo, 3);
    EXPECT_EQ(store->record().levels.size(), 3u);
    details.levelNo.text = "3";
    details.saveButton.click();
    // Saving under a number that exists replaces that level, here the one at index 2.
    EXPECT_EQ(store->record().levels[2].instructions, "Light the lamp");
}

// An author's test run that passes keeps the unsaved level open and unlocks nothing.
TEST_F(LevelPlay, APassingTestRunInTheEditorKeepsTheLevelOpen) {
    open({batteryAndResistor(1), batteryAndResistor(2)}, true);
    ASSERT_TRUE(play(1));
    closeTheLoop();
    simulate();
    ASSERT_EQ(game->levels.passed(), std::optional<bool>(true));
    // Beyond the pause after which a player would get the next-level dialog.
    game->scene.advanceSeconds(3);
    EXPECT_EQ(game->messagesShown().back(), "Every criterion passes.");
    EXPECT_EQ(game->levelStatusScreen.variant(), StatusVariant::None);
    EXPECT_EQ(game->levels.currentLevelNo, 1);
    // Still locked, although the same pass by a player unlocks it at once.
    EXPECT_TRUE(store->record().levels[1].locked);
    EXPECT_FALSE(game->commands.commands().empty());
}

TEST_F(LevelPlay, TheCriterionDialogRefusesIdsThatCannotTravelAndNumbersNoGameReads) {
    open({level(1, {entry(ElementType::RESISTOR)})}, true);
    ASSERT_TRUE(play(1));
    ElementLevelConfigScreen& dialog = game->levelConfigScreen;
    const ElementHandle resistor = game->controller.elementsParent().elements.front();
    // The history after loading, against which the saves below are counted.
    const std::size_t recorded = game->commands.commands().size();

    dialog.show(resistor);
    dialog.editElementId("R|1");
    dialog.saveButton.click();
    EXPECT_EQ(game->messagesShown().back(), "A level id cannot contain | or #");
    EXPECT_FALSE(components()[0]->levelConfigs.elementId.visible);
    // One character more than the 32 allowed.
    dialog.editElementId(std::string(33, 'R'));
    dialog.saveButton.click();
    EXPECT_EQ(game->messagesShown().back(), "A level id cannot be longer than 32 characters");
    EXPECT_FALSE(components()[0]->levelConfigs.elementId.visible);

    dialog.editElementId("");
    dialog.useVoltageCutoff.click();
    using Field = ElementLevelConfigScreen::NumberField;
    // A good number first, so that the checks below can see it survive each refused text.
    dialog.editNumber(Field::MaxVoltage, "2.5");
    // Every game refuses a level whose bound is not a finite number.
    for (const char* typed : {"", "2,5", "inf", "nan", "-INF", "1e999"}) {
        dialog.editNumber(Field::MaxVoltage, typed);
        dialog.saveButton.click();
        EXPECT_EQ(game->messagesShown().back(), "The highest voltage must be a number, such as 2.5")
            << typed;
        EXPECT_NE(dialog.state(), DialogState::Hiding) << typed;
        EXPECT_EQ(dialog.elementLevelData.maxVoltage, 2.5f) << "the field keeps its number";
    }
    // One bad field holds back the whole save, the ticked voltage check included.
    EXPECT_FALSE(components()[0]->levelConfigs.levelData.useVoltageCutoff) << "nothing was saved";
    // Spaces around a number are accepted.
    dialog.editNumber(Field::MaxVoltage, " 2.5 ");
    dialog.saveButton.click();
    EXPECT_EQ(components()[0]->levelConfigs.levelData.maxVoltage, 2.5f);
    EXPECT_TRUE(components()[0]->levelConfigs.levelData.useVoltageCutoff);
    EXPECT_EQ(game->commands.commands().size(), recorded) << "no id, no command";

    dialog.show(resistor);
    dialog.editElementId("R1");
    dialog.saveButton.click();
    // Unlike the bounds, an id is recorded as an edit, so it is in the history and in the
    // serialized circuit.
    EXPECT_EQ(game->commands.commands().size(), recorded + 1);
    EXPECT_NE(game->commands.serializeCircuit().find("R1"), std::string::npos);
}

}  // namespace
}  // namespace game
