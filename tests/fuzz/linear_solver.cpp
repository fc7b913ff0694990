/*
 * Solves each point of a DC sweep as a dense linear system whose unknowns are the node voltages
 * followed by the currents of the voltage sources. A run first lets the netlist builder refuse the
 * circuit, then sets up one Network and, point by point, solves it, reads the wanted values and
 * reports them. Network fills a fresh System for each attempt, since a diode that switches changes
 * the equations. Diode states and the last solution stay in Network, so values can be read only
 * after a successful solve.
 */
#include "linear_solver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/solver/netlist.h"

namespace fuzzing {
namespace {

using game::DiodeEntity;
using game::ResistorEntity;
using game::SolverCircuit;
using game::SolverEntity;
using game::VoltageSourceEntity;

// With these two, a conducting diode follows the line (v - 0.7) / 10: at 0.8 V it carries 10 mA.
constexpr double kForwardVolts = 0.7;
constexpr double kOnOhms = 10;
constexpr double kOffSiemens = 1e-9;
// Every node leaks this much to ground, as in ngspice, so a floating piece sits at 0 V instead
// of making the system singular.
constexpr double kGmin = 1e-12;
// Lower resistances, zero and negative ones included, count as 1 mΩ, which keeps 1 / ohms finite
// and positive.
constexpr double kMinimumOhms = 1e-3;
// Dense elimination is cubic; past this the stand-in would be slower than ngspice.
constexpr std::size_t kMostUnknowns = 400;
constexpr int kMostDiodeRounds = 30;
// A longer sweep is cut off after this many points and still counts as a success.
constexpr std::size_t kMostPoints = 1000;

// Names are compared without regard to case, so each lookup and each stored name goes through
// here. The unsigned char matters: tolower is undefined for negative values.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Node names to unknown indices; ground has none.
class Nodes {
  public:
    // Ground and a name that was never added both give nothing, and both are then read as 0 V.
    std::optional<std::size_t> operator[](const std::string& name) const {
        const auto it = index_.find(lower(name));
        if (it == index_.end()) return std::nullopt;
        return it->second;
    }
    // Indices run from 0 in order of first appearance, and a repeated name keeps its first one:
    // adding "A", "b", "a" gives a = 0 and b = 1.
    void add(const std::string& name) {
        if (name != "0") index_.emplace(lower(name), index_.size());
    }
    std::size_t size() const { return index_.size(); }

  private:
    std::map<std::string, std::size_t> index_;
};

// The equations as a row-major square matrix `a_` and a right side `b_`. A node's row says that
// its currents add up to zero, and a source's row fixes a voltage difference. Elements add their
// shares in any order, but solve() overwrites both arrays, so a System can be solved once.
class System {
  public:
    explicit System(std::size_t size) : size_(size), a_(size * size, 0.0), b_(size, 0.0) {}

    // An end at ground has no row or column and drops out. 1 kΩ between two nodes adds 0.001 to
    // both diagonal entries and takes 0.001 from the two that link them. With both ends on one
    // node the four shares cancel.
    void conductance(std::optional<std::size_t> p, std::optional<std::size_t> q, double g) {
        if (p) at(*p, *p) += g;
        if (q) at(*q, *q) += g;
        if (p && q) {
            at(*p, *q) -= g;
            at(*q, *p) -= g;
        }
    }
    // A current of `amps` from p to q through the element.
    void current(std::optional<std::size_t> p, std::optional<std::size_t> q, double amps) {
        // The right side counts current fed into a node, so what leaves p is subtracted there and
        // added at q.
        if (p) b_[*p] -= amps;
        if (q) b_[*q] += amps;
    }
    // Unknown k is the current entering p and leaving through q, with v(p) - v(q) = volts.
    void source(std::size_t k, std::optional<std::size_t> p, std::optional<std::size_t> q,
                double volts) {
        // The column puts the source's current into the node balances, and the row states the
        // voltage. With both ends on the same node the entries cancel, the row is left empty and
        // solve() finds the system singular.
        if (p) {
            at(*p, k) += 1;
            at(k, *p) += 1;
        }
        if (q) {
            at(*q, k) -= 1;
            at(k, *q) -= 1;
        }
        b_[k] = volts;
    }

    // Gaussian elimination with partial pivoting; nothing when the system is singular.
    std::optional<std::vector<double>> solve() {
        for (std::size_t col = 0; col < size_; ++col) {
            std::size_t pivot = col;
            for (std::size_t row = col + 1; row < size_; ++row) {
                if (std::abs(at(row, col)) > std::abs(at(pivot, col))) pivot = row;
            }
            // The limit lies below kGmin, so a node held by nothing but its leak still passes.
            // Written as a negated comparison, it also refuses a pivot that is not a number.
            if (!(std::abs(at(pivot, col)) > 1e-15)) return std::nullopt;
            if (pivot != col) {
                for (std::size_t k = 0; k < size_; ++k) std::swap(at(col, k), at(pivot, k));
                std::swap(b_[col], b_[pivot]);
            }
            for (std::size_t row = col + 1; row < size_; ++row) {
                const double factor = at(row, col) / at(col, col);
                if (factor == 0) continue;
                for (std::size_t k = col; k < size_; ++k) at(row, k) -= factor * at(col, k);
                b_[row] -= factor * b_[col];
            }
        }
        std::vector<double> x(size_);
        // Back substitution from the last row up. The decrement sits in the condition so that the
        // unsigned index reaches row 0 and stops without wrapping.
        for (std::size_t row = size_; row-- > 0;) {
            double sum = b_[row];
            for (std::size_t k = row + 1; k < size_; ++k) sum -= at(row, k) * x[k];
            x[row] = sum / at(row, row);
        }
        return x;
    }

  private:
    double& at(std::size_t row, std::size_t col) { return a_[row * size_ + col]; }
    std::size_t size_;
    std::vector<double> a_;
    std::vector<double> b_;
};

// The on branch goes negative below 0.7 V, and Network::solve takes that sign as the cue to switch
// the diode off.
double diodeAmps(double vd, bool on) {
    return on ? (vd - kForwardVolts) / kOnOhms : kOffSiemens * vd;
}

// Holds the circuit by reference, so the circuit must outlive it. The constructor fixes the order
// of the unknowns; branch() counts from the number of nodes, so no node may be added later.
class Network {
  public:
    // `swept` must already be in lower case, as it is compared with lowered source names. Every
    // diode starts off.
    Network(const SolverCircuit& circuit, std::string swept)
        : circuit_(circuit), swept_(std::move(swept)) {
        for (const SolverEntity& entity : circuit.entities()) {
            if (const auto* v = std::get_if<VoltageSourceEntity>(&entity)) {
                nodes_.add(v->positiveNode);
                nodes_.add(v->negativeNode);
                branches_.emplace_back(lower(v->name));
            } else if (const auto* r = std::get_if<ResistorEntity>(&entity)) {
                nodes_.add(r->nodeA);
                nodes_.add(r->nodeB);
            } else if (const auto* d = std::get_if<DiodeEntity>(&entity)) {
                nodes_.add(d->anode);
                nodes_.add(d->cathode);
                diodeOn_.emplace(lower(d->name), false);
            }
        }
    }

    std::size_t unknowns() const { return nodes_.size() + branches_.size(); }

    // Diodes keep their states from the last point and switch until each one agrees with the
    // solution.
    bool solve(double sweptVolts) {
        // All diodes are judged against the same solution, then the system is solved again if one
        // switched. An off diode with 5 V across it turns on; an on diode whose current runs
        // backwards turns off. Should they still be switching after the last round, the latest
        // solution stands.
        for (int round = 0; round < kMostDiodeRounds; ++round) {
            auto x = solveOnce(sweptVolts);
            if (!x) return false;
            x_ = std::move(*x);
            bool changed = false;
            for (const SolverEntity& entity : circuit_.entities()) {
                const auto* d = std::get_if<DiodeEntity>(&entity);
                if (!d) continue;
                bool& on = diodeOn_.at(lower(d->name));
                const double vd = volts(d->anode) - volts(d->cathode);
                if (on ? diodeAmps(vd, true) < 0 : vd > kForwardVolts) {
                    on = !on;
                    changed = true;
                }
            }
            if (!changed) break;
        }
        return true;
    }

    // "i" asks for the current and any other property for the voltage. A source's current counts
    // as entering its positive end, so 5 V feeding 1 kΩ reads -5 mA at the source and +5 mA at the
    // resistor.
    double readOut(const SolverEntity& entity, const std::string& property) const {
        if (const auto* v = std::get_if<VoltageSourceEntity>(&entity)) {
            if (property == "i") return x_[branch(v->name)];
            return volts(v->positiveNode) - volts(v->negativeNode);
        }
        if (const auto* r = std::get_if<ResistorEntity>(&entity)) {
            const double across = volts(r->nodeA) - volts(r->nodeB);
            // The same lower limit as in solveOnce, or the current read here would not match the
            // one solved for.
            return property == "i" ? across / std::max(r->ohms, kMinimumOhms) : across;
        }
        const auto& d = std::get<DiodeEntity>(entity);
        const double across = volts(d.anode) - volts(d.cathode);
        return property == "i" ? diodeAmps(across, diodeOn_.at(lower(d.name))) : across;
    }

  private:
    double volts(const std::string& node) const {
        const auto i = nodes_[node];
        return i ? x_[*i] : 0.0;
    }
    // The name must belong to a source of this circuit; otherwise the index would lie past the
    // last unknown.
    std::size_t branch(const std::string& name) const {
        const auto at = std::find(branches_.begin(), branches_.end(), lower(name));
        return nodes_.size() + static_cast<std::size_t>(at - branches_.begin());
    }

    std::optional<std::vector<double>> solveOnce(double sweptVolts) const {
        System system(unknowns());
        for (std::size_t i = 0; i < nodes_.size(); ++i) system.conductance(i, std::nullopt, kGmin);
        for (const SolverEntity& entity : circuit_.entities()) {
            if (const auto* v = std::get_if<VoltageSourceEntity>(&entity)) {
                system.source(branch(v->name), nodes_[v->positiveNode], nodes_[v->negativeNode],
                              lower(v->name) == swept_ ? sweptVolts : v->volts);
            } else if (const auto* r = std::get_if<ResistorEntity>(&entity)) {
                system.conductance(nodes_[r->nodeA], nodes_[r->nodeB],
                                   1 / std::max(r->ohms, kMinimumOhms));
            } else if (const auto* d = std::get_if<DiodeEntity>(&entity)) {
                const bool on = diodeOn_.at(lower(d->name));
                system.conductance(nodes_[d->anode], nodes_[d->cathode],
                                   on ? 1 / kOnOhms : kOffSiemens);
                // The line (v - 0.7) / 10 is split into 0.1 S, added above, and a constant -0.07 A
                // from anode to cathode, since a linear system takes the two parts in different
                // places.
                if (on)
                    system.current(nodes_[d->anode], nodes_[d->cathode], -kForwardVolts / kOnOhms);
            }
        }
        return system.solve();
    }

    const SolverCircuit& circuit_;
    std::string swept_;
    Nodes nodes_;
    std::vector<std::string> branches_;
    std::map<std::string, bool> diodeOn_;
    std::vector<double> x_;
};

}  // namespace

game::SolveStatus LinearSolver::run(const game::SolverCircuit& circuit, game::DCSweep& sweep) {
    const game::netlist::Netlist deck = game::netlist::build(circuit, sweep);
    // The netlist is built just for its error; the solving below works from the circuit itself.
    if (!deck.error.empty()) return game::SolveStatus::failure(deck.error);

    Network network(circuit, lower(sweep.sourceName()));
    if (network.unknowns() > kMostUnknowns)
        return game::SolveStatus::failure("the circuit is too large for the linear solver");

    // From 0 to 5 in steps of 1 the span is 5, giving 6 points. The small addition rescues
    // quotients that fall just short: 0.3 / 0.1 comes out slightly under 3 and would lose its last
    // point. A step that leads away from the stop gives a negative span and a single point.
    const double span = (sweep.stop() - sweep.start()) / sweep.step();
    const std::size_t points =
        span >= 0 ? std::min(kMostPoints, static_cast<std::size_t>(span + 1e-9) + 1) : 1;
    std::vector<double> values(sweep.exportCount());
    for (std::size_t point = 0; point < points; ++point) {
        // Computed from the index rather than by repeated adding, so rounding errors do not pile
        // up along the sweep.
        const double sweptVolts = sweep.start() + static_cast<double>(point) * sweep.step();
        if (!network.solve(sweptVolts))
            return game::SolveStatus::failure("singular matrix: a loop of ideal sources");
        for (std::size_t i = 0; i < values.size(); ++i) {
            const game::PropertyReading& reading = sweep.exportAt(i);
            values[i] = network.readOut(*circuit.find(reading.entityName), reading.property);
            // Checked before the report, so a point with an infinite or undefined value is never
            // passed on. Points reported earlier in the run stay reported.
            if (!std::isfinite(values[i]))
                return game::SolveStatus::failure("the solver gave a value that is not finite");
        }
        // As with ngspice, a failing report handler ends the run instead of unwinding past it.
        try {
            sweep.reportPoint(sweptVolts, values);
        } catch (const std::exception& e) {
            return game::SolveStatus::failure(std::string("a solved point's report failed: ") +
                                              e.what());
        }
    }
    return game::SolveStatus::success();
}

}  // namespace fuzzing
