// Whatever names and values a circuit holds, a netlist the writer accepts has one card per
// line in the shape ngspice reads it: a device letter, the name, its nodes, its value or model,
// nothing that could start a comment, a continuation or another card.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/solver/netlist.h"

namespace {

// Splits the fuzzer's bytes into the circuit's parts.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string text() {
        const std::size_t length = byte() % 8;
        std::string out;
        for (std::size_t i = 0; i < length && !empty(); ++i) out += static_cast<char>(byte());
        return out;
    }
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

bool plainToken(std::string_view token) {
    if (token.empty()) return false;
    for (unsigned char c : token) {
        if (!std::isalnum(c) && c != '_' && c != '.' && c != '-' && c != '+') return false;
    }
    return true;
}

void checkCard(const std::string& line) {
    if (line.find_first_of("\n\r;$") != std::string::npos) std::abort();
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    if (tokens.empty()) std::abort();
    const char letter = tokens[0][0];
    if (tokens[0] == ".model") {
        if (tokens.size() < 3 || tokens[2].rfind("D(", 0) != 0 || line.back() != ')') std::abort();
        return;
    }
    const std::size_t expected = letter == 'v' ? 5 : (letter == 'r' || letter == 'd') ? 4 : 0;
    if (tokens.size() != expected) std::abort();
    for (const std::string& token : tokens) {
        if (!plainToken(token)) std::abort();
    }
}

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    game::SolverCircuit circuit;
    std::string sweepSource;
    std::vector<std::pair<std::string, std::string>> readOuts;
    while (!in.empty()) {
        switch (in.byte() % 6) {
            case 0: {
                game::VoltageSourceEntity e{in.text(), in.text(), in.text(), in.value()};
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
                for (std::uint8_t n = in.byte() % 4; n > 0; --n) model.set(in.text(), in.value());
                circuit.add(model);
                break;
            }
            case 4:
                readOuts.emplace_back(in.text(), in.byte() % 2 ? "v" : "i");
                break;
            default:
                sweepSource = in.text();
                break;
        }
    }
    game::DCSweep sweep("fuzz", sweepSource, 1, 1, 1);
    for (const auto& [entity, property] : readOuts) (void)sweep.addExport(entity, property);

    const game::netlist::Netlist netlist = game::netlist::build(circuit, sweep);
    if (!netlist.error.empty()) return 0;
    if (netlist.lines.size() < 3 || netlist.lines.back() != ".end") std::abort();
    for (std::size_t i = 1; i + 2 < netlist.lines.size(); ++i) checkCard(netlist.lines[i]);
    checkSweep(netlist.sweepCommand);
    return 0;
}
