/*
 * Declares the command that holds a wire's two end points; the constructor takes them as given,
 * and replayProblem tells whether they can be replayed.
 */
#pragma once
// A wire drawn between two node points.
#include "engine/vec.h"
#include "game/commands/command.h"

namespace game {

class Draw final : public CommandOf<Draw> {
  public:
    Draw(engine::Vec3 startPosition, engine::Vec3 endPosition);
    static Draw read(detail::FieldReader& fields);

    void execute(GridParentController& gridParentController, ElementsParent& elementsParent,
                 bool isUndo) const override;
    std::string serialize() const override;
    std::optional<std::string> replayProblem() const override;

    // The replay begins the wire here and finishes it at endPosition, so the two are not
    // interchangeable.
    engine::Vec3 startPosition;
    engine::Vec3 endPosition;
};

}  // namespace game
