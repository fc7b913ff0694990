#pragma once
// A command: one finished board edit as a plain record of positions and values, never of board
// objects. Each kind is declared once below: its fields, its CommandType, the log line the
// history writes when it records one and, in fields(), the JSON key of each field in stored
// order with the check a stored value must pass. Reading,
// writing and checking stored items all come from these declarations (circuit_string.cpp).
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "engine/vec.h"
#include "game/commands/command_type.h"
#include "game/commands/detail/input_checks.h"
#include "game/common/element_type.h"
#include "game/common/led_type.h"

namespace game {

// One stored field: its JSON key, the member it fills and, for values read from outside, the
// check that refuses what the game could never have recorded.
template <class Record, class Value>
struct CommandField {
    std::string_view key;
    Value Record::*member;
    detail::Problem (*check)(std::string_view key, const Value& value) = nullptr;
};

// A wire drawn between the node points of its start and end nodes.
struct Draw {
    static constexpr CommandType kind = CommandType::DRAW;
    static constexpr std::string_view recordedLog = "LOG ADD NODE";
    engine::Vec3 startPosition;
    engine::Vec3 endPosition;
    static constexpr auto fields() {
        return std::tuple{CommandField<Draw, engine::Vec3>{"startPosition", &Draw::startPosition,
                                                           detail::checkPosition},
                          CommandField<Draw, engine::Vec3>{"endPosition", &Draw::endPosition,
                                                           detail::checkPosition}};
    }
};

// Whatever the delete tool chose under the pointer: a free node, an element or a wire.
struct Delete {
    static constexpr CommandType kind = CommandType::DELETE;
    static constexpr std::string_view recordedLog = "LOG Delete";
    // The exact pointer position of the delete, not a block centre; z = 0.
    engine::Vec3 deletePosition;
    static constexpr auto fields() {
        return std::tuple{CommandField<Delete, engine::Vec3>{
            "deletePosition", &Delete::deletePosition, detail::checkPosition}};
    }
};

// A component placed on the board, at its world position.
struct AddElement {
    static constexpr CommandType kind = CommandType::ADD_ELEMENT;
    static constexpr std::string_view recordedLog = "LOG ADD ELEMENT";
    engine::Vec3 elemPosition;
    ElementType elementType = ElementType::BATTERY_AA;
    static constexpr auto fields() {
        return std::tuple{
            CommandField<AddElement, engine::Vec3>{"elemPosition", &AddElement::elemPosition,
                                                   detail::checkPosition},
            CommandField<AddElement, ElementType>{"elementType", &AddElement::elementType}};
    }
};

// A free node moved (the centres of the block it left and the block it was dropped on) or an
// element moved (the centre of the block pressed, and its world position after the move).
struct Move {
    static constexpr CommandType kind = CommandType::MOVE;
    static constexpr std::string_view recordedLog = "LOG MOVE NODE";
    // The block the player pressed, which is where a replay finds the node or element again.
    engine::Vec3 startPosition;
    engine::Vec3 endPosition;
    // Stored end first: saved strings have always listed the fields in this order.
    static constexpr auto fields() {
        return std::tuple{CommandField<Move, engine::Vec3>{"endPosition", &Move::endPosition,
                                                           detail::checkPosition},
                          CommandField<Move, engine::Vec3>{"startPosition", &Move::startPosition,
                                                           detail::checkPosition}};
    }
};

// A quarter turn of an element.
struct Rotate {
    static constexpr CommandType kind = CommandType::ROTATE;
    static constexpr std::string_view recordedLog = "LOG Rotate";
    engine::Vec3 elementPosition;
    float degrees = 0;  // counter-clockwise, +90 or -90
    static constexpr auto fields() {
        return std::tuple{
            CommandField<Rotate, engine::Vec3>{"elementPosition", &Rotate::elementPosition,
                                               detail::checkPosition},
            CommandField<Rotate, float>{"degrees", &Rotate::degrees, detail::checkQuarterTurn}};
    }
};

// A resistance chosen for a resistor-core element.
struct UpdateResistance {
    static constexpr CommandType kind = CommandType::UPDATE_RESISTANCE;
    static constexpr std::string_view recordedLog = "LOG updateResistance";
    engine::Vec3 elementPosition;
    float value = 0;  // ohms
    static constexpr auto fields() {
        return std::tuple{
            CommandField<UpdateResistance, engine::Vec3>{
                "elementPosition", &UpdateResistance::elementPosition, detail::checkPosition},
            CommandField<UpdateResistance, float>{"value", &UpdateResistance::value,
                                                  detail::checkResistance}};
    }
};

// An LED colour chosen in the LED menu, with the diode model and voltage window it brings. The
// menu button is never written: stored items keep its slot as the empty reference.
struct UpdateLED {
    static constexpr CommandType kind = CommandType::UPDATE_LED;
    static constexpr std::string_view recordedLog = "LOG updateLed(";
    engine::Vec3 elementPosition;
    LedType ledType;
    static constexpr auto fields() {
        return std::tuple{
            CommandField<UpdateLED, engine::Vec3>{"elementPosition", &UpdateLED::elementPosition,
                                                  detail::checkPosition},
            CommandField<UpdateLED, LedType>{"ledType", &UpdateLED::ledType, detail::checkLedType}};
    }
};

// The level-element id given to an element in the level editor.
struct UpdateLevelId {
    static constexpr CommandType kind = CommandType::UPDATE_LEVEL_ID;
    static constexpr std::string_view recordedLog = "LOG updateLevelId";
    engine::Vec3 elementPosition;
    std::string id;
    static constexpr auto fields() {
        return std::tuple{
            CommandField<UpdateLevelId, engine::Vec3>{
                "elementPosition", &UpdateLevelId::elementPosition, detail::checkPosition},
            CommandField<UpdateLevelId, std::string>{"id", &UpdateLevelId::id,
                                                     detail::checkLevelId}};
    }
};

using Command = std::variant<Draw, Delete, AddElement, Move, Rotate, UpdateResistance, UpdateLED,
                             UpdateLevelId>;

inline CommandType commandTypeOf(const Command& command) {
    return std::visit([](const auto& record) { return record.kind; }, command);
}

}  // namespace game
