/*
 * Looks up typed values in one JSON object and keeps the first problem in error_ instead of
 * stopping the read. A read that fails still returns a value, so a caller can read its fields in a
 * row but must look at error() before using them. Nested records get a FieldReader of their own,
 * whose problem is passed up under the outer key.
 */
#include "game/commands/detail/json_reader.h"

#include <cmath>

namespace game::detail {

const Json* FieldReader::find(std::string_view key) {
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

void FieldReader::fail(std::string_view key, std::string_view problem) {
    if (!error_) error_ = "\"" + std::string(key) + "\" " + std::string(problem);
}

float FieldReader::float32(std::string_view key) {
    const Json* value = find(key);
    if (!value) return 0.0f;
    // Null under a present key does not count as missing: it fails here, while a whole number such
    // as 90 is accepted and becomes 90.0.
    if (!value->is_number()) {
        fail(key, "is not a number");
        return 0.0f;
    }
    return value->get<float>();
}

std::int64_t FieldReader::integer(std::string_view key) {
    const Json* value = find(key);
    if (!value) return 0;
    if (value->is_number_integer()) {
        // Non-negative integers parse as unsigned, so 9223372036854775808, one above INT64_MAX,
        // would otherwise turn negative in the conversion.
        if (value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX) {
            fail(key, "is out of range");
            return 0;
        }
        return value->get<std::int64_t>();
    }
    if (value->is_number_float()) {
        const float number = value->get<float>();
        // Whole floats such as 4.0 or 4e0 are the same number; the range check keeps the
        // conversion defined.
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 1e15f) {
            return static_cast<std::int64_t>(number);
        }
        fail(key, "is not a whole number");
        return 0;
    }
    fail(key, "is not a number");
    return 0;
}

std::string FieldReader::string(std::string_view key) {
    const Json* value = find(key);
    if (!value) return {};
    if (!value->is_string()) {
        fail(key, "is not a string");
        return {};
    }
    return value->get<std::string>();
}

engine::Vec3 FieldReader::vec3(std::string_view key) {
    const Json* value = find(key);
    if (!value) return {};
    if (!value->is_object()) {
        fail(key, "is not an object");
        return {};
    }
    FieldReader inner(*value);
    // The braces fix the order x, y, z, so if several components are bad, the first in that order
    // is reported. Text in "x" under the key "p" gives: "p" "x" is not a number.
    const engine::Vec3 result{inner.float32("x"), inner.float32("y"), inner.float32("z")};
    if (inner.error()) fail(key, *inner.error());
    return result;
}

engine::Color FieldReader::color(std::string_view key) {
    const Json* value = find(key);
    // A missing colour keeps the record's zero value, alpha included.
    if (!value) return {0, 0, 0, 0};
    if (!value->is_object()) {
        fail(key, "is not an object");
        return {0, 0, 0, 0};
    }
    FieldReader inner(*value);
    const engine::Color result{inner.float32("r"), inner.float32("g"), inner.float32("b"),
                               inner.float32("a")};
    if (inner.error()) fail(key, *inner.error());
    return result;
}

LedType FieldReader::ledType(std::string_view key) {
    LedType result;
    // Set before the first return, so that a missing record does not keep whatever colour LedType
    // starts with.
    result.color = {0, 0, 0, 0};
    const Json* value = find(key);
    if (!value) return result;
    if (!value->is_object()) {
        fail(key, "is not an object");
        return result;
    }
    // "button" is a scene reference; whatever it holds, a command never carries one.
    FieldReader inner(*value);
    result.color = inner.color("color");
    result.diodeName = inner.string("diodeName");
    result.minVoltage = inner.float32("minVoltage");
    result.maxVoltage = inner.float32("maxVoltage");
    if (inner.error()) fail(key, *inner.error());
    return result;
}

}  // namespace game::detail
