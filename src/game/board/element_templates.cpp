#include "game/board/element_templates.h"

#include <array>

namespace game {
namespace {

const std::vector<BlockOffset> kRow = {{-1, 0}, {0, 0}, {1, 0}};
const std::vector<BlockOffset> kTwoRows = {{-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
// Battery: positive first. Two-terminal parts: nodeA / anode on the left.
const std::vector<BlockOffset> kPlusMinus = {{1, 0}, {-1, 0}};
const std::vector<BlockOffset> kLeftRight = {{-1, 0}, {1, 0}};
const std::vector<BlockOffset> kSwitchTerminals = {{0, 1}, {-1, 0}, {1, 0}};

const std::array<ElementTemplate, 10>& table() {
    static const std::array<ElementTemplate, 10> templates = {{
        {ElementType::BATTERY_AA, kRow, kPlusMinus},
        {ElementType::BATTERY_9V, kRow, kPlusMinus},
        {ElementType::BATTERY_18650, kRow, kPlusMinus},
        {ElementType::BATTERY_12V, kRow, kPlusMinus},
        {ElementType::RESISTOR, kRow, kLeftRight},
        {ElementType::POTENTIOMETER, kRow, kLeftRight},
        {ElementType::FAN_9V, kTwoRows, kLeftRight},
        {ElementType::LED, kRow, kLeftRight},
        {ElementType::DIODE_NORMAL, kRow, kLeftRight},
        {ElementType::SLIDE_SWITCH, kTwoRows, kSwitchTerminals},
    }};
    return templates;
}

}  // namespace

std::span<const ElementTemplate> elementTemplates() {
    return table();
}

const ElementTemplate& elementTemplate(ElementType type) {
    return table()[static_cast<std::size_t>(type)];
}

}  // namespace game
