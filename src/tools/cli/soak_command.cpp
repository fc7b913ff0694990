// soak --edits N [--seed S] [--new-circuit-every K]: N random player actions (place, wire,
// delete, undo, redo, save, reload, simulate) on one headless board, checking the board after each
// one: every net has one id and no two nets share one, the node map holds exactly the live nodes
// at their points, and replaying the recorded history on a fresh board gives the same board.
// Prints the growth of resident memory and of the heap in use per 1,000 steps; exit 1 at the
// first broken check, naming the step. With K, every K steps the board is cleared for a new
// circuit as the home screen does, and each saved circuit is deleted once it has been reloaded:
// the board, its history and the save record stay bounded, so memory must stay flat.
#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "game/session/game_session.h"
#include "game/toolbox/tool_box_controller.h"
#include "tools/cli/subcommands.h"

namespace cli {
namespace {

using engine::Vec3;
namespace tags = game::tool_tags;

constexpr int kArea = 10;  // the actions fall on a square of this many cells around the centre

struct Memory {
    long residentKb = 0;
    // What the allocator has handed out and not had back: unlike the resident size, it does not
    // depend on how the allocator keeps freed pages.
    long heapKb = 0;
};

Memory memoryNow() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return {resident * (sysconf(_SC_PAGESIZE) / 1024),
            static_cast<long>(mallinfo2().uordblks / 1024)};
}

// What the board is, independent of handles and ids: the components and the wires' ends.
using BoardShape = std::tuple<std::multiset<std::tuple<int, float, float, int>>,
                              std::multiset<std::tuple<float, float, float, float>>>;

BoardShape shapeOf(game::GameSession& game) {
    game::Board& board = game.controller.board();
    BoardShape shape;
    for (game::ElementHandle handle : game.controller.elementsParent().elements) {
        const game::Element* e = board.element(handle);
        if (!e || board.destroyedThisFrame(handle)) continue;
        std::get<0>(shape).insert({static_cast<int>(e->elementType), e->position().x,
                                   e->position().y, e->quarterTurns()});
    }
    board.forEachWire([&](game::WireHandle handle, const game::Wire& wire) {
        const game::Node* a = board.node(wire.nodeA);
        const game::Node* b = board.node(wire.nodeB);
        if (!board.live(handle) || !a || !b) return;
        const std::pair from(a->nodePoint.x, a->nodePoint.y);
        const std::pair to(b->nodePoint.x, b->nodePoint.y);
        const auto low = std::min(from, to);
        const auto high = std::max(from, to);
        std::get<1>(shape).insert({low.first, low.second, high.first, high.second});
    });
    return shape;
}

// The first wire one board has and the other has not, for the failure message.
std::string firstWireOnlyIn(const BoardShape& one, const BoardShape& other) {
    for (const auto& [x0, y0, x1, y1] : std::get<1>(one)) {
        if (!std::get<1>(other).contains({x0, y0, x1, y1})) {
            std::ostringstream text;
            text << "(" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << ")";
            return text.str();
        }
    }
    return "none";
}

std::string describe(const BoardShape& shape) {
    return std::to_string(std::get<0>(shape).size()) + " components and " +
           std::to_string(std::get<1>(shape).size()) + " wires";
}

// Empty when the nets and the node map agree with the wires.
std::string boardProblem(game::Board& board) {
    std::map<const game::Node*, game::NodeHandle> live;
    board.forEachNode([&](game::NodeHandle handle, const game::Node& node) {
        if (board.live(handle)) live.emplace(&node, handle);
    });
    std::size_t mapped = 0;
    for (const auto& [point, handle] : board.nodeMap) {
        const game::Node* node = board.node(handle);
        if (!node || !board.live(handle)) return "the node map holds a node that is gone";
        if (!(node->nodePoint == point)) return "the node map files a node under another point";
        ++mapped;
    }
    if (mapped != live.size()) return "the node map and the live nodes differ in number";

    std::string dangling;
    board.forEachWire([&](game::WireHandle handle, const game::Wire& wire) {
        if (board.live(handle) && (!board.live(wire.nodeA) || !board.live(wire.nodeB)))
            dangling = "a wire is left with an end whose node is gone";
    });
    if (!dangling.empty()) return dangling;

    std::set<const game::Node*> seen;
    std::set<std::int32_t> netIds;
    for (const auto& [start, handle] : live) {
        if (seen.contains(start)) continue;
        std::vector<const game::Node*> pending{start};
        seen.insert(start);
        while (!pending.empty()) {
            const game::Node* node = pending.back();
            pending.pop_back();
            if (node->nodeId() != start->nodeId()) return "one net carries two ids";
            for (game::WireHandle w : node->wires) {
                const game::Wire* wire = board.wire(w);
                if (!wire || !board.live(w)) continue;
                for (game::NodeHandle end : {wire->nodeA, wire->nodeB}) {
                    const game::Node* other = board.node(end);
                    if (other && board.live(end) && seen.insert(other).second)
                        pending.push_back(other);
                }
            }
        }
        if (!netIds.insert(start->nodeId()).second) return "two nets share one id";
    }
    return {};
}

class Player {
  public:
    explicit Player(game::GameSession& game) : game_(game) {
        const Vec3 centre = game.mainCamera.position;
        cx_ = static_cast<int>(centre.x) - kArea / 2;
        cy_ = static_cast<int>(centre.y) - kArea / 2;
    }
    void place(game::ElementType type, int x, int y) {
        pickTool(tags::kAddElement);
        game_.toolbox.componentButtons[static_cast<std::size_t>(type)].click();
        tap(x, y);
    }
    void wire(int x0, int y0, int x1, int y1) {
        pickTool(tags::kLineDraw);
        game_.router.handle({game::PointerPhase::Down, screenOf(x0, y0)});
        game_.router.handle({game::PointerPhase::Move, screenOf(x1, y1)});
        game_.router.handle({game::PointerPhase::Up, screenOf(x1, y1)});
        game_.scene.step();
    }
    void remove(int x, int y) {
        pickTool(tags::kDelete);
        tap(x, y);
    }
    void settle() {
        game_.scene.advanceUntil([&] { return !game_.replaying(); }, 100000);
    }

  private:
    Vec3 screenOf(int x, int y) const {
        return game_.mainCamera.worldToScreen(
            {static_cast<float>(cx_ + x) + 0.5f, static_cast<float>(cy_ + y) + 0.5f, 0});
    }
    void tap(int x, int y) {
        game_.router.handle({game::PointerPhase::Down, screenOf(x, y)});
        game_.router.handle({game::PointerPhase::Up, screenOf(x, y)});
        game_.scene.step();
    }
    void pickTool(const char* tag) {
        game::Toggle* toggle = game_.toolbox.toolToggle(tag);
        if (!toggle->isOn()) toggle->click();
    }

    game::GameSession& game_;
    int cx_ = 0, cy_ = 0;
};

bool readCount(std::string_view text, unsigned long& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

int runSoak(std::span<char*> args) {
    unsigned long edits = 0, seed = 1, newCircuitEvery = 0;
    bool haveEdits = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if ((arg == "--edits" || arg == "--seed" || arg == "--new-circuit-every") &&
            i + 1 < args.size()) {
            unsigned long& target = arg == "--edits"  ? edits
                                    : arg == "--seed" ? seed
                                                      : newCircuitEvery;
            if (!readCount(args[++i], target) || (arg == "--new-circuit-every" && target == 0))
                return refuse("soak", std::string(arg) + " wants a count");
            haveEdits = haveEdits || arg == "--edits";
        } else {
            return refuse("soak", "unknown option '" + std::string(arg) + "'");
        }
    }
    if (!haveEdits) return refuse("soak", "--edits N is needed");

    // A folder of its own, so the soak's saves never touch the player's.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("voltwork-soak-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    engine::setPersistentDataPath(dataDir);
    engine::AppLog::setEnabled(false);

    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const auto cell = [&] { return static_cast<int>(random() % kArea); };
    const game::ElementType kinds[] = {game::ElementType::BATTERY_9V, game::ElementType::RESISTOR,
                                       game::ElementType::LED};
    int failed = 0;
    {
        game::GameSession game;
        game.scene.step();
        Player player(game);
        // The first thousand steps load the solver and fill the allocator's pools; growth is
        // measured from there.
        Memory warm;
        Memory last = memoryNow();
        for (unsigned long step = 1; step <= edits && !failed; ++step) {
            const unsigned action = random() % 16;
            std::string what;
            if (action < 4) {
                what = "place";
                // One draw per statement, in the order g++ drew them when the soaks so far
                // were run: a call's argument order is the compiler's, the soak's is the seed's.
                const int y = cell();
                const int x = cell();
                player.place(kinds[random() % 3], x, y);
            } else if (action < 9) {
                what = "wire";
                const int x = cell(), y = cell(), length = 1 + static_cast<int>(random() % 4);
                if (random() % 2)
                    player.wire(x, y, x + length, y);
                else
                    player.wire(x, y, x, y + length);
            } else if (action < 11) {
                what = "delete";
                const int y = cell();
                const int x = cell();
                player.remove(x, y);
            } else if (action < 13) {
                what = "undo";
                game.toolbox.undoAction.raise();
                player.settle();
            } else if (action == 13) {
                what = "redo";
                game.toolbox.redoAction.raise();
                player.settle();
            } else if (action == 14) {
                what = "save and reload";
                const BoardShape before = shapeOf(game);
                const std::string history = game.commands.serializeCircuit();
                if (auto saved = game.circuits.saveNewCircuit("soak"); !saved) {
                    std::cerr << "step " << step << ": the save failed: " << saved.error << "\n";
                    failed = 1;
                    break;
                }
                game.loadCircuit(history);
                player.settle();
                if (newCircuitEvery) {
                    const std::string name = game.circuits.currentCircuitName().value_or("");
                    if (auto deleted = game.circuits.deleteCircuit(name); !deleted) {
                        std::cerr << "step " << step << ": deleting " << name
                                  << " failed: " << deleted.error << "\n";
                        failed = 1;
                        break;
                    }
                }
                if (const BoardShape after = shapeOf(game); after != before) {
                    std::ofstream("soak-failure.txt") << history;
                    std::cerr << "step " << step << ": reloading the saved board changed it from "
                              << describe(before) << " to " << describe(after) << "; wire "
                              << firstWireOnlyIn(before, after) << " was, wire "
                              << firstWireOnlyIn(after, before) << " is"
                              << " (its history is in soak-failure.txt)\n";
                    failed = 1;
                    break;
                }
            } else {
                what = "simulate";
                game.toolbox.simulateToggleObject.click();
                game.scene.advanceSeconds(0.2);
                game.toolbox.simulateToggleObject.click();
                game.scene.step();
            }
            if (const std::string problem = boardProblem(game.controller.board());
                !problem.empty()) {
                std::cerr << "step " << step << " (" << what << "): " << problem << "\n";
                failed = 1;
            }
            if (newCircuitEvery && step % newCircuitEvery == 0) {
                game.controller.clearAllForNewCircuit();
                game.scene.step();
            }
            if (step % 1000 == 0) {
                const Memory now = memoryNow();
                std::cout << "step " << step << ": resident " << now.residentKb << " kB ("
                          << std::showpos << now.residentKb - last.residentKb << std::noshowpos
                          << "), heap in use " << now.heapKb << " kB (" << std::showpos
                          << now.heapKb - last.heapKb << std::noshowpos
                          << ") over the last 1000 steps\n";
                last = now;
                if (step == 1000) warm = now;
            }
        }
        const BoardShape shape = shapeOf(game);
        if (!failed) {
            game.loadCircuit(game.commands.serializeCircuit());
            player.settle();
            if (shapeOf(game) != shape) {
                std::cerr << "replaying the whole history gave another board\n";
                failed = 1;
            }
        }
        if (!failed) {
            std::cout << "soak: " << edits << " steps, seed " << seed;
            if (newCircuitEvery) std::cout << ", a new circuit every " << newCircuitEvery;
            if (edits >= 2000) {
                const Memory now = memoryNow();
                const auto per1000 = [&](long grown) {
                    return grown * 1000 / static_cast<long>(edits - 1000);
                };
                std::cout << ", growth per 1000 steps after the first 1000: resident "
                          << per1000(now.residentKb - warm.residentKb) << " kB, heap in use "
                          << per1000(now.heapKb - warm.heapKb) << " kB";
            }
            std::cout << "; the board ends with " << std::get<0>(shape).size() << " components and "
                      << std::get<1>(shape).size() << " wires; the save holds "
                      << game.saves.load().savedCircuits.size() << " circuits\n";
        }
    }
    std::filesystem::remove_all(dataDir);
    return failed;
}

}  // namespace cli
