#include "game/loops/loop_search.h"

#include "game/loops/path_handler.h"

namespace game {

namespace {

// One node of the route under construction, as the recursive search would hold it in its
// frame: first its wires are followed, then its first component's other terminals.
struct Frame {
    enum class Phase { WIRES, ELEMENTS };
    NodeHandle node;
    Phase phase = Phase::WIRES;
    std::size_t next = 0;
    std::vector<NodeHandle> wireNeighbours;
    std::vector<std::int32_t> elementIds;
    std::vector<NodeHandle> elementNeighbours;
};

class Search {
public:
    Search(const LoopGraph& graph, PathHandler& handler, LoopSearchBudget budget)
        : graph_(graph), handler_(handler), budget_(budget) {}

    bool run(NodeHandle start) {
        // The start node is left through its wires only: its own battery is never entered.
        Frame& root = push(start);
        graph_.wireNeighbours(start, root.wireNeighbours);
        while (depth_ > 0 && !exhausted_) step();
        return !exhausted_;
    }

    std::size_t steps() const { return steps_; }

private:
    Frame& push(NodeHandle node) {
        if (depth_ == frames_.size()) frames_.emplace_back();
        Frame& frame = frames_[depth_++];
        frame.node = node;
        frame.phase = Frame::Phase::WIRES;
        frame.next = 0;
        frame.wireNeighbours.clear();
        frame.elementIds.clear();
        frame.elementNeighbours.clear();
        return frame;
    }

    void enter(NodeHandle node) {
        if (handler_.isVisited(node)) return;
        if (++steps_ > budget_.maxSteps) {
            exhausted_ = true;
            return;
        }
        handler_.addVisitedNode(node);
        if (handler_.isDestination(node)) {
            if (handler_.rawPathCount() >= budget_.maxRawPaths) {
                exhausted_ = true;
                return;
            }
            handler_.appendCurrentPath();
            handler_.removeVisited(node);
            return;
        }
        Frame& frame = push(node);
        graph_.wireNeighbours(node, frame.wireNeighbours);
    }

    void step() {
        Frame& frame = frames_[depth_ - 1];
        const bool isRoot = depth_ == 1;
        if (frame.phase == Frame::Phase::WIRES) {
            if (frame.next < frame.wireNeighbours.size()) {
                enter(frame.wireNeighbours[frame.next++]);
                return;
            }
            if (!isRoot) {
                graph_.elementIds(frame.node, frame.elementIds);
                if (!frame.elementIds.empty()) {
                    for (std::int32_t id : frame.elementIds) handler_.addElement(id);
                    graph_.firstElementOtherNodes(frame.node, frame.elementNeighbours);
                    frame.phase = Frame::Phase::ELEMENTS;
                    frame.next = 0;
                    return;
                }
            }
        } else if (frame.next < frame.elementNeighbours.size()) {
            enter(frame.elementNeighbours[frame.next++]);
            return;
        } else {
            for (std::int32_t id : frame.elementIds) handler_.removeElement(id);
        }
        // The start node stays visited after the search.
        if (!isRoot) handler_.removeVisited(frame.node);
        --depth_;
    }

    const LoopGraph& graph_;
    PathHandler& handler_;
    LoopSearchBudget budget_;
    std::vector<Frame> frames_;  // reused across routes, so their lists keep their capacity
    std::size_t depth_ = 0;
    std::size_t steps_ = 0;
    bool exhausted_ = false;
};

}  // namespace

LoopSearchResult getLoopPaths(const LoopGraph& graph, NodeHandle startNode, NodeHandle destNode,
                              LoopSearchBudget budget) {
    PathHandler handler(graph, startNode, destNode);
    Search search(graph, handler, budget);
    LoopSearchResult result;
    const bool complete = search.run(startNode);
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
