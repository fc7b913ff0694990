// Net membership: joining nets by moving the smaller into the larger, and giving a part of a
// net an id of its own after a removal.
#include <algorithm>
#include <memory>
#include <unordered_set>

#include "game/board/board.h"

namespace game {

void Board::enterNet(Node& node, const std::shared_ptr<Net>& net) {
    node.net_ = net;
    node.netSlot_ = net->members.size();
    net->members.push_back(node.self_);
}

void Board::leaveNet(Node& node) {
    std::vector<NodeHandle>& members = node.net_->members;
    if (node.netSlot_ >= members.size() || members[node.netSlot_] != node.self_) return;
    const NodeHandle last = members.back();
    members[node.netSlot_] = last;
    nodes_.get(last)->netSlot_ = node.netSlot_;
    members.pop_back();
    // The node keeps pointing at the net it left, so a node destroyed this frame still reads
    // the id it had.
}

void Board::joinNets(Node& a, Node& b) {
    if (a.net_ == b.net_) return;
    const std::int32_t id = std::max(a.nodeId(), b.nodeId());
    std::shared_ptr<Net> larger = a.net_;
    std::shared_ptr<Net> smaller = b.net_;
    if (larger->members.size() < smaller->members.size()) std::swap(larger, smaller);
    for (NodeHandle member : smaller->members) enterNet(*nodes_.get(member), larger);
    smaller->members.clear();
    larger->id = id;
}

void Board::formNet(const std::vector<Node*>& part, std::int32_t id) {
    const std::shared_ptr<Net> net = part.front()->net_;
    const bool wholeNet =
        part.size() == net->members.size() &&
        std::all_of(part.begin(), part.end(), [&](const Node* n) { return n->net_ == net; });
    if (wholeNet) {
        net->id = id;
        return;
    }
    auto fresh = std::make_shared<Net>();
    fresh->id = id;
    fresh->members.reserve(part.size());
    for (Node* node : part) {
        leaveNet(*node);
        enterNet(*node, fresh);
    }
}

std::vector<Node*> Board::reachableThroughWires(Node& start,
                                                std::unordered_set<NodeHandle>& reached) {
    // Depth-first over an explicit stack: the largest net a full board allows would overflow
    // the call stack if this recursed.
    std::vector<Node*> part{&start};
    reached.insert(start.self_);
    std::vector<Node*> pending{&start};
    while (!pending.empty()) {
        Node* current = pending.back();
        pending.pop_back();
        for (WireHandle w : current->wires) {
            if (!live(w)) continue;
            const NodeHandle otherHandle = wires_.get(w)->getOtherNode(*current);
            if (!live(otherHandle) || !reached.insert(otherHandle).second) continue;
            Node* other = nodes_.get(otherHandle);
            part.push_back(other);
            pending.push_back(other);
        }
    }
    return part;
}

void Board::floodNetId(Node& start, std::int32_t id) {
    // A node destroyed this frame has already left its net; it renames nothing.
    if (!live(start.self_)) return;
    std::unordered_set<NodeHandle> reached;
    formNet(reachableThroughWires(start, reached), id);
}

void Board::refloodSurvivors(const std::vector<NodeHandle>& survivors) {
    std::unordered_set<NodeHandle> reached;
    for (auto it = survivors.rbegin(); it != survivors.rend(); ++it) {
        if (!live(*it) || reached.contains(*it)) continue;
        Node& start = *nodes_.get(*it);
        formNet(reachableThroughWires(start, reached), start.initNodeId);
    }
}

}  // namespace game
