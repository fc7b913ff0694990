/*
 * Turns commands into circuit string items and back. Writing joins the type name and the command's
 * JSON; reading splits on the same separators, looks the name up in the command table, parses the
 * JSON and lets the command judge its own values. Bad input comes back as problem text, so a
 * caller can report it by piece number.
 */
#include "game/commands/circuit_string.h"

#include <algorithm>

#include "game/commands/command.h"
#include "game/commands/command_kinds.h"
#include "game/commands/detail/json_reader.h"

namespace game {
namespace {

// Gives one part more than there are separators, so the result is never empty: "a||b" split at the
// bar gives "a", "" and "b", and empty text gives one empty part. The parts are views into the
// text, which must outlive them.
std::vector<std::string_view> splitAll(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(begin));
            return parts;
        }
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

CircuitItemRead damaged(std::string problem) {
    return {nullptr, std::move(problem)};
}

}  // namespace

std::string circuitItem(const Command& command) {
    std::string item(commandTypeName(command.commandType));
    item += '#';
    item += command.serialize();
    return item;
}

std::optional<std::string> circuitSizeProblem(std::string_view text) {
    if (text.size() > kMaxCircuitBytes) return "the circuit is larger than 16 MB";
    // Bars plus one is the number of pieces splitCircuitString would return, found without
    // building them. Empty pieces count too: 7,999 bars make 8,000 items and pass, one more bar is
    // refused.
    const auto items = static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')) + 1;
    if (items > kMaxCircuitItems)
        return "the circuit has " + std::to_string(items) + " items; at most " +
               std::to_string(kMaxCircuitItems) + " are read";
    return std::nullopt;
}

std::vector<std::string_view> splitCircuitString(std::string_view text) {
    return splitAll(text, '|');
}

CircuitItemRead readCircuitItem(std::string_view piece) {
    const std::vector<std::string_view> parts = splitAll(piece, '#');
    const std::string_view name = parts[0];
    // An empty piece, such as the one after a trailing bar, is neither a command nor a problem.
    if (name.empty()) return {};
    if (parts.size() < 2) return damaged("has no \"#\"");
    const std::optional<CommandType> type = commandTypeFromName(name);
    if (!type) return damaged("names no command: \"" + std::string(name) + "\"");
    // The table is indexed by the enum's number, so its rows must stay in the order of
    // CommandType. VALUE has a name but no reader, hence the null test before the call.
    const ReadCommand read = commandKinds()[static_cast<std::size_t>(*type)].read;
    if (!read) return damaged("names VALUE, which no command has");

    detail::Json json;
    try {
        json = detail::Json::parse(parts[1]);
    } catch (const nlohmann::json::exception& error) {
        return damaged(std::string("holds JSON that does not parse: ") + error.what());
    }
    if (!json.is_object()) return damaged("holds JSON that is not an object");

    detail::FieldReader fields(json);
    std::shared_ptr<const Command> command = read(fields);
    // The reader notes a wrong field and still returns a command, so its error must be looked at
    // before the command's values are judged or used.
    if (fields.error()) return damaged("has a field of the wrong kind: " + *fields.error());
    if (auto problem = command->replayProblem()) return damaged("cannot be replayed: " + *problem);
    return {std::move(command), {}};
}

}  // namespace game
