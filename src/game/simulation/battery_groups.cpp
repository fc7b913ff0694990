/*
 * Works out which batteries have to be solved together and whether they short-circuit each other,
 * using net ids, element ids and the loops already found. ShortNets links the nets at the two ends
 * of a wire-like part, so nets are joined when following the links leads to the same root.
 * groupBatteries unites batteries whose loops touch, and batteriesInConflict then walks the loops
 * of one such group and sums the voltages. Groups hold indexes, so both functions need the same
 * battery list in the same order.
 */
#include "game/simulation/battery_groups.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <unordered_map>

#include "game/cores/resistor_core.h"

namespace game {

namespace {

const CoreElement* findCore(std::span<CoreElement* const> cores, int id) {
    for (const CoreElement* core : cores) {
        if (core && core->getElementId() == id) return core;
    }
    return nullptr;
}

// The cast yields null for a null core, so callers may pass one; a core that is not a ResistorCore
// never counts as wire-like.
bool isWireLike(const CoreElement* core) {
    const auto* resistor = dynamic_cast<const ResistorCore*>(core);
    return resistor && resistor->resistance <= kWireLikeOhms;
}

}  // namespace

ShortNets::ShortNets(std::span<CoreElement* const> cores) {
    for (CoreElement* core : cores) {
        if (!isWireLike(core)) continue;
        const auto [a, b] = core->entityTerminals();
        const int netA = core->netIdOf(a), netB = core->netIdOf(b);
        // Net 0 must not be linked, or parts with an unconnected end would all be joined through
        // it.
        if (netA == 0 || netB == 0) continue;
        wireLikeParts_.push_back(core->getElementId());
        const int rootA = root(netA), rootB = root(netB);
        // Only a root is given a parent, and only a different root, so a net has at most one entry
        // and root() cannot circle. Joining 3 with 5 and then 5 with 8 stores (3,5) and (5,8), so
        // 3 leads to 5 and on to 8.
        if (rootA != rootB) parent_.emplace_back(rootA, rootB);
    }
}

int ShortNets::root(int net) const {
    for (;;) {
        const auto found = std::find_if(parent_.begin(), parent_.end(),
                                        [net](const auto& entry) { return entry.first == net; });
        if (found == parent_.end()) return net;
        net = found->second;
    }
}

std::vector<std::vector<std::size_t>> groupBatteries(std::span<const SearchedBattery> batteries) {
    const std::size_t n = batteries.size();
    std::vector<std::set<int>> parts(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (const Path& path : batteries[i].loops)
            parts[i].insert(path.elementPath.begin(), path.elementPath.end());
    }
    std::vector<std::size_t> parent(n);
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    const auto root = [&](std::size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const bool meet = parts[i].contains(batteries[j].core->getElementId()) ||
                              parts[j].contains(batteries[i].core->getElementId()) ||
                              std::any_of(parts[i].begin(), parts[i].end(),
                                          [&](int id) { return parts[j].contains(id); });
            // The smaller index becomes the root, so a group is rooted at its first battery. If
            // batteries 0 and 2 both loop through part 9 and battery 1 through part 4 alone, the
            // groups are {0, 2} and {1}.
            if (meet) parent[std::max(root(i), root(j))] = std::min(root(i), root(j));
        }
    }
    std::vector<std::vector<std::size_t>> groups;
    std::unordered_map<std::size_t, std::size_t> groupOf;
    for (std::size_t i = 0; i < n; ++i) {
        const auto [it, added] = groupOf.try_emplace(root(i), groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(i);
    }
    return groups;
}

const Path* batteriesInConflict(std::span<const SearchedBattery> batteries,
                                const std::vector<std::size_t>& group,
                                std::span<CoreElement* const> cores) {
    for (std::size_t index : group) {
        const DCVoltageSourceCore& own = *batteries[index].core;
        for (const Path& path : batteries[index].loops) {
            // Around the loop: up through its own battery, then each battery on the way adds
            // its voltage when entered at its negative terminal and takes it away otherwise.
            double volts = own.nominalVoltage;
            bool onlyBatteries = true;
            for (std::size_t i = 0; i < path.elementPath.size() && onlyBatteries; ++i) {
                const CoreElement* core = findCore(cores, path.elementPath[i]);
                const auto* battery = dynamic_cast<const DCVoltageSourceCore*>(core);
                if (!battery) {
                    // An id that matches no core ends the walk here too, since a null core is not
                    // wire-like.
                    onlyBatteries = isWireLike(core);
                    continue;
                }
                const auto entry = static_cast<std::size_t>(path.elementEntries[i]);
                // The entry indexes the node where the loop enters the part, and the node after it
                // is where it leaves; without that second node no voltage is counted.
                if (entry + 1 >= path.idPath.size()) continue;
                const int in = path.idPath[entry], out = path.idPath[entry + 1];
                const int plus = battery->netIdOf(battery->positiveNode);
                const int minus = battery->netIdOf(battery->negativeNode);
                if (in == minus && out == plus) volts += battery->nominalVoltage;
                if (in == plus && out == minus) volts -= battery->nominalVoltage;
            }
            // A 9 V battery looping through the positive end of another 9 V one gives 9 - 9 = 0
            // and passes, while against 6 V it leaves 3 V and is a conflict. The tolerance absorbs
            // rounding.
            if (onlyBatteries && std::abs(volts) > 1e-9) return &path;
        }
    }
    return nullptr;
}

}  // namespace game
