// levels check [--levels FILE] [--solutions FILE] [--json]: proves a level set playable. For
// every level: its record is one the game accepts (the save reader's and the cloud's checks),
// the board as the level opens does not pass on its own, the reference solution passes when
// played as `level play` plays it, a fixed level's solution only changes settings, every
// tempting wrong answer kept beside it fails, its instructions do not give the solution's
// resistor values away, and no earlier level opens the same board. Prints a table (or one JSON
// document) and exits 1 when any level has a problem, 2 for unreadable input.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app_log.h"
#include "engine/install_paths.h"
#include "game/challenges/goal_text.h"
#include "game/challenges/value_in_text.h"
#include "game/cloud/circuit_check.h"
#include "game/commands/circuit_string.h"
#include "game/commands/command.h"
#include "game/proving/level_play.h"
#include "game/proving/level_proof.h"
#include "game/save/file_io.h"
#include "game/save/save_load_manager.h"
#include "tools/cli/levels_file.h"
#include "tools/cli/subcommands.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

// Checks a set of levels by playing each one twice, first untouched and then with its reference
// solution. runLevels takes the record from the game's resources or from a file, reads the
// references into a map keyed by level number, and hands each level with its reference to
// checkLevel. That function gathers problems as text in a LevelCheck, and the gathered checks are
// printed as a table or as JSON. A level without problem texts counts as good, and the exit code
// rests on that alone.
struct Options {
    std::optional<std::string> levelsFile;
    std::optional<std::string> solutionsFile;
    bool json = false;
};

// Answers an error text, or nothing when the arguments are fine. An option given twice keeps its
// last value.
std::optional<std::string> parseOptions(std::span<char*> args, Options& options) {
    if (args.empty() || std::string_view(args[0]) != "check") {
        return std::string("usage: levels check [--levels FILE] [--solutions FILE] [--json]");
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--levels" || arg == "--solutions") {
            // The bound is tested before ++i below steps onto the path, which is then taken as it
            // is, even if it starts with dashes.
            if (i + 1 >= args.size()) return std::string(arg) + " needs a path";
            (arg == "--levels" ? options.levelsFile : options.solutionsFile) = args[++i];
        } else {
            return "unknown option '" + std::string(arg) + "'";
        }
    }
    return std::nullopt;
}

// An answer to a level: the player's edits and the components tapped while the simulation
// runs (a switch-mode level is judged in both positions of its switch).
struct Answer {
    std::string solution;
    // Positions in the order they are tapped; with none, the solution has to pass on the first
    // validation.
    std::vector<engine::Vec3> taps;
};

// A tempting answer that must not pass, with what makes it wrong.
struct WrongAnswer {
    std::string why;
    Answer answer;
};

// What the set's author wrote beside each level: the idea it teaches, the answer that solves
// it, and the wrong answers a player is likely to try first.
struct Reference {
    std::string idea;
    Answer answer;
    std::vector<WrongAnswer> wrong;
};

std::optional<std::string> readAnswer(const std::string& path, const Json& entry, Answer& answer) {
    answer.solution = entry["solution"].get<std::string>();
    for (const Json& tap : entry.value("taps", Json::array())) {
        if (!tap.is_array() || tap.size() != 2 || !tap[0].is_number() || !tap[1].is_number()) {
            return path + ": a tap is a position [x, y]";
        }
        answer.taps.push_back({tap[0].get<float>(), tap[1].get<float>(), 0});
    }
    return std::nullopt;
}

std::optional<std::string> readReferences(const std::string& path,
                                          std::map<std::int32_t, Reference>& references) {
    const game::FileText file = game::readWholeFile(path);
    if (!file.text) return file.error;
    const Json document = Json::parse(*file.text, nullptr, false);
    if (!document.is_object() || !document.contains("levels") || !document["levels"].is_array()) {
        return path + " must be an object with a \"levels\" list";
    }
    for (const Json& entry : document["levels"]) {
        if (!entry.is_object() || !entry.contains("level") || !entry["level"].is_number_integer() ||
            !entry.value("solution", Json()).is_string()) {
            return path + ": every entry needs a whole \"level\" number and a \"solution\" string";
        }
        Reference reference;
        reference.idea = entry.value("idea", "");
        if (auto problem = readAnswer(path, entry, reference.answer)) return problem;
        for (const Json& wrong : entry.value("wrong", Json::array())) {
            if (!wrong.is_object() || !wrong.value("solution", Json()).is_string()) {
                return path + ": every wrong answer needs a \"solution\" string";
            }
            WrongAnswer answer;
            answer.why = wrong.value("why", "");
            if (auto problem = readAnswer(path, wrong, answer.answer)) return problem;
            reference.wrong.push_back(std::move(answer));
        }
        const auto level = entry["level"].get<std::int32_t>();
        if (!references.emplace(level, std::move(reference)).second) {
            return path + ": level " + std::to_string(level) + " has two solutions";
        }
    }
    return std::nullopt;
}

// The resistor values the solution sets that the instructions name, each as a problem.
std::vector<std::string> valuesGivenAway(const game::Level& level, std::string_view solution) {
    std::vector<std::string> problems;
    for (std::string_view piece : game::splitCircuitString(solution)) {
        const game::CircuitItemRead item = game::readCircuitItem(piece);
        const auto* change =
            item.command ? std::get_if<game::UpdateResistance>(&*item.command) : nullptr;
        if (!change) continue;
        if (auto named = game::resistanceNamedIn(level.instructions, change->value)) {
            problems.push_back("the instructions give the answer away: \"" + *named + "\"");
        }
    }
    return problems;
}

// What the player finds when the level opens: the kinds of its parts (in any order) and, for a
// fixed level, its whole prepared circuit.
std::string boardKey(const game::Level& level) {
    if (level.elementsFixedMode) return "fixed " + level.circuitEntry.commandKVs;
    std::vector<int> kinds;
    for (const game::ElementLevelData& data : level.elementLevelDataList)
        kinds.push_back(static_cast<int>(data.elementType));
    std::sort(kinds.begin(), kinds.end());
    std::string key = "parts";
    for (int kind : kinds) key += " " + std::to_string(kind);
    return key;
}

struct LevelCheck {
    std::int32_t level = 0;
    std::string idea;
    int criteria = 0;
    bool bare = false;
    bool reference = false;
    int wrong = 0;
    int wrongFailed = 0;
    std::vector<std::string> problems;
};

void checkWrongAnswers(const game::SaveDAO& record, const game::Level& level,
                       const Reference& reference, LevelCheck& check) {
    check.wrong = static_cast<int>(reference.wrong.size());
    if (reference.wrong.empty()) check.problems.push_back("no wrong answer is kept to try");
    for (const WrongAnswer& wrong : reference.wrong) {
        const std::string name = "the wrong answer \"" + wrong.why + "\"";
        if (auto problem = game::circuitProblem(wrong.answer.solution)) {
            check.problems.push_back(name + " is damaged: " + *problem);
            continue;
        }
        if (level.elementsFixedMode) {
            if (auto problem = game::fixedModeProblem(wrong.answer.solution)) {
                check.problems.push_back(name + ": " + *problem);
                continue;
            }
        }
        const game::LevelPlayResult played =
            game::playLevel(record, check.level, {wrong.answer.solution, wrong.answer.taps});
        if (!played.document) {
            check.problems.push_back(name + " cannot be played: " + played.problem);
        } else if ((*played.document)["passed"].get<bool>()) {
            check.problems.push_back(name + " passes");
        } else {
            ++check.wrongFailed;
        }
    }
}

// The checks every level passes before players get it, then the set's own: wrong answers that
// must fail, instructions that keep the answer to themselves.
LevelCheck checkLevel(const game::SaveDAO& record, std::size_t position,
                      const Reference* reference) {
    LevelCheck check;
    check.level = static_cast<std::int32_t>(position + 1);
    const game::LevelSolution solution =
        reference ? game::LevelSolution{reference->answer.solution, reference->answer.taps}
                  : game::LevelSolution{};
    game::LevelProof proof = game::proveLevel(record, position, reference ? &solution : nullptr);
    check.criteria = proof.criteria;
    check.bare = proof.bare;
    check.reference = proof.solved;
    check.problems = std::move(proof.problems);
    if (!reference) return check;
    check.idea = reference->idea;
    const game::Level& level = record.levels[position];
    for (std::string& problem : valuesGivenAway(level, solution.edits))
        check.problems.push_back(std::move(problem));
    checkWrongAnswers(record, level, *reference, check);
    if (check.reference) {
        // The intended answer earns every star: its author's goal is within reach.
        const game::LevelPlayResult solved =
            game::playLevel(record, check.level, {solution.edits, reference->answer.taps});
        const Json stars = solved.document ? (*solved.document)["stars"] : Json(nullptr);
        if (stars.is_object() && !stars["goalMet"].get<bool>()) {
            const double watts =
                stars["batteryPower"].is_number() ? stars["batteryPower"].get<double>() : 0.0;
            check.problems.push_back("the reference solution misses the star goal (" +
                                     std::to_string(stars["partsInUse"].get<int>()) + " parts, " +
                                     game::powerText(watts) + ")");
        }
    }
    return check;
}

void printTable(const std::vector<LevelCheck>& checks) {
    std::printf("%-6s %-44s %8s %5s %9s %12s\n", "level", "idea", "criteria", "bare", "reference",
                "wrong failed");
    for (const LevelCheck& check : checks) {
        const std::string wrong =
            std::to_string(check.wrongFailed) + "/" + std::to_string(check.wrong);
        std::printf("%-6d %-44.44s %8d %5s %9s %12s\n", check.level, check.idea.c_str(),
                    check.criteria, check.bare ? "pass" : "-", check.reference ? "pass" : "FAIL",
                    wrong.c_str());
        for (const std::string& problem : check.problems)
            std::printf("       ! %s\n", problem.c_str());
    }
}

Json asJson(const std::vector<LevelCheck>& checks) {
    Json levels = Json::array();
    for (const LevelCheck& check : checks) {
        levels.push_back({{"level", check.level},
                          {"idea", check.idea},
                          {"criteria", check.criteria},
                          {"bare", check.bare},
                          {"reference", check.reference},
                          {"wrong", check.wrong},
                          {"wrongFailed", check.wrongFailed},
                          {"problems", check.problems}});
    }
    return {{"levels", levels}};
}

}  // namespace

int runLevels(std::span<char*> args) {
    Options options;
    if (auto problem = parseOptions(args, options)) return refuse("levels", *problem);
    game::SaveDAO record = game::SaveLoadManager::loadFromResources();
    if (options.levelsFile) {
        if (auto problem = readLevelsFile(*options.levelsFile, record))
            return refuse("levels", *problem);
    }
    const std::string solutionsPath =
        options.solutionsFile.value_or((engine::resourceDir() / "level-solutions.json").string());
    std::map<std::int32_t, Reference> references;
    if (auto problem = readReferences(solutionsPath, references)) return refuse("levels", *problem);
    if (record.levels.empty()) return refuse("levels", "the set holds no levels");

    // The game's own log would drown the table; `level play --log` shows one level's.
    engine::AppLog::setEnabled(false);
    std::vector<LevelCheck> checks;
    std::map<std::string, std::int32_t> boards;
    for (std::size_t i = 0; i < record.levels.size(); ++i) {
        const auto found = references.find(static_cast<std::int32_t>(i + 1));
        checks.push_back(
            checkLevel(record, i, found == references.end() ? nullptr : &found->second));
        const auto [first, fresh] = boards.emplace(boardKey(record.levels[i]), checks.back().level);
        if (!fresh) {
            checks.back().problems.push_back("the level opens the same board as level " +
                                             std::to_string(first->second));
        }
    }
    if (options.json) {
        std::cout << asJson(checks).dump() << "\n";
    } else {
        printTable(checks);
    }
    std::cout.flush();
    const bool clean =
        std::all_of(checks.begin(), checks.end(), [](const auto& c) { return c.problems.empty(); });
    return clean ? 0 : 1;
}

}  // namespace cli
