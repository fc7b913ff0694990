#pragma once
// Reads the fields of one stored command. Keys are matched by name in any order, unknown keys
// are ignored and a missing key leaves the field at zero; a key holding the wrong kind of
// value makes the whole item unreadable, since guessing would put a wrong edit on the board.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/vec.h"
#include "game/common/element_type.h"
#include "game/common/led_type.h"

namespace game::detail {

// Floats parsed straight to 32 bits, so a stored value reads back to the exact float written
// (going through a double first could round twice).
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

class FieldReader {
  public:
    explicit FieldReader(const Json& object) : object_(object) {}

    float float32(std::string_view key);
    engine::Vec3 vec3(std::string_view key);
    engine::Color color(std::string_view key);
    std::string string(std::string_view key);
    LedType ledType(std::string_view key);
    // Any JSON number with a whole value; out-of-range values are reported by the command's
    // own checks, not here.
    std::int64_t integer(std::string_view key);

    // The first problem met, if any.
    const std::optional<std::string>& error() const { return error_; }

  private:
    const Json* find(std::string_view key);
    void fail(std::string_view key, std::string_view problem);

    const Json& object_;
    std::optional<std::string> error_;
};

}  // namespace game::detail
