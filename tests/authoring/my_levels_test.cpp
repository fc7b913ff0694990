// My Levels on the whole board scene: a level made, saved with its goals, tested as its player
// gets it, its pass kept as the solution (switch taps too) and proven when it is shared, and
// what drops the solution or is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "game/commands/circuit_string.h"
#include "game/history/replay.h"
#include "game/proving/share_level.h"
#include "game/session/game_session.h"
#include "game/sharing/share_messages.h"

namespace game {
namespace {

using engine::Vec3;

Vec3 at(float x, float y) {
    return {x, y, 0};
}

class MyLevelsPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::AppLog::setEnabled(false);
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("voltwork-my-levels-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        engine::setPersistentDataPath(dataDir_);
        restart();
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dataDir_);
        engine::AppLog::setEnabled(true);
    }

    // A new game on the same save, as the next start of the program.
    void restart() {
        game.reset();
        game = std::make_unique<GameSession>();
        game->makeShareCode = makeShareCode;
    }
    void settle() {
        game->scene.advanceUntil([&] { return !game->replaying(); }, 100000);
        game->scene.advanceSeconds(0.5);
    }
    void replay(const std::string& edits) {
        for (std::string_view piece : splitCircuitString(edits)) {
            const CircuitItemRead item = readCircuitItem(piece);
            ASSERT_TRUE(item.command) << piece;
            replayOnBoard(game->controller.model(), *item.command);
        }
    }
    void wire(Vec3 from, Vec3 to) {
        game->controller.model().apply(Draw{from, to});
        game->scene.step();
    }
    // The top row's battery (terminals 1.5 and 3.5) and resistor (5.5 and 7.5) in one loop.
    void closeTheLoop() {
        wire(at(3.5f, 190.5f), at(5.5f, 190.5f));
        wire(at(7.5f, 190.5f), at(7.5f, 188.5f));
        wire(at(7.5f, 188.5f), at(1.5f, 188.5f));
        wire(at(1.5f, 188.5f), at(1.5f, 190.5f));
    }
    void simulate() {
        game->toolbox.simulateToggleObject.setIsOn(true);
        game->scene.advanceUntil(
            [&] { return game->levels.passed() && !game->levels.validating(); }, 2000);
    }
    void stopSimulation() {
        game->toolbox.simulateToggleObject.click();
        game->scene.step();
    }
    ElementHandle partAt(Vec3 point) {
        for (const BoardHit& hit : game->controller.board().pointQuery(point))
            if (hit.tag == BoardTag::element) return hit.element;
        return {};
    }
    // A 9 V battery and a 220 ohm resistor wired in a loop on the board being made, the
    // resistor given a current goal through the criterion dialog.
    void buildLampLevel(float low, float high) {
        ASSERT_TRUE(game->myLevels.create("Lamp"));
        settle();
        ElementsParent& parts = game->controller.elementsParent();
        game->toolbox.toolToggle(tool_tags::kAddElement)->setIsOn(true);
        for (const auto& [type, x] :
             {std::pair{ElementType::BATTERY_9V, 2.5f}, std::pair{ElementType::RESISTOR, 6.5f}}) {
            game->toolbox.elementBox.selectedElementType = type;
            game->controller.onLeftClickDown(at(x, 190.5f));
            game->controller.onLeftClickUp(at(x, 190.5f));
            game->scene.step();
        }
        ASSERT_EQ(parts.elements.size(), 2u);
        game->toolbox.toolToggle(tool_tags::kLineDraw)->setIsOn(true);
        closeTheLoop();
        ElementLevelConfigScreen& goal = game->levelConfigScreen;
        goal.show(partAt(at(6.5f, 190.5f)));
        // Its goal is found again by its id, so a part without one is given one.
        EXPECT_EQ(goal.elementLevelData.elementId, "R1");
        goal.useCurrentCutOff.setIsOn(true);
        goal.editNumber(ElementLevelConfigScreen::NumberField::MinCurrent, std::to_string(low));
        goal.editNumber(ElementLevelConfigScreen::NumberField::MaxCurrent, std::to_string(high));
        goal.save();
    }
    const OwnLevel& lamp() {
        const OwnLevel* own = game->myLevels.find("Lamp");
        EXPECT_TRUE(own);
        return *own;
    }
    // What the next start reads from the disk.
    SaveDAO onDisk() {
        SaveStore store(SaveLoadManager::saveFolder());
        return store.load();
    }

    std::unique_ptr<GameSession> game;

  private:
    std::filesystem::path dataDir_;
};

TEST_F(MyLevelsPlay, APassIsKeptAsTheSolutionProvenWhenSharedAndDroppedByAChange) {
    buildLampLevel(0.03f, 0.05f);
    ASSERT_TRUE(game->myLevels.saveBoard());
    EXPECT_FALSE(game->myLevels.unsavedChanges());
    EXPECT_FALSE(lamp().solution);
    // A level that is not fixed gives its player the parts alone, with their goals.
    ASSERT_EQ(lamp().level.elementLevelDataList.size(), 2u);
    EXPECT_EQ(lamp().level.elementLevelDataList[1].elementId, "R1");
    EXPECT_TRUE(lamp().level.elementLevelDataList[1].useCurrentCutOff);
    EXPECT_FALSE(game->myLevels.share("Lamp"));
    EXPECT_EQ(game->messagesShown().back(), kShareNeedsPass);

    // Tested as its player gets it: the parts in a row, no wires, and nothing passes bare.
    ASSERT_TRUE(game->myLevels.test("Lamp"));
    settle();
    EXPECT_TRUE(game->levels.playingOwnLevel());
    EXPECT_EQ(game->controller.board().liveWireCount(), 0u);
    closeTheLoop();
    simulate();
    ASSERT_EQ(game->levels.passed(), std::optional<bool>(true));
    game->scene.advanceSeconds(1.5);
    EXPECT_EQ(game->levelStatusScreen.variant(), StatusVariant::OwnLevelPassed);
    ASSERT_TRUE(lamp().solution);
    EXPECT_EQ(onDisk().myLevels.at(0).solution, lamp().solution);
    EXPECT_TRUE(onDisk().levels.at(1).locked);  // the campaign is not touched

    // The status dialog's Share proves it and shows a code that opens the player's copy.
    game->levelStatusScreen.shareButton.click();
    const std::string code = game->shareScreen.circuitNameInput.text;
    const ShareCodeRead read = readShareCode(code);
    ASSERT_TRUE(read.shared) << read.problem;
    EXPECT_EQ(read.shared->solution, *lamp().solution);
    EXPECT_EQ(read.shared->level.elementLevelDataList, lamp().level.elementLevelDataList);
    EXPECT_TRUE(read.shared->level.circuitEntry.commandKVs.empty());

    // Edited again, the board comes back whole with its goals; a change drops the solution.
    restart();
    ASSERT_TRUE(game->myLevels.edit("Lamp"));
    settle();
    EXPECT_EQ(game->controller.board().liveWireCount(), 4u);
    EXPECT_FALSE(game->myLevels.unsavedChanges());
    ASSERT_TRUE(game->myLevels.share("Lamp"));
    EXPECT_EQ(game->shareScreen.circuitNameInput.text, code);
    game->shareScreen.hide();
    game->levelConfigScreen.show(partAt(at(6.5f, 190.5f)));
    EXPECT_EQ(game->levelConfigScreen.elementLevelData.minCurrent, 0.03f);
    game->levelConfigScreen.editNumber(ElementLevelConfigScreen::NumberField::MaxCurrent, "0.04");
    game->levelConfigScreen.save();
    EXPECT_TRUE(game->myLevels.unsavedChanges());
    EXPECT_FALSE(game->myLevels.share("Lamp"));
    ASSERT_TRUE(game->myLevels.saveBoard());
    EXPECT_FALSE(lamp().solution);
    EXPECT_FALSE(onDisk().myLevels.at(0).solution);
}

// A level its author's own circuit does not pass cannot be kept as solved, and the proof
// refuses a solution that the level no longer takes.
TEST_F(MyLevelsPlay, AFailedTestKeepsNoSolutionAndTheProofRefusesAStaleOne) {
    buildLampLevel(0.1f, 0.2f);  // the loop draws 40.9 mA
    ASSERT_TRUE(game->myLevels.test("Lamp"));
    settle();
    closeTheLoop();
    simulate();
    EXPECT_EQ(game->levels.passed(), std::optional<bool>(false));
    EXPECT_FALSE(lamp().solution);

    // A solution written into the save by hand, for a level it does not pass.
    SaveDAO& record = game->saves.load();
    record.myLevels.at(0).solution = LevelSolution{"", {}};
    EXPECT_FALSE(game->myLevels.share("Lamp"));
    EXPECT_EQ(game->messagesShown().back().rfind(kShareRefused, 0), 0u)
        << game->messagesShown().back();
    EXPECT_EQ(game->shareScreen.state(), DialogState::Hidden);

    // A fixed level whose circuit passes as it opens gives its player nothing to do.
    OwnLevel& own = record.myLevels.at(0);
    own.level.elementsFixedMode = true;
    EXPECT_FALSE(game->myLevels.share("Lamp"));
    EXPECT_EQ(game->messagesShown().back().rfind("Your circuit passes as it opens", 0), 0u);
}

// A switch keeps its lever between starts, so every switch tap of the test is kept with the
// edits, and the proof replays them.
TEST_F(MyLevelsPlay, ASwitchLevelKeepsItsTapsAndTheyProveIt) {
    std::ifstream file(VOLTWORK_RESOURCES_DIR "/level-solutions.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto document = nlohmann::json::parse(text.str());
    const auto shipped = std::find_if(document["levels"].begin(), document["levels"].end(),
                                      [](const auto& entry) { return entry["level"] == 26; });
    ASSERT_NE(shipped, document["levels"].end());
    OwnLevel own{"Two lamps", SaveLoadManager::loadFromResources().levels.at(25), std::nullopt};
    ASSERT_TRUE(own.level.switchMode);
    game->saves.load().myLevels.push_back(own);

    ASSERT_TRUE(game->myLevels.test("Two lamps"));
    settle();
    replay((*shipped)["solution"].get<std::string>());
    simulate();
    EXPECT_EQ(game->levels.passed(), std::optional<bool>(false));  // one lamp at a time
    for (const auto& tap : (*shipped)["taps"]) {
        game->simulation.onLeftClickUp(at(tap[0].get<float>(), tap[1].get<float>()));
        game->scene.advanceUntil(
            [&] { return game->levels.passed().value_or(false) && !game->levels.validating(); },
            2000);
    }
    ASSERT_EQ(game->levels.passed(), std::optional<bool>(true));
    const OwnLevel* kept = game->myLevels.find("Two lamps");
    ASSERT_TRUE(kept && kept->solution);
    EXPECT_EQ(kept->solution->taps.size(), (*shipped)["taps"].size());
    EXPECT_TRUE(game->myLevels.share("Two lamps")) << game->messagesShown().back();
}

TEST_F(MyLevelsPlay, NamesAreRefusedWhenEmptyOrTakenAndDeletingAsksFirst) {
    game->myLevels.askForNewLevel();
    EXPECT_EQ(game->myLevelNameScreen.circuitNameInput.text, "My level 1");
    EXPECT_FALSE(game->myLevels.create(""));
    ASSERT_TRUE(game->myLevels.create("Lamp"));
    game->menus.showMainMenu();
    EXPECT_FALSE(game->myLevels.create("Lamp"));
    EXPECT_EQ(game->messagesShown().back(),
              "You already have a level called \u201cLamp\u201d. Pick another name.");
    EXPECT_EQ(game->myLevels.all().size(), 1u);

    game->myLevels.showList();
    game->myLevels.askToDelete("Lamp");
    ASSERT_TRUE(game->confirmDialog.active());
    game->confirmDialog.chooseNegative();
    EXPECT_EQ(onDisk().myLevels.size(), 1u);
    game->myLevels.askToDelete("Lamp");
    game->confirmDialog.choosePositive();
    EXPECT_TRUE(game->myLevels.all().empty());
    EXPECT_TRUE(onDisk().myLevels.empty());
    EXPECT_TRUE(game->myLevelsScreen.rows().empty());
}

// Home from a level being made asks first when the board differs from what was saved, and
// its Save keeps the level, not a saved circuit.
TEST_F(MyLevelsPlay, LeavingAnUnsavedLevelAsksAndSaveKeepsTheLevel) {
    buildLampLevel(0.03f, 0.05f);
    ASSERT_TRUE(game->myLevels.unsavedChanges());
    game->toolbox.homeButton.click();
    ASSERT_TRUE(game->confirmDialog.active());
    EXPECT_EQ(game->confirmDialog.question().message,
              "Your level has unsaved changes. Leave without saving?");
    game->confirmDialog.chooseAlternative();
    EXPECT_TRUE(game->mainMenu.shown());
    EXPECT_FALSE(game->myLevels.openLevel());
    EXPECT_EQ(onDisk().myLevels.at(0).level.elementLevelDataList.size(), 2u);
    EXPECT_TRUE(onDisk().savedCircuits.empty());
}

}  // namespace
}  // namespace game
