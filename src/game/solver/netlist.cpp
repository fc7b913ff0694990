#include "game/solver/netlist.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/number_chars.h"

namespace game::netlist {
namespace {

// Below this the solver loses accuracy, and a 0 Ω closed switch must still conduct.
constexpr double kMinimumOhms = 1e-3;

// ASCII letters alone, whatever the locale: the names written are ASCII letters and digits.
char lowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), lowerChar);
    return text;
}

void appendLower(std::string& out, std::string_view text) {
    const std::size_t at = out.size();
    out += text;
    std::transform(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(),
                   out.begin() + static_cast<std::ptrdiff_t>(at), lowerChar);
}

bool sameLowered(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerChar(x) == lowerChar(y); });
}

bool lowerBefore(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lowerChar(x) < lowerChar(y); });
}

// Names go into netlist lines and commands: anything beyond letters, digits and '_' could
// start a comment, a card or a second command.
bool safeName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
}

// Node names are letters and digits alone: ngspice hides the vector of a node whose name holds
// "probe_int_".
bool safeNode(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c); });
}

// A node's name in the netlist. ngspice reads some words as its own wherever they stand in a
// card: "gnd" is ground, "ac" in a source starts its AC value, a node named "temper" (the
// temperature) crashed it. So a node that is not a plain number gets a prefix no keyword has.
void appendNode(std::string& out, const std::string& node) {
    const bool number =
        std::all_of(node.begin(), node.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!number) out += "n_";
    appendLower(out, node);
}

// ngspice reads a number as its digits times a power of ten, which loses digits, or all of them,
// once that product nears the smallest double; and solving a few resistors of about 1e190 Ω
// crashed it. No circuit needs values near either end.
bool readableNumber(double value) {
    constexpr double kSmallest = 1e-280;
    constexpr double kLargest = 1e30;
    return value == 0 || (std::abs(value) >= kSmallest && std::abs(value) <= kLargest);
}

// ngspice adds the step to the swept value until it passes the stop: a sweep going the other
// way solves no point, and once the value is 2^53 steps or more from zero adding a step no longer
// changes it, so the sweep never ends.
bool steppable(const DCSweep& sweep) {
    constexpr double kMostPoints = 10'000;
    constexpr double kMostStepsFromZero = 1e15;
    const double start = sweep.start();
    const double stop = sweep.stop();
    const double step = sweep.step();
    if (!readableNumber(start) || !readableNumber(stop) || !readableNumber(step) || step == 0)
        return false;
    const double points = (stop - start) / step;
    return points >= 0 && points <= kMostPoints &&
           std::max(std::abs(start), std::abs(stop)) <= kMostStepsFromZero * std::abs(step);
}

// The diode parameters the game sets and ngspice knows; any other name ngspice would ignore
// with no more than a warning, leaving a diode other than the one meant.
bool knownDiodeParameter(const std::string& parameter) {
    constexpr std::array<std::string_view, 7> kKnown = {"is", "n", "rs", "bv", "ibv", "cjo", "m"};
    return std::any_of(kKnown.begin(), kKnown.end(),
                       [&](std::string_view known) { return sameLowered(known, parameter); });
}

// The bits of a value, without std::bit_cast, which the browser build's libc++ lacks.
std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Finding a value's shortest digits costs more than the rest of its line, and a board's parts
// share a few values: the texts written before are kept, by the value's bits (0 and -0 differ),
// one table per thread. The text answered holds until the next call.
const std::string& number(double value) {
    constexpr std::size_t kMostValues = 256;
    thread_local std::unordered_map<std::uint64_t, std::string> written;
    const std::uint64_t bits = bitsOf(value);
    if (const auto it = written.find(bits); it != written.end()) return it->second;
    if (written.size() >= kMostValues) written.clear();
    return written.emplace(bits, engine::shortestChars(value)).first->second;
}

std::string nodeVector(const std::string& node) {
    if (node == "0") return {};
    std::string vector = "v(";
    appendNode(vector, node);
    vector += ')';
    return vector;
}

// Every circuit carries the same few diode models, and writing their parameters' shortest digits
// cost more than the rest of a small circuit's netlist: the lines of models written before are
// kept, one list per thread, as every thread may write netlists.
struct WrittenModel {
    DiodeModel model;
    std::string line;
};

std::vector<WrittenModel>& writtenModels() {
    thread_local std::vector<WrittenModel> models;
    return models;
}

// Values compare by their bits: 0 and -0 are written differently.
bool sameModel(const DiodeModel& a, const DiodeModel& b) {
    return a.name == b.name &&
           std::equal(a.parameters.begin(), a.parameters.end(), b.parameters.begin(),
                      b.parameters.end(), [](const auto& x, const auto& y) {
                          return x.first == y.first && bitsOf(x.second) == bitsOf(y.second);
                      });
}

const std::string* writtenModelLine(const DiodeModel& m) {
    for (const WrittenModel& written : writtenModels()) {
        if (sameModel(written.model, m)) return &written.line;
    }
    return nullptr;
}

void rememberModelLine(const DiodeModel& m, const std::string& line) {
    // Models made up on the fly must not pile up.
    constexpr std::size_t kMostModels = 32;
    std::vector<WrittenModel>& models = writtenModels();
    if (models.size() >= kMostModels) models.clear();
    models.push_back({m, line});
}

// Which entities take the name of an earlier one (names compare without case, as ngspice's do).
// A name that is not safe takes part in nothing: it is refused before.
std::vector<bool> repeatedNames(const std::vector<SolverEntity>& entities) {
    std::vector<std::size_t> order;
    order.reserve(entities.size());
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (safeName(entityName(entities[i]))) order.push_back(i);
    }
    // Of equal names the first stays first, and is the one kept.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const std::string& nameA = entityName(entities[a]);
        const std::string& nameB = entityName(entities[b]);
        if (lowerBefore(nameA, nameB)) return true;
        return !lowerBefore(nameB, nameA) && a < b;
    });
    std::vector<bool> repeated(entities.size(), false);
    for (std::size_t k = 1; k < order.size(); ++k) {
        if (sameLowered(entityName(entities[order[k - 1]]), entityName(entities[order[k]])))
            repeated[order[k]] = true;
    }
    return repeated;
}

// Each line is written straight into its own string, lower-cased as it goes.
struct Writer {
    Netlist out;
    std::vector<std::string> modelNames;  // lower-cased

    bool fail(std::string message) {
        if (out.error.empty()) out.error = std::move(message);
        return false;
    }

    bool checkNodes(const std::string& entity, std::initializer_list<const std::string*> nodes) {
        for (const std::string* node : nodes) {
            if (!safeNode(*node))
                return fail("entity " + entity + " has a bad node name \"" + *node + "\"");
        }
        return true;
    }

    bool device(const std::string& name, bool repeated) {
        if (!safeName(name)) return fail("bad entity name \"" + name + "\"");
        if (repeated) return fail("entity " + name + " appears twice");
        return true;
    }

    bool knownModel(const std::string& name) const {
        return std::any_of(modelNames.begin(), modelNames.end(),
                           [&](const std::string& known) { return sameLowered(known, name); });
    }

    // "<kind><name> <first> <second> ", the start every element's card has.
    std::string& card(char kind, const std::string& name, const std::string& first,
                      const std::string& second) {
        std::string& line = out.lines.emplace_back(1, kind);
        appendLower(line, name);
        line += ' ';
        appendNode(line, first);
        line += ' ';
        appendNode(line, second);
        line += ' ';
        return line;
    }

    void write(const VoltageSourceEntity& e, bool repeated) {
        if (!device(e.name, repeated) || !checkNodes(e.name, {&e.positiveNode, &e.negativeNode}))
            return;
        if (!readableNumber(e.volts)) {
            fail("voltage source " + e.name + " has a voltage that is not a usable number");
            return;
        }
        card('v', e.name, e.positiveNode, e.negativeNode).append("dc ").append(number(e.volts));
    }

    void write(const ResistorEntity& e, bool repeated) {
        if (!device(e.name, repeated) || !checkNodes(e.name, {&e.nodeA, &e.nodeB})) return;
        if (!readableNumber(std::max(e.ohms, kMinimumOhms)) || e.ohms < 0) {
            fail("resistor " + e.name + " has a resistance that is negative or not usable");
            return;
        }
        card('r', e.name, e.nodeA, e.nodeB).append(number(std::max(e.ohms, kMinimumOhms)));
    }

    void write(const DiodeEntity& e, bool repeated) {
        if (!device(e.name, repeated) || !checkNodes(e.name, {&e.anode, &e.cathode})) return;
        if (!knownModel(e.model)) {
            fail("diode " + e.name + " uses the unknown model \"" + e.model + "\"");
            return;
        }
        appendLower(card('d', e.name, e.anode, e.cathode), e.model);
    }

    void write(const DiodeModel& m) {
        if (!safeName(m.name)) {
            fail("bad diode model name \"" + m.name + "\"");
            return;
        }
        if (knownModel(m.name)) {
            fail("diode model " + m.name + " appears twice");
            return;
        }
        modelNames.push_back(lower(m.name));
        if (const std::string* line = writtenModelLine(m)) {
            out.lines.push_back(*line);
            return;
        }
        std::string line = ".model ";
        appendLower(line, m.name);
        line += " D(";
        for (std::size_t i = 0; i < m.parameters.size(); ++i) {
            const auto& [parameter, value] = m.parameters[i];
            if (!knownDiodeParameter(parameter) || !readableNumber(value)) {
                fail("diode model " + m.name + " has a bad parameter \"" + parameter + "\"");
                return;
            }
            if (i) line += ' ';
            appendLower(line, parameter);
            line += '=';
            line += number(value);
        }
        line += ')';
        rememberModelLine(m, line);
        out.lines.push_back(std::move(line));
    }

    void writeSweep(const DCSweep& sweep) {
        std::string& command = out.sweepCommand;
        command = "dc v";
        appendLower(command, sweep.sourceName());
        for (const double value : {sweep.start(), sweep.stop(), sweep.step()}) {
            command += ' ';
            command += number(value);
        }
    }

    ExportSource source(const SolverEntity& entity, const std::string& property) {
        if (property == "i") {
            const auto named = [&](const char* before, const char* after) {
                std::string vector = before;
                appendLower(vector, entityName(entity));
                vector += after;
                return ExportSource{std::move(vector), ""};
            };
            if (std::holds_alternative<VoltageSourceEntity>(entity)) return named("v", "#branch");
            if (std::holds_alternative<ResistorEntity>(entity)) return named("@r", "[i]");
            return named("@d", "[id]");
        }
        return std::visit(
            [](const auto& e) -> ExportSource {
                using T = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<T, VoltageSourceEntity>)
                    return {nodeVector(e.positiveNode), nodeVector(e.negativeNode)};
                else if constexpr (std::is_same_v<T, ResistorEntity>)
                    return {nodeVector(e.nodeA), nodeVector(e.nodeB)};
                else
                    return {nodeVector(e.anode), nodeVector(e.cathode)};
            },
            entity);
    }
};

}  // namespace

Netlist build(const SolverCircuit& circuit, const DCSweep& sweep) {
    Writer w;
    const std::vector<SolverEntity>& entities = circuit.entities();
    // A title, a line per model and entity, the options and the end.
    w.out.lines.reserve(circuit.entityCount() + 3);
    w.out.lines.emplace_back("* voltwork circuit");
    w.modelNames.reserve(circuit.models().size());
    // Models first, so every diode line can be checked against them.
    for (const DiodeModel& model : circuit.models()) w.write(model);
    const std::vector<bool> repeated = repeatedNames(entities);
    for (std::size_t i = 0; i < entities.size(); ++i)
        std::visit([&](const auto& e) { w.write(e, repeated[i]); }, entities[i]);
    w.out.lines.emplace_back(".options savecurrents reltol=1e-6");
    w.out.lines.emplace_back(".end");

    const SolverEntity* source = circuit.find(sweep.sourceName());
    if (!source || !std::holds_alternative<VoltageSourceEntity>(*source)) {
        w.fail("the sweep's source \"" + sweep.sourceName() +
               "\" is not a voltage source of the circuit");
    } else if (!steppable(sweep)) {
        w.fail("the sweep of " + sweep.sourceName() + " has a bad range");
    } else {
        w.writeSweep(sweep);
    }

    w.out.exports.reserve(sweep.exportCount());
    for (std::size_t i = 0; i < sweep.exportCount(); ++i) {
        const PropertyReading& reading = sweep.exportAt(i);
        const SolverEntity* entity = circuit.find(reading.entityName);
        if (!entity) {
            w.fail("a read-out names the unknown entity \"" + reading.entityName + "\"");
            break;
        }
        if (reading.property != "v" && reading.property != "i") {
            w.fail("a read-out asks for the unknown property \"" + reading.property + "\"");
            break;
        }
        w.out.exports.push_back(w.source(*entity, reading.property));
    }
    return std::move(w.out);
}

std::string batchDeck(const Netlist& netlist) {
    std::string deck;
    for (std::size_t i = 0; i + 1 < netlist.lines.size(); ++i) deck += netlist.lines[i] + "\n";
    deck += "." + netlist.sweepCommand + "\n.print dc";
    std::set<std::string> printed;
    for (const ExportSource& e : netlist.exports) {
        for (const std::string* v : {&e.plus, &e.minus}) {
            if (!v->empty() && printed.insert(*v).second) deck += " " + *v;
        }
    }
    return deck + "\n.end\n";
}

}  // namespace game::netlist
