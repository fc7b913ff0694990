#pragma once
// A large random board for the rebuild benchmark: resistors on a 5-block lattice and random
// wires between their terminals, one in five ending on free ground instead. Most terminals end
// up on one huge net, and every wire to free ground joins a brand-new node to it: the case
// that makes joining nets expensive.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/commands/circuit_string.h"
#include "game/commands/command.h"

namespace bench {

inline std::string wideNetCircuit(int components, int wires, std::uint32_t seed) {
    using engine::Vec3;
    using namespace game;
    const auto block = [](int x, int y) {
        return Vec3{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0};
    };
    std::mt19937 rng(seed);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<Command> commands;
    std::vector<Vec3> terminals;
    for (int i = 0; i < components; ++i) {
        const int x = 2 + 5 * (i % 40);
        const int y = 2 + 5 * (i / 40);
        commands.emplace_back(std::in_place_type<AddElement>,
                              AddElement{block(x, y), ElementType::RESISTOR});
        terminals.push_back(block(x - 1, y));
        terminals.push_back(block(x + 1, y));
    }
    const int rows = (components + 39) / 40;
    while (static_cast<int>(commands.size()) < components + wires) {
        const Vec3 from =
            terminals[static_cast<std::size_t>(pick(static_cast<int>(terminals.size())))];
        Vec3 to = terminals[static_cast<std::size_t>(pick(static_cast<int>(terminals.size())))];
        // Free ground lies on the rows between the resistors', never on a resistor's body. The
        // row is drawn before the column, one draw per statement, so every compiler builds the
        // circuit g++ always built.
        if (pick(5) == 0) {
            const int row = pick(rows);
            to = block(pick(200), 4 + 5 * row);
        }
        if (from.x == to.x && from.y == to.y) continue;
        commands.emplace_back(std::in_place_type<Draw>, Draw{from, to});
    }
    return writeCircuitString(commands);
}

// The costliest string per item once the board is bounded: one long chain of wires, then
// cycles that cut it in the middle and join it again. Every cut gives both halves ids of their
// own, which visits the whole chain.
inline std::string cutAndRejoinCircuit(int chainWires, int cycles) {
    using engine::Vec3;
    using namespace game;
    const auto point = [](int i) {
        const int row = i / 198, column = i % 198;
        const int x = 1 + (row % 2 == 0 ? column : 197 - column);
        return Vec3{static_cast<float>(x) + 0.5f, static_cast<float>(1 + row) + 0.5f, 0};
    };
    std::vector<Command> commands;
    for (int i = 0; i < chainWires; ++i)
        commands.emplace_back(std::in_place_type<Draw>, Draw{point(i), point(i + 1)});
    // A wire in a row's middle, where both ends stay one block apart.
    const int middle = (chainWires / 2 / 198) * 198 + 98;
    const Vec3 a = point(middle), b = point(middle + 1);
    const Vec3 body{(a.x + b.x) / 2, a.y, 0};
    for (int i = 0; i < cycles; ++i) {
        commands.emplace_back(std::in_place_type<Delete>, Delete{body});
        commands.emplace_back(std::in_place_type<Draw>, Draw{a, b});
    }
    return writeCircuitString(commands);
}

}  // namespace bench
