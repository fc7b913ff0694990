#include "game/circuit/current_routes.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace game {

namespace {

constexpr std::size_t kOffWalk = std::numeric_limits<std::size_t>::max();

// A cycle of branches becomes a route of its own battery: the first battery on it that drives
// (carries its current from − to +, which every cycle has one of), else the first at all.
void addRoute(const std::vector<Branch>& branches, std::vector<std::size_t> cycle, double amps,
              std::vector<CurrentRoute>& routes) {
    std::size_t own = kOffWalk;
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        if (branches[cycle[i]].battery && (own == kOffWalk || cycle[i] < cycle[own])) own = i;
    }
    // Solver noise can close a loop of idle parts; it carries nothing a battery gives.
    if (own == kOffWalk) return;
    std::rotate(cycle.begin(), cycle.begin() + static_cast<std::ptrdiff_t>(own + 1), cycle.end());
    const std::size_t battery = cycle.back();
    cycle.pop_back();
    routes.push_back({std::move(cycle), battery, amps});
}

}  // namespace

// A flow decomposition: from each battery, follow branches that still have current left until
// the walk closes on itself; the closed part is a route carrying the least current left on it,
// which is taken off every branch it passes. Each route empties at least one branch, so there
// are at most as many routes as branches. Where the solver's rounding leaves a node taking in a
// hair more than it gives out, the walk backs off and the idle branch is dropped.
std::vector<CurrentRoute> currentRoutes(const std::vector<Branch>& branches, double leastAmps) {
    std::unordered_map<int, std::size_t> vertexOf;
    const auto vertex = [&](int net) {
        return vertexOf.try_emplace(net, vertexOf.size()).first->second;
    };
    std::vector<std::size_t> from(branches.size()), to(branches.size());
    for (std::size_t b = 0; b < branches.size(); ++b) {
        from[b] = vertex(branches[b].fromNet);
        to[b] = vertex(branches[b].toNet);
    }
    std::vector<std::vector<std::size_t>> out(vertexOf.size());
    std::vector<double> left(branches.size(), 0);
    for (std::size_t b = 0; b < branches.size(); ++b) {
        if (from[b] == to[b] || !(branches[b].amps >= leastAmps)) continue;
        left[b] = branches[b].amps;
        out[from[b]].push_back(b);
    }
    const auto carries = [&](std::size_t b) { return left[b] >= leastAmps; };
    std::vector<std::size_t> next(out.size(), 0), onWalk(out.size(), kOffWalk);
    std::vector<CurrentRoute> routes;
    // visited[0] is where the walk began and visited[i + 1] where walk[i] leads; onWalk holds
    // each visited vertex's place in it.
    std::vector<std::size_t> walk, visited;
    const auto arrive = [&](std::size_t w) {
        if (onWalk[w] == kOffWalk) {
            onWalk[w] = visited.size();
            visited.push_back(w);
            return;
        }
        // Closed: the walk from where it first stood on w is a route.
        const std::size_t k = onWalk[w];
        std::vector<std::size_t> cycle(walk.begin() + static_cast<std::ptrdiff_t>(k), walk.end());
        double amps = std::numeric_limits<double>::infinity();
        for (std::size_t b : cycle) amps = std::min(amps, left[b]);
        for (std::size_t b : cycle) left[b] -= amps;
        addRoute(branches, std::move(cycle), amps, routes);
        for (std::size_t i = k + 1; i < visited.size(); ++i) onWalk[visited[i]] = kOffWalk;
        walk.resize(k);
        visited.resize(k + 1);
    };

    for (std::size_t start = 0; start < branches.size(); ++start) {
        if (!branches[start].battery) continue;
        while (carries(start)) {
            walk.assign(1, start);
            visited.assign(1, from[start]);
            onWalk[from[start]] = 0;
            arrive(to[start]);
            while (!walk.empty()) {
                const std::size_t at = visited.back();
                const std::vector<std::size_t>& ways = out[at];
                while (next[at] < ways.size() && !carries(ways[next[at]])) ++next[at];
                if (next[at] == ways.size()) {
                    // A dead end: nothing is left to leave by, so what came in goes no further.
                    left[walk.back()] = 0;
                    walk.pop_back();
                    onWalk[at] = kOffWalk;
                    visited.pop_back();
                    continue;
                }
                walk.push_back(ways[next[at]]);
                arrive(to[walk.back()]);
            }
            for (std::size_t v : visited) onWalk[v] = kOffWalk;
        }
    }
    return routes;
}

}  // namespace game
