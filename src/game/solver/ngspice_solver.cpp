#include "game/solver/ngspice_solver.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>
#include <tuple>

#include "game/solver/netlist.h"
#include "game/solver/ngspice_library.h"

namespace game {
namespace {

// Turns ngspice's vectors at each point into the sweep's read-outs and reports the point.
class PointReporter {
  public:
    // The sweep and the sources are held by reference, so both must outlive the reporter.
    PointReporter(DCSweep& sweep, const std::vector<netlist::ExportSource>& sources)
        : sweep_(sweep), sources_(sources), values_(sources.size()) {}

    void operator()(const std::vector<std::string>& names, const std::vector<double>& values) {
        if (!error_.empty()) return;
        // Views of ngspice's names, which outlive the call, sorted for look-ups: no name is
        // copied. Of two equal names the first is found.
        byName_.clear();
        byName_.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) byName_.push_back({names[i], i, values[i]});
        std::sort(byName_.begin(), byName_.end(), [](const Named& a, const Named& b) {
            return std::tie(a.name, a.order) < std::tie(b.name, b.order);
        });
        for (std::size_t i = 0; i < sources_.size(); ++i) {
            const auto plus = read(sources_[i].plus);
            const auto minus = read(sources_[i].minus);
            if (!plus || !minus) return;
            values_[i] = *plus - *minus;
            if (!std::isfinite(values_[i])) {
                error_ = "the solver gave a value that is not finite";
                return;
            }
        }
        const auto sweepValue = read("v-sweep");
        ++points_;
        // The report handler runs inside ngspice's call; nothing may unwind through it.
        try {
            sweep_.reportPoint(sweepValue.value_or(0.0), values_);
        } catch (const std::exception& e) {
            error_ = std::string("a solved point's report failed: ") + e.what();
        } catch (...) {
            error_ = "a solved point's report failed";
        }
    }

    const std::string& error() const { return error_; }
    int points() const { return points_; }

  private:
    struct Named {
        std::string_view name;
        std::size_t order;
        double value;
    };

    const Named* named(std::string_view name) const {
        const auto it = std::lower_bound(
            byName_.begin(), byName_.end(), name,
            [](const Named& entry, std::string_view key) { return entry.name < key; });
        return it != byName_.end() && it->name == name ? &*it : nullptr;
    }

    std::optional<double> read(std::string_view name) {
        if (name.empty()) return 0.0;
        const Named* found = named(name);
        // ngspice names the vector of a node that is not a number by the node alone.
        if (!found && name.size() > 3 && name.starts_with("v(") && name.ends_with(")"))
            found = named(name.substr(2, name.size() - 3));
        if (found) return found->value;
        if (name != "v-sweep") error_ = "the solver gave no value for " + std::string(name);
        return std::nullopt;
    }

    DCSweep& sweep_;
    const std::vector<netlist::ExportSource>& sources_;
    std::vector<double> values_;
    std::vector<Named> byName_;
    std::string error_;
    int points_ = 0;
};

}  // namespace

SolveStatus NgspiceSolver::run(const SolverCircuit& circuit, DCSweep& sweep) {
    const netlist::Netlist deck = netlist::build(circuit, sweep);
    if (!deck.error.empty()) return SolveStatus::failure(deck.error);

    NgspiceLibrary& library = NgspiceLibrary::process();
    // Must come before ensureLoaded(), which may close the library while the outer run is still
    // inside it.
    if (library.busy()) return SolveStatus::failure("the solver was asked to run inside a run");
    if (!library.ensureLoaded()) return SolveStatus::failure(library.loadError());
    const NgspiceLibrary::BusyScope busy(library);

    // Without all three, memory and solve times grow with every circuit; and after a failed
    // load the previous circuit would still be the current one.
    library.command("remcirc");
    library.command("destroy all");
    library.releaseCommandMemory();

    // Cleared after the clean-up commands, so that a complaint from those is not taken for a
    // refused circuit.
    library.startTranscript();
    library.loadCircuit(deck.lines);
    if (!library.firstFailure().empty()) {
        return SolveStatus::failure("the solver refused the circuit: " + library.firstFailure());
    }

    PointReporter reporter(sweep, deck.exports);
    // Passed by reference because a copy inside the sink would collect the errors and the point
    // count, leaving this reporter empty. The sink is cleared afterwards, before the reporter goes
    // out of scope.
    library.setPointSink(std::ref(reporter));
    library.command(deck.sweepCommand.c_str());
    library.setPointSink(nullptr);

    if (!library.firstFailure().empty()) {
        return SolveStatus::failure("the solver could not solve the circuit: " +
                                    library.firstFailure());
    }
    if (!reporter.error().empty()) return SolveStatus::failure(reporter.error());
    if (reporter.points() == 0) return SolveStatus::failure("the solver solved no point");
    return SolveStatus::success();
}

}  // namespace game
