#pragma once
// An LED colour chosen in the LED menu, with the diode model and voltage window it brings.
#include "engine/vec.h"
#include "game/commands/command.h"
#include "game/common/led_type.h"

namespace game {

class UpdateLED final : public CommandOf<UpdateLED> {
  public:
    UpdateLED(engine::Vec3 elementPosition, const LedType& ledType);
    static UpdateLED read(detail::FieldReader& fields);

    void execute(GridParentController& gridParentController, ElementsParent& elementsParent,
                 bool isUndo) const override;
    std::string serialize() const override;
    std::optional<std::string> replayProblem() const override;

    engine::Vec3 elementPosition;
    LedType ledType;  // never carries a menu button
};

}  // namespace game
