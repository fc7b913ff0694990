#pragma once
// The element registry: creates elements from their templates, decides whether an element may
// stand where the player puts it, and keeps block flags and the node map in step with every
// placement, move, rotation, removal and settings change.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/routine.h"
#include "game/board/board.h"
#include "game/board/grid_v2.h"
#include "game/common/element_level_data.h"
#include "game/common/led_type.h"

namespace game {

class EditRecorder;
class LedColorDialog;
class ResistanceDialog;
class RotateDialog;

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

    std::vector<ElementHandle> elements;   // placed elements, in placement order
    ElementHandle currentElement;          // what the last operation worked on
    GridBlock* originGridBlock = nullptr;  // where the current move began
    bool isTempElement = false;            // a new element waits for the pointer's release
    float timer = 0;

    // Raised for each new element once its terminals and core exist; behaviours attach here.
    engine::Callback<Element&> elementCreated;
    // Raised with the placed element a new one was dropped on, before the new one is discarded.
    engine::Callback<ElementHandle> placeRefused;

    void setRefs(EditRecorder* commandHandler, float refreshTimeSeconds);
    // Subscribes the registry's handlers to the menus' results; a missing menu never opens.
    void setMenus(ResistanceDialog* resistanceMenu, LedColorDialog* ledMenu,
                  RotateDialog* rotateMenu);

    // Add tool: pointer down, drag, release. Answers the node id counter after placement.
    void OnAddElementTemp(ElementType elementType, engine::Vec3 at);
    void OnElementDrag(engine::Vec3 at);
    [[nodiscard]] std::int32_t finalizeAddedTempElement(std::int32_t nodeIdCounter);

    // Move tool on an element's block.
    void OnElementMoveStart(engine::Vec3 at);
    void OnElementMoveEnd();

    void openRotateMenu(ElementHandle clickedElement);
    void onRotateElement(float degrees);
    // Replay: turns the element standing at the position.
    void rotateElement(float degrees, engine::Vec3 at);

    void chainDestroy(ElementHandle element);
    void clearAll();

    // Settings, live.
    void openElementSettings(ElementHandle clickedElement);
    void setCurrentElementsResistance(float resistance);
    void onLEDColorChange(const LedType& ledType);
    void setCurrentElementsLevelId(const std::string& levelId);
    // Settings, replayed on the element standing at the position.
    void findAndSetElementsResistance(float resistance, engine::Vec3 at);
    void onLEDColorChangeRedo(const LedType& ledType, engine::Vec3 at);
    void findAndSetElementsLevelId(const std::string& levelId, engine::Vec3 at);

    // A level's prepared components, one per entry, left to right in the row ten below the
    // top, each recorded as an added element. Runs across frames (each component gets its setup
    // time); no other registry operation may run until it ends. Takes node ids from
    // nodeIdCounter, which must outlive the routine. An entry without a template is skipped; a
    // component the row has no room for is dropped and ends the placing.
    engine::Routine placeLevelElements(std::vector<ElementLevelData> levelDataList,
                                       std::int32_t& nodeIdCounter);
    // Each entry with an id goes to the first component showing that id.
    void updateElementLevelData(const std::vector<ElementLevelData>& levelDataList);

    bool canPlaceCurrentElement() const;
    // Whether a new, unturned element of the kind could be put down with its root at the block.
    bool canPlaceAt(ElementType elementType, engine::Vec3 root) const;
    // In the registry and not destroyed.
    bool isPlaced(ElementHandle element) const;
    // Ends an add or a move that never saw its release: a pending new element is discarded, a
    // moved element is put down as a release would.
    void finishOpenGesture();
    // Ends an open add or move recording nothing: a pending new element is discarded, a moved
    // element goes back to where it stood.
    void cancelOpenGesture();
    // The first element the point query finds at the block's centre.
    ElementHandle getElement(const GridBlock* gridBlock) const;
    const ElementTemplate* getTemplate(ElementType elementType) const;

  private:
    Element* current() const;
    bool holdsElement();
    bool hasAnyWires(engine::Vec3 position) const;
    bool blockFree(engine::Vec3 point) const;
    void moveCurrentElement(engine::Vec3 newPosition);
    void markCurrentElementGridBlocksStatus(bool hasElement);
    void addNodesOfCurrentElementToMap();
    void removeNodesOfCurrentElementFromMap();
    void removeElement(ElementHandle element);
    void discard(ElementHandle element);
    void onRotateEnd(int quarterTurns, float degrees);
    void refreshTick(float step);

    Board& board_;
    GridV2& grid_;
    EditRecorder* commandHandler_ = nullptr;
    ResistanceDialog* resistanceMenu_ = nullptr;
    LedColorDialog* ledMenu_ = nullptr;
    RotateDialog* rotateMenu_ = nullptr;
    engine::Subscription resistanceSubscription_, rotateSubscription_, ledSubscription_;
    engine::Subscription fixedUpdate_;
    ElementHandle heldElement_;  // the element the open add or move works on
    engine::Vec3 moveStartPosition_;
};

}  // namespace game
