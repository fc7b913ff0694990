#pragma once
// A free node or an element moved from one grid block to another.
#include "engine/vec.h"
#include "game/commands/command.h"

namespace game {

class Move final : public CommandOf<Move> {
  public:
    // Logs the move, as every recorded move is logged; reading a stored one does not.
    Move(engine::Vec3 startPosition, engine::Vec3 endPosition);
    static Move read(detail::FieldReader& fields);

    void execute(GridParentController& gridParentController, ElementsParent& elementsParent,
                 bool isUndo) const override;
    std::string serialize() const override;
    std::optional<std::string> replayProblem() const override;

    // Stored end first: saved strings have always listed the fields in this order.
    engine::Vec3 endPosition;
    // The block the player pressed, which is where a replay finds the node or element again.
    engine::Vec3 startPosition;

  private:
    struct Unlogged {};
    Move(Unlogged, engine::Vec3 startPosition, engine::Vec3 endPosition);
};

}  // namespace game
