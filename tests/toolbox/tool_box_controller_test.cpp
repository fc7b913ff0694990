/*
 * Drives the toolbox by clicking its toggles and buttons, then checks which tool it reports, what
 * it announces and how its images and panels fade or slide. Clicks take effect at once, while the
 * visual changes need the scene to advance, so tests step the clock before reading an alpha or a
 * hidden fraction. The fixture's toolbox is the non-editor kind in sandbox mode; the last test
 * builds its own for both kinds. Remembering the previous tool is a side effect of asking
 * isSimulate, which is why some tests call it and drop the answer.
 */
#include "game/toolbox/tool_box_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene.h"

namespace {

using game::ToolBoxController;
namespace tags = game::tool_tags;

struct Toolbox : ::testing::Test {
    engine::Scene scene;
    ToolBoxController toolbox{scene, false};
    std::vector<bool> gameOvers;  // whether a level was open, one per game-over shown
    std::vector<bool> simulation;

    void SetUp() override {
        subscriptions.push_back(toolbox.retryCounter.outOfAttempts.subscribe(
            [this](bool levelMode) { gameOvers.push_back(levelMode); }));
        toolbox.start();
        toolbox.enableSandboxMode();
        // Subscribed after the set-up calls, so the list holds only changes that a test causes
        // itself.
        subscriptions.push_back(toolbox.toggleSimulationAction.subscribe(
            [this](bool on) { simulation.push_back(on); }));
    }
    game::Toggle& tool(const char* tag) { return *toolbox.toolToggle(tag); }
    // Gathers every query that says yes, so comparing with a list of one tag also proves that the
    // others say no. It is not a pure read, since isSimulate updates the remembered tool.
    std::vector<std::string> answers() {
        std::vector<std::string> yes;
        if (toolbox.isSimulate()) yes.push_back(tags::kSimulate);
        if (toolbox.isLineDraw()) yes.push_back(tags::kLineDraw);
        if (toolbox.isMove()) yes.push_back(tags::kMove);
        if (toolbox.isAddElement()) yes.push_back(tags::kAddElement);
        if (toolbox.isDelete()) yes.push_back(tags::kDelete);
        if (toolbox.isSettings()) yes.push_back(tags::kSettings);
        if (toolbox.isRotate()) yes.push_back(tags::kRotate);
        if (toolbox.isLevelSettings()) yes.push_back(tags::kLevelConfig);
        return yes;
    }
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(Toolbox, EachQueryAnswersForItsOwnToggleOnly) {
    EXPECT_EQ(answers(),
              std::vector<std::string>{tags::kLineDraw});  // the board opens on the wire tool
    for (const char* tag :
         {tags::kMove, tags::kAddElement, tags::kDelete, tags::kSettings, tags::kRotate}) {
        tool(tag).click();
        EXPECT_EQ(answers(), std::vector<std::string>{tag});
    }
    toolbox.simulateToggleObject.click();
    EXPECT_EQ(answers(), std::vector<std::string>{tags::kSimulate});
    // The loop ended on the rotate tool, so that is the one to return.
    toolbox.simulateToggleObject.click();  // the tool used before the simulation comes back
    EXPECT_EQ(answers(), std::vector<std::string>{tags::kRotate});
}

TEST_F(Toolbox, SimulateRemembersTheLastEditToolButNotTheAddTool) {
    tool(tags::kDelete).click();
    // Called for its side effect: it stores the tool now on as the previous one.
    toolbox.isSimulate();
    EXPECT_EQ(toolbox.previousSelectedToggle, &tool(tags::kDelete));
    toolbox.simulateToggleObject.click();
    // While the simulation runs this call must leave the stored tool alone, or there would be
    // nothing to go back to.
    toolbox.isSimulate();
    EXPECT_EQ(toolbox.previousSelectedToggle, &tool(tags::kDelete));
    EXPECT_EQ(toolbox.simulateToggle.lastActiveToggle, &tool(tags::kDelete));

    tool(tags::kAddElement).click();
    // The add tool clears the memory instead of being stored, so delete must be gone from both
    // places.
    toolbox.isSimulate();
    EXPECT_EQ(toolbox.previousSelectedToggle, nullptr);
    EXPECT_EQ(toolbox.simulateToggle.lastActiveToggle, nullptr);
}

TEST_F(Toolbox, SwitchingSimulationCostsAnAttemptAndSlidesTheToolsAway) {
    // Seven is the sandbox's allowance, and the first start takes it to 6.
    ASSERT_EQ(toolbox.retryCounter.currentNumber, 7);
    toolbox.simulateToggleObject.click();
    EXPECT_EQ(simulation, (std::vector<bool>{true}));
    EXPECT_EQ(toolbox.retryCounter.currentNumber, 6);
    scene.advanceSeconds(0.25);
    EXPECT_EQ(toolbox.editTogglesParent.hidden, 0);  // the slide waits 0.3 s
    EXPECT_EQ(toolbox.simulateToggle.selectedImageAlpha, 1);
    // 0.25 + 0.4 = 0.65 s after the click, past both the wait and the slide. A hidden value of 1
    // means fully away, 0 fully in place.
    scene.advanceSeconds(0.4);
    EXPECT_EQ(toolbox.editTogglesParent.hidden, 1);

    // Choosing a tool while the simulation runs stops it and brings the tools back.
    tool(tags::kMove).click();
    EXPECT_EQ(simulation, (std::vector<bool>{true, false}));
    scene.advanceSeconds(0.7);
    EXPECT_EQ(toolbox.editTogglesParent.hidden, 0);
    EXPECT_EQ(toolbox.simulateToggle.selectedImageAlpha, 0);
    // Still 6: switching off costs nothing, only switching on does.
    EXPECT_EQ(toolbox.retryCounter.currentNumber, 6);
}

TEST_F(Toolbox, WithNoAttemptsLeftSimulationIsRefused) {
    toolbox.retryCounter.setNumber(0);
    toolbox.simulateToggleObject.click();
    // One entry, from the click: setting the count to 0 did not report by itself. It is false
    // because no level is open.
    EXPECT_EQ(gameOvers, (std::vector<bool>{false}));
    EXPECT_FALSE(toolbox.simulateToggleObject.isOn());
    // The refused click still turned the wire tool off, so for now no tool answers.
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(toolbox.retryCounter.currentNumber, 0);
    // A full second outlasts the fades, so an image that began to light up late would be caught.
    scene.advanceSeconds(1);
    EXPECT_EQ(toolbox.simulateToggle.selectedImageAlpha, 0);

    // Every further tap is refused the same way, as the dialog's resume button promises.
    toolbox.simulateToggleObject.click();
    EXPECT_EQ(gameOvers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toolbox.simulateToggleObject.isOn());
    // Neither refused tap was announced, so listeners never see a start followed by a stop.
    EXPECT_TRUE(simulation.empty());
}

// Every clear of the board resets the simulate toggle; a fade-out that began at full strength
// would flash the running image each time.
TEST_F(Toolbox, SwitchingOffAToggleThatIsOffNeverShowsTheRunningImage) {
    float brightest = 0;
    toolbox.resetSimButton();
    // Follows the highest alpha over 30 frames, because a flash could be over by the last one.
    // Reading before each step includes the value right after the reset.
    for (int frame = 0; frame < 30; ++frame) {
        brightest = std::max(brightest, toolbox.simulateToggle.selectedImageAlpha);
        scene.step();
    }
    EXPECT_EQ(brightest, 0);

    toolbox.simulateToggleObject.click();
    scene.advanceSeconds(1);
    ASSERT_EQ(toolbox.simulateToggle.selectedImageAlpha, 1);
    toolbox.resetSimButton();
    scene.step();
    // One frame after switching off, the image must still be partly visible: this shows a running
    // image fades out and does not vanish at once.
    EXPECT_GT(toolbox.simulateToggle.selectedImageAlpha, 0);
    scene.advanceSeconds(1);
    EXPECT_EQ(toolbox.simulateToggle.selectedImageAlpha, 0);
}

TEST_F(Toolbox, ResetAndHomeSwitchTheSimulationToggleOff) {
    toolbox.simulateToggleObject.click();
    scene.advanceSeconds(1);
    toolbox.resetSimButton();
    scene.advanceSeconds(1);
    EXPECT_FALSE(toolbox.isSimulate());
    EXPECT_EQ(toolbox.editTogglesParent.hidden, 0);
    EXPECT_EQ(toolbox.simulateToggle.selectedImageAlpha, 0);

    int homes = 0;
    const engine::Subscription counting = toolbox.homeAction.subscribe([&] { ++homes; });
    tool(tags::kRotate).click();
    // Stores rotate as the previous tool, so that the null below is the home button's doing and
    // not just the initial state.
    toolbox.isSimulate();
    toolbox.homeButton.click();
    EXPECT_EQ(homes, 1);
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(toolbox.previousSelectedToggle, nullptr);
}

TEST_F(Toolbox, PickingAComponentStoresItAndClosesThePicker) {
    tool(tags::kAddElement).click();
    scene.advanceSeconds(0.3);
    EXPECT_TRUE(toolbox.elementBox.isVisible);
    EXPECT_EQ(toolbox.elementBox.canvasGroup.alpha, 1);

    toolbox.componentButtons[static_cast<std::size_t>(game::ElementType::LED)].click();
    scene.advanceSeconds(0.3);
    // The choice outlives the picker, and the add tool stays on, ready for a tap on the board.
    EXPECT_EQ(toolbox.getSelectedElementType(), game::ElementType::LED);
    EXPECT_FALSE(toolbox.elementBox.isVisible);
    EXPECT_FALSE(toolbox.elementBox.canvasGroup.active);
    EXPECT_TRUE(toolbox.isAddElement());

    // A tap beside the buttons closes it too.
    tool(tags::kMove).click();
    tool(tags::kAddElement).click();
    toolbox.elementBox.backgroundImage.OnPointerUp();
    scene.advanceSeconds(0.3);
    EXPECT_FALSE(toolbox.elementBox.isVisible);
}

TEST_F(Toolbox, LayoutsForSandboxLevelAndFixedComponents) {
    // Lists the tags in the order of the toolbar's children, so the comparisons check order as
    // well as visibility.
    auto shown = [&] {
        std::vector<std::string> tagsShown;
        for (game::Toggle* child : toolbox.firstLevelChildren) {
            if (child->isActive()) tagsShown.push_back(child->tag);
        }
        return tagsShown;
    };
    toolbox.enableLevelModeButtons();
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"lineDraw", "move", "delete", "settings", "rotate"}));
    EXPECT_TRUE(toolbox.levelInfoButtonActive);
    EXPECT_FALSE(toolbox.saveButtonActive);
    EXPECT_TRUE(toolbox.levelNoTextActive);
    // Each mode sets its own allowance, 3 for a level and 7 for the sandbox, whatever was left
    // before.
    EXPECT_EQ(toolbox.retryCounter.currentNumber, 3);

    toolbox.enableLevelFixedElementModeButtons();
    EXPECT_EQ(shown(), (std::vector<std::string>{"settings"}));

    toolbox.enableSandboxMode();
    // The five level tools plus the add tool. The criteria tool is missing because this is not an
    // editor build.
    EXPECT_EQ(shown().size(), 6u);
    EXPECT_FALSE(toolbox.levelInfoButtonActive);
    EXPECT_TRUE(toolbox.saveButtonActive);
    EXPECT_EQ(toolbox.retryCounter.currentNumber, 7);

    // A hidden tool that was chosen answers no more.
    tool(tags::kAddElement).click();
    toolbox.enableLevelModeButtons();
    EXPECT_FALSE(toolbox.isAddElement());
}

TEST_F(Toolbox, AToolOnAtStartFadesInFromTransparentBlack) {
    // The first entry belongs to the wire tool, which is on from the start. It is held by
    // reference, so later reads see the fade advance.
    const game::ToolBoxToggle& colour = toolbox.toolColours.front();
    EXPECT_EQ(colour.currentColor, colour.defaultColor);
    scene.step();
    // The first frame drops from the default colour to almost transparent black, and the fade then
    // climbs from there to the selected colour.
    EXPECT_LT(colour.currentColor.a, 0.2f);
    EXPECT_LT(colour.currentColor.r, 0.1f);
    scene.advanceSeconds(0.3);
    EXPECT_EQ(colour.currentColor, colour.selectedColor);
    EXPECT_FALSE(colour.stillLerping);

    tool(tags::kMove).click();
    scene.advanceSeconds(0.3);
    EXPECT_EQ(toolbox.toolColours.front().currentColor, colour.defaultColor);
    EXPECT_EQ(toolbox.toolColours[1].currentColor, colour.selectedColor);
}

TEST(ToolboxEditor, LevelEditorButtonsWorkOnlyInEditorBuilds) {
    for (const bool editor : {false, true}) {
        // A fresh scene and toolbox per pass, so nothing chosen in the first build kind reaches
        // the second.
        engine::Scene scene;
        ToolBoxController toolbox(scene, editor);
        toolbox.start();
        int saves = 0;
        const engine::Subscription counting = toolbox.saveLevelAction.subscribe([&] { ++saves; });
        toolbox.saveLevelButton.click();
        EXPECT_EQ(saves, editor ? 1 : 0);
        EXPECT_EQ(toolbox.levelEditorButtonsActive, editor);
        // The criteria tool shows on the sandbox board of the editor build only, and in every
        // build while a level of My Levels is made; never in a level a player plays.
        game::Toggle& criteria = *toolbox.toolToggle(tags::kLevelConfig);
        toolbox.enableSandboxMode();
        EXPECT_EQ(criteria.isActive(), editor);
        toolbox.enableAuthoringMode();
        EXPECT_TRUE(criteria.isActive());
        EXPECT_FALSE(toolbox.saveButtonActive);
        criteria.click();
        EXPECT_TRUE(toolbox.isLevelSettings());
        toolbox.enableLevelModeButtons();
        EXPECT_FALSE(criteria.isActive());
        // Hiding the criteria tool must also end its answer, although it was on a moment before.
        EXPECT_FALSE(toolbox.isLevelSettings());
    }
}

}  // namespace
