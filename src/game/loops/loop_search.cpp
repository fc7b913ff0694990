#include "game/loops/loop_search.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "engine/app_log.h"

namespace game {

namespace {

// The part of the graph the search can reach from its start, read once into flat arrays: the
// search then touches no board object however many routes it tries.
struct CompactGraph {
    std::vector<NodeHandle> handles;
    std::vector<LoopNodeInfo> info;
    // Per node i, its entries are [start[i], start[i + 1]) of the list.
    std::vector<std::uint32_t> wireStart, wireTargets;
    std::vector<std::uint32_t> elementStart;
    std::vector<std::int32_t> elementIds;
    std::vector<std::uint32_t> otherStart, otherTargets;

    static CompactGraph read(const LoopGraph& graph, NodeHandle start) {
        CompactGraph g;
        std::unordered_map<NodeHandle, std::uint32_t> indexOf;
        const auto indexFor = [&](NodeHandle node) {
            const auto [it, added] =
                indexOf.try_emplace(node, static_cast<std::uint32_t>(g.handles.size()));
            if (added) {
                g.handles.push_back(node);
                g.info.push_back(graph.nodeInfo(node));
            }
            return it->second;
        };
        indexFor(start);
        std::vector<NodeHandle> scratch;
        std::vector<std::int32_t> ids;
        for (std::size_t i = 0; i < g.handles.size(); ++i) {
            const NodeHandle node = g.handles[i];
            g.wireStart.push_back(static_cast<std::uint32_t>(g.wireTargets.size()));
            scratch.clear();
            graph.wireNeighbours(node, scratch);
            for (NodeHandle other : scratch) g.wireTargets.push_back(indexFor(other));

            g.elementStart.push_back(static_cast<std::uint32_t>(g.elementIds.size()));
            ids.clear();
            graph.elementIds(node, ids);
            g.elementIds.insert(g.elementIds.end(), ids.begin(), ids.end());

            g.otherStart.push_back(static_cast<std::uint32_t>(g.otherTargets.size()));
            scratch.clear();
            if (!ids.empty()) graph.firstElementOtherNodes(node, scratch);
            for (NodeHandle other : scratch) g.otherTargets.push_back(indexFor(other));
        }
        g.wireStart.push_back(static_cast<std::uint32_t>(g.wireTargets.size()));
        g.elementStart.push_back(static_cast<std::uint32_t>(g.elementIds.size()));
        g.otherStart.push_back(static_cast<std::uint32_t>(g.otherTargets.size()));
        return g;
    }
};

// The search runs over nets, not nodes: every set of nodes joined by plain wires is one place, so
// however the wires of a net are laid out (a mesh, a doubled wire) the net costs one step. A
// route is a sequence of hops through components from net to net, entering each net and each
// component at most once; between its hops a route crosses each net along the shortest wire
// path, which is what the electrons run along.
//
// Among routes through the same components in the same order, the one through the fewest nodes
// is kept, and the loops come out in the order a node-by-node walk (wires first, in each node's
// wire order, then its first component's other terminals) would have found them: the route's
// moves, ranked that way, compare lexicographically.
struct Hop {
    std::uint32_t from = 0;  // the node whose first component is passed
    std::uint32_t to = 0;    // the terminal it is left by
    std::uint32_t rank = 0;  // the move's place among the from node's moves
};

struct NetGraph {
    std::vector<std::uint32_t> netOf;    // per node
    std::vector<std::vector<Hop>> hops;  // per net: the hops out of it
    std::uint32_t netCount = 0;

    static NetGraph read(const CompactGraph& g) {
        NetGraph n;
        const auto count = static_cast<std::uint32_t>(g.info.size());
        n.netOf.assign(count, UINT32_MAX);
        std::vector<std::uint32_t> stack;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (n.netOf[i] != UINT32_MAX) continue;
            n.netOf[i] = n.netCount;
            stack.push_back(i);
            while (!stack.empty()) {
                const std::uint32_t node = stack.back();
                stack.pop_back();
                for (std::uint32_t w = g.wireStart[node]; w < g.wireStart[node + 1]; ++w) {
                    const std::uint32_t other = g.wireTargets[w];
                    if (n.netOf[other] != UINT32_MAX) continue;
                    n.netOf[other] = n.netCount;
                    stack.push_back(other);
                }
            }
            ++n.netCount;
        }
        n.hops.resize(n.netCount);
        // The start node is left through its wires only: its own battery is never entered.
        for (std::uint32_t node = 1; node < count; ++node) {
            if (g.elementStart[node] == g.elementStart[node + 1]) continue;
            const std::uint32_t wires = g.wireStart[node + 1] - g.wireStart[node];
            for (std::uint32_t o = g.otherStart[node]; o < g.otherStart[node + 1]; ++o) {
                n.hops[n.netOf[node]].push_back(
                    {node, g.otherTargets[o], wires + (o - g.otherStart[node])});
            }
        }
        return n;
    }
};

// The wire distances to a node within its net, so that the shortest crossing from any entry
// follows, at each node, the first of its wires that leads one step closer.
class Crossings {
  public:
    explicit Crossings(const CompactGraph& g) : g_(g) {}

    // Appends the nodes after `from` up to and including `to`, and the rank of each move.
    void cross(std::uint32_t from, std::uint32_t to, std::vector<std::uint32_t>& nodes,
               std::vector<std::uint32_t>& ranks) {
        const std::vector<std::int32_t>& dist = distancesTo(to);
        std::uint32_t at = from;
        while (at != to) {
            for (std::uint32_t w = g_.wireStart[at]; w < g_.wireStart[at + 1]; ++w) {
                const std::uint32_t next = g_.wireTargets[w];
                if (dist[next] == dist[at] - 1) {
                    ranks.push_back(w - g_.wireStart[at]);
                    nodes.push_back(next);
                    at = next;
                    break;
                }
            }
        }
    }

  private:
    const std::vector<std::int32_t>& distancesTo(std::uint32_t to) {
        auto [it, added] = cache_.try_emplace(to);
        if (!added) return it->second;
        std::vector<std::int32_t>& dist = it->second;
        dist.assign(g_.info.size(), -1);
        std::vector<std::uint32_t> queue{to};
        dist[to] = 0;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const std::uint32_t node = queue[i];
            for (std::uint32_t w = g_.wireStart[node]; w < g_.wireStart[node + 1]; ++w) {
                const std::uint32_t next = g_.wireTargets[w];
                if (dist[next] >= 0) continue;
                dist[next] = dist[node] + 1;
                queue.push_back(next);
            }
        }
        return dist;
    }

    const CompactGraph& g_;
    std::unordered_map<std::uint32_t, std::vector<std::int32_t>> cache_;
};

struct Candidate {
    Path path;
    std::vector<std::uint32_t> ranks;
};

class Search {
  public:
    Search(const CompactGraph& graph, std::uint32_t destination, LoopSearchBudget budget)
        : g_(graph),
          nets_(NetGraph::read(graph)),
          crossings_(graph),
          destination_(destination),
          destinationNet_(nets_.netOf[destination]),
          budget_(budget),
          netVisited_(nets_.netCount, false) {}

    bool run() {
        enterNet(0);
        while (!frames_.empty() && !exhausted_) step();
        return !exhausted_;
    }

    std::size_t steps() const { return steps_; }
    std::size_t rawRoutes() const { return rawRoutes_; }

    // The kept routes in the order the node-by-node walk finds them.
    PathList distinct() {
        std::vector<Candidate*> kept;
        for (auto& [ids, candidate] : best_) kept.push_back(&candidate);
        std::sort(kept.begin(), kept.end(),
                  [](const Candidate* a, const Candidate* b) { return a->ranks < b->ranks; });
        PathList paths;
        paths.reserve(kept.size());
        for (Candidate* candidate : kept) paths.push_back(std::move(candidate->path));
        return paths;
    }

  private:
    struct Frame {
        std::uint32_t net = 0;
        std::uint32_t entry = 0;  // the node the route entered the net at
        std::uint32_t nextHop = 0;
    };

    void enterNet(std::uint32_t entry) {
        if (++steps_ > budget_.maxSteps) {
            exhausted_ = true;
            return;
        }
        const std::uint32_t net = nets_.netOf[entry];
        if (net == destinationNet_) {
            frames_.push_back({net, entry, 0});
            finishRoute();
            frames_.pop_back();
            return;
        }
        ++fruitlessSteps_;
        if (fruitlessSteps_ > budget_.pruneAfterFruitlessSteps && !destinationReachable(net))
            return;
        netVisited_[net] = true;
        frames_.push_back({net, entry, 0});
    }

    void step() {
        Frame& frame = frames_.back();
        const std::vector<Hop>& hops = nets_.hops[frame.net];
        while (frame.nextHop < hops.size()) {
            const Hop hop = hops[frame.nextHop++];
            const std::int32_t part = firstElement(hop.from);
            if (netVisited_[nets_.netOf[hop.to]] ||
                std::find(usedParts_.begin(), usedParts_.end(), part) != usedParts_.end()) {
                continue;
            }
            route_.push_back(hop);
            usedParts_.push_back(part);
            const std::size_t depth = frames_.size();
            enterNet(hop.to);
            if (frames_.size() == depth) leaveHop();
            return;
        }
        netVisited_[frame.net] = false;
        frames_.pop_back();
        if (!frames_.empty()) leaveHop();
    }

    void leaveHop() {
        route_.pop_back();
        usedParts_.pop_back();
    }

    std::int32_t firstElement(std::uint32_t node) const {
        return g_.elementIds[g_.elementStart[node]];
    }

    void finishRoute() {
        if (rawRoutes_ >= budget_.maxRawPaths) {
            exhausted_ = true;
            return;
        }
        ++rawRoutes_;
        fruitlessSteps_ = 0;
        std::vector<std::uint32_t> nodes{0}, ranks;
        std::vector<std::int32_t> elements, entries;
        for (std::size_t i = 0; i < route_.size(); ++i) {
            crossings_.cross(frames_[i].entry, route_[i].from, nodes, ranks);
            for (std::uint32_t e = g_.elementStart[route_[i].from];
                 e < g_.elementStart[route_[i].from + 1]; ++e) {
                const std::int32_t id = g_.elementIds[e];
                if (std::find(elements.begin(), elements.end(), id) != elements.end()) continue;
                elements.push_back(id);
                entries.push_back(static_cast<std::int32_t>(nodes.size()) - 1);
            }
            ranks.push_back(route_[i].rank);
            nodes.push_back(route_[i].to);
        }
        crossings_.cross(frames_.back().entry, destination_, nodes, ranks);

        auto [it, added] = best_.try_emplace(elements);
        Candidate& best = it->second;
        if (!added && (best.path.initIdPath.size() < nodes.size() ||
                       (best.path.initIdPath.size() == nodes.size() && best.ranks <= ranks))) {
            return;
        }
        Path path;
        for (std::uint32_t node : nodes) {
            const LoopNodeInfo& info = g_.info[node];
            path.idPath.push_back(info.nodeId);
            path.initIdPath.push_back(info.initNodeId);
            path.positionPath.push_back(info.nodePoint);
        }
        path.elementPath = std::move(elements);
        path.elementEntries = std::move(entries);
        best = {std::move(path), std::move(ranks)};
    }

    // Whether some hops from the net, through nets the route has not crossed, reach the
    // destination's net. Its work counts against the budget like the search's own.
    bool destinationReachable(std::uint32_t from) {
        if (stamps_.size() < nets_.netCount) stamps_.resize(nets_.netCount, 0);
        ++stamp_;
        reached_.assign(1, from);
        stamps_[from] = stamp_;
        for (std::size_t i = 0; i < reached_.size(); ++i) {
            ++steps_;
            for (const Hop& hop : nets_.hops[reached_[i]]) {
                const std::uint32_t next = nets_.netOf[hop.to];
                if (next == destinationNet_) return true;
                if (stamps_[next] == stamp_ || netVisited_[next]) continue;
                stamps_[next] = stamp_;
                reached_.push_back(next);
            }
        }
        return false;
    }

    const CompactGraph& g_;
    NetGraph nets_;
    Crossings crossings_;
    std::uint32_t destination_;
    std::uint32_t destinationNet_;
    LoopSearchBudget budget_;
    std::vector<bool> netVisited_;
    std::vector<Frame> frames_;
    std::vector<Hop> route_;
    std::vector<std::int32_t> usedParts_;
    std::map<std::vector<std::int32_t>, Candidate> best_;
    std::vector<std::uint32_t> stamps_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> reached_;
    std::size_t fruitlessSteps_ = 0;
    std::size_t rawRoutes_ = 0;
    std::size_t steps_ = 0;
    bool exhausted_ = false;
};

}  // namespace

LoopSearchResult getLoopPaths(const LoopGraph& graph, NodeHandle startNode, NodeHandle destNode,
                              LoopSearchBudget budget) {
    const CompactGraph compact = CompactGraph::read(graph, startNode);
    LoopSearchResult result;
    const std::int32_t destinationId = graph.nodeInfo(destNode).initNodeId;
    const auto destination =
        std::find_if(compact.info.begin(), compact.info.end(),
                     [&](const LoopNodeInfo& info) { return info.initNodeId == destinationId; });
    if (destination == compact.info.end()) return result;
    Search search(compact, static_cast<std::uint32_t>(destination - compact.info.begin()), budget);
    const bool complete = search.run();
    result.steps = search.steps();
    result.rawPathCount = search.rawRoutes();
    if (!complete) {
        result.status = LoopSearchStatus::TOO_COMPLEX;
        return result;
    }
    result.paths = search.distinct();
    if (engine::AppLog::enabled()) {
        for (const Path& path : result.paths) engine::AppLog::write(path.text());
        APP_LOG("TOTAL CAPTURED PATHS:" << result.rawPathCount
                                        << " VALID PATHS:" << result.paths.size());
    }
    return result;
}

}  // namespace game
