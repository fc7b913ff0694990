// The simulation's result on a corpus of random boards, against the result frozen in
// corpus/frozen.txt before the loop search went over to nets and the circuits to solved currents:
// the circuits, their kept loops in order, each loop's share and the route its electrons run
// along, and what the player was told.
//
// Every difference must be one of the deliberate changes, each checked on the board itself:
// - a loop dropped passes some part against its solved current or carrying none, crosses a net
//   twice, or passes a slide switch or a node holding two parts (whose routes are now listed
//   the way they run);
// - a loop added passes a part the old rule did not count as conducting (a diode or LED off its
//   window that still carries current, for instance), a slide switch or a shared node;
// - a loop turned round runs against a stronger battery;
// - shares differ only where a circuit keeps more than one loop, and always sum to 1;
// - a circuit missing or new goes with a short through a closed switch, batteries in conflict,
//   a circuit that cannot be solved (which used to end the whole start), or batteries solved
//   together;
// - at most one message per start; where there was a short alert there still is one.
//
// VOLTWORK_FREEZE_CORPUS=<file> writes the present result there instead of comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/cores/dc_voltage_source_core.h"
#include "game/cores/resistor_core.h"
#include "game/simulation/testing/random_boards.h"
#include "simulation_fixture.h"

namespace game {
namespace {

constexpr int kBoards = 800;

using Point = std::pair<float, float>;

struct Loop {
    std::vector<int> elements;
    double share = 0;
    std::vector<Point> route;
};
struct Circuit {
    int battery = 0;
    std::vector<Loop> loops;
};
struct Result {
    std::vector<std::string> messages;
    std::vector<Circuit> circuits;
};

std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string text(std::uint32_t seed, std::size_t components, const Result& result) {
    std::ostringstream out;
    out << "board " << seed << " components " << components << "\n";
    for (const std::string& message : result.messages) out << " message " << message << "\n";
    for (const Circuit& circuit : result.circuits) {
        out << " circuit " << circuit.battery << "\n";
        for (const Loop& loop : circuit.loops) {
            out << "  loop [";
            for (std::size_t i = 0; i < loop.elements.size(); ++i)
                out << (i ? "," : "") << loop.elements[i];
            out << "] share " << number(loop.share) << " route";
            for (const Point& p : loop.route) out << " " << p.first << "," << p.second;
            out << "\n";
        }
    }
    return out.str();
}

std::map<std::uint32_t, Result> parse(std::istream& in) {
    std::map<std::uint32_t, Result> boards;
    Result* board = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "board") {
            std::uint32_t seed = 0;
            words >> seed;
            board = &boards[seed];
        } else if (word == "message") {
            board->messages.push_back(line.substr(line.find("message ") + 8));
        } else if (word == "circuit") {
            board->circuits.emplace_back();
            words >> board->circuits.back().battery;
        } else if (word == "loop") {
            Loop loop;
            const std::string ids =
                line.substr(line.find('[') + 1, line.find(']') - line.find('[') - 1);
            std::istringstream idWords(ids);
            for (std::string id; std::getline(idWords, id, ',');)
                loop.elements.push_back(std::stoi(id));
            std::istringstream rest(line.substr(line.find(']') + 1));
            std::string label;
            rest >> label >> loop.share >> label;
            for (std::string point; rest >> point;) {
                const auto comma = point.find(',');
                loop.route.emplace_back(std::stof(point.substr(0, comma)),
                                        std::stof(point.substr(comma + 1)));
            }
            board->circuits.back().loops.push_back(std::move(loop));
        }
    }
    return boards;
}

struct CorpusBoard : testing::SimulationFixture {
    void TestBody() override {}

    Result result() const {
        Result r;
        r.messages = messages;
        const auto& circuits = handler.circuitHandlers();
        for (std::size_t c = 0; c < circuits.size(); ++c) {
            Circuit& circuit = r.circuits.emplace_back();
            circuit.battery = handler.circuitBatteryIds()[c];
            for (const Path& path : circuits[c]->paths) {
                Loop& loop = circuit.loops.emplace_back();
                loop.elements = path.elementPath;
                loop.share = path.relativePower;
                for (const engine::Vec3& p : path.positionPath) loop.route.emplace_back(p.x, p.y);
            }
        }
        return r;
    }

    const Element* elementById(int id) {
        for (ElementHandle h : bench.elements().elements) {
            if (bench.element(h)->elementId == id) return bench.element(h);
        }
        return nullptr;
    }
    int netAt(Point p) {
        const Node* node = bench.nodeAt({p.first, p.second, 0});
        return node ? node->nodeId() : 0;
    }
    bool hasKind(ElementType type) {
        for (ElementHandle h : bench.elements().elements) {
            if (bench.element(h)->elementType == type) return true;
        }
        return false;
    }
    std::size_t batteries() {
        std::size_t count = 0;
        for (ElementHandle h : bench.elements().elements)
            count +=
                dynamic_cast<DCVoltageSourceCore*>(bench.element(h)->coreElement.get()) != nullptr;
        return count;
    }
    bool hasWireLikePart() {
        for (ElementHandle h : bench.elements().elements) {
            const auto* r = dynamic_cast<const ResistorCore*>(bench.element(h)->coreElement.get());
            if (r && r->resistance <= 1e-3) return true;
        }
        return false;
    }
    const CircuitHandler* circuitOf(int battery) {
        const auto& ids = handler.circuitBatteryIds();
        const auto found = std::find(ids.begin(), ids.end(), battery);
        return found == ids.end()
                   ? nullptr
                   : handler.circuitHandlers()[static_cast<std::size_t>(found - ids.begin())].get();
    }

    // The solved current along the loop through each of its parts, its battery last; empty when
    // some listed part is not passed between two of its terminals on the route.
    std::vector<double> currentsAlong(int battery, const Loop& loop) {
        std::vector<double> along;
        for (int id : loop.elements) {
            const Element* element = elementById(id);
            if (!element) return {};
            std::vector<int> terminals;
            for (NodeHandle n : element->endNodes)
                terminals.push_back(bench.board().node(n)->nodeId());
            bool passed = false;
            for (std::size_t i = 0; i + 1 < loop.route.size() && !passed; ++i) {
                const int in = netAt(loop.route[i]), out = netAt(loop.route[i + 1]);
                const Node* a = bench.nodeAt({loop.route[i].first, loop.route[i].second, 0});
                const Node* b =
                    bench.nodeAt({loop.route[i + 1].first, loop.route[i + 1].second, 0});
                const bool atTerminals =
                    std::any_of(element->endNodes.begin(), element->endNodes.end(),
                                [&](NodeHandle n) { return bench.board().node(n) == a; }) &&
                    std::any_of(element->endNodes.begin(), element->endNodes.end(),
                                [&](NodeHandle n) { return bench.board().node(n) == b; });
                if (atTerminals && in != out) {
                    along.push_back(element->coreElement->currentAlong(in, out));
                    passed = true;
                }
            }
            if (!passed) return {};
        }
        along.push_back(-elementById(battery)->coreElement->current);
        return along;
    }
    static double threshold(const CircuitHandler& circuit) {
        double largest = 0;
        for (const CoreElement* core : circuit.solvedCores())
            largest = std::max(largest, std::abs(core->current));
        return std::max(1e-6, 1e-6 * largest);
    }
    // Through a switch's terminals, whether or not the old listing named the switch.
    bool passesSwitch(const Loop& loop) {
        return std::any_of(loop.route.begin(), loop.route.end(), [&](Point p) {
            const Node* node = bench.nodeAt({p.first, p.second, 0});
            return node &&
                   std::any_of(node->elements.begin(), node->elements.end(), [&](ElementHandle h) {
                       const Element* e = bench.element(h);
                       return e && e->elementType == ElementType::SLIDE_SWITCH;
                   });
        });
    }
    // A node holding two parts lists both, whichever the route passes.
    bool passesASharedTerminal(const Loop& loop) {
        return std::any_of(loop.route.begin(), loop.route.end(), [&](Point p) {
            const Node* node = bench.nodeAt({p.first, p.second, 0});
            return node && node->elements.size() > 1;
        });
    }
    bool crossesANetTwice(const Loop& loop) {
        std::vector<int> left;
        int current = -1;
        for (const Point& p : loop.route) {
            const int net = netAt(p);
            if (net == current) continue;
            if (std::find(left.begin(), left.end(), net) != left.end()) return true;
            left.push_back(current);
            current = net;
        }
        return false;
    }
};

bool sameRoute(const Loop& a, const Loop& b) {
    return a.elements == b.elements && a.route == b.route;
}
bool reversedRoute(const Loop& a, const Loop& b) {
    std::vector<Point> back(b.route.rbegin(), b.route.rend());
    std::vector<int> ids(b.elements.rbegin(), b.elements.rend());
    return a.elements == ids && a.route == back;
}

// Why the old and the new loops of one circuit may differ; empty when they may not.
std::string compareCircuit(CorpusBoard& f, const CircuitHandler& solved, const Circuit& before,
                           const Circuit& after) {
    const bool joint = solved.isJoint();
    const double least = CorpusBoard::threshold(solved);
    std::vector<const Loop*> keptBoth;
    for (const Loop& old : before.loops) {
        const auto match = std::find_if(after.loops.begin(), after.loops.end(), [&](const Loop& l) {
            return sameRoute(l, old) || reversedRoute(l, old);
        });
        if (match != after.loops.end()) {
            if (reversedRoute(*match, old) && !sameRoute(*match, old) && f.batteries() < 2)
                return "a loop turned round with one battery";
            keptBoth.push_back(&*match);
            continue;
        }
        if (joint || f.passesSwitch(old) || f.passesASharedTerminal(old) || f.crossesANetTwice(old))
            continue;
        const std::vector<double> along = f.currentsAlong(before.battery, old);
        const bool forward = !along.empty() && std::all_of(along.begin(), along.end(),
                                                           [&](double i) { return i > least; });
        if (forward) return "a loop along the current was dropped";
    }
    for (const Loop& now : after.loops) {
        const bool known =
            std::any_of(before.loops.begin(), before.loops.end(),
                        [&](const Loop& l) { return sameRoute(now, l) || reversedRoute(now, l); });
        if (known || joint || f.passesSwitch(now) || f.passesASharedTerminal(now)) continue;
        const bool oldRuleDrops =
            std::any_of(now.elements.begin(), now.elements.end(), [&](int id) {
                const CoreElement& core = *f.elementById(id)->coreElement;
                return !core.pathActive(0, 0);
            });
        if (!oldRuleDrops) return "a loop the old rule kept as well appeared";
    }
    double total = 0;
    for (const Loop& l : after.loops) total += l.share;
    if (!after.loops.empty() && std::abs(total - 1) > 1e-9) return "shares do not sum to 1";
    if (after.loops.size() == 1 && std::abs(after.loops[0].share - 1) > 1e-12)
        return "a lone loop without the whole share";
    // The loops both keep stay in their order.
    std::vector<std::size_t> positions;
    for (const Loop* l : keptBoth)
        positions.push_back(static_cast<std::size_t>(l - after.loops.data()));
    if (!std::is_sorted(positions.begin(), positions.end()))
        return "kept loops changed their order";
    return {};
}

// Why the board's result may differ from the frozen one; empty when it may not.
std::string unexplained(CorpusBoard& f, const Result& before, const Result& after) {
    if (after.messages.size() > 1) return "more than one message";
    const std::string said = after.messages.empty() ? "" : after.messages.front();
    const bool hadAlert = std::find(before.messages.begin(), before.messages.end(),
                                    "Short Circuit Alert!") != before.messages.end();
    if (hadAlert && said != "Short Circuit Alert!") return "the short alert went";
    if (said == "Short Circuit Alert!" && !hadAlert && !f.hasWireLikePart() && f.batteries() < 2)
        return "a new short alert without a closed switch or a second battery";
    const bool skipped = said == "Short Circuit Alert!" || said == "This circuit cannot be solved";
    for (const Circuit& old : before.circuits) {
        const auto now = std::find_if(after.circuits.begin(), after.circuits.end(),
                                      [&](const Circuit& c) { return c.battery == old.battery; });
        if (now == after.circuits.end()) {
            if (skipped || f.batteries() > 1) continue;
            return "circuit " + std::to_string(old.battery) + " went";
        }
        const std::string why = compareCircuit(f, *f.circuitOf(old.battery), old, *now);
        if (!why.empty()) return "circuit " + std::to_string(old.battery) + ": " + why;
    }
    for (const Circuit& now : after.circuits) {
        const bool known = std::any_of(before.circuits.begin(), before.circuits.end(),
                                       [&](const Circuit& c) { return c.battery == now.battery; });
        if (!known && !skipped && f.batteries() < 2)
            return "circuit " + std::to_string(now.battery) + " appeared";
    }
    return {};
}

TEST(SimulationCorpus, RandomBoardsDifferFromTheFrozenResultOnlyByTheDeliberateChanges) {
    std::map<std::uint32_t, Result> frozen;
    std::ostringstream fresh;
    const char* freeze = std::getenv("VOLTWORK_FREEZE_CORPUS");
    if (!freeze) {
        std::ifstream file(VOLTWORK_CORPUS_FILE);
        ASSERT_TRUE(file) << VOLTWORK_CORPUS_FILE;
        frozen = parse(file);
        ASSERT_EQ(frozen.size(), static_cast<std::size_t>(kBoards));
    }
    int unchanged = 0, changed = 0, sameCircuits = 0;
    for (std::uint32_t seed = 1; seed <= kBoards; ++seed) {
        CorpusBoard f;
        f.SetUp();
        testing::buildRandomBoard(f.bench, seed, {5, 12, 3, 3});
        f.handler.simulateStart();
        const Result after = f.result();
        const std::string now = text(seed, f.bench.elements().elements.size(), after);
        fresh << now;
        if (!freeze) {
            const Result& before = frozen[seed];
            Result quiet = after, quietBefore = before;
            quiet.messages.clear();
            quietBefore.messages.clear();
            sameCircuits += text(seed, 0, quiet) == text(seed, 0, quietBefore);
            if (now == text(seed, f.bench.elements().elements.size(), before)) {
                ++unchanged;
            } else {
                ++changed;
                const std::string why = unexplained(f, before, after);
                EXPECT_TRUE(why.empty()) << why << "\nbefore:\n"
                                         << text(seed, 0, before) << "after:\n"
                                         << now;
            }
        }
        f.TearDown();
    }
    if (freeze) {
        std::ofstream(freeze) << fresh.str();
        GTEST_SKIP() << "corpus written to " << freeze;
    }
    // Most boards show none of the faults mended, bar the new plain-words messages.
    EXPECT_GT(sameCircuits, kBoards / 2);
    std::printf("corpus: %d boards unchanged, %d changed, %d with the same circuits\n", unchanged,
                changed, sameCircuits);
}

}  // namespace
}  // namespace game
