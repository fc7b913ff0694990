#pragma once
// The placeable component kinds. The numbers are stored in circuit command strings and saves.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class ElementType : std::int32_t {
    BATTERY_AA = 0,
    BATTERY_9V = 1,
    BATTERY_18650 = 2,
    BATTERY_12V = 3,
    RESISTOR = 4,
    POTENTIOMETER = 5,
    FAN_9V = 6,
    LED = 7,
    DIODE_NORMAL = 8,
    SLIDE_SWITCH = 9,
};

inline constexpr std::array<ElementType, 10> kAllElementTypes = {
    ElementType::BATTERY_AA,  ElementType::BATTERY_9V, ElementType::BATTERY_18650,
    ElementType::BATTERY_12V, ElementType::RESISTOR,   ElementType::POTENTIOMETER,
    ElementType::FAN_9V,      ElementType::LED,        ElementType::DIODE_NORMAL,
    ElementType::SLIDE_SWITCH};

std::string_view elementTypeName(ElementType type);
// Stored values outside the enumeration are refused rather than cast.
std::optional<ElementType> elementTypeFromInt(std::int64_t value);
std::optional<ElementType> elementTypeFromName(std::string_view name);

}  // namespace game
