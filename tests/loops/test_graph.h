/*
 * Answers the loop search's graph queries from two vectors, nodes and elements, that refer to each
 * other by index. Tests add nodes, join them with wires and elements, and call floodNets last:
 * until then each node is a net of its own, and wires added later do not merge nets. Wires and
 * elements are reported in the order they were added, and the routes the tests expect depend on
 * it.
 */
#pragma once
// A board reduced to what the loop search reads: nodes with ids and points, wires between
// them, components with ordered terminals. Nets are given explicitly, as the board floods them.
#include <cstdint>
#include <vector>

#include "game/loops/loop_graph.h"

namespace game::testing {

class TestGraph : public LoopGraph {
  public:
    // initNodeId = index + 1.
    NodeHandle addNode(float x, float y) {
        const auto index = static_cast<std::uint32_t>(nodes_.size());
        const std::int32_t id = static_cast<std::int32_t>(index) + 1;
        nodes_.push_back({{id, id, {x, y, 0}}, {}, {}});
        return {index, 1};
    }
    void addWire(NodeHandle a, NodeHandle b) {
        node(a).wires.push_back(b);
        node(b).wires.push_back(a);
    }
    void addElement(std::int32_t elementId, std::vector<NodeHandle> terminals) {
        // Stored before the loop, so size() - 1 is this element's index.
        elements_.push_back({elementId, terminals});
        for (NodeHandle t : terminals) node(t).elements.push_back(elements_.size() - 1);
    }
    // Nets as the board floods them: every node reachable over wires shares the smallest id.
    void floodNets() {
        // 0 marks a node not yet flooded; real ids start at 1.
        for (auto& n : nodes_) n.info.nodeId = 0;
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            if (nodes_[i].info.nodeId) continue;
            // Nodes are scanned in rising id order, so the first unflooded one has its net's
            // smallest id. With wires 1-3 and 4-2, nodes 1 to 4 get nets 1, 2, 1, 2.
            const std::int32_t net = nodes_[i].info.initNodeId;
            std::vector<std::size_t> stack{i};
            while (!stack.empty()) {
                NodeData& n = nodes_[stack.back()];
                stack.pop_back();
                // A node can be pushed by several neighbours before it is popped; this check also
                // ends cycles.
                if (n.info.nodeId) continue;
                n.info.nodeId = net;
                for (NodeHandle w : n.wires) stack.push_back(w.index);
            }
        }
    }

    LoopNodeInfo nodeInfo(NodeHandle n) const override { return nodes_[n.index].info; }
    void wireNeighbours(NodeHandle n, std::vector<NodeHandle>& out) const override {
        // Replaces the contents of out, while the two element queries append to it.
        out = nodes_[n.index].wires;
    }
    void elementIds(NodeHandle n, std::vector<std::int32_t>& out) const override {
        for (std::size_t e : nodes_[n.index].elements) out.push_back(elements_[e].id);
    }
    void firstElementOtherNodes(NodeHandle n, std::vector<NodeHandle>& out) const override {
        const auto& onNode = nodes_[n.index].elements;
        if (onNode.empty()) return;
        for (NodeHandle t : elements_[onNode.front()].terminals) {
            if (t != n) out.push_back(t);
        }
    }

  private:
    struct NodeData {
        LoopNodeInfo info;
        std::vector<NodeHandle> wires;
        std::vector<std::size_t> elements;
    };
    struct ElementData {
        std::int32_t id;
        std::vector<NodeHandle> terminals;
    };
    NodeData& node(NodeHandle n) { return nodes_[n.index]; }

    std::vector<NodeData> nodes_;
    std::vector<ElementData> elements_;
};

}  // namespace game::testing
