/*
 * Carries out edit commands on the grid, the board and the parts, and records those that took
 * effect. apply sends each command to its operation, which returns a command describing what was
 * really done, or nothing if it refused; only a returned command reaches the recorder. Parts are
 * handled by parts_, while free nodes and wires are handled here through the board. Grid blocks
 * supply the centres that nodes are looked up by and moved to.
 */
#include "game/board/board_model.h"

#include <algorithm>

#include "engine/app_log.h"
#include "game/board/edit_recorder.h"

namespace game {
namespace {

// Joins the lambdas into one callable, so std::visit picks the one that takes the command's type.
template <class... Fns>
struct Overloaded : Fns... {
    using Fns::operator()...;
};
// clang before 17 deduces no aggregate's template arguments by itself.
template <class... Fns>
Overloaded(Fns...) -> Overloaded<Fns...>;

}  // namespace

// The board needs the grid's cell size and the parts need both, so the members have to be
// initialised in the order grid, board, parts.
BoardModel::BoardModel(engine::Scene& scene, BoardSettings settings)
    : grid_(settings.xGridBlockCount, settings.yGridBlockCount,
            static_cast<float>(settings.gridBlocksParent.getGridBlockWidth()), Vec3{0, 0, 0}),
      board_(scene, grid_.GetCellSize()),
      parts_(board_, grid_) {
    const float c = grid_.GetCellSize();
    for (std::int32_t x = 0; x < grid_.GetWidth(); ++x) {
        for (std::int32_t y = 0; y < grid_.GetHeight(); ++y) {
            // The centre lies half a cell in from the block's corner: with a cell of 1, block (2,
            // 0) has its centre at (2.5, 0.5).
            grid_.SetValue(x, y,
                           GridBlock{{static_cast<float>(x) * c + c / 2,
                                      static_cast<float>(y) * c + c / 2, 0}});
        }
    }
}

bool BoardModel::apply(const Command& command) {
    // Each operation answers the record of what it did, or nothing when it refused.
    const auto applied = [this](const auto& done) {
        // An empty result means nothing was changed, so nothing is recorded and apply returns
        // false.
        if (!done) return false;
        record(*done);
        return true;
    };
    const bool changed = std::visit(
        Overloaded{
            [&](const Draw& draw) {
                return applied(addWire(draw.startPosition, draw.endPosition));
            },
            [&](const Delete& del) { return applied(remove(del.deletePosition)); },
            [&](const AddElement& add) {
                return applied(parts_.place(add.elementType, add.elemPosition));
            },
            [&](const Move& m) { return applied(move(m.startPosition, m.endPosition)); },
            [&](const Rotate& rotate) {
                return applied(parts_.rotate(rotate.elementPosition, rotate.degrees));
            },
            [&](const UpdateResistance& update) {
                return applied(parts_.setResistance(update.elementPosition, update.value));
            },
            [&](const UpdateLED& update) {
                return applied(parts_.setLed(update.elementPosition, update.ledType));
            },
            [&](const UpdateLevelId& update) {
                return applied(parts_.setLevelId(update.elementPosition, update.id));
            },
        },
        command);
    return changed;
}

void BoardModel::record(const Command& command) {
    if (recorder_) recorder_->record(command);
}

// The block at the start decides: one that holds an element moves the part, any other moves a free
// node. A start outside the grid is refused.
std::optional<Move> BoardModel::move(engine::Vec3 from, engine::Vec3 to) {
    const GridBlock* block = grid_.GetValue(from);
    if (!block) return std::nullopt;
    if (block->hasElement) return parts_.movePart(from, to);
    return moveNode(from, to);
}

bool BoardModel::hasWireOver(const GridBlock& gridBlock, NodeHandle own) const {
    const Node* moving = board_.node(own);
    for (const BoardHit& hit : board_.pointQuery(gridBlock.center)) {
        if (hit.tag != BoardTag::wire) continue;
        const Wire* wire = board_.wire(hit.wire);
        // Wires that end at the moving node do not block it. If the handle finds no node, every
        // wire counts.
        if (wire && !(moving && wire->hasNode(*moving))) return true;
    }
    return false;
}

std::optional<Move> BoardModel::moveNode(engine::Vec3 from, engine::Vec3 to) {
    const GridBlock* origin = grid_.GetValue(from);
    if (!origin || origin->hasElement) return std::nullopt;
    const NodeHandle handle = board_.nodeAt(origin->center);
    Node* node = board_.live(handle) ? board_.node(handle) : nullptr;
    if (!node) return std::nullopt;
    // Must come before the move, because removeNode finds the entry by the node's current point.
    // It also makes the node's own block count as free when it is dropped back there.
    board_.removeNode(*node);
    const GridBlock* target = grid_.GetValue(to);
    if (target && !target->hasElement && !board_.nodeAt(target->center) &&
        !hasWireOver(*target, handle)) {
        node->move(target->center);
    }
    // Back into the map where it stands, and recorded to that point: map keys always equal node
    // points, and a replay lands on the same block.
    board_.addNode(node->nodePoint, handle);
    // A blocked target is still answered with a Move, one that ends where the node already stands:
    // from (0.5, 0.5) to (0.5, 0.5).
    return Move{origin->center, node->nodePoint};
}

// Chooses at most one object, relying on the query listing wires, then nodes, then elements. A
// free node wins over the wires ending at it. At a terminal the last wire met is chosen, or
// nothing if there was none, and never the element beneath.
BoardModel::RemovalPick BoardModel::pickForRemoval(engine::Vec3 point) const {
    NodeHandle node;
    ElementHandle element;
    WireHandle wire;
    for (const BoardHit& hit : board_.pointQuery(point)) {
        if (hit.tag == BoardTag::node) {
            node = hit.node;
            break;
        }
        if (hit.tag == BoardTag::element) {
            element = hit.element;
            break;
        }
        wire = hit.wire;
    }
    // A terminal ends the walk but is never chosen; only a wire met before it can be.
    if (node && board_.node(node)->elements.empty()) return {node, {}, {}};
    if (element) return {{}, element, {}};
    return {{}, {}, wire};
}

std::optional<Delete> BoardModel::remove(engine::Vec3 at) {
    const RemovalPick pick = pickForRemoval(at);
    // An unset partsMayBeRemoved allows removal. If it refuses, the other two handles are empty,
    // so the call ends in nullopt and no wire or node is removed instead.
    if (board_.live(pick.element) && (!partsMayBeRemoved || partsMayBeRemoved())) {
        parts_.chainDestroy(pick.element);
    } else if (board_.live(pick.node) && board_.node(pick.node)->elements.empty()) {
        board_.node(pick.node)->chainDestroy();
    } else if (board_.live(pick.wire)) {
        board_.wire(pick.wire)->chainDestroy();
    } else {
        return std::nullopt;
    }
    // The exact point, so the replay picks the same object by the same rule.
    return Delete{{at.x, at.y, 0}};
}

void BoardModel::clear() {
    parts_.clearAll();
    // Sorted, so the same board always clears in the same order.
    std::vector<engine::Vec3> keys;
    // The keys are copied because chainDestroy may change the map during the walk.
    keys.reserve(board_.nodeMap.size());
    for (const auto& entry : board_.nodeMap) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end(),
              [](Vec3 a, Vec3 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    for (const Vec3& key : keys) {
        // Looked up afresh for each key, since clearing an earlier node may already have taken
        // this one with it.
        const NodeHandle node = board_.nodeAt(key);
        if (board_.live(node)) board_.node(node)->chainDestroy();
    }
}

}  // namespace game
