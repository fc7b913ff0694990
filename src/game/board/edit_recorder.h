#pragma once
// The command handler's side of every finished board edit: exactly one call per edit, with the
// positions a replay needs to find the same block, node, wire or element again.
#include <string>

#include "engine/vec.h"
#include "game/common/element_type.h"
#include "game/common/led_type.h"

namespace game {

class EditRecorder {
  public:
    virtual ~EditRecorder() = default;

    // A wire drawn between the node points of its start and end nodes.
    virtual void addNode(engine::Vec3 startPos, engine::Vec3 endPos) = 0;
    // An element placed, at its world position.
    virtual void addElement(engine::Vec3 position, ElementType elementType) = 0;
    // A node moved (block centres left and dropped on) or an element moved (the centre of the
    // block pressed, and its world position after the move).
    virtual void addMove(engine::Vec3 startPos, engine::Vec3 endPos) = 0;
    // The exact pointer position of a delete, z = 0.
    virtual void addDelete(engine::Vec3 deletePos) = 0;
    virtual void updateResistance(engine::Vec3 elementPos, float resistance) = 0;
    virtual void updateLevelId(engine::Vec3 elementPos, const std::string& levelId) = 0;
    virtual void rotate(engine::Vec3 elementPosition, float rotateAmount) = 0;
    // The LED menu hands out raw records, so ledType.button is always unset here.
    virtual void updateLed(engine::Vec3 elementPosition, const LedType& ledType) = 0;

    // Empties the history (a new circuit or a level is started); the redo stack stays.
    virtual void clearCurrentCommands() = 0;
};

}  // namespace game
