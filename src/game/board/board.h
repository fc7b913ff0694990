#pragma once
// The board's objects: nodes, wires and elements in pools with generational handles and
// deferred destruction, their colliders, the node map and the board point query.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/callback.h"
#include "engine/colliders.h"
#include "engine/pool.h"
#include "engine/scene.h"
#include "game/board/board_limits.h"
#include "game/board/element.h"
#include "game/board/node.h"
#include "game/board/node_map.h"
#include "game/board/wire.h"
#include "game/cores/core_owner.h"

namespace game {

enum class BoardTag { node, wire, element };

struct BoardHit {
    BoardTag tag = BoardTag::node;
    NodeHandle node;
    WireHandle wire;
    ElementHandle element;
};

// Wires answer a point query first, then nodes, then elements: over a terminal the wire ending
// there comes before the terminal, and the terminal before its element.
inline constexpr int kWireLayer = 8;
inline constexpr int kNodeLayer = 9;
inline constexpr int kElementLayer = 10;
inline constexpr engine::LayerMask kBoardLayerMask =
    engine::layerBit(kWireLayer) | engine::layerBit(kNodeLayer) | engine::layerBit(kElementLayer);

class Board final : public NetIds {
  public:
    // The scene's fixed step drives the board's highlights and frees its destroyed objects.
    Board(engine::Scene& scene, float cellSize);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    engine::Scene& scene() { return scene_; }
    float cellSize() const { return cellSize_; }
    engine::LayerMask defaultLayerMask = kBoardLayerMask;
    NodeMap nodeMap;
    BoardLimits limits;
    // Raised with the player's notice when an edit is refused because the board is full.
    engine::Callback<const std::string&> limitReached;
    // Raised when an element is destroyed, while it is still readable: what keeps something per
    // element lets go of just that one at the frame's end instead of looking through them all.
    engine::Callback<ElementHandle> elementDestroyed;

    // Whether one more element or wire fits; when not, the notice has been raised.
    [[nodiscard]] bool roomForElement();
    [[nodiscard]] bool roomForWire();

    // Present until the end of the frame in which the object was destroyed; null afterwards.
    Node* node(NodeHandle h) { return nodes_.get(h); }
    const Node* node(NodeHandle h) const { return nodes_.get(h); }
    Wire* wire(WireHandle h) { return wires_.get(h); }
    const Wire* wire(WireHandle h) const { return wires_.get(h); }
    Element* element(ElementHandle h) { return elements_.get(h); }
    const Element* element(ElementHandle h) const { return elements_.get(h); }
    bool destroyedThisFrame(NodeHandle h) const { return nodes_.destroyedThisFrame(h); }
    bool destroyedThisFrame(WireHandle h) const { return wires_.destroyedThisFrame(h); }
    bool destroyedThisFrame(ElementHandle h) const { return elements_.destroyedThisFrame(h); }
    // Present and not destroyed.
    bool live(NodeHandle h) const { return nodes_.present(h) && !nodes_.destroyedThisFrame(h); }
    bool live(WireHandle h) const { return wires_.present(h) && !wires_.destroyedThisFrame(h); }
    bool live(ElementHandle h) const {
        return elements_.present(h) && !elements_.destroyedThisFrame(h);
    }

    // A marker node has no collider: nothing on the board ever finds it by position.
    NodeHandle createNode(engine::Vec3 position, bool marker = false);
    WireHandle createWire();
    ElementHandle createElement(const ElementTemplate& elementTemplate, engine::Vec3 position);
    void destroy(NodeHandle h);
    void destroy(WireHandle h);
    void destroy(ElementHandle h);

    // Node-map rules: keys have z = 0 and an existing entry is never replaced.
    void addNode(engine::Vec3 key, NodeHandle node);
    void removeNode(const Node& node);
    NodeHandle nodeAt(engine::Vec3 key) const;

    // Every live board object whose collider contains the point, wires first, then nodes, then
    // elements, each in creation order.
    std::vector<BoardHit> pointQuery(engine::Vec3 point) const;

    // A new wire between the two: one net with the larger of their ids. Costs the size of the
    // smaller net.
    void joinNets(Node& a, Node& b);
    // Makes the nodes one net of their own with the id (a net they make up whole keeps its
    // members and only takes the id).
    void formNet(const std::vector<Node*>& part, std::int32_t id);
    // Gives the id to every live node that live wires join to the start, as one net.
    void floodNetId(Node& start, std::int32_t id);
    // After a removal: gives each surviving side of the old net the initNodeId of one of its
    // own live nodes (the last listed survivor of that side), so that two live nodes share a
    // nodeId exactly when wires join them.
    void refloodSurvivors(const std::vector<NodeHandle>& survivors);

    int nodeIdOf(NodeHandle node) const override;

    // Gives a node that joins the circuit an id of its own and a net named by it, from the
    // board's counter, which is never reset (not even by a clear).
    void giveOwnNodeId(Node& node);
    std::int32_t nextNodeId() const { return nextNodeId_; }

    // Called by an object whose highlight fade has just started; only fading objects are
    // stepped, so an idle frame costs nothing however large the board.
    void fadeStarted(NodeHandle h) {
        fadingNodes_.push_back(h);
        scene_.keepAwake();
    }
    void fadeStarted(WireHandle h) {
        fadingWires_.push_back(h);
        scene_.keepAwake();
    }
    void fadeStarted(ElementHandle h) {
        fadingElements_.push_back(h);
        scene_.keepAwake();
    }

    std::size_t liveNodeCount() const { return nodes_.liveCount(); }
    std::size_t liveWireCount() const { return wires_.liveCount(); }
    std::size_t liveElementCount() const { return elements_.liveCount(); }
    template <class Fn>
    void forEachNode(Fn&& fn) {
        nodes_.forEach(std::forward<Fn>(fn));
    }
    template <class Fn>
    void forEachWire(Fn&& fn) {
        wires_.forEach(std::forward<Fn>(fn));
    }
    // Placed elements and the one being added, which is in no registry list yet.
    template <class Fn>
    void forEachElement(Fn&& fn) {
        elements_.forEach(std::forward<Fn>(fn));
    }

    engine::ColliderId addCollider(engine::Shape shape, const char* tag, int layer,
                                   std::uint64_t owner);
    void setColliderShape(engine::ColliderId id, engine::Shape shape);
    void setColliderEnabled(engine::ColliderId id, bool enabled);
    engine::Shape nodeShape(engine::Vec3 nodePoint) const;
    template <class T>
    static std::uint64_t ownerOf(engine::Handle<T> h) {
        return (std::uint64_t{h.generation} << 32) | h.index;
    }

  private:
    void fixedStep(float step);
    void enterNet(Node& node, const std::shared_ptr<Net>& net);
    void leaveNet(Node& node);
    std::vector<Node*> reachableThroughWires(Node& start, std::unordered_set<NodeHandle>& reached);

    engine::Scene& scene_;
    float cellSize_;
    std::int32_t nextNodeId_ = 1;
    engine::Pool<Node> nodes_;
    engine::Pool<Wire> wires_;
    engine::Pool<Element> elements_;
    std::vector<NodeHandle> fadingNodes_;
    std::vector<WireHandle> fadingWires_;
    std::vector<ElementHandle> fadingElements_;
    std::vector<engine::Subscription> sceneHooks_;
};

}  // namespace game
