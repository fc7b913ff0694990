#pragma once
// A command: one finished board edit as a plain record of positions and values, never of board
// objects. Replaying it calls, at the recorded positions, the same board operations a player's
// gesture calls, and those operations record a fresh command of the same kind.
#include <memory>
#include <optional>
#include <string>

#include "game/commands/command_type.h"

namespace game {

class GridParentController;
class ElementsParent;
struct CommandKV;
namespace detail {
class FieldReader;
}

class Command {
  public:
    virtual ~Command() = default;

    // Replays the edit at once. isUndo is passed on by the caller; every command replays the
    // same way whatever it says.
    virtual void execute(GridParentController& gridParentController, ElementsParent& elementsParent,
                         bool isUndo) const = 0;
    virtual CommandKV getCommandKV() const = 0;
    // The command's compact JSON, "commandType" first, then the fields in their stored order.
    virtual std::string serialize() const = 0;
    // Why a command read from outside input must not reach the board, if it must not.
    virtual std::optional<std::string> replayProblem() const = 0;

    const CommandType commandType;

  protected:
    explicit Command(CommandType type) : commandType(type) {}
    Command(const Command&) = default;
};

struct CommandKV {
    CommandKV() = default;
    CommandKV(CommandType type, std::shared_ptr<const Command> cmd)
        : commandType(type), command(std::move(cmd)) {}

    CommandType commandType = CommandType::DRAW;
    std::shared_ptr<const Command> command;
};

// Gives each concrete command its getCommandKV. Commands never change after creation, so the
// pair may hold a copy as well as the original.
template <class Self>
class CommandOf : public Command {
  public:
    CommandKV getCommandKV() const final {
        return {commandType, std::make_shared<Self>(static_cast<const Self&>(*this))};
    }

  protected:
    using Command::Command;
};

}  // namespace game
