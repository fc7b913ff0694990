#pragma once
// Random boards for the simulation: a few components of every kind on a small patch, their
// terminals joined by random wires, so batteries meet parallel branches, bridges, switches,
// diodes either way round and each other. A seed always gives the same board.
#include <cstdint>
#include <random>
#include <vector>

#include "game/common/component_kinds.h"
#include "game/common/element_type.h"
#include "game/editor/testing/board_fixture.h"

namespace game::testing {

struct RandomBoardShape {
    int components = 6;
    int wires = 9;
    int columns = 4;  // component slots, 4 blocks apart
    int rows = 4;
};

// Whether a wire between the two points would put some battery's terminals on one net.
inline bool joinsABattery(BoardFixture& bench, engine::Vec3 from, engine::Vec3 to) {
    const Node* a = bench.nodeAt(from);
    const Node* b = bench.nodeAt(to);
    if (!a || !b) return false;
    for (ElementHandle handle : bench.elements().elements) {
        const Element* element = bench.element(handle);
        if (componentKind(element->elementType).model != ElectricalModel::Battery) continue;
        const Node* plus = bench.board().node(element->endNodes[0]);
        const Node* minus = bench.board().node(element->endNodes[1]);
        if ((plus->nodeId() == a->nodeId() && minus->nodeId() == b->nodeId()) ||
            (plus->nodeId() == b->nodeId() && minus->nodeId() == a->nodeId())) {
            return true;
        }
    }
    return false;
}

inline void buildRandomBoard(BoardFixture& bench, std::uint32_t seed, RandomBoardShape shape) {
    std::mt19937 rng(seed);
    // Plain modulo, so the sequence does not depend on the standard library's distributions.
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    std::vector<int> slots(static_cast<std::size_t>(shape.columns * shape.rows));
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<int>(i);
    for (std::size_t i = slots.size(); i > 1; --i) std::swap(slots[i - 1], slots[pick(i)]);
    const int count = std::min<int>(shape.components, static_cast<int>(slots.size()));
    for (int i = 0; i < count; ++i) {
        // Every board has a battery, one in three a second; resistors are the commonest part.
        ElementType type = kAllElementTypes[4 + pick(6)];
        if (i == 0 || (i == 1 && pick(3) == 0)) {
            type = kAllElementTypes[pick(4)];
        } else if (pick(3) == 0) {
            type = ElementType::RESISTOR;
        }
        const int slot = slots[static_cast<std::size_t>(i)];
        bench.placeElement(type, BoardFixture::block(2 + 4 * (slot % shape.columns),
                                                     2 + 4 * (slot / shape.columns)));
    }
    std::vector<engine::Vec3> terminals;
    for (ElementHandle handle : bench.elements().elements) {
        const Element* element = bench.element(handle);
        for (NodeHandle node : element->endNodes) {
            if (const Node* terminal = bench.board().node(node))
                terminals.push_back(terminal->nodePoint);
        }
    }
    if (terminals.empty()) return;
    const int span = 4 * std::max(shape.columns, shape.rows);
    for (int i = 0; i < shape.wires; ++i) {
        const engine::Vec3 from = terminals[pick(terminals.size())];
        engine::Vec3 to = terminals[pick(terminals.size())];
        // A few wires end on free ground, where later wires may meet them.
        if (pick(5) == 0) {
            const int x = static_cast<int>(pick(static_cast<std::size_t>(span)));
            const int y = static_cast<int>(pick(static_cast<std::size_t>(span)));
            to = BoardFixture::block(x, y);
        }
        if (from.x == to.x && from.y == to.y) continue;
        // Most wires that would join a battery's terminals are left out, or nearly every board
        // would be a short circuit.
        if (joinsABattery(bench, from, to) && pick(8) != 0) continue;
        bench.drawWire(from, to);
    }
}

}  // namespace game::testing
