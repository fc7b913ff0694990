#pragma once
// A component placed on the board.
#include "engine/vec.h"
#include "game/commands/command.h"
#include "game/common/element_type.h"

namespace game {

class AddElement final : public CommandOf<AddElement> {
  public:
    AddElement(engine::Vec3 position, ElementType elementType);
    static AddElement read(detail::FieldReader& fields);

    void execute(GridParentController& gridParentController, ElementsParent& elementsParent,
                 bool isUndo) const override;
    std::string serialize() const override;
    std::optional<std::string> replayProblem() const override;

    engine::Vec3 elemPosition;
    ElementType elementType;

  private:
    // A stored number outside ElementType is kept apart, so the enum never holds a value it
    // does not name.
    std::optional<std::int64_t> unknownElementType_;
};

}  // namespace game
