// level play N [SOLUTION] [--data-dir DIR] [--levels FILE] [--log]: opens level N as the game
// does (its components placed or its prepared circuit rebuilt), replays the SOLUTION command
// string (a file, or "-" for standard input) on top with the tools the level's toolbox
// offers, switches the simulation on, waits for the validation and prints the outcome as one
// JSON document. The levels come from the packaged record, the save file in DIR, or FILE (a
// JSON list of level records, or a whole record); nothing is ever written.
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "game/commands/circuit_string.h"
#include "game/save/base64.h"
#include "game/save/file_io.h"
#include "game/save/record_json.h"
#include "game/save/save_load_manager.h"
#include "game/session/game_session.h"
#include "game/session/level_report.h"
#include "tools/cli/circuit_input.h"
#include "tools/cli/subcommands.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int kMaxSetupFrames = 1'000'000;
// Far beyond the electrons' start, the LEDs' first-electron wait and the one-second pause
// before a passed level's dialog.
constexpr double kMaxValidationSeconds = 30.0;

int refuse(const std::string& message) {
    std::cerr << "voltwork-cli level: " << message << "\n";
    return 2;
}

struct Options {
    std::int32_t level = 0;
    std::optional<std::string> solution;
    std::optional<std::string> dataDir;
    std::optional<std::string> levelsFile;
    bool log = false;
};

std::optional<std::string> parseOptions(std::span<char*> args, Options& options) {
    if (args.empty() || std::string_view(args[0]) != "play") {
        return std::string("usage: level play N [SOLUTION] [--data-dir DIR] [--levels FILE]");
    }
    bool haveLevel = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--log") {
            options.log = true;
        } else if (arg == "--data-dir" || arg == "--levels") {
            if (i + 1 >= args.size()) return std::string(arg) + " needs a path";
            (arg == "--data-dir" ? options.dataDir : options.levelsFile) = args[++i];
        } else if (!arg.empty() && arg.front() == '-' && arg != "-") {
            return "unknown option '" + std::string(arg) + "'";
        } else if (!haveLevel) {
            const auto [end, error] =
                std::from_chars(arg.data(), arg.data() + arg.size(), options.level);
            if (error != std::errc{} || end != arg.data() + arg.size()) {
                return "the level number must be a whole number, not '" + std::string(arg) + "'";
            }
            haveLevel = true;
        } else if (options.solution) {
            return std::string("only one solution file, please");
        } else {
            options.solution = std::string(arg);
        }
    }
    if (!haveLevel) return std::string("which level? level play N [SOLUTION]");
    if (options.dataDir && options.levelsFile) {
        return std::string("--data-dir and --levels both name the levels; give one");
    }
    return std::nullopt;
}

class ScratchDataDir {
  public:
    ScratchDataDir()
        : path_(std::filesystem::temp_directory_path() /
                ("voltwork-level-play-" + std::to_string(::getpid()))) {
        engine::setPersistentDataPath(path_);
    }
    ~ScratchDataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

  private:
    std::filesystem::path path_;
};

// The game reads past an entry it cannot use; an author wants to hear about it.
std::optional<std::string> droppedProblem(const std::string& path,
                                          const game::ReadResult<game::SaveDAO>& parsed) {
    if (parsed.dropped.empty()) return std::nullopt;
    const game::DroppedEntry& first = parsed.dropped.front();
    return path + ": " + first.name + " cannot be read: " + first.reason;
}

// The save file in DIR is only read: a damaged one is reported, never set aside.
std::optional<std::string> readSaveIn(const std::string& dir, game::SaveDAO& record) {
    const std::string path =
        dir + "/" + game::SaveLoadManager::folderName + "/" + game::SaveLoadManager::fileName;
    const game::FileText file = game::readWholeFile(path);
    if (!file.text) return file.error;
    const auto decoded = game::base64Decode(*file.text);
    if (!decoded) return path + " is not Base64 text, so it is not a save file";
    auto parsed = game::parseSaveDAO(*decoded);
    if (!parsed) return path + " does not hold a save record: " + parsed.error;
    if (auto problem = droppedProblem(path, parsed)) return problem;
    record = std::move(*parsed.value);
    return std::nullopt;
}

std::optional<std::string> readLevelsFile(const std::string& path, game::SaveDAO& record) {
    const game::FileText file = game::readWholeFile(path);
    if (!file.text) return file.error;
    const std::string& text = *file.text;
    const auto first = text.find_first_not_of(" \t\r\n");
    const bool wholeRecord = first != std::string::npos && text[first] == '{';
    auto parsed = game::parseSaveDAO(wholeRecord ? text : "{\"levels\":" + text + "}");
    if (!parsed) return path + " does not hold level records: " + parsed.error;
    if (auto problem = droppedProblem(path, parsed)) return problem;
    record = std::move(*parsed.value);
    return std::nullopt;
}

// The tool whose gesture makes each kind of edit; an edit is the player's only when the
// level's toolbox shows that tool.
const char* toolFor(game::CommandType type) {
    using game::CommandType;
    namespace tags = game::tool_tags;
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

std::optional<std::string> checkToolsOffered(game::GameSession& game, std::string_view circuit) {
    const auto pieces = game::splitCircuitString(circuit);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const game::CircuitItemRead item = game::readCircuitItem(pieces[i]);
        if (!item.command) continue;
        const char* tool = toolFor(item.command->commandType);
        const game::Toggle* toggle = game.toolbox.toolToggle(tool);
        if (!toggle || !toggle->isActive()) {
            return "item " + std::to_string(i + 1) + " is a " +
                   std::string(game::commandTypeName(item.command->commandType)) +
                   ", but this level's toolbox has no " + tool + " tool";
        }
    }
    return std::nullopt;
}

void replayEdits(game::GameSession& game, const std::string& circuit) {
    for (std::string_view piece : game::splitCircuitString(circuit)) {
        const game::CircuitItemRead item = game::readCircuitItem(piece);
        if (!item.command) continue;
        item.command->execute(game.controller, game.controller.elementsParent(), false);
    }
}

}  // namespace

int runLevel(std::span<char*> args) {
    Options options;
    if (auto problem = parseOptions(args, options)) return refuse(*problem);
    game::SaveDAO record = game::SaveLoadManager::loadFromResources();
    if (options.dataDir) {
        if (auto problem = readSaveIn(*options.dataDir, record)) return refuse(*problem);
    } else if (options.levelsFile) {
        if (auto problem = readLevelsFile(*options.levelsFile, record)) return refuse(*problem);
    }
    const auto count = static_cast<std::int32_t>(record.levels.size());
    if (options.level < 1 || options.level > count) {
        return refuse("there is no level " + std::to_string(options.level) + ": the record has " +
                      std::to_string(count) + " levels");
    }
    std::string solution;
    if (options.solution) {
        if (auto problem = readCircuitText(*options.solution, solution)) return refuse(*problem);
        if (auto problem = checkCircuit(solution)) return refuse(*problem);
    }

    // The session's own save folder is a scratch one: whatever the game touches at start
    // (its folder lock, a first record) never reaches the player's data or DIR.
    const ScratchDataDir scratch;
    game::MemoryLevelStore store(std::move(record));
    game::GameSession game({}, &store);
    engine::AppLog::setEnabled(options.log);
    game.start(kScreenWidth, kScreenHeight);
    if (!game.levels.loadLevel(options.level)) return refuse("the level did not open");
    if (!game.scene.advanceUntil([&] { return !game.replaying(); }, kMaxSetupFrames)) {
        return refuse("the level's board did not finish setting up");
    }
    if (auto problem = checkToolsOffered(game, solution)) return refuse(*problem);
    replayEdits(game, solution);

    game.toolbox.simulateToggleObject.setIsOn(true);
    const double deadline = game.scene.clock().time() + kMaxValidationSeconds;
    // A passed level's validation ends when its dialog opens.
    const auto settled = [&] { return game.levels.passed() && !game.levels.validating(); };
    while (!settled() && game.scene.clock().time() < deadline) game.scene.advanceFrames(1);

    Json document;
    Json level = game::levelReport(game);
    document["level"] = options.level;
    document["passed"] = game.levels.passed().value_or(false);
    document["criteria"] = level.is_null() ? Json::array() : level["criteria"];
    const game::StatusVariant variant = game.levelStatusScreen.variant();
    document["statusScreen"] = variant == game::StatusVariant::None
                                   ? Json(nullptr)
                                   : Json(game::statusVariantName(variant));
    document["retries"] = game.toolbox.retryCounter.currentNumber;
    document["notifications"] = game.messagesShown();
    document["history"] = game.commands.serializeCircuit();
    std::cout << document.dump() << "\n";
    std::cout.flush();
    return std::cout ? 0 : refuse("cannot write the output");
}

}  // namespace cli
