#include "game/common/element_type.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 10> kNames = {
    "BATTERY_AA",    "BATTERY_9V", "BATTERY_18650", "BATTERY_12V",  "RESISTOR",
    "POTENTIOMETER", "FAN_9V",     "LED",           "DIODE_NORMAL", "SLIDE_SWITCH"};

}  // namespace

std::string_view elementTypeName(ElementType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view{"UNKNOWN"};
}

std::optional<ElementType> elementTypeFromInt(std::int64_t value) {
    if (value < 0 || value >= static_cast<std::int64_t>(kNames.size())) return std::nullopt;
    return static_cast<ElementType>(value);
}

std::optional<ElementType> elementTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<ElementType>(i);
    }
    return std::nullopt;
}

}  // namespace game
