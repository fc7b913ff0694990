// Playing one level headlessly as the game opens it; see level_play.h.
#include "game/proving/level_play.h"

#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "game/commands/circuit_string.h"
#include "game/history/replay.h"
#include "game/session/game_session.h"
#include "game/session/level_report.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxSetupFrames = 1'000'000;
// 30 s of game time: far beyond the electrons' start, the LEDs' first-electron wait and the
// one-second pause before a passed level's dialog.
constexpr int kMaxValidationFrames = 30 * 60;

// The game proves a level before sharing it while its own session runs, so the player's data
// folder is given back afterwards.
class ScratchDataDir {
  public:
    ScratchDataDir()
        : previous_(engine::persistentDataPath()),
          path_(std::filesystem::temp_directory_path() /
                ("voltwork-level-play-" + std::to_string(::getpid()))) {
        engine::setPersistentDataPath(path_);
    }
    ~ScratchDataDir() {
        engine::setPersistentDataPath(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The tool whose gesture makes each kind of edit; an edit is the player's only when the
// level's toolbox shows that tool.
const char* toolFor(CommandType type) {
    using game::CommandType;
    namespace tags = tool_tags;
    switch (type) {
        case CommandType::DRAW:
            return tags::kLineDraw;
        case CommandType::DELETE:
            return tags::kDelete;
        case CommandType::ADD_ELEMENT:
            return tags::kAddElement;
        case CommandType::MOVE:
            return tags::kMove;
        case CommandType::ROTATE:
            return tags::kRotate;
        case CommandType::UPDATE_RESISTANCE:
        case CommandType::UPDATE_LED:
            return tags::kSettings;
        case CommandType::UPDATE_LEVEL_ID:
        case CommandType::VALUE:
            break;
    }
    return tags::kLevelConfig;
}

std::optional<std::string> checkToolsOffered(GameSession& game, std::string_view circuit) {
    const auto pieces = splitCircuitString(circuit);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const CircuitItemRead item = readCircuitItem(pieces[i]);
        if (!item.command) continue;
        const char* tool = toolFor(commandTypeOf(*item.command));
        const Toggle* toggle = game.toolbox.toolToggle(tool);
        if (!toggle || !toggle->isActive()) {
            return "item " + std::to_string(i + 1) + " is a " +
                   std::string(commandTypeName(commandTypeOf(*item.command))) +
                   ", but this level's toolbox has no " + tool + " tool";
        }
    }
    return std::nullopt;
}

void replayEdits(GameSession& game, const std::string& circuit) {
    for (std::string_view piece : splitCircuitString(circuit)) {
        const CircuitItemRead item = readCircuitItem(piece);
        if (!item.command) continue;
        replayOnBoard(game.controller.model(), *item.command);
    }
}

}  // namespace

LevelPlayResult playLevel(const SaveDAO& record, std::int32_t levelNo, const LevelPlay& play) {
    const auto fail = [](std::string problem) {
        return LevelPlayResult{std::nullopt, std::move(problem)};
    };
    const auto count = static_cast<std::int32_t>(record.levels.size());
    if (levelNo < 1 || levelNo > count) {
        return fail("there is no level " + std::to_string(levelNo) + ": the record has " +
                    std::to_string(count) + " levels");
    }
    // The session's own save folder is a scratch one: whatever the game touches at start
    // (its folder lock, a first record) never reaches the player's data or DIR.
    const ScratchDataDir scratch;
    MemoryLevelStore store(record);
    GameSession game({}, &store);
    if (!game.levels.loadLevel(levelNo)) return fail("the level did not open");
    if (!game.scene.advanceUntil([&] { return !game.replaying(); }, kMaxSetupFrames)) {
        return fail("the level's board did not finish setting up");
    }
    if (auto problem = checkToolsOffered(game, play.solution)) return fail(*problem);
    replayEdits(game, play.solution);

    game.toolbox.simulateToggleObject.setIsOn(true);
    // The first validation has settled once it has an answer (a passed level's ends when its
    // dialog opens); after a tap the answer is already there, so only a pass ends the wait.
    const auto validated = [&] { return game.levels.passed() && !game.levels.validating(); };
    const auto passed = [&] {
        return game.levels.passed().value_or(false) && !game.levels.validating();
    };
    game.scene.advanceUntil(validated, kMaxValidationFrames);
    for (const engine::Vec3 tap : play.taps) {
        if (game.levels.passed().value_or(false)) break;
        game.simulation.onLeftClickUp(tap);
        game.scene.advanceUntil(passed, kMaxValidationFrames);
    }

    Json document;
    Json level = levelReport(game);
    document["level"] = levelNo;
    document["passed"] = game.levels.passed().value_or(false);
    document["criteria"] = level.is_null() ? Json::array() : level["criteria"];
    document["goals"] = level.is_null() ? Json::array() : level["goals"];
    document["stars"] = level.is_null() ? Json(nullptr) : level["stars"];
    const StatusVariant variant = game.levelStatusScreen.variant();
    document["statusScreen"] =
        variant == StatusVariant::None ? Json(nullptr) : Json(statusVariantName(variant));
    document["retries"] = game.toolbox.retryCounter.currentNumber;
    document["notifications"] = game.messagesShown();
    document["history"] = game.commands.serializeCircuit();
    return {std::move(document), {}};
}

}  // namespace game
