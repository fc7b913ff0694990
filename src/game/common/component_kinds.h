#pragma once
// Every placeable component kind, one row each: what is stored for it, where it stands, how it
// conducts, which settings menu and behaviour it has and what the picker calls it. The element
// factory, the templates, the behaviours, the settings and the painters all read this table,
// so a new kind is a new row here plus its picture.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/common/element_type.h"

namespace game {

// A block relative to the element's root, unrotated, +x right, +y up.
struct BlockOffset {
    int x = 0, y = 0;
    friend bool operator==(BlockOffset, BlockOffset) = default;
};

enum class ElectricalModel : std::uint8_t {
    Battery,   // a DC voltage source, positive on the first core terminal
    Resistor,  // a resistance between the two core terminals
    Diode,     // anode on the first core terminal
};

enum class SettingsMenu : std::uint8_t { None, Resistance, LedColour };

enum class ComponentBehaviour : std::uint8_t { None, ResistorBands, Fan, Switch, Led, Diode };

struct ComponentKind {
    ElementType type;
    std::string_view name;                   // stored in saves and written in logs
    std::span<const BlockOffset> footprint;  // the root block first; stored circuits depend on it
    std::span<const BlockOffset> terminals;  // in endNodes order; each inside the footprint
    ElectricalModel model;
    double value;  // volts of a battery, ohms of a resistance; nothing for a diode
    // The two terminals (indices into `terminals`) the core's model sits between.
    std::array<std::uint8_t, 2> coreTerminals;
    SettingsMenu settings;
    ComponentBehaviour behaviour;
    std::string_view pickerLabel;

    // Kinds two blocks high are drawn with their root on the lower row.
    bool twoRowsHigh() const;
};

// In enumeration order: componentKinds()[i].type is ElementType i.
std::span<const ComponentKind> componentKinds();
const ComponentKind& componentKind(ElementType type);

}  // namespace game
