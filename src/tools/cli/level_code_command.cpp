// level code encode FILE --solution SOL [--tap X,Y]...: proves the level record in FILE with the
// solution (as `levels check` proves the shipped levels) and prints its share code; a level that
// does not pass is refused with exit code 1 and the reasons.
// level code decode CODE [--solution OUT]: prints the level record a code holds as JSON (the
// game's own writer), and with --solution writes the solution's edits to OUT.
// level play-code CODE [SOLUTION | --own-solution] [--log] [--cloud-url URL]: plays the code's
// level as `level play` plays a level: with the edits in SOLUTION, the code's own solution and
// taps, or none. A level server's short code is asked of the server at URL (else
// VOLTWORK_CLOUD_URL), as the game asks for one.
#include <chrono>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app_log.h"
#include "game/cloud/circuit_check.h"
#include "game/cloud/cloud_access.h"
#include "game/cloud/curl_http_client.h"
#include "game/proving/level_play.h"
#include "game/proving/share_level.h"
#include "game/save/file_io.h"
#include "game/save/record_json.h"
#include "game/sharing/share_code.h"
#include "game/sharing/share_messages.h"
#include "game/sharing/short_code.h"
#include "game/sharing/short_code_client.h"
#include "tools/cli/circuit_input.h"
#include "tools/cli/subcommands.h"

namespace cli {
namespace {

constexpr std::string_view kCommand = "level";

int encode(std::span<char*> args) {
    std::optional<std::string> levelFile;
    std::optional<std::string> solutionFile;
    game::LevelSolution solution;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--solution") {
            if (i + 1 >= args.size()) return refuse(kCommand, "--solution needs a path");
            solutionFile = args[++i];
        } else if (arg == "--tap") {
            const auto tap = i + 1 < args.size() ? parseTap(args[++i]) : std::nullopt;
            if (!tap) return refuse(kCommand, "--tap needs a position X,Y");
            solution.taps.push_back(*tap);
        } else if (!levelFile && (arg == "-" || arg.empty() || arg.front() != '-')) {
            levelFile = std::string(arg);
        } else {
            return refuse(kCommand, "unknown option '" + std::string(arg) + "'");
        }
    }
    if (!levelFile || !solutionFile) {
        return refuse(kCommand, "usage: level code encode FILE --solution SOL [--tap X,Y]...");
    }
    std::string levelText;
    if (auto problem = readCircuitText(*levelFile, levelText)) return refuse(kCommand, *problem);
    game::ReadResult<game::Level> level = game::parseLevel(levelText);
    if (!level)
        return refuse(kCommand, *levelFile + " does not hold a level record: " + level.error);
    if (auto problem = readCircuitText(*solutionFile, solution.edits))
        return refuse(kCommand, *problem);
    if (auto problem = game::circuitProblem(solution.edits))
        return refuse(kCommand, "the solution is damaged: " + *problem);

    engine::AppLog::setEnabled(false);
    const game::ShareCodeMade made = game::makeShareCode({std::move(*level.value), solution});
    if (made.code.empty()) {
        std::cerr << "voltwork-cli level: the level cannot be shared:\n";
        for (const std::string& problem : made.problems) std::cerr << "  " << problem << "\n";
        return 1;
    }
    std::cout << made.code << "\n";
    std::cout.flush();
    return std::cout ? 0 : refuse(kCommand, "cannot write the output");
}

int decode(std::span<char*> args) {
    std::optional<std::string> code;
    std::optional<std::string> solutionOut;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--solution") {
            if (i + 1 >= args.size()) return refuse(kCommand, "--solution needs a path");
            solutionOut = args[++i];
        } else if (!code) {
            code = std::string(arg);
        } else {
            return refuse(kCommand, "one code, please");
        }
    }
    if (!code) return refuse(kCommand, "usage: level code decode CODE [--solution OUT]");
    const game::ShareCodeRead read = game::readShareCode(*code);
    if (!read.shared) return refuse(kCommand, read.problem);
    if (solutionOut) {
        if (auto problem = game::writeFileAtomically(*solutionOut, read.shared->solution.edits))
            return refuse(kCommand, *problem);
    }
    std::cout << game::toJson(read.shared->level) << "\n";
    std::cout.flush();
    return std::cout ? 0 : refuse(kCommand, "cannot write the output");
}

// The level code a typed code stands for: itself, or what the level server keeps under a short
// code. Empty, with the player's message in `problem`, when there is none.
std::string longCode(const std::string& typed, const std::optional<std::string>& cloudUrl,
                     std::string& problem) {
    std::string cleaned = game::cleanShareCode(typed);
    if (!game::isShortShareCode(cleaned)) return cleaned;
    const game::CloudAccessRead access = game::resolveCloudAccess(cloudUrl, std::nullopt);
    if (!access.error.empty()) {
        problem = access.error;
        return {};
    }
    const auto shortCode = game::shortCodeOf(cleaned);
    if (access.access.baseUrl.empty() || !shortCode) {
        problem = std::string(access.access.baseUrl.empty() ? game::kShortShareCodeNeedsServer
                                                            : game::kShortCodeUnknown);
        return {};
    }
    game::CurlHttpClient http;
    game::CloudDatabase server(http, access.access.baseUrl);
    game::ShortCodeClient shortCodes(&server);
    game::ShortCodeClient::Fetched fetched;
    shortCodes.fetch(*shortCode, [&](const game::ShortCodeClient::Fetched& got) { fetched = got; });
    while (shortCodes.waiting()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        shortCodes.poll();
    }
    problem = fetched.problem;
    return fetched.code;
}

}  // namespace

int runLevelCode(std::span<char*> args) {
    if (!args.empty() && std::string_view(args[0]) == "encode") return encode(args.subspan(1));
    if (!args.empty() && std::string_view(args[0]) == "decode") return decode(args.subspan(1));
    return refuse(kCommand,
                  "usage: level code encode FILE --solution SOL | level code decode CODE");
}

int runPlayCode(std::span<char*> args) {
    std::optional<std::string> code;
    std::optional<std::string> solutionFile;
    std::optional<std::string> cloudUrl;
    bool ownSolution = false;
    bool log = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--cloud-url") {
            if (i + 1 >= args.size()) return refuse(kCommand, "--cloud-url needs an address");
            cloudUrl = args[++i];
        } else if (arg == "--own-solution") {
            ownSolution = true;
        } else if (arg == "--log") {
            log = true;
        } else if (!code) {
            code = std::string(arg);
        } else if (!solutionFile && (arg == "-" || arg.empty() || arg.front() != '-')) {
            solutionFile = std::string(arg);
        } else {
            return refuse(kCommand, "unknown option '" + std::string(arg) + "'");
        }
    }
    if (!code || (ownSolution && solutionFile)) {
        return refuse(kCommand,
                      "usage: level play-code CODE [SOLUTION | --own-solution] [--log] "
                      "[--cloud-url URL]");
    }
    engine::AppLog::setEnabled(log);
    std::string fetchProblem;
    const std::string typed = longCode(*code, cloudUrl, fetchProblem);
    if (typed.empty() && !fetchProblem.empty()) return refuse(kCommand, fetchProblem);
    game::ShareCodeRead read = game::readShareCode(typed);
    if (!read.shared) return refuse(kCommand, read.problem);
    game::LevelSolution solution;
    if (ownSolution) solution = read.shared->solution;
    if (solutionFile) {
        if (auto problem = readCircuitText(*solutionFile, solution.edits))
            return refuse(kCommand, *problem);
        if (auto problem = game::circuitProblem(solution.edits)) return refuse(kCommand, *problem);
    }
    // The level plays on its own, as the game opens a code: the only level of its record.
    game::SaveDAO record;
    record.levels.push_back(std::move(read.shared->level));
    record.levels.front().levelNo = 1;
    game::LevelPlayResult result = game::playLevel(record, 1, {solution.edits, solution.taps});
    if (!result.document) return refuse(kCommand, result.problem);
    std::cout << result.document->dump() << "\n";
    std::cout.flush();
    return std::cout ? 0 : refuse(kCommand, "cannot write the output");
}

}  // namespace cli
