#pragma once
// Whatever the delete tool chose under the pointer: a free node, an element or a wire.
#include "engine/vec.h"
#include "game/commands/command.h"

namespace game {

class Delete final : public CommandOf<Delete> {
  public:
    explicit Delete(engine::Vec3 deletePosition);
    static Delete read(detail::FieldReader& fields);

    void execute(GridParentController& gridParentController, ElementsParent& elementsParent,
                 bool isUndo) const override;
    std::string serialize() const override;
    std::optional<std::string> replayProblem() const override;

    // The exact pointer position of the delete, not a block centre.
    engine::Vec3 deletePosition;
};

}  // namespace game
