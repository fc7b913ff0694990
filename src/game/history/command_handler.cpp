#include "game/history/command_handler.h"

#include <utility>

#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/commands/circuit_string.h"
#include "game/editor/board_editor.h"
#include "game/editor/level_flow.h"
#include "game/history/replay.h"
#include "game/notifications/loading_animation.h"

namespace game {

CommandHandler::~CommandHandler() {
    if (driver_) scene_.routines().stop(driver_);
}

void CommandHandler::subscribeToToolbox(engine::Callback<>& undoAction,
                                        engine::Callback<>& redoAction) {
    subscriptions_.push_back(undoAction.subscribe([this] { undoOnce(); }));
    subscriptions_.push_back(redoAction.subscribe([this] { redoOnce(); }));
}

void CommandHandler::logSizes(const char* prefix) const {
    APP_LOG(prefix << "commands size:" << commands_.size()
                   << "  redoCommands Size:" << reDoCommands_.size());
}

void CommandHandler::record(const Command& edit) {
    std::visit([](const auto& r) { APP_LOG(r.recordedLog); }, edit);
    if (const auto* move = std::get_if<Move>(&edit))
        APP_LOG("moveNode added startPos:" << move->startPosition
                                           << " endPos:" << move->endPosition);
    syncRedo();
    commands_.push_back(edit);
    logSizes("");
}

void CommandHandler::clearCurrentCommands() {
    // Only a new circuit clears the history: a redo kept from the previous circuit would
    // replay its edit into this one.
    commands_.clear();
    reDoCommands_.clear();
}

void CommandHandler::syncRedo() {
    if (!redoExecuted && !undoExecuted && !reDoCommands_.empty()) reDoCommands_.clear();
    redoExecuted = false;
    undoExecuted = false;
}

std::string CommandHandler::serializeCircuit() const {
    return writeCircuitString(commands_);
}

void CommandHandler::undoOnce() {
    request({RequestKind::Undo, {}, 0, false});
}

void CommandHandler::redoOnce() {
    request({RequestKind::Redo, {}, 0, false});
}

engine::Routine CommandHandler::buildCircuit(std::string serializeCommandsStr, double waitTime,
                                             bool isFixedLevelMode) {
    const std::uint64_t ticket = request(
        {RequestKind::Rebuild, std::move(serializeCommandsStr), waitTime, isFixedLevelMode});
    while (finished_ < ticket) co_await engine::nextFrame();
}

void CommandHandler::buildCircuitDelayed(std::string serializeCommandsStr, double waitTime) {
    request({RequestKind::Rebuild, std::move(serializeCommandsStr), waitTime, false});
}

void CommandHandler::buildCircuitDelayedForFixedLevelMode(std::string serializeCommandsStr,
                                                          double waitTime) {
    request({RequestKind::Rebuild, std::move(serializeCommandsStr), waitTime, true});
}

std::uint64_t CommandHandler::request(Request next) {
    pending_.push_back(std::move(next));
    const std::uint64_t ticket = ++requested_;
    if (!driving_) {
        driving_ = true;
        driver_ = scene_.routines().start(runRequests());
    }
    return ticket;
}

engine::Routine CommandHandler::runRequests() {
    while (!pending_.empty()) {
        Request next = std::move(pending_.front());
        pending_.pop_front();
        const bool simulating = editor && editor->stopSimulationForReplay();
        switch (next.kind) {
            case RequestKind::Undo:
                undoNewest();
                break;
            case RequestKind::Redo:
                redoNewest();
                break;
            case RequestKind::Rebuild:
                co_await rebuildRoutine(std::move(next.circuit), next.waitTime,
                                        next.isFixedLevelMode);
                break;
        }
        if (simulating) editor->restartSimulationAfterReplay();
        ++finished_;
    }
    driving_ = false;
    driver_ = {};
}

void CommandHandler::replay(const Command& command) {
    replayOnBoard(editor->model(), command);
    // A refused edit records no successor, and so no recording cleared the flag set for it;
    // left set, it would let the next live edit keep a redo stack it should empty.
    undoExecuted = false;
    redoExecuted = false;
}

void CommandHandler::undoNewest() {
    if (!editor) return;
    const bool levelMode = levelMakerHandler && levelMakerHandler->enableLevelMode;
    if (levelMode && currentLevelElementCount >= commands_.size()) return;
    editor->clearAllForUndoRedo();
    if (commands_.empty()) return;

    const std::size_t steps = commands_.size() - 1;
    showLoading();
    const double startTime = scene_.clock().realtimeSinceStartup();
    for (std::size_t i = 0; i < steps; ++i) {
        const Command command = std::move(commands_.front());
        commands_.pop_front();
        undoExecuted = true;
        replay(command);
        APP_LOG("TIME:" << scene_.clock().realtimeSinceStartup() - startTime);
    }
    // N - 1 commands came off the front while successors went on the back, so the front is
    // the newest command from before the undo.
    reDoCommands_.push_back(commands_.front());
    commands_.pop_front();
    logSizes("[undo]");
    undoReplayed.raise();
    hideLoading();
}

void CommandHandler::redoNewest() {
    if (reDoCommands_.empty() || !editor) return;
    // A gesture the player still holds would be put down by the replayed edit and recorded
    // as a live edit, emptying the redo stack; it is let go of first.
    editor->cancelOpenGesture();
    redoExecuted = true;
    const Command command = std::move(reDoCommands_.back());
    reDoCommands_.pop_back();
    replay(command);
    logSizes("");
}

engine::Routine CommandHandler::rebuildRoutine(std::string circuit, double waitTime,
                                               bool isFixedLevelMode) {
    showLoading();
    // The rebuilt board is another circuit: nothing undone on the previous one may come back.
    // Both are kept until the rebuild is done, in case it runs out of time.
    auto previous = std::exchange(commands_, {});
    auto previousRedo = std::exchange(reDoCommands_, {});
    if (editor) editor->clearAll();
    const std::vector<std::string_view> pieces = splitCircuitString(circuit);
    // Only a real lead-in costs frames.
    if (waitTime > 0) co_await engine::waitSeconds(waitTime);
    const engine::FrameClock& clock = scene_.clock();
    const double deadline = clock.realtimeSinceStartup() + rebuildTimeLimitSeconds;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (clock.realtimeSinceStartup() > deadline) {
            APP_LOG("[rebuild] stopped at item " << index + 1 << " of " << pieces.size()
                                                 << " after " << rebuildTimeLimitSeconds
                                                 << " s; the board is put back");
            restoreBoard(previous, std::move(previousRedo));
            rebuildStopped.raise();
            hideLoading();
            co_return;
        }
        const CircuitItemRead item = readCircuitItem(pieces[index]);
        if (!item.problem.empty()) {
            APP_LOG("[rebuild] skipped item " << index + 1 << " of " << pieces.size() << ": "
                                              << item.problem);
            continue;
        }
        if (!item.command || !editor) continue;
        replay(*item.command);
    }
    if (isFixedLevelMode) levelCircuitBuilt.raise();
    circuitRebuilt.raise();
    hideLoading();
}

void CommandHandler::restoreBoard(const std::deque<Command>& history, std::vector<Command> redo) {
    commands_.clear();
    if (editor) editor->clearAll();
    if (editor) {
        for (const Command& command : history) {
            undoExecuted = true;  // the replayed edits keep the redo stack
            replay(command);
        }
    }
    reDoCommands_ = std::move(redo);
}

void CommandHandler::showLoading() {
    if (loadingAnimation) loadingAnimation->showLoading();
}

void CommandHandler::hideLoading() {
    if (loadingAnimation) loadingAnimation->hideLoading();
}

}  // namespace game
