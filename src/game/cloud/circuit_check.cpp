/*
 * Finds the first item of a circuit string that does not read back and words a message about it.
 */
#include "game/cloud/circuit_check.h"

#include "game/commands/circuit_string.h"

namespace game {

std::optional<std::string> circuitProblem(std::string_view circuit) {
    // Sizes come first, so an oversized string is never split.
    if (auto problem = circuitSizeProblem(circuit)) return problem;
    const auto pieces = splitCircuitString(circuit);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const CircuitItemRead item = readCircuitItem(pieces[i]);
        const std::string& problem = item.problem;
        if (!problem.empty()) {
            // A 100-character item shows its first 80 and then dots.
            const std::string_view shown = pieces[i].substr(0, 80);
            return "item " + std::to_string(i + 1) + " (" + std::string(shown) +
                   (pieces[i].size() > shown.size() ? "..." : "") + "): " + problem;
        }
    }
    return std::nullopt;
}

}  // namespace game
