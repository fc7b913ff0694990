#include "game/board/elements_parent.h"

#include <algorithm>
#include <cmath>

#include "engine/app_log.h"
#include "game/board/detail/log_text.h"
#include "game/board/edit_recorder.h"
#include "game/board/led_color_dialog.h"
#include "game/board/resistance_dialog.h"
#include "game/board/rotate_dialog.h"
#include "game/cores/core_element.h"

namespace game {
namespace {

// Quarter turns for a rotation the board can represent: a finite multiple of 90 degrees.
std::optional<int> quarterTurnsOf(float degrees) {
    if (!std::isfinite(degrees) || std::fabs(degrees) > 3600.0f) return std::nullopt;
    const float turns = std::round(degrees / 90.0f);
    if (std::fabs(turns * 90.0f - degrees) > 1e-3f) return std::nullopt;
    return static_cast<int>(turns);
}

}  // namespace

ElementsParent::ElementsParent(Board& board, GridV2& grid) : board_(board), grid_(grid) {
    for (const ElementTemplate& t : elementTemplates())
        namedTemplates.push_back({t.elementType, &t});
    fixedUpdate_ = board.scene().onFixedUpdate(
        [this] { refreshTick(static_cast<float>(engine::FrameClock::kFixedDeltaTime)); });
}

void ElementsParent::setRefs(EditRecorder* commandHandler, float refreshTimeSeconds) {
    commandHandler_ = commandHandler;
    refreshTime = refreshTimeSeconds;
}

void ElementsParent::setMenus(ResistanceDialog* resistanceMenu, LedColorDialog* ledMenu,
                              RotateDialog* rotateMenu) {
    // Replacing a subscription ends the previous one, so a menu handed over again still
    // applies its result once.
    resistanceSubscription_ = resistanceMenu
                                  ? resistanceMenu->onConfirmAction.subscribe(
                                        [this](float r) { setCurrentElementsResistance(r); })
                                  : engine::Subscription{};
    rotateSubscription_ =
        rotateMenu ? rotateMenu->onRotateAction.subscribe([this](float d) { onRotateElement(d); })
                   : engine::Subscription{};
    ledSubscription_ = ledMenu ? ledMenu->onLedColorChangeAction.subscribe(
                                     [this](const LedType& t) { onLEDColorChange(t); })
                               : engine::Subscription{};
    resistanceMenu_ = resistanceMenu;
    ledMenu_ = ledMenu;
    rotateMenu_ = rotateMenu;
}

Element* ElementsParent::current() const {
    return board_.live(currentElement) ? board_.element(currentElement) : nullptr;
}

const ElementTemplate* ElementsParent::getTemplate(ElementType elementType) const {
    for (const NamedElement& named : namedTemplates) {
        if (named.elementType == elementType && named.elementTemplate) {
            APP_LOG("TYPE:" << elementTypeName(elementType));
            return named.elementTemplate;
        }
    }
    return nullptr;
}

ElementHandle ElementsParent::getElement(const GridBlock* gridBlock) const {
    if (!gridBlock) return {};
    for (const BoardHit& hit : board_.pointQuery(gridBlock->center)) {
        if (hit.tag == BoardTag::element) return hit.element;
    }
    return {};
}

void ElementsParent::OnAddElementTemp(ElementType elementType, engine::Vec3 at) {
    finishOpenGesture();
    currentElement = {};
    const GridBlock* block = grid_.GetValue(at);
    if (!block) return;
    const ElementTemplate* elementTemplate = getTemplate(elementType);
    if (!elementTemplate) return;
    currentElement = board_.createElement(*elementTemplate, block->center);
    heldElement_ = currentElement;
    Element& element = *board_.element(currentElement);
    isTempElement = true;
    element.initData(elementType, elementIdCounter, elementScale);
    ++elementIdCounter;
    elementCreated.raise(element);
    if (element.coreElement) element.coreElement->start();
}

bool ElementsParent::holdsElement() {
    // Only the element an add or a move holds follows the pointer and is put down; whatever
    // other operations left in currentElement in between is never moved or discarded.
    if (!isTempElement && !originGridBlock) return false;
    currentElement = heldElement_;
    return current() != nullptr;
}

void ElementsParent::OnElementDrag(engine::Vec3 at) {
    const GridBlock* block = grid_.GetValue(at);
    if (block && holdsElement()) moveCurrentElement(block->center);
}

void ElementsParent::finishOpenGesture() {
    if (isTempElement && holdsElement()) discard(heldElement_);
    isTempElement = false;
    if (originGridBlock) OnElementMoveEnd();
}

void ElementsParent::cancelOpenGesture() {
    if (isTempElement && holdsElement()) discard(heldElement_);
    isTempElement = false;
    if (originGridBlock && holdsElement()) {
        moveCurrentElement(moveStartPosition_);
        markCurrentElementGridBlocksStatus(true);
        addNodesOfCurrentElementToMap();
    }
    originGridBlock = nullptr;
    heldElement_ = {};
}

bool ElementsParent::isPlaced(ElementHandle element) const {
    return board_.live(element) &&
           std::find(elements.begin(), elements.end(), element) != elements.end();
}

std::int32_t ElementsParent::finalizeAddedTempElement(std::int32_t nodeIdCounter) {
    const bool held = isTempElement && holdsElement();
    Element* element = held ? current() : nullptr;
    const bool placeable = held && canPlaceCurrentElement();
    APP_LOG("currentElement is null:" << detail::boolText(!element) << "   canPlaceCurrentElement:"
                                      << detail::boolText(placeable));
    if (element && placeable) {
        markCurrentElementGridBlocksStatus(true);
        for (std::size_t i = 0; i < element->endNodes.size(); ++i) {
            Node* terminal = board_.node(element->endNodes[i]);
            if (!terminal) continue;
            if (const GridBlock* b = grid_.GetValue(element->terminalWorldPosition(i))) {
                terminal->move(b->center);
            }
            nodeIdCounter = terminal->intializeNodeId(nodeIdCounter);
        }
        addNodesOfCurrentElementToMap();
        elements.push_back(currentElement);
        if (commandHandler_)
            commandHandler_->record(AddElement{element->position(), element->elementType});
    } else if (element) {
        // Whatever stands in the way is shown to the player; the new element never was placed.
        for (const engine::Vec3& point : element->gridBlockPoints()) {
            const GridBlock* b = grid_.GetValue(point);
            const ElementHandle blocker = b ? getElement(b) : ElementHandle{};
            if (blocker != currentElement && board_.live(blocker)) {
                placeRefused.raise(blocker);
                break;
            }
        }
        discard(heldElement_);
    }
    isTempElement = false;
    heldElement_ = {};
    return nodeIdCounter;
}

void ElementsParent::discard(ElementHandle handle) {
    Element* element = board_.element(handle);
    if (!element) return;
    for (NodeHandle terminal : element->endNodes) board_.destroy(terminal);
    board_.destroy(handle);
}

void ElementsParent::OnElementMoveStart(engine::Vec3 at) {
    finishOpenGesture();
    originGridBlock = grid_.GetValue(at);
    currentElement = getElement(originGridBlock);
    if (!isPlaced(currentElement)) currentElement = {};
    heldElement_ = currentElement;
    if (Element* element = current()) {
        moveStartPosition_ = element->position();
        markCurrentElementGridBlocksStatus(false);
        removeNodesOfCurrentElementFromMap();
    }
}

void ElementsParent::OnElementMoveEnd() {
    if (!originGridBlock) return;
    if (holdsElement()) {
        const Element& element = *current();
        if (!canPlaceCurrentElement()) {
            // Back to where it stood, not to the pressed block: an element grabbed by a block
            // other than its root would otherwise end shifted onto an unchecked spot.
            moveCurrentElement(moveStartPosition_);
        } else if (commandHandler_) {
            commandHandler_->record(Move{originGridBlock->center, element.position()});
        }
        markCurrentElementGridBlocksStatus(true);
        addNodesOfCurrentElementToMap();
    }
    originGridBlock = nullptr;
    heldElement_ = {};
}

void ElementsParent::openRotateMenu(ElementHandle clickedElement) {
    currentElement = clickedElement;
    if (rotateMenu_ && current()) rotateMenu_->show();
}

void ElementsParent::onRotateElement(float degrees) {
    // Only a placed element at rest turns; one that an add or a move holds is checked when
    // that gesture ends.
    if (!isPlaced(currentElement) || isTempElement || originGridBlock) return;
    const auto turns = quarterTurnsOf(degrees);
    if (!turns) {
        APP_LOG("rotation refused: " << degrees << " degrees is not a quarter turn");
        return;
    }
    markCurrentElementGridBlocksStatus(false);
    removeNodesOfCurrentElementFromMap();
    current()->rotateQuarterTurns(*turns);
    moveCurrentElement(current()->position());
    onRotateEnd(*turns, degrees);
}

void ElementsParent::onRotateEnd(int quarterTurns, float degrees) {
    Element* element = current();
    if (!canPlaceCurrentElement()) {
        element->rotateQuarterTurns(-quarterTurns);
        moveCurrentElement(element->position());
        APP_LOG("missed trigger");
    } else if (commandHandler_) {
        commandHandler_->record(Rotate{element->position(), degrees});
    }
    markCurrentElementGridBlocksStatus(true);
    addNodesOfCurrentElementToMap();
    originGridBlock = nullptr;
}

void ElementsParent::rotateElement(float degrees, engine::Vec3 at) {
    currentElement = getElement(grid_.GetValue(at));
    onRotateElement(degrees);
}

void ElementsParent::chainDestroy(ElementHandle handle) {
    Element* element = board_.element(handle);
    currentElement = handle;
    if (!element) return;
    // A temporary element never marked any block; clearing its footprint would free blocks of
    // the element it hovers over.
    if (std::find(elements.begin(), elements.end(), handle) != elements.end()) {
        markCurrentElementGridBlocksStatus(false);
    }
    while (!element->endNodes.empty()) {
        const NodeHandle terminal = element->endNodes.front();
        element->endNodes.erase(element->endNodes.begin());
        if (Node* node = board_.node(terminal)) node->chainDestroy();
    }
    removeElement(handle);
    board_.destroy(handle);
}

void ElementsParent::clearAll() {
    if (isTempElement) discard(heldElement_);
    isTempElement = false;
    originGridBlock = nullptr;
    heldElement_ = {};
    while (!elements.empty()) {
        const ElementHandle first = elements.front();
        chainDestroy(first);
        if (!elements.empty() && elements.front() == first) elements.erase(elements.begin());
    }
}

void ElementsParent::removeElement(ElementHandle handle) {
    const Element* element = board_.element(handle);
    auto it = std::find_if(elements.begin(), elements.end(), [&](ElementHandle h) {
        const Element* other = board_.element(h);
        return h == handle || (element && other && other->elementId == element->elementId);
    });
    if (it != elements.end()) elements.erase(it);
}

bool ElementsParent::canPlaceCurrentElement() const {
    const Element* element = current();
    if (!element) return false;
    for (const engine::Vec3& point : element->gridBlockPoints()) {
        if (!blockFree(point)) return false;
    }
    return true;
}

bool ElementsParent::canPlaceAt(ElementType elementType, engine::Vec3 root) const {
    const ElementTemplate* elementTemplate = getTemplate(elementType);
    if (!elementTemplate) return false;
    const float unit = grid_.GetCellSize() * elementScale;
    for (const BlockOffset offset : elementTemplate->footprint) {
        const engine::Vec3 point = root + engine::Vec3{static_cast<float>(offset.x) * unit,
                                                       static_cast<float>(offset.y) * unit, 0};
        if (!blockFree(point)) return false;
    }
    return true;
}

bool ElementsParent::blockFree(engine::Vec3 point) const {
    const GridBlock* b = grid_.GetValue(point);
    return b && !b->hasElement && !board_.nodeMap.contains(b->center) && !hasAnyWires(b->center);
}

bool ElementsParent::hasAnyWires(engine::Vec3 position) const {
    const Element* element = current();
    for (const BoardHit& hit : board_.pointQuery(position)) {
        if (hit.tag != BoardTag::wire) continue;
        const Wire* wire = board_.wire(hit.wire);
        if (wire && !(element && element->hasWire(*wire))) return true;
    }
    return false;
}

void ElementsParent::moveCurrentElement(engine::Vec3 newPosition) {
    Element* element = current();
    if (!element) return;
    element->setPosition(newPosition);
    for (std::size_t i = 0; i < element->endNodes.size(); ++i) {
        Node* terminal = board_.node(element->endNodes[i]);
        const GridBlock* b = grid_.GetValue(element->terminalWorldPosition(i));
        if (terminal && b) terminal->move(b->center);
    }
}

void ElementsParent::markCurrentElementGridBlocksStatus(bool hasElement) {
    const Element* element = current();
    if (!element) return;
    for (const engine::Vec3& point : element->gridBlockPoints()) {
        if (GridBlock* b = grid_.GetValue(point)) b->hasElement = hasElement;
    }
}

void ElementsParent::addNodesOfCurrentElementToMap() {
    APP_LOG("addNodesOfCurrentElementToMap ");
    const Element* element = current();
    if (!element) return;
    for (NodeHandle t : element->endNodes) {
        if (const Node* node = board_.node(t)) board_.addNode(node->nodePoint, t);
    }
}

void ElementsParent::removeNodesOfCurrentElementFromMap() {
    const Element* element = current();
    if (!element) return;
    for (NodeHandle t : element->endNodes) {
        if (const Node* node = board_.node(t)) board_.removeNode(*node);
    }
}

void ElementsParent::refreshTick(float step) {
    timer += step;
    if (timer <= refreshTime) return;
    timer = 0;
    if (holdsElement() && !canPlaceCurrentElement()) current()->triggerColorLerp({1, 0, 0, 1});
}

}  // namespace game
