/*
 * Creates and destroys the board's nodes, wires and elements, and finds them again by position.
 * Each object sits in a pool and is named by a handle; its collider carries that handle packed
 * into an owner number, which pointQuery unpacks to get from a hit back to the object. Destroying
 * removes the collider and marks the object, which stays readable until the frame ends, so lookups
 * by position check live as well. The scene's fixed step advances only the highlights listed as
 * fading.
 */
#include "game/board/board.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/cores/core_element.h"
#include "game/cores/core_factory.h"

namespace game {
namespace {

// Reverses Board::ownerOf: the low 32 bits are the index, the high 32 the generation. Owner
// 0x0000000200000005 gives index 5, generation 2.
template <class T>
engine::Handle<T> handleFromOwner(std::uint64_t owner) {
    return {static_cast<std::uint32_t>(owner & 0xffffffffu),
            static_cast<std::uint32_t>(owner >> 32)};
}

}  // namespace

Board::Board(engine::Scene& scene, float cellSize) : scene_(scene), cellSize_(cellSize) {
    // sceneHooks_ is the last member declared, so the subscriptions are destroyed before the pools
    // and fading lists they work on.
    sceneHooks_.push_back(scene.registerPool(nodes_));
    sceneHooks_.push_back(scene.registerPool(wires_));
    sceneHooks_.push_back(scene.registerPool(elements_));
    sceneHooks_.push_back(scene.onFixedUpdate(
        [this] { fixedStep(static_cast<float>(engine::FrameClock::kFixedDeltaTime)); }));
}

engine::Shape Board::nodeShape(engine::Vec3 nodePoint) const {
    // Under half a cell, so the circles of nodes in neighbouring cells never overlap: with a cell
    // of 1 they leave a gap of 0.1.
    return engine::CircleShape{nodePoint.xy(), 0.45f * cellSize_};
}

engine::ColliderId Board::addCollider(engine::Shape shape, const char* tag, int layer,
                                      std::uint64_t owner) {
    engine::Collider collider;
    collider.shape = std::move(shape);
    collider.tag = tag;
    collider.layer = layer;
    collider.owner = owner;
    return scene_.colliders().add(std::move(collider));
}

void Board::setColliderShape(engine::ColliderId id, engine::Shape shape) {
    scene_.colliders().setShape(id, std::move(shape));
}

void Board::setColliderEnabled(engine::ColliderId id, bool enabled) {
    scene_.colliders().setEnabled(id, enabled);
}

// The node starts alone in a new net. Its handle is stored first, so that everything after it can
// already name the node.
NodeHandle Board::createNode(engine::Vec3 position, bool marker) {
    const NodeHandle h = nodes_.create(Node(*this, position));
    Node& node = *nodes_.get(h);
    node.self_ = h;
    enterNet(node, std::make_shared<Net>());
    if (!marker) node.collider_ = addCollider(nodeShape(position), "node", kNodeLayer, ownerOf(h));
    return h;
}

WireHandle Board::createWire() {
    const WireHandle h = wires_.create(Wire(*this));
    wires_.get(h)->self_ = h;
    return h;
}

ElementHandle Board::createElement(const ElementTemplate& elementTemplate, engine::Vec3 position) {
    const ElementHandle h = elements_.create(Element(*this, elementTemplate, position));
    Element& element = *elements_.get(h);
    element.self_ = h;
    element.refreshCollider();
    // endNodes follows the order of the template's terminals, so entry i is the node at terminal
    // i. createNode adds to the node pool only, so the reference to the element stays valid
    // throughout the loop.
    for (std::size_t i = 0; i < elementTemplate.terminals.size(); ++i) {
        const NodeHandle terminal = createNode(element.terminalWorldPosition(i));
        nodes_.get(terminal)->elements.push_back(h);
        element.endNodes.push_back(terminal);
    }
    // Built after the loop because the core is made from the complete list of end nodes.
    element.coreElement =
        makeCoreElement(element.elementType, element.endNodes, element.coreLink_, *this);
    element.hideSelectEdges();
    return h;
}

void Board::destroy(NodeHandle h) {
    Node* node = nodes_.get(h);
    // A second destroy in the same frame still finds the node, so this check keeps its collider
    // and net from being released twice.
    if (!node || nodes_.destroyedThisFrame(h)) return;
    if (node->collider_) scene_.colliders().remove(*node->collider_);
    leaveNet(*node);
    nodes_.destroy(h);
}

void Board::destroy(WireHandle h) {
    Wire* wire = wires_.get(h);
    if (!wire || wires_.destroyedThisFrame(h)) return;
    if (wire->collider_) scene_.colliders().remove(*wire->collider_);
    wires_.destroy(h);
}

void Board::destroy(ElementHandle h) {
    Element* element = elements_.get(h);
    if (!element || elements_.destroyedThisFrame(h)) return;
    if (element->collider_) scene_.colliders().remove(*element->collider_);
    elements_.destroy(h);
    // Raised after the pool has marked the element: listeners can still read it, but live already
    // answers false.
    elementDestroyed.raise(h);
}

// The check comes before the addition: with a limit of 1500, a count of 1499 still allows one more
// and 1500 is refused.
bool Board::roomForElement() {
    if (elements_.liveCount() < limits.maxElements) return true;
    limitReached.raise("The board is full: at most " + std::to_string(limits.maxElements) +
                       " components");
    return false;
}

bool Board::roomForWire() {
    if (wires_.liveCount() < limits.maxWires) return true;
    limitReached.raise("The board is full: at most " + std::to_string(limits.maxWires) + " wires");
    return false;
}

void Board::addNode(engine::Vec3 key, NodeHandle node) {
    // try_emplace leaves an existing entry alone, so the first node at a point keeps it and a
    // later one is silently not entered.
    nodeMap.try_emplace(engine::Vec3{key.x, key.y, 0}, node);
}

void Board::removeNode(const Node& node) {
    // Only the node's own entry: a key never names a node standing elsewhere.
    auto it = nodeMap.find(engine::Vec3{node.nodePoint.x, node.nodePoint.y, 0});
    if (it != nodeMap.end() && it->second == node.handle()) nodeMap.erase(it);
}

// Answers an empty handle when nothing is entered there. Callers that go on to use the node check
// live first.
NodeHandle Board::nodeAt(engine::Vec3 key) const {
    auto it = nodeMap.find(engine::Vec3{key.x, key.y, 0});
    return it == nodeMap.end() ? NodeHandle{} : it->second;
}

std::vector<BoardHit> Board::pointQuery(engine::Vec3 point) const {
    // Objects destroyed earlier in this frame are gone for every lookup by position, even
    // though their colliders are only freed at the end of the frame.
    std::vector<BoardHit> hits;
    for (engine::ColliderId id : scene_.colliders().overlapPointAll(point.xy(), defaultLayerMask)) {
        const engine::Collider* c = scene_.colliders().get(id);
        if (c->tag == "node") {
            // The tag decides which pool the handle belongs to, since the owner number alone does
            // not say. Only the matching handle of the hit is filled.
            const auto h = handleFromOwner<Node>(c->owner);
            if (live(h)) hits.push_back({BoardTag::node, h, {}, {}});
        } else if (c->tag == "wire") {
            const auto h = handleFromOwner<Wire>(c->owner);
            if (live(h)) hits.push_back({BoardTag::wire, {}, h, {}});
        } else if (c->tag == "element") {
            const auto h = handleFromOwner<Element>(c->owner);
            if (live(h)) hits.push_back({BoardTag::element, {}, {}, h});
        }
    }
    return hits;
}

void Board::giveOwnNodeId(Node& node) {
    nextNodeId_ = node.intializeNodeId(nextNodeId_);
}

// A node no longer present answers 0, which the board's counter does not start from: it begins at
// 1.
int Board::nodeIdOf(NodeHandle node) const {
    const Node* n = nodes_.get(node);
    return n ? n->nodeId() : 0;
}

namespace {

// Steps every fading object once; a fade that a step starts runs from the next step on.
template <class T, class IsRunning>
void stepFades(engine::Pool<T>& pool, std::vector<engine::Handle<T>>& fading, float step,
               IsRunning isRunning) {
    // Takes the whole list out first. A fade started during a step is then added to the emptied
    // list, not to the one being walked.
    const auto stepping = std::exchange(fading, {});
    for (const auto h : stepping) {
        T* object = pool.get(h);
        // An object freed since its fade began is dropped from the list here.
        if (!object) continue;
        object->fixedStep(step);
        if (isRunning(*object)) fading.push_back(h);
    }
}

}  // namespace

void Board::fixedStep(float step) {
    stepFades(nodes_, fadingNodes_, step, [](const Node& n) { return n.highlight.running(); });
    stepFades(wires_, fadingWires_, step, [](const Wire& w) { return w.highlight.running(); });
    stepFades(elements_, fadingElements_, step,
              [](const Element& e) { return e.startLerpTime < e.colorLerpTime; });
    // Asks for another step only while something still fades; once all three lists are empty the
    // board lets the scene rest.
    if (!fadingNodes_.empty() || !fadingWires_.empty() || !fadingElements_.empty()) {
        scene_.keepAwake();
    }
}

}  // namespace game
