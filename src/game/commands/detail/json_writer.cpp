#include "game/commands/detail/json_writer.h"

#include <nlohmann/json.hpp>

#include "game/commands/float_text.h"

namespace game::detail {
namespace {

std::string quoted(std::string_view text) {
    // Invalid UTF-8 (a level id typed on some keyboard) becomes U+FFFD rather than failing
    // the whole save.
    const std::string json = nlohmann::json(std::string(text))
                                 .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // "|" and "#" separate the items of a circuit string and their names, and the string is
    // split before any JSON is read, so inside a value they are written as escapes.
    std::string out;
    out.reserve(json.size());
    for (const char c : json) {
        if (c == '|') {
            out += "\\u007c";
        } else if (c == '#') {
            out += "\\u0023";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void JsonWriter::key(std::string_view name) {
    // Keys are the format's own field names, plain ASCII that never needs escaping.
    if (!first_) text_ += ',';
    first_ = false;
    text_ += '"';
    text_ += name;
    text_ += "\":";
}

JsonWriter& JsonWriter::field(std::string_view name, std::int64_t value) {
    key(name);
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::field(std::string_view name, float value) {
    key(name);
    text_ += formatFloat32(value);
    return *this;
}

JsonWriter& JsonWriter::field(std::string_view name, std::string_view value) {
    key(name);
    text_ += quoted(value);
    return *this;
}

JsonWriter& JsonWriter::field(std::string_view name, engine::Vec3 value) {
    return rawField(
        name, JsonWriter{}.field("x", value.x).field("y", value.y).field("z", value.z).finish());
}

JsonWriter& JsonWriter::field(std::string_view name, engine::Color value) {
    return rawField(name, JsonWriter{}
                              .field("r", value.r)
                              .field("g", value.g)
                              .field("b", value.b)
                              .field("a", value.a)
                              .finish());
}

JsonWriter& JsonWriter::field(std::string_view name, const LedType& value) {
    // The button is a scene reference that commands never hold; the format keeps its slot as
    // the empty reference.
    return rawField(name, JsonWriter{}
                              .field("color", value.color)
                              .field("diodeName", value.diodeName)
                              .rawField("button", R"({"instanceID":0})")
                              .field("minVoltage", value.minVoltage)
                              .field("maxVoltage", value.maxVoltage)
                              .finish());
}

JsonWriter& JsonWriter::rawField(std::string_view name, std::string_view json) {
    key(name);
    text_ += json;
    return *this;
}

}  // namespace game::detail
