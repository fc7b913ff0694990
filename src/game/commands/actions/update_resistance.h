/*
 * Declares the command that sets the resistance of the element at a position; the value stays a
 * plain float, with its range checked only by replayProblem.
 */
#pragma once
// A resistance chosen for a resistor-core element.
#include "engine/vec.h"
#include "game/commands/command.h"

namespace game {

class UpdateResistance final : public CommandOf<UpdateResistance> {
  public:
    UpdateResistance(engine::Vec3 elementPosition, float value);
    static UpdateResistance read(detail::FieldReader& fields);

    void execute(GridParentController& gridParentController, ElementsParent& elementsParent,
                 bool isUndo) const override;
    std::string serialize() const override;
    std::optional<std::string> replayProblem() const override;

    engine::Vec3 elementPosition;
    float value;  // ohms
};

}  // namespace game
