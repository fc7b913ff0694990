#pragma once
// A board with the real command handler as its recorder and a loading overlay, for tests and
// the benchmark. Replays are run to their end by stepping the scene's frames.
#include <string>

#include "game/editor/level_flow.h"
#include "game/editor/testing/board_fixture.h"
#include "game/history/command_handler.h"
#include "game/notifications/loading_animation.h"

namespace game::testing {

class StandInLevelFlow final : public LevelFlow {
  public:
    void openSettingsMenu(engine::Vec3) override {}
};

class HandlerRig {
  public:
    HandlerRig() {
        loading.start();
        handler.editor = &board.controller;
        handler.loadingAnimation = &loading;
        handler.levelMakerHandler = &levelFlow;
        recordInto(&handler);
        handler.subscribeToToolbox(undoAction, redoAction);
    }

    // Swaps the board's recorder; null makes edits that nothing records.
    void recordInto(EditRecorder* recorder) {
        EditorCollaborators collaborators = board.collaborators();
        collaborators.recorder = recorder;
        collaborators.levelFlow = &levelFlow;
        board.controller.connect(collaborators);
    }

    // Steps frames until no replay runs or waits; answers whether that happened in time.
    bool settle(int maxFrames = 100000) {
        return board.scene.advanceUntil([this] { return !handler.isReplaying(); }, maxFrames);
    }

    bool rebuild(const std::string& circuit) {
        handler.buildCircuitDelayed(circuit, 0);
        return settle();
    }

    BoardFixture board;
    StandInLevelFlow levelFlow;
    LoadingAnimation loading{board.scene};
    CommandHandler handler{board.scene};
    engine::Callback<> undoAction;
    engine::Callback<> redoAction;
};

}  // namespace game::testing
