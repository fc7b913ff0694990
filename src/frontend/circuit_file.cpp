/*
 * Reads a circuit string from disk and tries its items one by one without replaying them.
 * readCircuitFile gives either the text or an error, checkCircuitText counts what can and cannot
 * be read, and describeProblems turns those counts into a message.
 */
#include "frontend/circuit_file.h"

#include <system_error>

#include "game/commands/circuit_string.h"
#include "game/save/file_io.h"

namespace frontend {

CircuitFileRead readCircuitFile(const std::filesystem::path& path) {
    CircuitFileRead read;
    std::error_code error;
    // Opening a folder succeeds on Linux and reads as empty: it would pass for an empty circuit.
    if (!std::filesystem::is_regular_file(path, error)) {
        // For a folder the query itself succeeds, so the message ends at the path; a system reason
        // follows only when error was set.
        read.error =
            "cannot read the circuit file " + path.string() + (error ? ": " + error.message() : "");
        return read;
    }
    game::FileText file = game::readWholeFile(path);
    if (!file.text) {
        read.error = "cannot read the circuit file " + path.string() + ": " + file.error;
        return read;
    }
    read.text = std::move(*file.text);
    // Strips line ends of either style, however many: "abc\r\n" becomes "abc".
    while (!read.text.empty() && (read.text.back() == '\n' || read.text.back() == '\r'))
        read.text.pop_back();
    if (auto problem = game::circuitSizeProblem(read.text)) {
        read.error = "cannot read the circuit file " + path.string() + ": " + *problem;
        // Dropping the refused text keeps the rule that text and error are never both filled.
        read.text.clear();
    }
    return read;
}

CircuitFileCheck checkCircuitText(std::string_view text) {
    CircuitFileCheck check;
    for (std::string_view piece : game::splitCircuitString(text)) {
        const game::CircuitItemRead read = game::readCircuitItem(piece);
        // An item with neither a command nor a problem counts on neither side.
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
