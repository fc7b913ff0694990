/*
 * Keeps the placed elements in step with the grid. A part is created from its template, checked
 * against the blocks under its footprint and then settled, which marks those blocks, maps its
 * terminals and registers it. Moving, rotating and lifting take the marks and map entries off
 * first and put them back afterwards, because the fit check would otherwise find the element in
 * its own way. The single preview is either a new part not yet registered or a lifted one that
 * stays registered.
 */
#include "game/board/elements_parent.h"

#include <algorithm>
#include <cmath>

#include "engine/app_log.h"
#include "game/board/detail/log_text.h"
#include "game/cores/core_element.h"

namespace game {
namespace {

// Quarter turns for a rotation the board can represent: a finite multiple of 90 degrees.
std::optional<int> quarterTurnsOf(float degrees) {
    // The rounded turns must lead back to the given degrees: 270 gives 3, while 45 rounds to 1
    // turn, is 45 degrees off and is refused. The limit of 3600 keeps the cast to int in range.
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

// A lifted element still counts, as lifting leaves placed_ alone; a new preview does not until it
// is settled.
bool ElementsParent::isPlaced(ElementHandle element) const {
    return board_.live(element) && placed_.contains(element);
}

Element* ElementsParent::placedAt(engine::Vec3 at) {
    const ElementHandle handle = getElement(grid_.GetValue(at));
    // One the editor holds lifted is checked when it is set down.
    if (!isPlaced(handle) || (handle == preview_ && !previewIsNew_)) return nullptr;
    return board_.element(handle);
}

ElementHandle ElementsParent::createPart(ElementType elementType, engine::Vec3 at) {
    const GridBlock* block = grid_.GetValue(at);
    if (!block) return {};
    const ElementTemplate* elementTemplate = getTemplate(elementType);
    if (!elementTemplate) return {};
    const ElementHandle handle = board_.createElement(*elementTemplate, block->center);
    Element& element = *board_.element(handle);
    // The id is set before elementCreated is raised and before the core starts. It is used up even
    // when the part is later discarded, so ids may have gaps.
    element.initData(elementType, elementIdCounter, elementScale);
    ++elementIdCounter;
    elementCreated.raise(element);
    if (element.coreElement) element.coreElement->start();
    return handle;
}

// The part ends either registered or destroyed, so its handle must not be used after a refusal.
std::optional<AddElement> ElementsParent::settle(ElementHandle part) {
    Element* element = board_.live(part) ? board_.element(part) : nullptr;
    const bool placeable = element && fits(*element);
    APP_LOG("currentElement is null:" << detail::boolText(!element) << "   canPlaceCurrentElement:"
                                      << detail::boolText(placeable));
    if (!element) return std::nullopt;
    if (!placeable) {
        // Whatever stands in the way is shown to the player; the new element never was placed.
        for (const engine::Vec3& point : element->gridBlockPoints()) {
            // A point off the grid, or one blocked only by a wire or a node, yields no blocker; if
            // no point yields one, nothing is raised.
            const GridBlock* b = grid_.GetValue(point);
            const ElementHandle blocker = b ? getElement(b) : ElementHandle{};
            if (blocker != part && board_.live(blocker)) {
                placeRefused.raise(blocker);
                break;
            }
        }
        discard(part);
        return std::nullopt;
    }
    markBlocks(*element, true);
    for (std::size_t i = 0; i < element->endNodes.size(); ++i) {
        Node* terminal = board_.node(element->endNodes[i]);
        if (!terminal) continue;
        if (const GridBlock* b = grid_.GetValue(element->terminalWorldPosition(i))) {
            // blockFree looks nodes up by block centre, so the terminals are set on centres before
            // they are mapped.
            terminal->move(b->center);
        }
        board_.giveOwnNodeId(*terminal);
    }
    addTerminalsToMap(*element);
    elements.push_back(part);
    placed_.insert(part);
    return AddElement{element->position(), element->elementType};
}

std::optional<AddElement> ElementsParent::place(ElementType elementType, engine::Vec3 at) {
    const GridBlock* block = grid_.GetValue(at);
    const Element* shown = board_.element(preview());
    ElementHandle part;
    // A new preview of the same kind on the same block becomes the placed part and keeps its id;
    // otherwise a fresh part is made and the preview is left alone.
    if (previewIsNew_ && shown && block && shown->elementType == elementType &&
        engine::approxEqual(shown->position(), block->center)) {
        part = preview_;
    } else {
        part = createPart(elementType, at);
    }
    if (part == preview_) preview_ = {};
    return settle(part);
}

// Touches neither block marks nor the node map, so it suits only a part that was never settled;
// chainDestroy takes a settled one.
void ElementsParent::discard(ElementHandle handle) {
    Element* element = board_.element(handle);
    if (!element) return;
    for (NodeHandle terminal : element->endNodes) board_.destroy(terminal);
    board_.destroy(handle);
}

// The element stays in elements and placed_ meanwhile. A putOn must follow once it stands where it
// will remain.
void ElementsParent::takeOff(Element& element) {
    markBlocks(element, false);
    removeTerminalsFromMap(element);
}

void ElementsParent::putOn(Element& element) {
    markBlocks(element, true);
    addTerminalsToMap(element);
}

std::optional<Move> ElementsParent::movePart(engine::Vec3 from, engine::Vec3 to) {
    const GridBlock* origin = grid_.GetValue(from);
    Element* element = placedAt(from);
    if (!origin || !element) return std::nullopt;
    const engine::Vec3 stood = element->position();
    takeOff(*element);
    // The root goes to the target block, whichever footprint block was pressed. With the target
    // off the grid the element is checked where it stands, and the Move then names that place.
    if (const GridBlock* target = grid_.GetValue(to)) moveTo(*element, target->center);
    std::optional<Move> moved;
    if (fits(*element)) {
        moved = Move{origin->center, element->position()};
    } else {
        // Back to where it stood, not to the pressed block: an element grabbed by a block
        // other than its root would otherwise end shifted onto an unchecked spot.
        moveTo(*element, stood);
    }
    putOn(*element);
    return moved;
}

std::optional<Rotate> ElementsParent::rotate(engine::Vec3 at, float degrees) {
    Element* element = placedAt(at);
    if (!element) return std::nullopt;
    const auto turns = quarterTurnsOf(degrees);
    if (!turns) {
        APP_LOG("rotation refused: " << degrees << " degrees is not a quarter turn");
        return std::nullopt;
    }
    takeOff(*element);
    element->rotateQuarterTurns(*turns);
    // Turning changes where the terminals belong, so moving to the same position puts them on
    // their new blocks.
    moveTo(*element, element->position());
    std::optional<Rotate> turned;
    if (fits(*element)) {
        turned = Rotate{element->position(), degrees};
    } else {
        element->rotateQuarterTurns(-*turns);
        moveTo(*element, element->position());
        APP_LOG("missed trigger");
    }
    putOn(*element);
    return turned;
}

void ElementsParent::previewNew(ElementType elementType, engine::Vec3 at) {
    dropPreview();
    preview_ = createPart(elementType, at);
    previewIsNew_ = static_cast<bool>(preview_);
}

bool ElementsParent::lift(engine::Vec3 at) {
    // Dropping first also sets down the same element if it is already lifted; placedAt would not
    // answer it otherwise.
    dropPreview();
    Element* element = placedAt(at);
    if (!element) return false;
    preview_ = element->handle();
    previewIsNew_ = false;
    liftedFrom_ = element->position();
    takeOff(*element);
    return true;
}

ElementHandle ElementsParent::preview() const {
    return board_.live(preview_) ? preview_ : ElementHandle{};
}

void ElementsParent::dragPreview(engine::Vec3 at) {
    const GridBlock* block = grid_.GetValue(at);
    Element* element = board_.element(preview());
    // Off the grid the preview stays on its last block. Occupied blocks are allowed here;
    // refreshTick shows the misfit.
    if (block && element) moveTo(*element, block->center);
}

void ElementsParent::dropPreview() {
    if (Element* element = board_.element(preview())) {
        if (previewIsNew_) {
            discard(preview_);
        } else {
            moveTo(*element, liftedFrom_);
            putOn(*element);
        }
    }
    preview_ = {};
    previewIsNew_ = false;
}

void ElementsParent::chainDestroy(ElementHandle handle) {
    Element* element = board_.element(handle);
    if (!element) return;
    if (handle == preview_) preview_ = {};
    // A new element not yet placed never marked any block; clearing its footprint would free
    // blocks of the element it hovers over.
    if (placed_.contains(handle)) markBlocks(*element, false);
    while (!element->endNodes.empty()) {
        const NodeHandle terminal = element->endNodes.front();
        element->endNodes.erase(element->endNodes.begin());
        if (Node* node = board_.node(terminal)) node->chainDestroy();
    }
    // The registry entry goes while the element is still live, because its elementId is read for
    // the match.
    removeElement(handle);
    board_.destroy(handle);
}

void ElementsParent::clearAll() {
    if (previewIsNew_) discard(preview_);
    preview_ = {};
    previewIsNew_ = false;
    while (!elements.empty()) {
        const ElementHandle first = elements.front();
        chainDestroy(first);
        // chainDestroy returns early for a dead handle and leaves it at the front; erasing it here
        // lets the loop end.
        if (!elements.empty() && elements.front() == first) {
            placed_.erase(first);
            elements.erase(elements.begin());
        }
    }
}

void ElementsParent::removeElement(ElementHandle handle) {
    const Element* element = board_.element(handle);
    auto it = std::find_if(elements.begin(), elements.end(), [&](ElementHandle h) {
        const Element* other = board_.element(h);
        return h == handle || (element && other && other->elementId == element->elementId);
    });
    if (it == elements.end()) return;
    placed_.erase(*it);
    elements.erase(it);
}

// The element's own marks and map entries must be off before this is asked, or it would block
// itself.
bool ElementsParent::fits(const Element& element) const {
    for (const engine::Vec3& point : element.gridBlockPoints()) {
        if (!blockFree(point, &element)) return false;
    }
    return true;
}

bool ElementsParent::canPlaceAt(ElementType elementType, engine::Vec3 root) const {
    const ElementTemplate* elementTemplate = getTemplate(elementType);
    if (!elementTemplate) return false;
    const float unit = grid_.GetCellSize() * elementScale;
    // Tests the unturned footprint without creating a part: with a unit of 2, an offset of (1, 0)
    // checks the point 2 to the right of the root. No element is passed as own, so any wire there
    // blocks.
    for (const BlockOffset offset : elementTemplate->footprint) {
        const engine::Vec3 point = root + engine::Vec3{static_cast<float>(offset.x) * unit,
                                                       static_cast<float>(offset.y) * unit, 0};
        if (!blockFree(point, nullptr)) return false;
    }
    return true;
}

bool ElementsParent::blockFree(engine::Vec3 point, const Element* own) const {
    const GridBlock* b = grid_.GetValue(point);
    return b && !b->hasElement && !board_.nodeMap.contains(b->center) &&
           !hasAnyWires(b->center, own);
}

bool ElementsParent::hasAnyWires(engine::Vec3 position, const Element* own) const {
    for (const BoardHit& hit : board_.pointQuery(position)) {
        if (hit.tag != BoardTag::wire) continue;
        const Wire* wire = board_.wire(hit.wire);
        // Wires the element itself holds do not count, or a wired element could be refused because
        // of its own wires.
        if (wire && !(own && own->hasWire(*wire))) return true;
    }
    return false;
}

void ElementsParent::moveTo(Element& element, engine::Vec3 newPosition) {
    element.setPosition(newPosition);
    for (std::size_t i = 0; i < element.endNodes.size(); ++i) {
        Node* terminal = board_.node(element.endNodes[i]);
        const GridBlock* b = grid_.GetValue(element.terminalWorldPosition(i));
        // A terminal whose point falls off the grid keeps its old place; fits refuses such a spot,
        // since terminals lie inside the footprint.
        if (terminal && b) terminal->move(b->center);
    }
}

void ElementsParent::markBlocks(const Element& element, bool hasElement) {
    // Works from the element's present position and turn, so marks must be cleared before it
    // moves; afterwards its old blocks would stay marked.
    for (const engine::Vec3& point : element.gridBlockPoints()) {
        if (GridBlock* b = grid_.GetValue(point)) b->hasElement = hasElement;
    }
}

void ElementsParent::addTerminalsToMap(const Element& element) {
    APP_LOG("addNodesOfCurrentElementToMap ");
    for (NodeHandle t : element.endNodes) {
        if (const Node* node = board_.node(t)) board_.addNode(node->nodePoint, t);
    }
}

void ElementsParent::removeTerminalsFromMap(const Element& element) {
    for (NodeHandle t : element.endNodes) {
        if (const Node* node = board_.node(t)) board_.removeNode(*node);
    }
}

void ElementsParent::refreshTick(float step) {
    timer += step;
    // Acts once more than refreshTime has built up, then counts from zero. A lifted element is
    // tested with its marks off, so its own old blocks do not turn it red.
    if (timer <= refreshTime) return;
    timer = 0;
    Element* shown = board_.element(preview());
    if (shown && !fits(*shown)) shown->triggerColorLerp({1, 0, 0, 1});
}

}  // namespace game
