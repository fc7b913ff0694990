#include "game/simulation/route_tracer.h"

#include <algorithm>
#include <deque>

namespace game {

const std::vector<NodeHandle>& RouteTracer::wireWay(NodeHandle from, NodeHandle to) {
    way_.clear();
    if (from == to) {
        way_.push_back(from);
        return way_;
    }
    auto [found, added] = reachedFrom_.try_emplace(from);
    std::unordered_map<NodeHandle, NodeHandle>& parent = found->second;
    if (added) {
        // Breadth first, so the way is the one through the fewest wire nodes.
        std::deque<NodeHandle> queue{from};
        parent.emplace(from, NodeHandle{});
        while (!queue.empty()) {
            const NodeHandle at = queue.front();
            queue.pop_front();
            const Node* node = board_.node(at);
            if (!node) continue;
            for (WireHandle wireHandle : node->wires) {
                if (!board_.live(wireHandle)) continue;
                const NodeHandle other = board_.wire(wireHandle)->getOtherNode(*node);
                if (!board_.live(other) || !parent.emplace(other, at).second) continue;
                queue.push_back(other);
            }
        }
    }
    if (!parent.contains(to)) return way_;
    for (NodeHandle at = to; !at.isNull(); at = parent.at(at)) way_.push_back(at);
    std::reverse(way_.begin(), way_.end());
    return way_;
}

void RouteTracer::append(Path& path, NodeHandle handle) {
    const Node* node = board_.node(handle);
    if (!node) return;
    path.idPath.push_back(node->nodeId());
    path.initIdPath.push_back(node->initNodeId);
    path.positionPath.push_back(node->nodePoint);
}

PathList RouteTracer::trace(const CircuitSolve& solve) {
    PathList paths;
    double total = 0;
    for (const CurrentRoute& route : solve.routes) total += route.amps;
    for (const CurrentRoute& route : solve.routes) {
        const CoreElement& battery = *solve.parts[route.battery].core;
        Path path;
        path.batteryId = battery.getElementId();
        path.amps = route.amps;
        path.relativePower = total > 0 ? route.amps / total : 0;
        NodeHandle at = battery.getPositiveNode();
        append(path, at);
        bool joined = true;
        const auto walkTo = [&](NodeHandle target) {
            const std::vector<NodeHandle>& way = wireWay(at, target);
            if (way.empty()) joined = false;
            for (std::size_t i = 1; i < way.size(); ++i) append(path, way[i]);
            at = target;
        };
        for (std::size_t branch : route.branches) {
            const CoreElement& part = *solve.parts[branch].core;
            auto [entry, exit] = part.entityTerminals();
            const double current = solve.parts[branch].current;
            // The current enters at the first terminal when it flows from first to second.
            if (current < 0) std::swap(entry, exit);
            walkTo(entry);
            path.elementPath.push_back(part.getElementId());
            path.elementEntries.push_back(static_cast<std::int32_t>(path.idPath.size()) - 1);
            append(path, exit);
            at = exit;
        }
        walkTo(battery.getNegativeNode());
        // A way the wires do not give would make electrons jump; the current still flows.
        if (joined && path.idPath.size() >= 2) paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace game
