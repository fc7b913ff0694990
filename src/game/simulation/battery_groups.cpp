/*
 * Groups nets by union-find three times, each over different edges. ShortNets merges nets across
 * near-zero resistors, connectedCircuits across batteries and parts alike, and batteryLoops across
 * battery edges only, adding up voltages on the way. Net id 0 marks a missing terminal and must
 * not be merged, or unrelated parts would land in one circuit. batteryLoops does not check for it,
 * because connectedCircuits has already left such batteries out.
 */
#include "game/simulation/battery_groups.h"

#include <cmath>
#include <utility>

#include "game/cores/resistor_core.h"

namespace game {

namespace {

bool isWireLike(const CoreElement* core) {
    const auto* resistor = dynamic_cast<const ResistorCore*>(core);
    return resistor && resistor->resistance <= kWireLikeOhms;
}

// Union-find over net ids, with path halving.
class NetSets {
  public:
    // An unseen net becomes its own root. The second loop then points every net passed straight at
    // the root: with 3 -> 5 -> 8, root(3) returns 8 and leaves both 3 and 5 under 8.
    int root(int net) {
        int top = net;
        for (int up = parent_.try_emplace(top, top).first->second; up != top; up = parent_[top])
            top = up;
        while (net != top) net = std::exchange(parent_[net], top);
        return top;
    }
    void join(int a, int b) {
        const int ra = root(a), rb = root(b);
        if (ra != rb) parent_[ra] = rb;
    }

  private:
    std::unordered_map<int, int> parent_;
};

std::pair<int, int> netsOf(const CoreElement& core) {
    const auto [a, b] = core.entityTerminals();
    return {core.netIdOf(a), core.netIdOf(b)};
}

}  // namespace

ShortNets::ShortNets(std::span<CoreElement* const> cores) {
    for (CoreElement* core : cores) {
        if (!isWireLike(core)) continue;
        const auto [netA, netB] = netsOf(*core);
        if (netA == 0 || netB == 0) continue;
        wireLikeParts_.push_back(core->getElementId());
        const int rootA = root(netA), rootB = root(netB);
        if (rootA != rootB) parent_[rootA] = rootB;
    }
}

// Const lookup that adds nothing: a net without an entry was joined to nothing as a child and is
// its own root.
int ShortNets::root(int net) const {
    for (auto it = parent_.find(net); it != parent_.end(); it = parent_.find(net)) {
        if (it->second == net) break;
        net = it->second;
    }
    return net;
}

std::vector<BoardCircuit> connectedCircuits(std::span<DCVoltageSourceCore* const> batteries,
                                            std::span<CoreElement* const> parts) {
    NetSets sets;
    const auto joinTerminals = [&](const CoreElement& core) {
        const auto [a, b] = netsOf(core);
        if (a != 0 && b != 0) sets.join(a, b);
    };
    // Every join comes before the first grouping below, since a later join could change a root
    // already used as a key.
    for (const DCVoltageSourceCore* battery : batteries) joinTerminals(*battery);
    for (const CoreElement* part : parts) joinTerminals(*part);

    std::vector<BoardCircuit> circuits;
    std::unordered_map<int, std::size_t> circuitOf;
    for (DCVoltageSourceCore* battery : batteries) {
        const auto [a, b] = netsOf(*battery);
        if (a == 0 || b == 0) continue;
        const auto [it, added] = circuitOf.try_emplace(sets.root(a), circuits.size());
        if (added) circuits.emplace_back();
        circuits[it->second].batteries.push_back(battery);
    }
    for (CoreElement* part : parts) {
        const auto [a, b] = netsOf(*part);
        // A part with one missing terminal joins nothing, yet still belongs to the circuit its
        // other terminal touches: nets (0, 7) are looked up under 7.
        const int net = a != 0 ? a : b;
        if (net == 0) continue;
        if (const auto it = circuitOf.find(sets.root(net)); it != circuitOf.end())
            circuits[it->second].parts.push_back(part);
    }
    return circuits;
}

// Potentials along battery edges alone, over the nets wires and wire-like parts join: each set
// keeps every member's potential above its root, and a battery between two members of one set
// must agree with the difference already there.
BatteryLoops batteryLoops(const BoardCircuit& circuit, const ShortNets& nets) {
    struct Entry {
        int parent;
        double above;  // potential over the parent's
    };
    std::unordered_map<int, Entry> sets;
    const auto find = [&](int net) {
        double above = 0;
        for (;;) {
            const Entry& entry = sets.try_emplace(net, Entry{net, 0}).first->second;
            if (entry.parent == net) return std::pair{net, above};
            above += entry.above;
            net = entry.parent;
        }
    };
    BatteryLoops loops;
    for (const DCVoltageSourceCore* battery : circuit.batteries) {
        const auto [plusNet, minusNet] = netsOf(*battery);
        const auto [plusRoot, plusAbove] = find(nets.root(plusNet));
        const auto [minusRoot, minusAbove] = find(nets.root(minusNet));
        if (plusRoot == minusRoot) {
            // With a 9 V battery from net 1 down to net 2, a second 9 V one across them gives 9 -
            // 0 - 9 = 0, so parallel; a 6 V one leaves 3, a conflict. The tolerance absorbs
            // rounding in the sums.
            if (std::abs(plusAbove - minusAbove - battery->nominalVoltage) > 1e-9) {
                loops.conflict = battery;
                return loops;
            }
            loops.parallel = true;
            continue;
        }
        // Chosen so that plus ends up nominalVoltage above minus. If net 1 is 9 V above root 2, a
        // 6 V battery from 1 to 3 puts root 2 at 6 - 9 + 0 = -3 over 3, and net 1 at 6.
        sets[plusRoot] = {minusRoot, battery->nominalVoltage - plusAbove + minusAbove};
    }
    return loops;
}

}  // namespace game
