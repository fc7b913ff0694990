#pragma once
// Compact JSON written field by field, so keys come out in the order the stored format fixes
// (a generic JSON library would sort them or keep insertion order only by accident).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/vec.h"
#include "game/common/led_type.h"

namespace game::detail {

class JsonWriter {
  public:
    JsonWriter() { text_ += '{'; }

    JsonWriter& field(std::string_view key, std::int64_t value);
    JsonWriter& field(std::string_view key, float value);
    JsonWriter& field(std::string_view key, std::string_view value);
    JsonWriter& field(std::string_view key, engine::Vec3 value);
    JsonWriter& field(std::string_view key, engine::Color value);
    JsonWriter& field(std::string_view key, const LedType& value);
    // An object member written verbatim, already JSON.
    JsonWriter& rawField(std::string_view key, std::string_view json);

    // Closes the object; the writer is spent afterwards.
    std::string finish() {
        text_ += '}';
        return std::move(text_);
    }

  private:
    void key(std::string_view name);
    std::string text_;
    bool first_ = true;
};

}  // namespace game::detail
