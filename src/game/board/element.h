#pragma once
// A component placed on the board: its footprint of blocks, its terminal nodes, its electrical
// core. Terminals and footprint follow the element's root position and quarter turns.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/colliders.h"
#include "engine/vec.h"
#include "game/board/element_templates.h"
#include "game/common/board_handles.h"
#include "game/common/element_level_data.h"
#include "game/cores/core_element.h"
#include "game/cores/core_owner.h"

namespace game {

class Board;
class Node;
class Wire;

// The level id shown on a component; criteria are matched to components by its text.
struct LevelIdLabel {
    std::string text;
    bool visible = false;

    // An empty id leaves the label as it was.
    void updateElementId(const std::string& elementLevelId);
    bool elementIdEquals(const std::string& sourceElementLevelId) const {
        return text == sourceElementLevelId;
    }
};

// The level attachment every component carries: its pass criterion and its level id label.
struct ElementLevelConfigs {
    ElementLevelData levelData;  // elementType is the component's own
    LevelIdLabel elementId;

    // Takes the criterion and shows its id; an empty id leaves the label as it was.
    void updateData(const ElementLevelData& newData);
    // The id is the criterion's as well as the label's: a part that shows an id is judged and
    // saved under it. An empty id changes neither.
    void updateElementId(const std::string& elementLevelId) {
        if (!elementLevelId.empty()) levelData.elementId = elementLevelId;
        elementId.updateElementId(elementLevelId);
    }
    bool elementIdEquals(const std::string& sourceElementLevelId) const {
        return elementId.elementIdEquals(sourceElementLevelId);
    }
};

class Element;

// What the element's core reads of it. Kept apart from Element, whose own fields carry the
// names the rest of the game uses (elementId, isDualNode).
class ElementCoreLink final : public CoreOwner {
  public:
    explicit ElementCoreLink(Element& element) : element_(&element) {}
    int elementId() const override;
    bool isDualNode() const override;
    void setValueText(const std::string& text) override;

  private:
    friend class Element;
    Element* element_;
};

class Element {
  public:
    Element(Board& board, const ElementTemplate& elementTemplate, engine::Vec3 position);
    Element(Element&&) noexcept;
    ~Element();

    const ElementType elementType;
    std::vector<NodeHandle> endNodes;  // the terminals, in template order
    std::string valueText;
    std::unique_ptr<CoreElement> coreElement;
    std::int32_t elementId = 0;
    bool isDualNode = true;
    engine::Color defaultColor{1, 1, 1, 1};
    ElementLevelConfigs levelConfigs;

    // Recorded but never drawn: an element looks the same when highlighted.
    float colorLerpTime = 0.5f;
    float startLerpTime = 0.5f;
    engine::Color startColor{1, 1, 1, 1};

    // The selection frame: corners of the collider box, lower-left first, counter-clockwise.
    std::array<engine::Vec3, 4> selectEdgeCorners{};
    bool selectEdgesVisible = false;

    ElementHandle handle() const { return self_; }
    engine::Vec3 position() const { return position_; }
    int quarterTurns() const { return quarterTurns_; }  // counter-clockwise, 0 to 3
    float scale() const { return scale_; }

    // World positions of the footprint points, root first.
    std::vector<engine::Vec3> gridBlockPoints() const;
    engine::Vec3 terminalWorldPosition(std::size_t terminal) const;

    void initData(ElementType type, std::int32_t id, float elementScale);
    // The terminals standing elsewhere than the source node, in terminal order.
    std::vector<NodeHandle> getOtherNodes(const Node& sourceNode) const;
    bool hasWire(const Wire& wire) const;
    void showSelectEdges() { selectEdgesVisible = true; }
    void hideSelectEdges() { selectEdgesVisible = false; }
    void triggerColorLerp(engine::Color color);
    void fixedStep(float step);

    // Moves the root; terminals are not snapped here (the registry does that).
    void setPosition(engine::Vec3 position);
    void rotateQuarterTurns(int turns);

  private:
    friend class Board;
    engine::Vec3 offsetToWorld(BlockOffset offset) const;
    void refreshCollider();

    Board* board_;
    ElementHandle self_;
    ElementCoreLink coreLink_{*this};
    const ElementTemplate* template_;
    engine::Vec3 position_;
    int quarterTurns_ = 0;
    float scale_ = 1.0f;
    std::optional<engine::ColliderId> collider_;
};

}  // namespace game
