// level play N [SOLUTION] [--data-dir DIR] [--levels FILE] [--tap X,Y]... [--log]: opens level N
// as the game does (its components placed or its prepared circuit rebuilt), replays the
// SOLUTION command string (a file, or "-" for standard input) on top with the tools the level's
// toolbox offers, switches the simulation on, waits for the validation, taps each component at
// X,Y while the simulation runs (a slide switch flips), and prints the outcome as one JSON
// document. The levels come from the packaged record, the save file in DIR (the packaged record
// when DIR holds none, as on the game's first start), or FILE (a JSON list of level records, or
// a whole record); nothing is ever written.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app_log.h"
#include "engine/number_chars.h"
#include "game/cloud/circuit_check.h"
#include "game/proving/level_play.h"
#include "game/save/base64.h"
#include "game/save/file_io.h"
#include "game/save/save_load_manager.h"
#include "tools/cli/circuit_input.h"
#include "tools/cli/levels_file.h"
#include "tools/cli/subcommands.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

struct Options {
    std::int32_t level = 0;
    std::optional<std::string> solution;
    std::optional<std::string> dataDir;
    std::optional<std::string> levelsFile;
    std::vector<engine::Vec3> taps;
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
        } else if (arg == "--tap") {
            const auto tap = i + 1 < args.size() ? parseTap(args[++i]) : std::nullopt;
            if (!tap) return std::string("--tap needs a position X,Y");
            options.taps.push_back(*tap);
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

// The save file in DIR is only read: a damaged one is reported, never set aside.
std::optional<std::string> readSaveIn(const std::string& dir, game::SaveDAO& record) {
    const std::string path =
        dir + "/" + game::SaveLoadManager::folderName + "/" + game::SaveLoadManager::fileName;
    // A folder without a save is a first start: the game plays the packaged levels then too.
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) return std::nullopt;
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

}  // namespace

int runLevelCode(std::span<char*> args);
int runPlayCode(std::span<char*> args);

int runLevel(std::span<char*> args) {
    if (!args.empty() && std::string_view(args[0]) == "code") return runLevelCode(args.subspan(1));
    if (!args.empty() && std::string_view(args[0]) == "play-code")
        return runPlayCode(args.subspan(1));
    Options options;
    if (auto problem = parseOptions(args, options)) return refuse("level", *problem);
    game::SaveDAO record = game::SaveLoadManager::loadFromResources();
    if (options.dataDir) {
        if (auto problem = readSaveIn(*options.dataDir, record)) return refuse("level", *problem);
    } else if (options.levelsFile) {
        if (auto problem = readLevelsFile(*options.levelsFile, record))
            return refuse("level", *problem);
    }
    const auto count = static_cast<std::int32_t>(record.levels.size());
    if (options.level < 1 || options.level > count) {
        return refuse("level", "there is no level " + std::to_string(options.level) +
                                   ": the record has " + std::to_string(count) + " levels");
    }
    std::string solution;
    if (options.solution) {
        if (auto problem = readCircuitText(*options.solution, solution))
            return refuse("level", *problem);
        if (auto problem = game::circuitProblem(solution)) return refuse("level", *problem);
    }

    engine::AppLog::setEnabled(options.log);
    game::LevelPlayResult result = game::playLevel(record, options.level, {solution, options.taps});
    if (!result.document) return refuse("level", result.problem);
    Json& document = *result.document;
    std::cout << document.dump() << "\n";
    std::cout.flush();
    return std::cout ? 0 : refuse("level", "cannot write the output");
}

}  // namespace cli
