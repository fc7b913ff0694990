#pragma once
// Runs the challenges: opens a level (its prepared components placed in a row, or its prepared
// circuit rebuilt), validates the board after every simulation start, plays the pass and fail
// effects, unlocks the next level, celebrates, and moves on. In editor builds it also authors
// levels: the criterion dialog for a tapped component and saving the board as a level.
//
// The open level is a copy: what the player or the author does to it reaches the save record
// only through an explicit save.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "engine/callback.h"
#include "engine/camera.h"
#include "engine/routines.h"
#include "engine/scene.h"
#include "game/behaviours/effect.h"
#include "game/challenges/goal_text.h"
#include "game/challenges/level_stars.h"
#include "game/challenges/level_store.h"
#include "game/editor/level_flow.h"
#include "game/save/level.h"
#include "game/save/level_solution.h"
#include "game/simulation/level_simulation_flags.h"

namespace game {

class CameraController;
class CommandHandler;
class EffectController;
class ElementBehaviours;
class ElementLevelConfigScreen;
class BoardEditor;
class InstructionScreen;
class LevelInfoScreen;
class LevelStatusScreen;
class LevelStore;
class LoadingAnimation;
class NotificationController;
class ToolBoxController;

struct LevelCollaborators {
    engine::Scene& scene;
    LevelStore& store;
    BoardEditor& boardEditor;
    CommandHandler& commandHandler;
    ToolBoxController& toolBoxController;
    ElementBehaviours& behaviours;
    EffectController& effects;
    NotificationController& notificationController;
    LoadingAnimation& loadingAnimation;
    LevelSimulationFlags& simulationFlags;
    InstructionScreen& instructionsScreen;
    LevelStatusScreen& levelStatusScreen;
    engine::OrthoCamera& mainCamera;
    // The simulation's parts-shown callback: when it is raised the level is judged.
    engine::Callback<>& partsShownAction;
    // Raised with a switch's place when a tap flips it while the simulation runs.
    engine::Callback<engine::Vec3>& switchFlippedAction;
    CameraController* cameraController = nullptr;
    // Editor builds only.
    ElementLevelConfigScreen* configScreen = nullptr;
    LevelInfoScreen* levelInfoScreen = nullptr;
};

class LevelMakerHandler final : public LevelFlow {
  public:
    LevelMakerHandler(const LevelCollaborators& collaborators, bool levelEditorMode);
    ~LevelMakerHandler() override;
    LevelMakerHandler(const LevelMakerHandler&) = delete;
    LevelMakerHandler& operator=(const LevelMakerHandler&) = delete;

    // Opens level n of the levels being played (the campaign, or the one shared level), or in
    // editor builds a new unsaved level when n is one past the last. Anything else is refused
    // with no change. Answers the opened level.
    std::optional<Level> loadLevel(std::int32_t levelNumber);
    // Level n of the campaign, the player's save record.
    std::optional<Level> openCampaignLevel(std::int32_t levelNumber);
    // A level from a share code, played on its own: it is not in the save record, unlocks
    // nothing, and its completion offers home or another try.
    std::optional<Level> openSharedLevel(Level level);
    bool playingSharedLevel() const { return levelSource_ == &sharedLevels_; }
    // A level of My Levels, tested by its author as a player gets it: it is not in the
    // campaign, unlocks nothing, and a pass keeps the author's edits as its solution.
    std::optional<Level> openOwnLevel(Level level);
    bool playingOwnLevel() const { return levelSource_ == &ownLevels_; }
    void loadNextLevel();
    bool nextLevelExists() const;
    void loadLevelCircuit();
    void updateLevelDatabyElementIds();
    void setLevelLoading(bool levelLoading) { isLevelLoading = levelLoading; }
    void setLevelMode(bool levelMode) { enableLevelMode = levelMode; }
    bool isElementsFixedMode() const { return currentLevel && currentLevel->elementsFixedMode; }
    // The entries of the open level's own list; 0 without one.
    std::size_t getCurrentLevelElementCount() const;
    void validateLevel();
    // The board is left for home: a pending verdict, its celebration and the outcome dialog
    // end, so nothing of the level shows or acts over the home screen.
    void leaveLevel();
    void openLevelInstructionsScreen();

    // Editor.
    void openSettingsMenu(engine::Vec3 at) override;
    void openLevelDetailScreen();
    std::vector<ElementLevelData> generateElementLevelDataList() const;
    // Saves the board as the open level.
    void saveLevel();
    // Saves the board as the open level with these details (its number, instructions and
    // modes); a number that would leave a gap in the list is refused with nothing changed.
    // Answers whether it was saved.
    bool saveLevelAs(Level details);

    // True from a level's opening until its components are placed or its circuit rebuilt.
    bool settingUp() const { return settingUp_; }
    // True from a simulation start until its validation has judged every component.
    bool validating() const;
    // The outcome of the open level's last validation; none before its first.
    std::optional<bool> passed() const { return passed_; }
    // Each labelled part's goal as the attempt has judged it, in board order: what it measured
    // and what it needs. A goal passed earlier in the attempt keeps the line it passed with.
    const std::vector<GoalLine>& goalLines() const { return goalLines_; }
    // Whether the labelled part missed its goal in the last validation.
    bool missedGoal(std::int32_t elementId) const;
    // The stars won by the open level's pass, and what the passing board did; none until it
    // passes.
    const std::optional<StarAward>& award() const { return award_; }
    const LevelRun& passingRun() const { return passingRun_; }
    // The player's edits since the open level was set up, kept when they passed it: what
    // proves the level solvable when its author shares it. None until the level is passed.
    const std::optional<LevelSolution>& passingEdits() const { return passingEdits_; }

    std::int32_t currentLevelNo = 0;
    std::optional<Level> currentLevel;
    std::string levelNoLabel;
    // Per element id: passed in the current attempt.
    std::map<std::int32_t, bool> simulationResults;

    EFFECT elementPassedAnimation = EFFECT::PICKUP_STAR;
    EFFECT elementFailedAnimation = EFFECT::HIT_RED;
    int elementPassedAnimationScale = 20;
    // Small and local: a miss is told by the goal card and the part's outline, not a burst
    // that looks like the pass.
    int elementFailedAnimationScale = 5;
    EFFECT levelCompleteAnimation = EFFECT::FIREWORK_TRAILS;

    // Raised with the passing edits when the author passes a level of My Levels.
    engine::Callback<const LevelSolution&> ownLevelPassed;
    // Raised when the player leaves a level from the status dialog.
    engine::Callback<> exitToHomeFromLevelAction;
    // Raised with the number of the level after the one just opened, between levels.
    engine::Callback<std::int32_t> showInterstitialAdAction;

  private:
    engine::Routine placeLevelElements(std::vector<ElementLevelData> list);
    engine::Routine validationRoutine();
    engine::Routine playLevelCompleteAnimation(bool playGameCompleteAlso);
    void reattachAfterUndo();
    void endSetup();
    void stopRoutines();
    LevelRun measureRun() const;
    void keepStars(const StarAward& award);
    int drawScale();

    // The levels being played: the campaign's store, or the shared level's own record.
    LevelStore& levelSource() const { return *levelSource_; }
    // The dev profile's editor at work on the campaign: new levels, and no player's locks.
    bool editingCampaign() const { return enableLevelEditorMode && levelSource_ == &with_.store; }
    // A level from outside the campaign, opened as the only level of a record of its own.
    std::optional<Level> openOnItsOwn(Level level, MemoryLevelStore& source);

    LevelCollaborators with_;
    MemoryLevelStore sharedLevels_{SaveDAO{}};
    MemoryLevelStore ownLevels_{SaveDAO{}};
    LevelStore* levelSource_ = &with_.store;
    engine::RoutineId placing_, validation_, celebration_;
    bool settingUp_ = false;
    std::optional<bool> passed_;
    int starts_ = 0;
    std::map<std::int32_t, GoalLine> lineById_;
    std::vector<GoalLine> goalLines_;
    std::optional<StarAward> award_;
    LevelRun passingRun_;
    std::optional<LevelSolution> passingEdits_;
    // Where the player tapped switches while the simulation ran, since the level was set up:
    // a switch keeps its lever between starts, so every tap is part of the solution.
    std::vector<engine::Vec3> switchTaps_;
    std::mt19937 random_{20250101u};
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
