#include "tools/cli/circuit_input.h"

#include <unistd.h>

#include "game/commands/circuit_string.h"
#include "game/save/file_io.h"

namespace cli {

std::optional<std::string> readCircuitText(const std::string& path, std::string& text) {
    game::FileText input =
        path == "-" ? game::readAll(STDIN_FILENO, "standard input") : game::readWholeFile(path);
    if (!input.text) return input.error;
    text = std::move(*input.text);
    // A trailing line break from an editor or a shell is not part of the stored string.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return std::nullopt;
}

std::optional<std::string> checkCircuit(std::string_view circuit) {
    if (auto problem = game::circuitSizeProblem(circuit)) return problem;
    const auto pieces = game::splitCircuitString(circuit);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const game::CircuitItemRead item = game::readCircuitItem(pieces[i]);
        const std::string& problem = item.problem;
        if (!problem.empty()) {
            const std::string_view shown = pieces[i].substr(0, 80);
            return "item " + std::to_string(i + 1) + " (" + std::string(shown) +
                   (pieces[i].size() > shown.size() ? "..." : "") + "): " + problem;
        }
    }
    return std::nullopt;
}

}  // namespace cli
