#pragma once
// The edit history of the board. Undo keeps no snapshots and no inverse operations: it clears
// the board and replays the history but its newest command. Redo replays the newest undone
// command on top of the board; a rebuild clears the board and replays a stored string. Every
// replayed command goes through the board model's apply(), as a live edit does, which records
// what it applied here, so the history only ever holds what the model itself recorded.
//
// Replays take no frames: an undo, a redo or a rebuild without a lead-in wait ends within the
// call that asks for it. Only one runs at a time: requests that arrive while a rebuild waits out
// its lead-in wait their turn and run in the order they came.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/routines.h"
#include "game/board/edit_recorder.h"
#include "game/commands/command.h"

namespace engine {
class Scene;
}

namespace game {

class BoardEditor;
class LevelFlow;
class LoadingAnimation;

class CommandHandler final : public EditRecorder {
  public:
    explicit CommandHandler(engine::Scene& scene) : scene_(scene) {}
    ~CommandHandler() override;
    CommandHandler(const CommandHandler&) = delete;
    CommandHandler& operator=(const CommandHandler&) = delete;

    // Set in the scene. Without an editor nothing can be replayed; without a loading overlay
    // or level flow the replays run uncovered, as in the sandbox.
    BoardEditor* editor = nullptr;
    LoadingAnimation* loadingAnimation = nullptr;
    LevelFlow* levelMakerHandler = nullptr;
    // The number of element entries of the open level, written by the level flow when it opens
    // one: undo never goes below the level's own setup.
    std::size_t currentLevelElementCount = 0;
    // Raised after a level's prepared circuit is rebuilt, so the level flow can hand its
    // criteria to the rebuilt elements.
    engine::Callback<> levelCircuitBuilt;
    // Every rebuild from a circuit string, once its last command has run.
    engine::Callback<> circuitRebuilt;
    // Raised after an undo has rebuilt the board, whose new components carry no criteria.
    engine::Callback<> undoReplayed;
    // A rebuild from a string that is still replaying after this much wall time (the scene's
    // real-time clock, counted from the end of its lead-in) stops, and the board and its history
    // are put back as they were before it; then rebuildStopped is raised.
    double rebuildTimeLimitSeconds = 5.0;
    engine::Callback<> rebuildStopped;

    // Scene start: the toolbox's undo and redo buttons.
    void subscribeToToolbox(engine::Callback<>& undoAction, engine::Callback<>& redoAction);

    // One call per finished board edit.
    void record(const Command& edit) override;
    void clearCurrentCommands() override;

    // A live edit empties the redo stack; an edit recorded by an undo or redo replay keeps it.
    void syncRedo();

    void undoOnce();
    void redoOnce();

    std::string serializeCircuit() const;

    // Clears the board and replays the string's commands after waitTime seconds, under the
    // loading overlay. Awaiting the routine waits for any replay ahead of it, then for the
    // rebuild itself.
    engine::Routine buildCircuit(std::string serializeCommandsStr, double waitTime,
                                 bool isFixedLevelMode);
    void buildCircuitDelayed(std::string serializeCommandsStr, double waitTime);
    void buildCircuitDelayedForFixedLevelMode(std::string serializeCommandsStr, double waitTime);

    // True while an undo, redo or rebuild runs or waits to run.
    bool isReplaying() const { return driving_; }

    // Oldest first.
    const std::deque<Command>& commands() const { return commands_; }
    // The most recently undone last.
    const std::vector<Command>& reDoCommands() const { return reDoCommands_; }

    bool redoExecuted = false;
    bool undoExecuted = false;

  private:
    enum class RequestKind : std::uint8_t { Undo, Redo, Rebuild };
    struct Request {
        RequestKind kind;
        std::string circuit;
        double waitTime = 0;
        bool isFixedLevelMode = false;
    };

    void logSizes(const char* prefix) const;
    // Queues the request and starts the queue if idle; answers the request's ticket.
    std::uint64_t request(Request next);
    engine::Routine runRequests();
    void undoNewest();
    void redoNewest();
    engine::Routine rebuildRoutine(std::string circuit, double waitTime, bool isFixedLevelMode);
    void replay(const Command& command);
    void restoreBoard(const std::deque<Command>& history, std::vector<Command> redo);
    void showLoading();
    void hideLoading();

    engine::Scene& scene_;
    std::deque<Command> commands_;
    std::vector<Command> reDoCommands_;
    std::deque<Request> pending_;
    engine::RoutineId driver_;
    bool driving_ = false;
    std::uint64_t requested_ = 0;
    std::uint64_t finished_ = 0;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
