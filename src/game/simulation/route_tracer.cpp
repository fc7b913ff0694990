#include "game/simulation/route_tracer.h"

#include <algorithm>

namespace game {

namespace {

// One stretch of wire a route runs along, between two terminals of one net.
struct Leg {
    NodeHandle from;
    NodeHandle to;
};

}  // namespace

RouteTracer::NodeMark& RouteTracer::mark(NodeHandle node) {
    if (node.index >= marks_.size())
        marks_.resize(std::max<std::size_t>(node.index + 1, 2 * marks_.size()));
    return marks_[node.index];
}

bool RouteTracer::reachedIn(std::uint32_t search, NodeHandle node) const {
    if (node.index >= marks_.size()) return false;
    const NodeMark& m = marks_[node.index];
    return m.search == search && m.reached == node;
}

int& RouteTracer::endsAt(NodeHandle node) {
    NodeMark& m = mark(node);
    if (m.trace != traces_ || m.counted != node) {
        m.trace = traces_;
        m.counted = node;
        m.ends = 0;
    }
    return m.ends;
}

void RouteTracer::take(std::uint32_t search, NodeHandle node, NodeHandle from) {
    NodeMark& m = mark(node);
    if (m.search != 0 && m.search != search) searches_[m.search].intact = false;
    m.reached = node;
    m.search = search;
    m.from = from;
}

std::uint32_t RouteTracer::searchFrom(NodeHandle root) {
    if (const std::uint32_t kept = mark(root).rooted; kept != 0 && searches_[kept].root == root) {
        // Searched before: its tree is taken back from the searches that took its nodes since,
        // which needs nothing of the board.
        Search& search = searches_[kept];
        if (!search.intact) {
            for (std::size_t i = search.begin; i < search.end; ++i)
                take(kept, tree_[i].node, tree_[i].from);
            search.intact = true;
        }
        return kept;
    }
    const auto search = static_cast<std::uint32_t>(searches_.size());
    searches_.push_back({root, tree_.size()});
    mark(root).rooted = search;
    take(search, root, {});
    tree_.push_back({root, {}});
    // Breadth first, so each way is the one through the fewest wire nodes.
    for (std::size_t next = searches_.back().begin; next < tree_.size(); ++next) {
        const NodeHandle at = tree_[next].node;
        const Node* node = board_.node(at);
        if (!node) continue;
        for (WireHandle wireHandle : node->wires) {
            if (!board_.live(wireHandle)) continue;
            const NodeHandle other = board_.wire(wireHandle)->getOtherNode(*node);
            if (!board_.live(other) || reachedIn(search, other)) continue;
            take(search, other, at);
            tree_.push_back({other, at});
        }
    }
    searches_.back().end = tree_.size();
    return search;
}

// The search is rooted at whichever end more legs share, so that a net many routes pass (the
// rails of batteries in parallel) is searched once rather than once per route.
const std::vector<NodeHandle>& RouteTracer::wireWay(NodeHandle from, NodeHandle to) {
    way_.clear();
    if (from == to) {
        way_.push_back(from);
        return way_;
    }
    const bool fromRoot = endsAt(from) >= endsAt(to);
    const NodeHandle root = fromRoot ? from : to;
    const NodeHandle leaf = fromRoot ? to : from;
    const std::uint32_t search = searchFrom(root);
    if (!reachedIn(search, leaf)) return way_;
    for (NodeHandle at = leaf; !at.isNull(); at = marks_[at.index].from) way_.push_back(at);
    if (fromRoot) std::reverse(way_.begin(), way_.end());
    return way_;
}

// The route's nodes are gathered first, so that its path is filled in one go.
Path RouteTracer::path(const std::vector<NodeHandle>& nodes,
                       const std::vector<std::size_t>& entries) const {
    Path path;
    path.idPath.reserve(nodes.size());
    path.initIdPath.reserve(nodes.size());
    path.positionPath.reserve(nodes.size());
    path.elementEntries.reserve(entries.size());
    std::size_t entry = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (const Node* node = board_.node(nodes[i])) {
            path.idPath.push_back(node->nodeId());
            path.initIdPath.push_back(node->initNodeId);
            path.positionPath.push_back(node->nodePoint);
        }
        for (; entry < entries.size() && entries[entry] == i; ++entry)
            path.elementEntries.push_back(static_cast<std::int32_t>(path.idPath.size()) - 1);
    }
    return path;
}

PathList RouteTracer::trace(const CircuitSolve& solve) {
    // The terminal a route enters each part at and leaves it by.
    const auto terminals = [&](std::size_t branch) {
        const PartSolve& part = solve.parts[branch];
        auto [entry, exit] = part.core->entityTerminals();
        // The current enters at the first terminal when it flows from first to second.
        if (part.current < 0) std::swap(entry, exit);
        return std::pair{entry, exit};
    };
    const auto legsOf = [&](const CurrentRoute& route, auto&& visit) {
        const CoreElement& battery = *solve.parts[route.battery].core;
        NodeHandle at = battery.getPositiveNode();
        for (std::size_t branch : route.branches) {
            const auto [entry, exit] = terminals(branch);
            visit(Leg{at, entry}, branch);
            at = exit;
        }
        visit(Leg{at, battery.getNegativeNode()}, solve.parts.size());
    };
    ++traces_;
    for (const CurrentRoute& route : solve.routes) {
        legsOf(route, [&](const Leg& leg, std::size_t) {
            ++endsAt(leg.from);
            ++endsAt(leg.to);
        });
    }

    PathList paths;
    paths.reserve(solve.routes.size());
    double total = 0;
    for (const CurrentRoute& route : solve.routes) total += route.amps;
    for (const CurrentRoute& route : solve.routes) {
        const CoreElement& battery = *solve.parts[route.battery].core;
        nodes_.assign(1, battery.getPositiveNode());
        entries_.clear();
        std::vector<std::int32_t> elements;
        elements.reserve(route.branches.size());
        bool joined = true;
        legsOf(route, [&](const Leg& leg, std::size_t branch) {
            const std::vector<NodeHandle>& way = wireWay(leg.from, leg.to);
            if (way.empty()) joined = false;
            nodes_.insert(nodes_.end(), way.begin() + (way.empty() ? 0 : 1), way.end());
            if (branch == solve.parts.size()) return;
            elements.push_back(solve.parts[branch].core->getElementId());
            entries_.push_back(nodes_.size() - 1);
            nodes_.push_back(terminals(branch).second);
        });
        if (!joined) continue;
        Path traced = path(nodes_, entries_);
        // A way the wires do not give would make electrons jump; the current still flows.
        if (traced.idPath.size() < 2) continue;
        traced.elementPath = std::move(elements);
        traced.batteryId = battery.getElementId();
        traced.amps = route.amps;
        traced.relativePower = total > 0 ? route.amps / total : 0;
        paths.push_back(std::move(traced));
    }
    return paths;
}

}  // namespace game
