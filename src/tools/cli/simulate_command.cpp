// simulate [FILE] [--seconds S] [--log]: replays a circuit command string (FILE, or standard
// input) on a fresh headless board, switches the simulation on, lets S seconds of game time pass
// (6 by default) and prints the board and what the simulation made of it as one JSON document.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app_log.h"
#include "engine/number_chars.h"
#include "game/cloud/circuit_check.h"
#include "game/common/float_text.h"
#include "game/cores/core_element.h"
#include "game/session/game_session.h"
#include "tools/cli/circuit_input.h"
#include "tools/cli/subcommands.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;
using game::asWritten;

constexpr double kDefaultSeconds = 6.0;
// A day of game time is far beyond anything a circuit needs to settle, and keeps a typo from
// running for hours.
constexpr double kMaxSeconds = 86400.0;

struct Options {
    // Left unset when no file is named; runSimulate then substitutes "-".
    std::optional<std::string> file;
    double seconds = kDefaultSeconds;
    bool log = false;
};

// Answers the problem text, or nothing when the arguments fit. Options are filled in as they are
// read, so after a problem they may be half set and must not be used. A repeated --seconds
// replaces the earlier value, while a second file name is refused.
std::optional<std::string> parseOptions(std::span<char*> args, Options& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--log") {
            options.log = true;
        } else if (arg == "--seconds") {
            if (i + 1 >= args.size()) return "--seconds needs a number of seconds";
            const std::string_view text = args[++i];
            double value = 0;
            const auto [end, error] =
                engine::parseChars(text.data(), text.data() + text.size(), value);
            // The end pointer catches trailing text: "5s" yields 5 but stops at the "s", so it is
            // refused. NaN needs the explicit finite test, because both range comparisons are
            // false for it.
            if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
                value < 0 || value > kMaxSeconds) {
                return "--seconds wants a number from 0 to 86400, not '" + std::string(text) + "'";
            }
            options.seconds = value;
        } else if (!arg.empty() && arg.front() == '-' && arg != "-") {
            // A lone "-" does not land here; it is kept as the file name. Neither does the -1 of
            // `--seconds -1`, which was already consumed as a value and is refused by the range
            // check.
            return "unknown option '" + std::string(arg) + "'";
        } else if (options.file) {
            return "only one circuit file, please";
        } else {
            options.file = std::string(arg);
        }
    }
    return std::nullopt;
}

// Combines three sources for each element: the board for placement, its core for the electrical
// values, and the behaviours for what the player would see. The list keeps the order of the
// parent's handles and is not sorted like the nodes and wires.
Json elementsJson(game::GameSession& game) {
    Json list = Json::array();
    for (game::ElementHandle handle : game.controller.elementsParent().elements) {
        const game::Element* element = game.controller.board().element(handle);
        if (!element) continue;
        const game::CoreElement* core = element->coreElement.get();
        // An element may have no core. It is still listed, with a default reading, inactive and
        // with zero power.
        const game::VoltageAndCurrent reading = core ? core->getVAndI() : game::VoltageAndCurrent{};
        const game::VisibleState seen = game.behaviours.visibleState(handle);
        Json item;
        item["id"] = element->elementId;
        item["type"] = game::elementTypeName(element->elementType);
        item["x"] = asWritten(element->position().x);
        item["y"] = asWritten(element->position().y);
        // Quarter turns become degrees: 3 is printed as 270.
        item["rotation"] = element->quarterTurns() * 90;
        item["voltage"] = reading.voltage;
        item["current"] = reading.current;
        // The order of the tests matters: the core pointer is checked before it is used, and the
        // path is queried only on a dual-node core.
        item["active"] = core && core->isDualNode() && core->pathActive(0, 0);
        item["power"] = core ? core->getPower(0, 0) : 0.0;
        item["lit"] = seen.lit;
        item["burst"] = seen.burst;
        item["burnt"] = seen.burnt;
        item["blown"] = seen.blown;
        item["angularVelocity"] = asWritten(seen.angularVelocity);
        list.push_back(std::move(item));
    }
    return list;
}

// Reports the circuits the simulation holds at the moment of the call, so it belongs after the
// game time has been advanced. Each circuit is labelled with the owner id of its solve.
Json circuitsJson(game::GameSession& game) {
    Json list = Json::array();
    for (const game::SolvedCircuit& circuit : game.simulation.circuits()) {
        Json paths = Json::array();
        for (const game::Path& path : circuit.paths) {
            paths.push_back(
                {{"elements", path.elementPath}, {"relativePower", path.relativePower}});
        }
        list.push_back({{"battery", circuit.solve.ownerId()}, {"paths", std::move(paths)}});
    }
    return list;
}

// Gathers pointers to the live nodes first and formats them after sorting, so the output order
// follows position instead of the board's iteration order. The board must not change in between.
Json nodesJson(game::GameSession& game) {
    game::Board& board = game.controller.board();
    std::vector<const game::Node*> nodes;
    board.forEachNode([&](game::NodeHandle handle, const game::Node& node) {
        if (board.live(handle)) nodes.push_back(&node);
    });
    // Orders by x, then y: (1,0), (0,2), (0,1) comes out as (0,1), (0,2), (1,0). The comparison is
    // exact because a tolerance would break the consistent ordering std::sort requires.
    std::sort(nodes.begin(), nodes.end(), [](const game::Node* a, const game::Node* b) {
        if (a->nodePoint.x != b->nodePoint.x) return a->nodePoint.x < b->nodePoint.x;
        return a->nodePoint.y < b->nodePoint.y;
    });
    Json list = Json::array();
    for (const game::Node* node : nodes) {
        // Only live handles count, so this can be lower than the size of the node's wire list.
        const auto liveWires = std::count_if(node->wires.begin(), node->wires.end(),
                                             [&](game::WireHandle w) { return board.live(w); });
        // Stays null for a node that no remaining element uses; otherwise the first such element
        // in the node's list is named.
        Json terminalOf = nullptr;
        for (game::ElementHandle handle : node->elements) {
            const game::Element* element = board.element(handle);
            // A handle can still resolve to an element destroyed during this frame, so both tests
            // are needed.
            if (element && !board.destroyedThisFrame(handle)) {
                terminalOf = element->elementId;
                break;
            }
        }
        list.push_back({{"x", asWritten(node->nodePoint.x)},
                        {"y", asWritten(node->nodePoint.y)},
                        {"nodeId", node->nodeId()},
                        {"initNodeId", node->initNodeId},
                        {"wires", liveWires},
                        {"terminalOf", terminalOf}});
    }
    return list;
}

// Copies the end positions out of the board, then sorts the copies. A wire keeps its direction
// from nodeA to nodeB, so one from (1,0) to (0,0) is not turned round.
Json wiresJson(game::GameSession& game) {
    game::Board& board = game.controller.board();
    struct Ends {
        engine::Vec3 from, to;
    };
    std::vector<Ends> wires;
    board.forEachWire([&](game::WireHandle handle, const game::Wire& wire) {
        const game::Node* a = board.node(wire.nodeA);
        const game::Node* b = board.node(wire.nodeB);
        // Both ends must resolve, since their positions are read through the pointers.
        if (board.live(handle) && a && b) wires.push_back({a->nodePoint, b->nodePoint});
    });
    // Tuples compare field by field, so wires sharing a start are ordered by their end:
    // (0,0)-(1,0) comes before (0,0)-(2,0).
    const auto key = [](const Ends& e) { return std::tuple(e.from.x, e.from.y, e.to.x, e.to.y); };
    std::sort(wires.begin(), wires.end(),
              [&](const Ends& l, const Ends& r) { return key(l) < key(r); });
    Json list = Json::array();
    for (const Ends& w : wires) {
        list.push_back({{"from", {asWritten(w.from.x), asWritten(w.from.y)}},
                        {"to", {asWritten(w.to.x), asWritten(w.to.y)}}});
    }
    return list;
}

}  // namespace

// Arguments and circuit text are checked before any session is built, so refused input never
// starts a game. Output is written only once the whole document is complete.
int runSimulate(std::span<char*> args) {
    Options options;
    if (auto problem = parseOptions(args, options)) return refuse("simulate", *problem);
    std::string circuit;
    if (auto problem = readCircuitText(options.file.value_or("-"), circuit)) {
        return refuse("simulate", *problem);
    }
    if (auto problem = game::circuitProblem(circuit)) return refuse("simulate", *problem);

    // The whole board scene as the game composes it, driven the way a player would: the
    // circuit loaded, then the simulate toggle switched on.
    engine::AppLog::setEnabled(options.log);
    game::GameSession game;
    game.loadCircuit(circuit);
    // The step limit turns a replay that never finishes into an error instead of an endless loop.
    if (!game.scene.advanceUntil([&] { return !game.replaying(); }, 1'000'000)) {
        return refuse("simulate", "the circuit did not finish replaying");
    }
    // Switched on only after the replay has ended, so the requested seconds run on the complete
    // board and none of them are spent building it.
    game.toolbox.simulateToggleObject.setIsOn(true);
    game.scene.advanceSeconds(options.seconds);

    Json document;
    document["elements"] = elementsJson(game);
    document["circuits"] = circuitsJson(game);
    document["notifications"] = game.messagesShown();
    document["history"] = game.commands.serializeCircuit();
    document["nodes"] = nodesJson(game);
    document["wires"] = wiresJson(game);
    std::cout << document.dump() << "\n";
    // Output may sit in a buffer until flushed, so the stream is tested afterwards; a failed write
    // would otherwise still return 0.
    std::cout.flush();
    return std::cout ? 0 : refuse("simulate", "cannot write the output");
}

}  // namespace cli
