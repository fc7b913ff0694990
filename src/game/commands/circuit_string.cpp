/*
 * Converts commands to and from the items of a circuit string, driven in both directions by each
 * record's fields() tuple, so a new field of an already handled type needs no change here. Writing
 * goes from circuitItem to commandJson, which visits the variant and writes field by field. For
 * reading, splitCircuitString cuts the text and readCircuitItem takes one piece, finds its kind by
 * name, fills a record and then runs that record's checks. A step that refuses the piece returns a
 * problem text instead of a command.
 */
#include "game/commands/circuit_string.h"

#include <algorithm>
#include <utility>

#include "game/commands/detail/json_reader.h"
#include "game/commands/detail/json_writer.h"

namespace game {
namespace {

// The parts are views into the text, so its owner must outlive them. Empty parts are kept: "a||b"
// gives "a", "" and "b", and an empty text gives one empty part, so parts[0] exists for every
// input.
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
    return {std::nullopt, std::move(problem)};
}

// One field written under its key.
void writeField(detail::JsonWriter& json, std::string_view key, const engine::Vec3& value) {
    json.field(key, value);
}
void writeField(detail::JsonWriter& json, std::string_view key, const float& value) {
    json.field(key, value);
}
void writeField(detail::JsonWriter& json, std::string_view key, const std::string& value) {
    json.field(key, std::string_view{value});
}
void writeField(detail::JsonWriter& json, std::string_view key, const LedType& value) {
    json.field(key, value);
}
void writeField(detail::JsonWriter& json, std::string_view key, const ElementType& value) {
    // Stored as its number, which FieldRead turns back through elementTypeFromInt.
    json.field(key, static_cast<std::int64_t>(value));
}

// One field read from its key. A value of the wrong kind is the reader's error; a value of the
// right kind that names nothing the game has is a problem of its own.
struct FieldRead {
    detail::FieldReader& fields;
    std::optional<std::string>& problem;

    void operator()(std::string_view key, engine::Vec3& out) const { out = fields.vec3(key); }
    void operator()(std::string_view key, float& out) const { out = fields.float32(key); }
    void operator()(std::string_view key, std::string& out) const { out = fields.string(key); }
    void operator()(std::string_view key, LedType& out) const { out = fields.ledType(key); }
    void operator()(std::string_view key, ElementType& out) const {
        const std::int64_t stored = fields.integer(key);
        const std::optional<ElementType> type = elementTypeFromInt(stored);
        // The enum never holds a value it does not name.
        out = type.value_or(ElementType::BATTERY_AA);
        // An earlier problem is kept. BATTERY_AA is only a placeholder here, since readCircuitItem
        // drops the record once a problem is set.
        if (!type && !problem)
            problem = "\"" + std::string(key) + "\" " + std::to_string(stored) +
                      " is not a component kind";
    }
};

template <class Record>
Record readRecord(detail::FieldReader& fields, std::optional<std::string>& problem) {
    Record record{};
    const FieldRead read{fields, problem};
    // The comma fold runs left to right, so fields are read in fields() order, and each member's
    // type picks the FieldRead overload.
    std::apply([&](const auto&... field) { (read(field.key, record.*field.member), ...); },
               Record::fields());
    return record;
}

template <class Record>
std::optional<std::string> checkRecord(const Record& record) {
    std::optional<std::string> problem;
    const auto check = [&](const auto& field) {
        // Stops at the first failing field. The check is null for elementType, whose range
        // FieldRead has already tested while reading.
        if (!problem && field.check) problem = field.check(field.key, record.*field.member);
    };
    std::apply([&](const auto&... field) { (check(field), ...); }, Record::fields());
    return problem;
}

// The record whose kind is `type`, read from the fields; none for VALUE, which no record has.
template <std::size_t I = 0>
std::optional<Command> readOfType(CommandType type, detail::FieldReader& fields,
                                  std::optional<std::string>& problem) {
    // Past the last alternative no kind matched. The recursion unrolls at compile time, one
    // instance per alternative of Command, and compares kinds at run time.
    if constexpr (I == std::variant_size_v<Command>) {
        return std::nullopt;
    } else {
        using Record = std::variant_alternative_t<I, Command>;
        if (Record::kind == type) return Command{readRecord<Record>(fields, problem)};
        return readOfType<I + 1>(type, fields, problem);
    }
}

}  // namespace

std::string commandJson(const Command& command) {
    return std::visit(
        [](const auto& record) {
            detail::JsonWriter json;
            // The number comes from the record's own kind, so a Rotate starts with
            // {"commandType":5.
            json.field("commandType", static_cast<std::int64_t>(record.kind));
            std::apply(
                [&](const auto&... field) {
                    (writeField(json, field.key, record.*field.member), ...);
                },
                std::decay_t<decltype(record)>::fields());
            return json.finish();
        },
        command);
}

std::string circuitItem(const Command& command) {
    std::string item(commandTypeName(commandTypeOf(command)));
    item += '#';
    item += commandJson(command);
    return item;
}

std::optional<std::string> circuitSizeProblem(std::string_view text) {
    if (text.size() > kMaxCircuitBytes) return "the circuit is larger than 16 MB";
    // Separators plus one, because empty pieces count too: 7,999 bars make 8,000 items, which
    // still passes. The size test comes first, so this scan covers at most kMaxCircuitBytes.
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
    // No command and no problem together tell the caller to skip the piece silently.
    if (name.empty()) return {};
    if (parts.size() < 2) return damaged("has no \"#\"");
    const std::optional<CommandType> type = commandTypeFromName(name);
    if (!type) return damaged("names no command: \"" + std::string(name) + "\"");
    // The name table does contain VALUE, so the lookup above succeeds for it. It has to be refused
    // here because readOfType would return none, and the checks below dereference that result.
    if (*type == CommandType::VALUE) return damaged("names VALUE, which no command has");

    detail::Json json;
    // Parse errors throw. The library shares one exception type among its basic_json variants, so
    // this catch also covers the 32-bit float Json.
    try {
        json = detail::Json::parse(parts[1]);
    } catch (const nlohmann::json::exception& error) {
        return damaged(std::string("holds JSON that does not parse: ") + error.what());
    }
    if (!json.is_object()) return damaged("holds JSON that is not an object");

    detail::FieldReader fields(json);
    std::optional<std::string> problem;
    std::optional<Command> command = readOfType(*type, fields, problem);
    // Wrong kinds are reported before any value check, so checkRecord never judges a field that
    // could not be read.
    if (fields.error()) return damaged("has a field of the wrong kind: " + *fields.error());
    // A problem found while reading, such as an unknown component number, takes precedence over
    // the record's checks.
    if (!problem)
        problem = std::visit([](const auto& record) { return checkRecord(record); }, *command);
    if (problem) return damaged("cannot be replayed: " + *problem);
    return {std::move(command), {}};
}

}  // namespace game
