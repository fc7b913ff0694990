#pragma once
// The level-element id given to an element in the level editor.
#include <string>

#include "engine/vec.h"
#include "game/commands/command.h"

namespace game {

class UpdateLevelId final : public CommandOf<UpdateLevelId> {
  public:
    UpdateLevelId(engine::Vec3 elementPosition, std::string id);
    static UpdateLevelId read(detail::FieldReader& fields);

    void execute(GridParentController& gridParentController, ElementsParent& elementsParent,
                 bool isUndo) const override;
    std::string serialize() const override;
    std::optional<std::string> replayProblem() const override;

    engine::Vec3 elementPosition;
    std::string id;
};

}  // namespace game
