#include "game/loops/loop_search.h"

#include <unordered_map>

#include "game/loops/path_handler.h"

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

// One node of the route under construction, as the recursive search would hold it in its
// frame: first its wires are followed, then its first component's other terminals.
struct Frame {
    enum class Phase { WIRES, ELEMENTS };
    std::uint32_t node = 0;
    Phase phase = Phase::WIRES;
    std::uint32_t next = 0;
};

class Search {
  public:
    Search(const CompactGraph& graph, PathHandler& handler, LoopSearchBudget budget)
        : graph_(graph), handler_(handler), budget_(budget) {}

    bool run() {
        // The start node (index 0) is left through its wires only: its own battery is never
        // entered, and it stays visited after the search.
        frames_.push_back({0, Frame::Phase::WIRES, graph_.wireStart[0]});
        while (!frames_.empty() && !exhausted_) step();
        return !exhausted_;
    }

    std::size_t steps() const { return steps_; }

  private:
    void enter(std::uint32_t node) {
        const LoopNodeInfo& info = graph_.info[node];
        if (handler_.isVisitedId(info.initNodeId)) return;
        if (++steps_ > budget_.maxSteps) {
            exhausted_ = true;
            return;
        }
        ++fruitlessSteps_;
        handler_.addVisitedNode(info);
        if (info.initNodeId == handler_.endInitNodeId()) {
            if (handler_.rawPathCount() >= budget_.maxRawPaths) {
                exhausted_ = true;
                return;
            }
            handler_.appendCurrentPath();
            handler_.removeVisitedId(info.initNodeId);
            fruitlessSteps_ = 0;
            return;
        }
        if (fruitlessSteps_ > budget_.pruneAfterFruitlessSteps && branches(node) &&
            !destinationReachableFrom(node)) {
            skipDeadEnd();
            handler_.removeVisitedId(info.initNodeId);
            return;
        }
        frames_.push_back({node, Frame::Phase::WIRES, graph_.wireStart[node]});
    }

    // Dead ends grow where a route can fork; a node with one way on is left to its successor
    // to check, which keeps a long chain from being searched again at every step.
    bool branches(std::uint32_t node) const {
        int waysOn = 0;
        const auto count = [&](std::uint32_t next) {
            waysOn += !handler_.isVisitedId(graph_.info[next].initNodeId);
        };
        for (std::uint32_t w = graph_.wireStart[node]; w < graph_.wireStart[node + 1] && waysOn < 2;
             ++w) {
            count(graph_.wireTargets[w]);
        }
        if (graph_.elementStart[node] < graph_.elementStart[node + 1]) {
            for (std::uint32_t o = graph_.otherStart[node];
                 o < graph_.otherStart[node + 1] && waysOn < 2; ++o) {
                count(graph_.otherTargets[o]);
            }
        }
        return waysOn >= 2;
    }

    // Whether any move sequence from the node, avoiding the route so far, reaches the
    // destination. Fills reached_ with every node it could get to. Its work counts against the
    // budget like the search's own.
    bool destinationReachableFrom(std::uint32_t from) {
        if (stamps_.size() < graph_.info.size()) stamps_.resize(graph_.info.size(), 0);
        ++stamp_;
        reached_.clear();
        reached_.push_back(from);
        stamps_[from] = stamp_;
        const auto visit = [&](std::uint32_t next) {
            if (stamps_[next] == stamp_) return false;
            stamps_[next] = stamp_;
            const std::int32_t id = graph_.info[next].initNodeId;
            if (handler_.isVisitedId(id)) return false;
            if (id == handler_.endInitNodeId()) return true;
            reached_.push_back(next);
            return false;
        };
        for (std::size_t i = 0; i < reached_.size(); ++i) {
            const std::uint32_t node = reached_[i];
            ++steps_;
            for (std::uint32_t w = graph_.wireStart[node]; w < graph_.wireStart[node + 1]; ++w) {
                if (visit(graph_.wireTargets[w])) return true;
            }
            if (graph_.elementStart[node] == graph_.elementStart[node + 1]) continue;
            for (std::uint32_t o = graph_.otherStart[node]; o < graph_.otherStart[node + 1]; ++o) {
                if (visit(graph_.otherTargets[o])) return true;
            }
        }
        return false;
    }

    // A node that cannot reach the destination finds no route, however its subtree is walked;
    // all the walk would leave behind is that every component on a node it enters is off the
    // route's list (each node's component step ends by removing its components, even those an
    // earlier terminal of a switch added). So that is all the skip does.
    void skipDeadEnd() {
        for (std::uint32_t node : reached_) {
            forEachElement(node, [this](std::int32_t id) { handler_.removeElement(id); });
        }
    }

    void step() {
        Frame& frame = frames_.back();
        const std::uint32_t node = frame.node;
        const bool isRoot = frames_.size() == 1;
        if (frame.phase == Frame::Phase::WIRES) {
            if (frame.next < graph_.wireStart[node + 1]) {
                enter(graph_.wireTargets[frame.next++]);
                return;
            }
            if (!isRoot && graph_.elementStart[node] < graph_.elementStart[node + 1]) {
                forEachElement(node, [this](std::int32_t id) { handler_.addElement(id); });
                frame.phase = Frame::Phase::ELEMENTS;
                frame.next = graph_.otherStart[node];
                return;
            }
        } else if (frame.next < graph_.otherStart[node + 1]) {
            enter(graph_.otherTargets[frame.next++]);
            return;
        } else {
            forEachElement(node, [this](std::int32_t id) { handler_.removeElement(id); });
        }
        if (!isRoot) handler_.removeVisitedId(graph_.info[node].initNodeId);
        frames_.pop_back();
    }

    template <class Fn>
    void forEachElement(std::uint32_t node, Fn&& fn) {
        for (std::uint32_t i = graph_.elementStart[node]; i < graph_.elementStart[node + 1]; ++i) {
            fn(graph_.elementIds[i]);
        }
    }

    const CompactGraph& graph_;
    PathHandler& handler_;
    LoopSearchBudget budget_;
    std::vector<Frame> frames_;
    std::vector<std::uint32_t> stamps_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> reached_;
    std::size_t fruitlessSteps_ = 0;
    std::size_t steps_ = 0;
    bool exhausted_ = false;
};

}  // namespace

LoopSearchResult getLoopPaths(const LoopGraph& graph, NodeHandle startNode, NodeHandle destNode,
                              LoopSearchBudget budget) {
    const CompactGraph compact = CompactGraph::read(graph, startNode);
    PathHandler handler(graph, startNode, destNode);
    Search search(compact, handler, budget);
    LoopSearchResult result;
    const bool complete = search.run();
    result.steps = search.steps();
    result.rawPathCount = handler.rawPathCount();
    if (!complete) {
        result.status = LoopSearchStatus::TOO_COMPLEX;
        return result;
    }
    handler.printPaths();
    result.paths = handler.getDistinctPaths();
    return result;
}

}  // namespace game
