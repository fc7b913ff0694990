#pragma once
// A look at a circuit command string before the game replays it, so a file given to --load that
// is damaged or not a circuit at all is reported to the player instead of silently drawing less.
#include <filesystem>
#include <string>
#include <string_view>

namespace frontend {

struct CircuitFileCheck {
    int commands = 0;  // items that will replay
    int damaged = 0;   // items the replay will skip
    std::string firstProblem;

    bool nothingReadable() const { return commands == 0 && damaged > 0; }
};

struct CircuitFileRead {
    std::string text;   // the command string, without the line end an editor adds
    std::string error;  // empty when the file was read
};

// A missing, unreadable or non-regular file (a folder, say) is an error, never an empty board.
CircuitFileRead readCircuitFile(const std::filesystem::path& path);

CircuitFileCheck checkCircuitText(std::string_view text);
// The player's message for a check with damaged items, empty when there are none.
std::string describeProblems(const CircuitFileCheck& check, const std::string& fileName);

}  // namespace frontend
