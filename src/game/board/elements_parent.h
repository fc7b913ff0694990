#pragma once
// The element registry: creates elements from their templates, decides whether an element may
// stand where the player puts it, and keeps block flags and the node map in step with every
// placement, move, rotation, removal and settings change.
//
// Each edit is one complete operation at the positions its command records: it changes the
// board or nothing, and answers the command that replays it (nothing when it was refused). The
// registry records nothing itself; the board model does (board_model.h).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/callback.h"
#include "game/board/board.h"
#include "game/board/grid_v2.h"
#include "game/commands/command.h"
#include "game/common/led_type.h"

namespace game {

struct NamedElement {
    ElementType elementType;
    const ElementTemplate* elementTemplate;
};

class ElementsParent {
  public:
    ElementsParent(Board& board, GridV2& grid);
    ElementsParent(const ElementsParent&) = delete;
    ElementsParent& operator=(const ElementsParent&) = delete;

    std::vector<NamedElement> namedTemplates;  // one per ElementType unless a test removes one
    std::int32_t elementIdCounter = 100;       // never reset, discarded elements included
    float elementScale = 1.0f;
    float refreshTime = 0.4f;

    // Placed elements, in placement order; only the registry changes the list.
    std::vector<ElementHandle> elements;
    float timer = 0;

    // Raised for each new element once its terminals and core exist; behaviours attach here.
    engine::Callback<Element&> elementCreated;
    // Raised with the placed element a new one was dropped on, before the new one is discarded.
    engine::Callback<ElementHandle> placeRefused;

    // A new element of the kind with its root on the block at `at`, put down when it fits
    // there; the new element the editor shows at that block is the one put down.
    [[nodiscard]] std::optional<AddElement> place(ElementType elementType, engine::Vec3 at);
    // The placed element on the block at `from`, its root carried to the block at `to`; back
    // where it stood when it does not fit there.
    [[nodiscard]] std::optional<Move> movePart(engine::Vec3 from, engine::Vec3 to);
    // Turns the placed element on the block by a finite multiple of 90 degrees, when it fits.
    [[nodiscard]] std::optional<Rotate> rotate(engine::Vec3 at, float degrees);
    [[nodiscard]] std::optional<UpdateResistance> setResistance(engine::Vec3 at, float ohms);
    [[nodiscard]] std::optional<UpdateLED> setLed(engine::Vec3 at, const LedType& ledType);
    [[nodiscard]] std::optional<UpdateLevelId> setLevelId(engine::Vec3 at,
                                                          const std::string& levelId);

    // Removes the element with its terminals and the wires ending on them.
    void chainDestroy(ElementHandle element);
    void clearAll();

    // What the editor shows while the pointer is down, never recorded. A new element follows
    // the pointer until place() puts it down or dropPreview() throws it away; a lifted element
    // follows it until dropPreview() sets it back where it stood.
    void previewNew(ElementType elementType, engine::Vec3 at);
    // Lifts the placed element on the block at `at` off its blocks; false when there is none.
    bool lift(engine::Vec3 at);
    void dragPreview(engine::Vec3 at);
    void dropPreview();
    // The element shown, new or lifted, while it is live.
    ElementHandle preview() const;
    bool previewIsNew() const { return previewIsNew_ && board_.live(preview_); }

    // A new element of the kind at the block's centre, in no registry list yet; null when the
    // position is off the grid or the kind has no template.
    ElementHandle createPart(ElementType elementType, engine::Vec3 at);
    // Puts a new element down where it stands when it fits (its terminals take node ids of
    // their own); otherwise shows what is in the way and discards it.
    [[nodiscard]] std::optional<AddElement> settle(ElementHandle part);
    void discard(ElementHandle element);

    // Each entry with an id goes to the first component showing that id.
    void updateElementLevelData(const std::vector<ElementLevelData>& levelDataList);

    bool fits(const Element& element) const;
    // Whether a new, unturned element of the kind could be put down with its root at the block.
    bool canPlaceAt(ElementType elementType, engine::Vec3 root) const;
    // In the registry and not destroyed.
    bool isPlaced(ElementHandle element) const;
    // The first element the point query finds at the block's centre.
    ElementHandle getElement(const GridBlock* gridBlock) const;
    const ElementTemplate* getTemplate(ElementType elementType) const;

  private:
    // The placed element on the block at the position, unless the editor holds it lifted.
    Element* placedAt(engine::Vec3 at);
    bool hasAnyWires(engine::Vec3 position, const Element* own) const;
    bool blockFree(engine::Vec3 point, const Element* own) const;
    void moveTo(Element& element, engine::Vec3 newPosition);
    void markBlocks(const Element& element, bool hasElement);
    void addTerminalsToMap(const Element& element);
    void removeTerminalsFromMap(const Element& element);
    void takeOff(Element& element);
    void putOn(Element& element);
    void removeElement(ElementHandle element);
    void refreshTick(float step);

    Board& board_;
    GridV2& grid_;
    engine::Subscription fixedUpdate_;
    // The handles in `elements`, so that asking whether one is placed costs the same on any
    // board.
    std::unordered_set<ElementHandle> placed_;
    ElementHandle preview_;
    bool previewIsNew_ = false;
    engine::Vec3 liftedFrom_;  // where a lifted element stood
};

}  // namespace game
