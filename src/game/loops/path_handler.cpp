/*
 * Holds one route as it grows and shrinks, and snapshots it whenever a caller declares it
 * finished. The visited net ids, node ids and positions are parallel vectors, so an index means
 * the same node in each, and a separate visited table answers membership without scanning them.
 * Components are recorded against the last visited node, so a node has to be added before the
 * components entered at it. Finished routes pile up unfiltered until getDistinctPaths reduces
 * them.
 */
#include "game/loops/path_handler.h"

#include <algorithm>
#include <unordered_map>

#include "engine/app_log.h"

namespace game {

namespace {

// The standard library has no hash for vectors. This one depends on order, so {3, 8} and {8, 3}
// normally land apart; the map still compares whole vectors, so a collision costs only time.
struct ElementPathHash {
    std::size_t operator()(const std::vector<std::int32_t>& ids) const noexcept {
        std::size_t hash = ids.size();
        for (std::int32_t id : ids) {
            hash ^=
                std::hash<std::int32_t>{}(id) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
        }
        return hash;
    }
};

}  // namespace

PathHandler::PathHandler(const LoopGraph& graph, NodeHandle startNode, NodeHandle endNode)
    : graph_(graph),
      startNode_(startNode),
      endNode_(endNode),
      endInitNodeId_(graph.nodeInfo(endNode).initNodeId) {
    addVisitedNode(graph.nodeInfo(startNode));
}

namespace {
constexpr std::int32_t kFlatIdLimit = 1 << 24;
}  // namespace

// The range test must match the one in isVisitedId, or an id would be written to one store and
// looked up in the other.
void PathHandler::markVisited(std::int32_t initNodeId, bool visited) {
    if (initNodeId < 0 || initNodeId >= kFlatIdLimit) {
        if (visited) {
            visitedOutliers_.insert(initNodeId);
        } else {
            visitedOutliers_.erase(initNodeId);
        }
        return;
    }
    const auto index = static_cast<std::size_t>(initNodeId);
    // Growing by half again spares rising ids a resize each time: id 100 on an empty table makes
    // 151 flags, the new ones false.
    if (index >= visitedFlags_.size()) visitedFlags_.resize(index + 1 + index / 2);
    visitedFlags_[index] = visited;
}

bool PathHandler::isVisitedId(std::int32_t initNodeId) const {
    if (initNodeId < 0 || initNodeId >= kFlatIdLimit) return visitedOutliers_.contains(initNodeId);
    const auto index = static_cast<std::size_t>(initNodeId);
    // An id past the end of the table was never marked, so it reads as unvisited.
    return index < visitedFlags_.size() && visitedFlags_[index];
}

void PathHandler::addVisitedNode(const LoopNodeInfo& node) {
    visitedNodeIds_.push_back(node.nodeId);
    visitedUniqueNodeIds_.push_back(node.initNodeId);
    visitedPositions_.push_back(node.nodePoint);
    markVisited(node.initNodeId, true);
    APP_LOG("VISITED COUNT:" << visitedUniqueNodeIds_.size() << " nodeId:" << node.initNodeId);
}

void PathHandler::removeVisitedId(std::int32_t id) {
    // Ids are unique on a route, so the first match is the only one; the search always removes
    // the node it added last, hence the search from the back.
    const auto found = std::find(visitedUniqueNodeIds_.rbegin(), visitedUniqueNodeIds_.rend(), id);
    if (found == visitedUniqueNodeIds_.rend()) return;
    // Turns the reverse position into a forward index: for the last of three ids the distance is
    // 3, giving 2.
    const auto offset = std::distance(found, visitedUniqueNodeIds_.rend()) - 1;
    visitedUniqueNodeIds_.erase(visitedUniqueNodeIds_.begin() + offset);
    visitedNodeIds_.erase(visitedNodeIds_.begin() + offset);
    visitedPositions_.erase(visitedPositions_.begin() + offset);
    markVisited(id, false);
}

void PathHandler::addElement(std::int32_t elementId) {
    if (std::find(appendedElementIds_.begin(), appendedElementIds_.end(), elementId) ==
        appendedElementIds_.end()) {
        appendedElementIds_.push_back(elementId);
        // The entry is the index of the latest visited node: 2 when three nodes are on the route.
        // A repeated id keeps its first entry.
        appendedElementEntries_.push_back(static_cast<std::int32_t>(visitedUniqueNodeIds_.size()) -
                                          1);
    }
}

void PathHandler::removeElement(std::int32_t elementId) {
    const auto found = std::find(appendedElementIds_.begin(), appendedElementIds_.end(), elementId);
    if (found == appendedElementIds_.end()) return;
    // The entries go first because the offset needs `found`, which the erase below invalidates.
    appendedElementEntries_.erase(appendedElementEntries_.begin() +
                                  (found - appendedElementIds_.begin()));
    appendedElementIds_.erase(found);
}

void PathHandler::appendCurrentPath() {
    Path path;
    path.idPath = visitedNodeIds_;
    path.initIdPath = visitedUniqueNodeIds_;
    path.positionPath = visitedPositions_;
    path.elementPath = appendedElementIds_;
    path.elementEntries = appendedElementEntries_;
    paths_.push_back(std::move(path));
}

void PathHandler::printPaths() const {
    if (!engine::AppLog::enabled()) return;
    for (const Path& path : paths_) engine::AppLog::write(path.text());
}

// Net ids {1, 5, 2, 5} return true, since the route leaves 5 and comes back; {1, 2, 5, 5} return
// false, since a final run inside the last net is allowed.
bool PathHandler::hasGndNodeIdRepeatedInMidPath(const Path& path) {
    const auto& ids = path.idPath;
    if (ids.empty()) return false;
    const std::int32_t ground = ids.back();
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        if (ids[i] == ground && ids[i + 1] != ground) return true;
    }
    return false;
}

PathList PathHandler::getDistinctPaths() const {
    // Slots keep the result order; a replaced route leaves an empty slot behind and its
    // successor goes to the end, as if removed and appended.
    std::vector<const Path*> slots;
    std::unordered_map<std::vector<std::int32_t>, std::size_t, ElementPathHash> slotOf;
    for (const Path& path : paths_) {
        if (hasGndNodeIdRepeatedInMidPath(path)) {
            APP_LOG("hasGndNodeIdRepeatedInMidPath");
            continue;
        }
        const auto found = slotOf.find(path.elementPath);
        if (found == slotOf.end()) {
            slotOf.emplace(path.elementPath, slots.size());
            // The slots point into paths_, which stays unchanged throughout this method.
            slots.push_back(&path);
        } else if (path.initIdPath.size() < slots[found->second]->initIdPath.size()) {
            // With routes A (5 nodes), B, then a 4-node route through A's components, the slots
            // become {null, B, new A}.
            slots[found->second] = nullptr;
            found->second = slots.size();
            slots.push_back(&path);
        }
    }
    PathList result;
    result.reserve(slotOf.size());
    for (const Path* path : slots) {
        if (path) result.push_back(*path);
    }
    APP_LOG("TOTAL CAPTURED PATHS:" << paths_.size() << " VALID PATHS:" << result.size());
    return result;
}

}  // namespace game
