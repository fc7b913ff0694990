/*
 * Loads level records from disk into a record the caller owns, treating an entry the parser
 * dropped as an error and replacing the caller's record only once the read, the parse and that
 * check have succeeded.
 */
#include "tools/cli/levels_file.h"

#include "game/save/file_io.h"

namespace cli {

std::optional<std::string> droppedProblem(const std::string& path,
                                          const game::ReadResult<game::SaveDAO>& parsed) {
    if (parsed.dropped.empty()) return std::nullopt;
    const game::DroppedEntry& first = parsed.dropped.front();
    return path + ": " + first.name + " cannot be read: " + first.reason;
}

std::optional<std::string> readLevelsFile(const std::string& path, game::SaveDAO& record) {
    const game::FileText file = game::readWholeFile(path);
    if (!file.text) return file.error;
    const std::string& text = *file.text;
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text that does not open with a brace is wrapped for the parser: `[a, b]` becomes
    // `{"levels":[a, b]}`.
    const bool wholeRecord = first != std::string::npos && text[first] == '{';
    auto parsed = game::parseSaveDAO(wholeRecord ? text : "{\"levels\":" + text + "}");
    if (!parsed) return path + " does not hold level records: " + parsed.error;
    if (auto problem = droppedProblem(path, parsed)) return problem;
    record = std::move(*parsed.value);
    return std::nullopt;
}

}  // namespace cli
