#pragma once
// One loop search: the route under construction and the routes finished so far.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "game/loops/loop_graph.h"
#include "game/loops/path.h"

namespace game {

class PathHandler {
  public:
    // The start node is the first visited node.
    PathHandler(const LoopGraph& graph, NodeHandle startNode, NodeHandle endNode);

    NodeHandle startNode() const { return startNode_; }
    NodeHandle endNode() const { return endNode_; }

    void addVisitedNode(NodeHandle node) { addVisitedNode(graph_.nodeInfo(node)); }
    void removeVisited(NodeHandle node) { removeVisitedId(graph_.nodeInfo(node).initNodeId); }
    bool isVisited(NodeHandle node) const { return isVisitedId(graph_.nodeInfo(node).initNodeId); }
    bool isDestination(NodeHandle node) const {
        return graph_.nodeInfo(node).initNodeId == endInitNodeId_;
    }

    // The same, for a search that has already read the node.
    void addVisitedNode(const LoopNodeInfo& node);
    void removeVisitedId(std::int32_t initNodeId);
    bool isVisitedId(std::int32_t initNodeId) const;
    std::int32_t endInitNodeId() const { return endInitNodeId_; }

    // Ids are kept once: a component entered twice on one route is still listed once.
    void addElement(std::int32_t elementId);
    void removeElement(std::int32_t elementId);

    void appendCurrentPath();
    void printPaths() const;
    const PathList& getAllRawPaths() const { return paths_; }
    std::size_t rawPathCount() const { return paths_.size(); }

    // Among raw routes through the same components in the same order, the one through the
    // fewest nodes (the earliest on a tie); routes that leave the ground net midway are dropped.
    PathList getDistinctPaths() const;

    const std::vector<std::int32_t>& appendedElementIds() const { return appendedElementIds_; }
    const std::vector<std::int32_t>& visitedUniqueNodeIds() const { return visitedUniqueNodeIds_; }

  private:
    static bool hasGndNodeIdRepeatedInMidPath(const Path& path);

    const LoopGraph& graph_;
    NodeHandle startNode_;
    NodeHandle endNode_;
    std::int32_t endInitNodeId_;
    std::vector<std::int32_t> appendedElementIds_;
    std::vector<std::int32_t> appendedElementEntries_;
    std::vector<std::int32_t> visitedUniqueNodeIds_;
    std::vector<engine::Vec3> visitedPositions_;
    std::vector<std::int32_t> visitedNodeIds_;
    // The visited ids as flags too, so the test stays cheap on long routes. Node ids come from
    // a counter, so a flat table serves them; a stray huge or negative id uses the set.
    void markVisited(std::int32_t initNodeId, bool visited);
    std::vector<bool> visitedFlags_;
    std::unordered_set<std::int32_t> visitedOutliers_;
    PathList paths_;
};

}  // namespace game
