// Whatever names and values a circuit holds, a netlist the writer accepts has one card per
// line in the shape ngspice reads it (a device letter, the name, its nodes, its value or model,
// nothing that could start a comment, a continuation or another card), and ngspice builds from
// it exactly the circuit that was meant: the same devices with the same values and models, the
// same nodes, the same diode parameters, nothing ignored with a warning and nothing more.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app_log.h"
#include "game/solver/netlist.h"
#include "game/solver/ngspice_library.h"

namespace {

// Splits the fuzzer's bytes into the circuit's parts.
class Reader {
  public:
    // Keeps the caller's pointer without copying, so the bytes must outlive the reader.
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    // Past the end this gives 0 and leaves at_ where it is, so a part cut short is filled up with
    // zeros instead of reading beyond the input.
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // The length byte is taken modulo 12: 25 gives one character and 11 is the longest. A text
    // stops early when the input runs out. Its characters are raw bytes, so newlines, spaces,
    // semicolons and zero bytes all reach the netlist writer.
    std::string text() {
        const std::size_t length = byte() % 12;
        std::string out;
        for (std::size_t i = 0; i < length && !empty(); ++i) out += static_cast<char>(byte());
        return out;
    }
    // Eight bytes are taken as a double's bit pattern, so NaN, infinities and negative values can
    // turn up too. With fewer than eight left, a single byte becomes a whole number from 0 to 255:
    // with five left, one is used and four remain.
    double value() {
        double out = 0;
        if (size_ - std::min(at_, size_) < sizeof out) return byte();
        std::memcpy(&out, data_ + at_, sizeof out);
        at_ += sizeof out;
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Accepts numbers such as 1e-05 as well as names. Brackets, quotes, braces and the empty token are
// refused. The loop variable is unsigned because isalnum is undefined for negative characters.
bool plainToken(std::string_view token) {
    if (token.empty()) return false;
    for (unsigned char c : token) {
        if (!std::isalnum(c) && c != '_' && c != '.' && c != '-' && c != '+') return false;
    }
    return true;
}

void checkCard(const std::string& line) {
    // Searched in the raw line, before it is split: the stream takes line breaks for plain white
    // space, so a card broken in two would look whole afterwards.
    if (line.find_first_of("\n\r;$") != std::string::npos) std::abort();
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    if (tokens.empty()) std::abort();
    const char letter = tokens[0][0];
    if (tokens[0] == ".model") {
        // A model's parameter list may contain spaces, so its words are not counted. The third
        // word must begin with D( and the line must end with the closing bracket.
        if (tokens.size() < 3 || tokens[2].rfind("D(", 0) != 0 || line.back() != ')') std::abort();
        return;
    }
    // A name with a space in it shows up as an extra word: "r1 x a 0 100" has five where a
    // resistor has four. Any other first letter, a comment's * or a continuation's + among them,
    // expects 0 words, which a line with at least one word never has.
    const std::size_t expected = letter == 'v' ? 5 : (letter == 'r' || letter == 'd') ? 4 : 0;
    if (tokens.size() != expected) std::abort();
    for (const std::string& token : tokens) {
        if (!plainToken(token)) std::abort();
    }
}

// The sweep goes to ngspice as a command, not as a card, so it has its own shape: dc, a source
// whose name starts with v, then three more plain words.
void checkSweep(const std::string& command) {
    if (command.find_first_of("\n\r;$") != std::string::npos) std::abort();
    std::istringstream words(command);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    if (tokens.size() != 5 || tokens[0] != "dc" || tokens[1][0] != 'v') std::abort();
    for (const std::string& token : tokens) {
        if (!plainToken(token)) std::abort();
    }
}

// 17 significant digits tell any two doubles apart in a failure message. The longest result, such
// as -1.7976931348623157e+308, has 24 characters and fits the buffer.
std::string text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Names are folded before they are compared, since ngspice does not keep the case of what it
// reads.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Below this the writer raises a resistance, as ngspice itself would.
constexpr double kMinimumOhms = 1e-3;

// The circuit as meant, in ngspice's names.
struct Meant {
    std::map<std::string, double> values;            // "@r1[resistance]" -> 100
    std::map<std::string, std::string> diodeModels;  // "d1" -> "redled"
    std::set<std::string> nodes;                     // ground left out
    std::set<std::string> deviceVectors;             // "v1#branch", "@r1[i]", "@d1[id]"
};

// Works out from the circuit alone what ngspice should report, without looking at the netlist, so
// that a mistake of the writer cannot hide in the expectation.
Meant meant(const game::SolverCircuit& circuit) {
    Meant out;
    // ngspice keeps only the models some device uses.
    std::set<std::string> used;
    for (const game::SolverEntity& entity : circuit.entities()) {
        if (const auto* d = std::get_if<game::DiodeEntity>(&entity)) used.insert(lower(d->model));
    }
    for (const game::DiodeModel& model : circuit.models()) {
        // Expecting an unused model's parameters would make holds() fail on a correct netlist, as
        // ngspice would have nothing to print for them.
        if (!used.contains(lower(model.name))) continue;
        for (const auto& [parameter, value] : model.parameters)
            out.values["@" + lower(model.name) + "[" + lower(parameter) + "]"] = value;
    }
    // In the netlist a node that is not a number stands behind a prefix, so that ngspice cannot
    // take it for one of its keywords.
    auto node = [&](const std::string& name) {
        // Ground is the reference and gets no vector of its own, so it must not be expected among
        // the results.
        if (name == "0") return;
        const bool number =
            std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
        // "12" stays "12", while "Out" becomes "n_out" and "1a" becomes "n_1a". This has to match
        // the writer's own naming.
        out.nodes.insert(number ? name : "n_" + lower(name));
    };
    for (const game::SolverEntity& entity : circuit.entities()) {
        const std::string name = lower(game::entityName(entity));
        if (const auto* v = std::get_if<game::VoltageSourceEntity>(&entity)) {
            out.values["@v" + name + "[dc]"] = v->volts;
            out.deviceVectors.insert("v" + name + "#branch");
            node(v->positiveNode), node(v->negativeNode);
        } else if (const auto* r = std::get_if<game::ResistorEntity>(&entity)) {
            // A resistor of 0 ohms is expected as 0.001, one of 100 ohms as it is.
            out.values["@r" + name + "[resistance]"] = std::max(r->ohms, kMinimumOhms);
            out.deviceVectors.insert("@r" + name + "[i]");
            node(r->nodeA), node(r->nodeB);
        } else if (const auto* d = std::get_if<game::DiodeEntity>(&entity)) {
            out.diodeModels["d" + name] = lower(d->model);
            out.deviceVectors.insert("@d" + name + "[id]");
            node(d->anode), node(d->cathode);
        }
    }
    return out;
}

// Compares one netlist with what ngspice made of it. loads() must come first, because the other
// checks question the circuit that is loaded at that moment. Netlist and library are held by
// reference and must outlive the check.
class Check {
  public:
    Check(const game::netlist::Netlist& netlist, game::NgspiceLibrary& ngspice)
        : netlist_(netlist), ngspice_(ngspice) {}

    // Shows what ngspice said since the last listen(), so the transcript belongs to the step that
    // failed. As it never returns, callers can go on to use what they have just tested, such as
    // the iterator in holds().
    [[noreturn]] void fail(const std::string& why) const {
        std::fprintf(stderr, "%s\n--- netlist\n", why.c_str());
        for (const std::string& line : netlist_.lines) std::fprintf(stderr, "%s\n", line.c_str());
        std::fprintf(stderr, "%s\n--- ngspice said\n%s", netlist_.sweepCommand.c_str(),
                     said().c_str());
        std::abort();
    }

    // Loaded without an error and without a warning: nothing refused, nothing ignored.
    void loads() {
        // The library is shared by the whole process, so the previous input's circuit and results
        // are dropped first. This happens before listen(), which keeps anything these commands
        // print out of the output searched for warnings.
        ngspice_.command("remcirc");
        ngspice_.command("destroy all");
        ngspice_.releaseCommandMemory();
        listen();
        ngspice_.loadCircuit(netlist_.lines);
        const std::string output = lower(said());
        if (!ngspice_.firstFailure().empty() || output.find("warning") != std::string::npos)
            fail("ngspice did not read the netlist cleanly");
    }

    // Each device's value and each diode model's parameters as ngspice holds them.
    void holds(const std::map<std::string, double>& values) {
        // With ngspice's default number of digits the printed values would be too coarse for the
        // comparison to 1e-12 below.
        ngspice_.command("set numdgt=17");
        std::map<std::string, double> printed;
        std::string names;
        std::size_t batch = 0;
        auto print = [&] {
            // Starting afresh for each batch means readPrinted() sees just this batch's answers,
            // while the map keeps those of the earlier ones.
            listen();
            ngspice_.command(("print" + names).c_str());
            readPrinted(printed);
            names.clear();
            batch = 0;
        };
        for (const auto& entry : values) {
            names += " " + entry.first;
            // Keeps each command short: 20 values go out as 8, 8 and 4, the last by the call after
            // the loop. Without any values no bare print is sent.
            if (++batch == 8) print();
        }
        if (batch > 0) print();
        for (const auto& [name, want] : values) {
            const auto got = printed.find(name);
            if (got == printed.end()) fail("ngspice holds no " + name);
            // The tolerance is relative: 100 may be off by 1e-10, while 0 must come back as
            // exactly 0. Written as a negated <=, the test also fails when the difference is NaN.
            if (!(std::abs(got->second - want) <= 1e-12 * std::abs(want)))
                fail(name + " is " + text(got->second) + " in ngspice, meant " + text(want));
        }
    }

    void diodesUse(const std::map<std::string, std::string>& models) {
        for (const auto& [diode, model] : models) {
            listen();
            ngspice_.command(("show " + diode + " : model").c_str());
            std::istringstream lines(said());
            std::string used;
            for (std::string line; std::getline(lines, line);) {
                std::istringstream words(line);
                std::string stream, key;
                // The first word is the output stream, as in "stdout model redled", so the key is
                // the second and the model's name the third.
                if (words >> stream >> key && key == "model") {
                    words >> used;
                    break;
                }
            }
            // If no line named a model, the name is still empty here and fails against the
            // expected one.
            if (lower(used) != model) fail(diode + " uses model \"" + used + "\", meant " + model);
        }
    }

    // The sweep's vectors: one per device, one per node and the swept value, nothing more; and
    // each read-out's vectors among them. A circuit ngspice cannot solve has no vectors to show.
    void solvesInto(const Meant& meant, double sweptVolts) {
        std::set<std::string> vectors;
        double swept = 0;
        bool solved = false;
        listen();
        ngspice_.setPointSink(
            [&](const std::vector<std::string>& names, const std::vector<double>& values) {
                // The vectors' names are wanted once, so the first point is enough and later ones
                // are ignored.
                if (solved) return;
                solved = true;
                for (std::size_t i = 0; i < names.size(); ++i) {
                    vectors.insert(names[i]);
                    if (names[i] == "v-sweep") swept = values[i];
                }
            });
        ngspice_.command(netlist_.sweepCommand.c_str());
        // The sink refers to this function's local variables, so it must be gone before they are.
        ngspice_.setPointSink(nullptr);
        if (!solved || !ngspice_.firstFailure().empty()) return;

        // Read-outs are looked up before anything is taken out of the set, as the steps below
        // erase each vector they recognise.
        for (const game::netlist::ExportSource& e : netlist_.exports) {
            for (const std::string* v : {&e.plus, &e.minus}) {
                // A node may be listed as v(n_out) or just n_out, so a read-out's vector is
                // accepted in either form. An empty one means that this side asks for nothing.
                if (!v->empty() && !vectors.contains(*v) && !vectors.contains(bareNode(*v)))
                    fail("a read-out asks for " + *v + ", which ngspice does not have");
            }
        }
        // Taking a vector removes it, so whatever is left at the end was never meant: a device
        // slipped in through a name would leave its current or its node behind.
        auto take = [&](const std::string& name) { return vectors.erase(name) == 1; };
        if (!take("v-sweep")) fail("no swept value");
        if (!(std::abs(swept - sweptVolts) <= 1e-12 * std::abs(sweptVolts)))
            fail("swept to " + text(swept) + ", meant " + text(sweptVolts));
        for (const std::string& device : meant.deviceVectors) {
            if (!take(device)) fail("ngspice has no " + device);
        }
        for (const std::string& node : meant.nodes) {
            if (!take("v(" + node + ")") && !take(node)) fail("ngspice has no node " + node);
        }
        if (!vectors.empty()) fail("ngspice has more than was meant: " + *vectors.begin());
    }

  private:
    // ngspice's output reaches us through the application log, kept in memory only.
    void listen() {
        ngspice_.startTranscript();
        engine::AppLog::startCapture();
    }
    // Other parts of the program write to the same log, so lines without the tag are skipped, and
    // the tag's ten characters are cut off.
    static std::string said() {
        std::string out;
        for (const std::string& line : engine::AppLog::captured()) {
            if (line.starts_with("[ngspice] ")) out += line.substr(10) + "\n";
        }
        return out;
    }

    // "v(n_a)" has six characters: dropping the two in front and the bracket behind leaves the
    // three of "n_a".
    static std::string bareNode(const std::string& vector) {
        return vector.starts_with("v(") ? vector.substr(2, vector.size() - 3) : vector;
    }

    // "stdout @r1[resistance] = 1.00000000000000000e+02" lines.
    void readPrinted(std::map<std::string, double>& printed) const {
        std::istringstream lines(said());
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string stream, name, equals, value;
            // Lines of any other shape are passed over. A value missing because of that is
            // reported by holds().
            if (words >> stream >> name >> equals >> value && equals == "=")
                printed[lower(name)] = std::strtod(value.c_str(), nullptr);
        }
    }

    const game::netlist::Netlist& netlist_;
    game::NgspiceLibrary& ngspice_;
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Keeps ngspice's chatter off the terminal on every input. Failures still show, because fail()
    // prints to stderr directly.
    engine::AppLog::setStderr(false);
    return 0;
}

// The first bytes give the swept voltage. After that, one byte picks the kind of part and the
// part's own fields follow, until the input is used up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    const double sweptVolts = in.value();
    game::SolverCircuit circuit;
    std::string sweepSource;
    std::vector<std::pair<std::string, std::string>> readOuts;
    while (!in.empty()) {
        switch (in.byte() % 6) {
            case 0: {
                // Braces evaluate from left to right, so the name, the two nodes and the voltage
                // take their bytes in this order with every compiler.
                game::VoltageSourceEntity e{in.text(), in.text(), in.text(), in.value()};
                // The first named source is swept unless the input chooses another, so most
                // circuits with a source have a sweep that can run.
                if (sweepSource.empty()) sweepSource = e.name;
                circuit.add(e);
                break;
            }
            case 1:
                circuit.add(game::ResistorEntity{in.text(), in.text(), in.text(), in.value()});
                break;
            case 2:
                circuit.add(game::DiodeEntity{in.text(), in.text(), in.text(), in.text()});
                break;
            case 3: {
                game::DiodeModel model{in.text(), {}};
                // Read in turn: the order of a call's arguments is the compiler's, an input's
                // meaning must not be.
                for (std::uint8_t n = in.byte() % 4; n > 0; --n) {
                    std::string name = in.text();
                    model.set(std::move(name), in.value());
                }
                circuit.add(model);
                break;
            }
            case 4: {
                std::string name = in.text();
                readOuts.emplace_back(std::move(name), in.byte() % 2 ? "v" : "i");
                break;
            }
            default:
                // May name a source the circuit does not have, which puts the writer's handling of
                // a bad sweep to the test as well.
                sweepSource = in.text();
                break;
        }
    }
    // Start and stop are the same, so the sweep has a single point, whose value solvesInto() can
    // compare exactly.
    game::DCSweep sweep("fuzz", sweepSource, sweptVolts, sweptVolts, 1);
    for (const auto& [entity, property] : readOuts) (void)sweep.addExport(entity, property);

    const game::netlist::Netlist netlist = game::netlist::build(circuit, sweep);
    // Refusing a circuit is a valid answer. The promise covers just the netlists that are
    // accepted.
    if (!netlist.error.empty()) return 0;
    if (netlist.lines.size() < 3 || netlist.lines.back() != ".end") std::abort();
    // Leaves out the title in front and the last two lines. Of six lines, those at 1, 2 and 3 are
    // checked; of three, none.
    for (std::size_t i = 1; i + 2 < netlist.lines.size(); ++i) checkCard(netlist.lines[i]);
    checkSweep(netlist.sweepCommand);

    game::NgspiceLibrary& ngspice = game::NgspiceLibrary::process();
    if (!ngspice.ensureLoaded()) {
        std::fprintf(stderr, "%s\n", ngspice.loadError().c_str());
        // Without the library nothing below could be checked, and returning would look like a
        // pass.
        std::abort();
    }
    Check check(netlist, ngspice);
    check.loads();
    const Meant circuitMeant = meant(circuit);
    check.holds(circuitMeant.values);
    check.diodesUse(circuitMeant.diodeModels);
    check.solvesInto(circuitMeant, sweptVolts);
    return 0;
}
