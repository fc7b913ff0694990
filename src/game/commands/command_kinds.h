#pragma once
// Every kind of command, one row each: its stored name and how a stored item of that kind is
// read. The names of CommandType and the reader of circuit strings both come from here.
#include <memory>
#include <span>
#include <string_view>

#include "game/commands/command_type.h"

namespace game {

class Command;
namespace detail {
class FieldReader;
}

using ReadCommand = std::shared_ptr<const Command> (*)(detail::FieldReader& fields);

struct CommandKind {
    CommandType type;
    std::string_view name;  // labels each item of a circuit command string
    ReadCommand read;       // null for VALUE, which no command has
};

// In enumeration order: commandKinds()[i].type is CommandType i.
std::span<const CommandKind> commandKinds();

}  // namespace game
