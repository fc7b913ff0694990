#include "frontend/circuit_file.h"

#include "game/commands/circuit_string.h"

namespace frontend {

CircuitFileCheck checkCircuitText(std::string_view text) {
    CircuitFileCheck check;
    for (std::string_view piece : game::splitCircuitString(text)) {
        const game::CircuitItemRead read = game::readCircuitItem(piece);
        if (read.command) {
            ++check.commands;
        } else if (!read.problem.empty()) {
            if (check.damaged++ == 0) check.firstProblem = read.problem;
        }
    }
    return check;
}

std::string describeProblems(const CircuitFileCheck& check, const std::string& fileName) {
    if (check.damaged == 0) return {};
    if (check.nothingReadable()) return fileName + " is not a circuit the game can read";
    return std::to_string(check.damaged) + " damaged edits in " + fileName + " were left out";
}

}  // namespace frontend
