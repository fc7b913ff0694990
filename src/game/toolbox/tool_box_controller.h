#pragma once
// The toolbox on the board screen: the tool toggles that decide the edit mode, the simulate
// toggle, the undo, redo, save, home and level buttons, the component picker, the retry badge,
// and the layouts of the sandbox, a level and a level with fixed components.
//
// The scene connects it: the board editor takes it as its Toolbox; undoAction,
// redoAction, saveAction, homeAction and the level actions go to their handlers;
// simulateToggle.simStartComplete to the simulation's start-complete callback; the outcome
// dialog listens to retryCounter.outOfAttempts.
#include <deque>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/tweens.h"
#include "engine/vec.h"
#include "game/dialogs/ui_controls.h"
#include "game/editor/toolbox.h"
#include "game/input/toggle.h"
#include "game/toolbox/elements_screen.h"
#include "game/toolbox/retry_counter.h"
#include "game/toolbox/toggle_sprite_swap.h"
#include "game/toolbox/tool_box_toggle.h"

namespace engine {
class Scene;
}

namespace game {

// The tags that name the tools; the scene's toggles carry them.
namespace tool_tags {
inline constexpr const char* kLineDraw = "lineDraw";
inline constexpr const char* kMove = "move";
inline constexpr const char* kAddElement = "addElement";
inline constexpr const char* kDelete = "delete";
inline constexpr const char* kSimulate = "simulate";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kRotate = "rotate";
inline constexpr const char* kLevelConfig = "levelConfig";
}  // namespace tool_tags

// The object holding the tool toggles; it slides out of view while the simulation runs.
struct EditTogglesParent {
    bool active = true;
    // How far the bar has slid away: 0 in view, 1 out of it. The front end maps it to pixels.
    float hidden = 0;
    std::vector<Toggle*> toggles;

    const std::vector<Toggle*>& children() const { return toggles; }
};

class ToolBoxController : public Toolbox {
  public:
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kSlideDelaySeconds = 0.3;

    // The tool toggles in their order on the bar; the level criteria tool comes last, shown on
    // the sandbox board only in builds with the level editor, and while a level of My Levels
    // is being made. The wire tool is chosen when the board opens.
    ToolBoxController(engine::Scene& scene, bool levelEditorBuild);
    ToolBoxController(const ToolBoxController&) = delete;
    ToolBoxController& operator=(const ToolBoxController&) = delete;
    ~ToolBoxController() override;

    // Scene start: wires the buttons and takes the start positions.
    void start();

    bool isSimulate() override;
    bool isLineDraw() const override { return activeTagIs(tool_tags::kLineDraw); }
    bool isMove() const override { return activeTagIs(tool_tags::kMove); }
    bool isAddElement() const override { return activeTagIs(tool_tags::kAddElement); }
    bool isDelete() const override { return activeTagIs(tool_tags::kDelete); }
    bool isSettings() const override { return activeTagIs(tool_tags::kSettings); }
    bool isRotate() const override { return activeTagIs(tool_tags::kRotate); }
    bool isLevelSettings() const override { return activeTagIs(tool_tags::kLevelConfig); }
    ElementType getSelectedElementType() const override { return elementBox.selectedElementType; }
    void resetSimButton() override;
    // Switches the simulation off with no tool chosen, as leaving the board does.
    void stopSimulation();
    // A tap on a tool of the bar. A tap on the add tool while it is on and its picker closed
    // brings the picker back instead of leaving the tool: picking the next component takes one
    // tap, not two.
    void choose(Toggle& tool);

    void enableSandboxMode();
    // The sandbox with the criteria tool, for making a level of My Levels.
    void enableAuthoringMode();
    void enableLevelModeButtons();
    void enableLevelFixedElementModeButtons();
    void refreshPreviousToggle(Toggle* toggle);

    // The tool toggle with a tag, or null.
    Toggle* toolToggle(const std::string& tag);

    ToggleGroup toggleGroup;
    std::deque<Toggle> toolToggles;         // the children of editTogglesParent, in bar order
    std::deque<ToolBoxToggle> toolColours;  // one per tool toggle
    Toggle simulateToggleObject{tool_tags::kSimulate, tool_tags::kSimulate};
    Toggle allDeselectToggle{"allDeselect", ""};  // never drawn: on when no tool is chosen
    ToggleSpriteSwap simulateToggle;
    Toggle* elementBoxToggle = nullptr;
    ElementsScreen elementBox;
    std::deque<ComponentSelectButton> componentButtons;
    RetryCounter retryCounter;
    EditTogglesParent editTogglesParent;
    std::vector<Toggle*> firstLevelChildren;
    Toggle* previousSelectedToggle = nullptr;

    Button undoButton, redoButton, saveButton, saveLevelButton, loadLevelButton,
        loadLevelCircuitButton, levelInfoButton, homeButton;
    bool saveButtonActive = true;
    bool levelInfoButtonActive = false;
    bool levelNoTextActive = false;
    bool levelEditorButtonsActive = false;  // the three level-editor buttons

    engine::Callback<> undoAction, redoAction, saveAction, homeAction, saveLevelAction,
        loadLevelAction, loadLevelCircuitAction, levelInfoAction;

  private:
    bool activeTagIs(const char* tag) const;
    void onSimulateSwitched(bool on);
    void slideEditToggles(float toHidden, engine::Ease ease);
    void showLevelControls();
    // A hidden criteria tool is no tool to keep: the wire tool takes over.
    void leaveCriteriaTool();

    bool levelEditorBuild_;
    engine::Scene& scene_;
    engine::TweenId slide_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
