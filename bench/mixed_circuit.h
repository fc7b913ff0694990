#pragma once
// A mixed circuit the board accepts in full, for the replay benchmarks: per cell a resistor with
// its value set, a wire from its right terminal whose free end is moved, a second wire that is
// drawn and deleted, and then `resistanceChanges` more values for the resistor (with two, the
// 200 x 200 board holds over 10,000 commands).
#include <string>
#include <vector>

#include "game/commands/circuit_string.h"
#include "game/commands/command.h"

namespace bench {

inline std::string mixedCircuit(int commandCount, int resistanceChanges = 0) {
    using engine::Vec3;
    using namespace game;
    const auto block = [](int x, int y) {
        return Vec3{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0};
    };
    std::vector<Command> commands;
    for (int cell = 0; static_cast<int>(commands.size()) < commandCount; ++cell) {
        const int x = 2 + (cell % 33) * 6;
        const int y = 1 + (cell / 33) * 5;
        commands.emplace_back(std::in_place_type<AddElement>,
                              AddElement{block(x, y), ElementType::RESISTOR});
        commands.emplace_back(std::in_place_type<UpdateResistance>,
                              UpdateResistance{block(x, y), 4700.0f});
        commands.emplace_back(std::in_place_type<Draw>, Draw{block(x + 1, y), block(x + 1, y + 2)});
        commands.emplace_back(std::in_place_type<Move>,
                              Move{block(x + 1, y + 2), block(x + 2, y + 2)});
        commands.emplace_back(std::in_place_type<Draw>,
                              Draw{block(x - 1, y + 2), block(x - 1, y + 3)});
        commands.emplace_back(std::in_place_type<Delete>,
                              Delete{Vec3{block(x - 1, y + 2).x, block(x - 1, y + 2).y + 0.5f, 0}});
        for (int change = 0; change < resistanceChanges; ++change) {
            commands.emplace_back(std::in_place_type<UpdateResistance>,
                                  UpdateResistance{block(x, y), change % 2 ? 220.0f : 1000.0f});
        }
    }
    commands.resize(static_cast<std::size_t>(commandCount));
    return writeCircuitString(commands);
}

}  // namespace bench
