#include "game/common/component_kinds.h"

#include <algorithm>

namespace game {
namespace {

constexpr BlockOffset kRow[] = {{-1, 0}, {0, 0}, {1, 0}};
constexpr BlockOffset kTwoRows[] = {{-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
// Battery: positive first. Two-terminal parts: nodeA / anode on the left.
constexpr BlockOffset kPlusMinus[] = {{1, 0}, {-1, 0}};
constexpr BlockOffset kLeftRight[] = {{-1, 0}, {1, 0}};
// The switch's base on top, then its left and right contacts; the base starts joined to the
// right contact.
constexpr BlockOffset kSwitchTerminals[] = {{0, 1}, {-1, 0}, {1, 0}};

using enum ElementType;
using Model = ElectricalModel;
using Menu = SettingsMenu;
using Behaviour = ComponentBehaviour;

constexpr std::array<ComponentKind, 10> kKinds = {{
    {BATTERY_AA,
     "BATTERY_AA",
     kRow,
     kPlusMinus,
     Model::Battery,
     1.5,
     {0, 1},
     Menu::None,
     Behaviour::None,
     "AA 1.5V"},
    {BATTERY_9V,
     "BATTERY_9V",
     kRow,
     kPlusMinus,
     Model::Battery,
     9.0,
     {0, 1},
     Menu::None,
     Behaviour::None,
     "9V"},
    {BATTERY_18650,
     "BATTERY_18650",
     kRow,
     kPlusMinus,
     Model::Battery,
     3.7,
     {0, 1},
     Menu::None,
     Behaviour::None,
     "18650"},
    {BATTERY_12V,
     "BATTERY_12V",
     kRow,
     kPlusMinus,
     Model::Battery,
     12.0,
     {0, 1},
     Menu::None,
     Behaviour::None,
     "12V"},
    {RESISTOR,
     "RESISTOR",
     kRow,
     kLeftRight,
     Model::Resistor,
     220,
     {0, 1},
     Menu::Resistance,
     Behaviour::ResistorBands,
     "Resistor"},
    {POTENTIOMETER,
     "POTENTIOMETER",
     kRow,
     kLeftRight,
     Model::Resistor,
     10000,
     {0, 1},
     Menu::Resistance,
     Behaviour::None,
     "Pot"},
    // The fan's coil resistance: the solver sees the fan as this resistor. It is the fan's
    // own, not a setting: a lower coil would let a level pass on a fan drawing ten times its
    // rated power.
    {FAN_9V,
     "FAN_9V",
     kTwoRows,
     kLeftRight,
     Model::Resistor,
     30,
     {0, 1},
     Menu::None,
     Behaviour::Fan,
     "Fan"},
    {LED, "LED", kRow, kLeftRight, Model::Diode, 0, {0, 1}, Menu::LedColour, Behaviour::Led, "LED"},
    {DIODE_NORMAL,
     "DIODE_NORMAL",
     kRow,
     kLeftRight,
     Model::Diode,
     0,
     {0, 1},
     Menu::None,
     Behaviour::Diode,
     "Diode"},
    {SLIDE_SWITCH,
     "SLIDE_SWITCH",
     kTwoRows,
     kSwitchTerminals,
     Model::Resistor,
     0,
     {0, 2},
     Menu::Resistance,
     Behaviour::Switch,
     "Switch"},
}};

// Swapping the FAN_9V and LED rows would put type 7 at index 6 and stop the build. A forgotten row
// is caught too: the array's last entry is then zeroed, and its type 0 does not match index 9.
constexpr bool inEnumerationOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (static_cast<std::size_t>(kKinds[i].type) != i) return false;
    }
    return kKinds.size() == kAllElementTypes.size();
}
static_assert(inEnumerationOrder(), "one row per ElementType, in enumeration order");

}  // namespace

// Derived from the footprint, so a new kind needs no separate height flag.
bool ComponentKind::twoRowsHigh() const {
    return std::any_of(footprint.begin(), footprint.end(), [](BlockOffset b) { return b.y != 0; });
}

std::span<const ComponentKind> componentKinds() {
    return kKinds;
}

// There is no range check here, so the type must be a real enumerator; stored numbers go through
// elementTypeFromInt first.
const ComponentKind& componentKind(ElementType type) {
    return kKinds[static_cast<std::size_t>(type)];
}

}  // namespace game
