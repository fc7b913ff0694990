/*
 * Turns a circuit command string into packed bits and back. Two bits say which form follows:
 * nothing, the commands field by field, or the plain text. In the command form each kind's code
 * comes before its fields, and the type of a field picks the writeField() or readField() that
 * handles it. Both directions carry a Context through the circuit, so each pair must take the same
 * bits and update it alike. The reader needs the same list of parts, in the same order, as the
 * writer had.
 */
#include "game/sharing/detail/circuit_packing.h"

#include <array>
#include <tuple>
#include <utility>

#include "game/commands/circuit_string.h"

namespace game::detail {
namespace {

// The fields of every command, in stored order, are part of the packed form: a command that
// gains or loses one needs a new share code version, and the codes shared before it keep
// their reader.
static_assert(std::tuple_size_v<decltype(Draw::fields())> == 2 &&
                  std::tuple_size_v<decltype(Delete::fields())> == 1 &&
                  std::tuple_size_v<decltype(AddElement::fields())> == 2 &&
                  std::tuple_size_v<decltype(Move::fields())> == 2 &&
                  std::tuple_size_v<decltype(Rotate::fields())> == 2 &&
                  std::tuple_size_v<decltype(UpdateResistance::fields())> == 2 &&
                  std::tuple_size_v<decltype(UpdateLED::fields())> == 2 &&
                  std::tuple_size_v<decltype(UpdateLevelId::fields())> == 2 &&
                  std::variant_size_v<Command> == 8,
              "the commands changed: give share codes a new version for them");

// These numbers stand in the packed form, so changing one changes what existing codes mean. Two
// bits can also hold 3, which is no form and is refused by readCircuit().
enum class CircuitForm : std::uint32_t { Empty = 0, Commands = 1, Text = 2 };
constexpr int kCircuitFormBits = 2;

// Kinds by how often a level's circuits hold them: a wire is one bit.
constexpr std::array<CommandType, 8> kKindsByUse = {
    CommandType::DRAW,        CommandType::UPDATE_RESISTANCE,
    CommandType::ADD_ELEMENT, CommandType::UPDATE_LEVEL_ID,
    CommandType::UPDATE_LED,  CommandType::DELETE,
    CommandType::MOVE,        CommandType::ROTATE};

// The colours of the LED menu when this form was made. A colour in the list is its place in it;
// any other is written out in full.
struct LedColour {
    // An entry replaces the values in full, so editing or reordering the list would change the
    // colours of codes already written with it.
    engine::Color color;
    std::string_view diodeName;
    float minVoltage;
    float maxVoltage;
};
constexpr std::array<LedColour, 5> kLedColours = {{
    {{0.8F, 0.04F, 0.04F, 1}, "redLed", 1.7F, 2.2F},
    {{1, 0.5F, 0.08F, 1}, "orangeLed", 1.9F, 2.4F},
    {{1, 0.93F, 0.1F, 1}, "yellowLed", 2.2F, 2.7F},
    {{0.1F, 0.9F, 0.52F, 1}, "greenLed", 3.0F, 3.6F},
    {{0.2F, 0.45F, 1, 1}, "blueLed", 3.1F, 3.7F},
}};

bool sameBits(float a, float b) {
    return bitsOf(a) == bitsOf(b);
}

// The match has to be exact in every value compared, because the reader puts the listed values
// back: a near match would return a slightly different colour.
bool isColour(const LedType& led, const LedColour& colour) {
    return led.diodeName == colour.diodeName && sameBits(led.color.r, colour.color.r) &&
           sameBits(led.color.g, colour.color.g) && sameBits(led.color.b, colour.color.b) &&
           sameBits(led.color.a, colour.color.a) && sameBits(led.minVoltage, colour.minVoltage) &&
           sameBits(led.maxVoltage, colour.maxVoltage);
}

// What the fields of one circuit's commands are written against.
struct Context {
    // Held by reference, so the list must outlive the context.
    const std::vector<ElementLevelData>& parts;
    BlockCursor cursor;
    // One answer for the whole circuit, stored ahead of its first command and passed along with
    // every position.
    bool blocksOnly = true;
    std::size_t added = 0;  // components placed so far, matched to the parts in order
};

// A level sets its parts out along this row: the first position is a few steps from here.
constexpr BlockCursor kCircuitStart{0, 190};

void writeField(FieldWriter& out, Context& context, const engine::Vec3& value) {
    out.point(value, context.cursor, context.blocksOnly);
}

void writeField(FieldWriter& out, Context&, const float& value) {
    out.float32(value);
}

// A level id: the place of the part that has it, from 1, or 0 and the id.
void writeField(FieldWriter& out, Context& context, const std::string& value) {
    // With three parts, the id of the second is written as 2, and an id none of them has as 0 and
    // its text. If parts share an id, the first is taken, which reads back as the same id.
    for (std::size_t i = 0; i < context.parts.size(); ++i) {
        if (context.parts[i].elementId == value) {
            out.bits.number(static_cast<std::uint32_t>(i + 1));
            return;
        }
    }
    out.bits.number(0);
    out.string(value);
}

// The place of the colour in the list, from 1, or 0 and the colour in full.
void writeField(FieldWriter& out, Context&, const LedType& value) {
    // The exact redLed entry is written as 1 and blueLed as 5. The name alone is not enough:
    // redLed with another voltage is written as 0 and then its name and six floats.
    for (std::size_t i = 0; i < kLedColours.size(); ++i) {
        if (isColour(value, kLedColours[i])) {
            out.bits.number(static_cast<std::uint32_t>(i + 1));
            return;
        }
    }
    out.bits.number(0);
    out.string(value.diodeName);
    for (const float channel : {value.color.r, value.color.g, value.color.b, value.color.a,
                                value.minVoltage, value.maxVoltage})
        out.float32(channel);
}

// A component placed: set when it is the kind of the next part of the level.
void writeField(FieldWriter& out, Context& context, const ElementType& value) {
    // Counts every component, matching or not, so one that differs still uses up its part. For
    // parts of kinds A and B, the components A, C, B give the flags 1, 0, 0: the third has no part
    // left to match.
    const std::size_t part = context.added++;
    const bool next = part < context.parts.size() && context.parts[part].elementType == value;
    out.bits.flag(next);
    if (!next) out.bits.number(static_cast<std::uint32_t>(value));
}

// The readField() overloads answer false when the bits run out or hold a value that cannot be
// right; readCircuit() then drops the whole circuit.
bool readField(FieldReader& in, Context& context, engine::Vec3& value) {
    const auto point = in.point(context.cursor, context.blocksOnly);
    if (point) value = *point;
    return point.has_value();
}

bool readField(FieldReader& in, Context&, float& value) {
    const auto read = in.float32();
    if (read) value = *read;
    return read.has_value();
}

bool readField(FieldReader& in, Context& context, std::string& value) {
    const auto part = in.bits.number();
    // Places count from 1, so the size itself is in range: with three parts, 3 is the last and 4
    // is damage.
    if (!part || *part > context.parts.size()) return false;
    if (*part > 0) {
        value = context.parts[*part - 1].elementId;
        return true;
    }
    auto text = in.string();
    if (text) value = std::move(*text);
    return text.has_value();
}

bool readField(FieldReader& in, Context&, LedType& value) {
    const auto colour = in.bits.number();
    // The check comes before the lookup, as a number above the list's size would index past its
    // end.
    if (!colour || *colour > kLedColours.size()) return false;
    if (*colour > 0) {
        const LedColour& known = kLedColours[*colour - 1];
        // The stream carries nothing for the third member, so it is given as none.
        value = {known.color, std::string(known.diodeName), std::nullopt, known.minVoltage,
                 known.maxVoltage};
        return true;
    }
    auto name = in.string();
    if (!name) return false;
    value.diodeName = std::move(*name);
    for (float* channel : {&value.color.r, &value.color.g, &value.color.b, &value.color.a,
                           &value.minVoltage, &value.maxVoltage}) {
        const auto read = in.float32();
        if (!read) return false;
        *channel = *read;
    }
    return true;
}

bool readField(FieldReader& in, Context& context, ElementType& value) {
    // Counted before anything can fail or return, as in writeField(), so both sides stand at the
    // same part for every component.
    const std::size_t part = context.added++;
    const auto next = in.bits.flag();
    if (!next) return false;
    if (*next) {
        // The writer sets the flag only for a part that exists, so a set flag past the last part
        // is damage.
        if (part >= context.parts.size()) return false;
        value = context.parts[part].elementType;
        return true;
    }
    const auto number = in.bits.number();
    // The number goes through elementTypeFromInt() instead of a cast, so one it turns away fails
    // the read.
    const auto type = number ? elementTypeFromInt(*number) : std::nullopt;
    if (type) value = *type;
    return type.has_value();
}

// The commands, when the circuit is exactly what the game writes for them.
std::optional<std::vector<Command>> commandsOf(std::string_view circuit) {
    // A size problem, a piece that does not read as a command, or a string that does not write
    // back the same each give none, and writeCircuit() then falls back to the text.
    if (circuitSizeProblem(circuit)) return std::nullopt;
    std::vector<Command> commands;
    for (const std::string_view piece : splitCircuitString(circuit)) {
        CircuitItemRead item = readCircuitItem(piece);
        if (!item.command) return std::nullopt;
        commands.push_back(std::move(*item.command));
    }
    // Reading may accept a spelling that writing would not produce. The packed commands do not
    // keep the spelling, so such a circuit would come back changed.
    if (writeCircuitString(commands) != circuit) return std::nullopt;
    return commands;
}

// The place in the list is the code, and number() spends fewer bits on low ones: DRAW is 0 and
// takes one bit, UPDATE_RESISTANCE is 1 and takes three, ROTATE is 7 and takes seven.
std::uint32_t kindCode(CommandType kind) {
    for (std::size_t i = 0; i < kKindsByUse.size(); ++i)
        if (kKindsByUse[i] == kind) return static_cast<std::uint32_t>(i);
    return 0;  // every kind is in the list (static_assert above)
}

// An empty record of the kind, to be filled in.
template <std::size_t I = 0>
std::optional<Command> commandOfKind(CommandType kind) {
    // The recursion tries one alternative of Command at a time and ends one past the last, where
    // no kind has matched.
    if constexpr (I == std::variant_size_v<Command>) {
        return std::nullopt;
    } else {
        using Record = std::variant_alternative_t<I, Command>;
        if (Record::kind == kind) return Command{Record{}};
        return commandOfKind<I + 1>(kind);
    }
}

// One position off a block centre turns the answer to false for the whole circuit, since a single
// flag covers all its positions. A circuit with no positions gives true.
bool usesBlocksOnly(const std::vector<Command>& commands) {
    bool blocksOnly = true;
    for (const Command& command : commands) {
        std::visit(
            [&](const auto& record) {
                std::apply(
                    [&](const auto&... field) {
                        const auto check = [&](const auto& value) {
                            // Decided at compile time, so isBlockCentre() is compiled for
                            // positions alone and fields of other types are passed over.
                            if constexpr (std::is_same_v<std::decay_t<decltype(value)>,
                                                         engine::Vec3>) {
                                blocksOnly = blocksOnly && isBlockCentre(value);
                            }
                        };
                        (check(record.*field.member), ...);
                    },
                    std::decay_t<decltype(record)>::fields());
            },
            command);
    }
    return blocksOnly;
}

}  // namespace

void writeCircuit(FieldWriter& out, std::string_view circuit,
                  const std::vector<ElementLevelData>& parts) {
    if (circuit.empty()) {
        out.bits.bits(static_cast<std::uint32_t>(CircuitForm::Empty), kCircuitFormBits);
        return;
    }
    const auto commands = commandsOf(circuit);
    if (!commands) {
        out.bits.bits(static_cast<std::uint32_t>(CircuitForm::Text), kCircuitFormBits);
        out.string(circuit);
        return;
    }
    out.bits.bits(static_cast<std::uint32_t>(CircuitForm::Commands), kCircuitFormBits);
    // The empty string has been dealt with above, so the count is stored less one: a single
    // command is 0 and five are 4. readCircuit() therefore loops up to and including the number.
    out.bits.number(static_cast<std::uint32_t>(commands->size() - 1));
    Context context{parts, kCircuitStart, usesBlocksOnly(*commands)};
    out.bits.flag(context.blocksOnly);
    for (const Command& command : *commands) {
        out.bits.number(kindCode(commandTypeOf(command)));
        // A fold over the comma runs left to right, so the fields go out in the order fields()
        // lists them. The reader folds over the same list and depends on that order.
        std::visit(
            [&](const auto& record) {
                std::apply(
                    [&](const auto&... field) {
                        (writeField(out, context, record.*field.member), ...);
                    },
                    std::decay_t<decltype(record)>::fields());
            },
            command);
    }
}

std::optional<std::string> readCircuit(FieldReader& in,
                                       const std::vector<ElementLevelData>& parts) {
    const auto form = in.bits.bits(kCircuitFormBits);
    if (!form) return std::nullopt;
    switch (static_cast<CircuitForm>(*form)) {
        case CircuitForm::Empty:
            return std::string();
        case CircuitForm::Text:
            return in.string();
        case CircuitForm::Commands:
            break;
        default:
            return std::nullopt;
    }
    const auto last = in.bits.number();
    // The flag is read only after the count was, so blocksOnly is none if either is missing. The
    // test below can then use *last without a check of its own.
    const auto blocksOnly = last ? in.bits.flag() : std::nullopt;
    // The number is the count less one, so the highest allowed is kMaxCircuitItems - 1. This also
    // keeps a damaged count from driving a very long loop.
    if (!blocksOnly || *last >= kMaxCircuitItems) return std::nullopt;
    Context context{parts, kCircuitStart, *blocksOnly};
    std::vector<Command> commands;
    for (std::uint32_t i = 0; i <= *last; ++i) {
        const auto code = in.bits.number();
        // Checked before it is used as an index into the list of kinds.
        if (!code || *code >= kKindsByUse.size()) return std::nullopt;
        auto command = commandOfKind(kKindsByUse[*code]);
        bool read = true;
        // The record starts empty and its fields are filled in place. Once one fails, the && keeps
        // the rest from being read, and the half-filled record is dropped.
        std::visit(
            [&](auto& record) {
                std::apply(
                    [&](const auto&... field) {
                        ((read = read && readField(in, context, record.*field.member)), ...);
                    },
                    std::decay_t<decltype(record)>::fields());
            },
            *command);
        if (!read) return std::nullopt;
        commands.push_back(std::move(*command));
    }
    // For an undamaged stream this is the very string that was packed, as commandsOf() lets
    // through only circuits that this call writes back unchanged.
    return writeCircuitString(commands);
}

}  // namespace game::detail
