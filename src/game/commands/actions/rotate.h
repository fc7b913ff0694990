/*
 * Declares the command that turns the element at a position by a signed or unsigned amount in
 * degrees; the angle is stored unchecked until replayProblem looks at it.
 */
#pragma once
// A quarter turn of an element.
#include "engine/vec.h"
#include "game/commands/command.h"

namespace game {

class Rotate final : public CommandOf<Rotate> {
  public:
    Rotate(engine::Vec3 elementPosition, float rotateAmount);
    static Rotate read(detail::FieldReader& fields);

    void execute(GridParentController& gridParentController, ElementsParent& elementsParent,
                 bool isUndo) const override;
    std::string serialize() const override;
    std::optional<std::string> replayProblem() const override;

    engine::Vec3 elementPosition;
    float degrees;  // counter-clockwise
};

}  // namespace game
