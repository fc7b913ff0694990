// A challenge level's prepared components: placed in one row near the top of the board, each
// with its criterion, and the criteria handed to a rebuilt board by level id.
#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/board/edit_recorder.h"
#include "game/board/elements_parent.h"
#include "game/cores/core_element.h"

namespace game {
namespace {

// The components' own setup runs in this time before their footprint is checked.
constexpr double kSetupSeconds = 0.25;
constexpr std::int32_t kRowBelowTop = 10;
constexpr std::int32_t kColumnStep = 2;

}  // namespace

engine::Routine ElementsParent::placeLevelElements(std::vector<ElementLevelData> levelDataList,
                                                   std::int32_t& nodeIdCounter) {
    const std::int32_t row = grid_.GetHeight() - kRowBelowTop;
    std::int32_t x = kColumnStep;
    const GridBlock* block = grid_.GetValue(x, row);
    for (const ElementLevelData& data : levelDataList) {
        const ElementTemplate* elementTemplate = getTemplate(data.elementType);
        if (!elementTemplate) {
            APP_LOG("level element skipped: no template for " << elementTypeName(data.elementType));
            continue;
        }
        if (!block) break;
        const ElementHandle handle = board_.createElement(*elementTemplate, block->center);
        currentElement = handle;
        Element& created = *board_.element(handle);
        created.initData(data.elementType, elementIdCounter, elementScale);
        ++elementIdCounter;
        elementCreated.raise(created);
        if (created.coreElement) created.coreElement->start();

        co_await engine::waitSeconds(kSetupSeconds);
        // The board may have been cleared while the components set themselves up.
        if (!board_.live(handle)) co_return;
        currentElement = handle;
        Element& element = *board_.element(handle);
        while (!canPlaceCurrentElement()) {
            x += kColumnStep;
            block = grid_.GetValue(x, row);
            if (!block) break;
            element.setPosition(block->center);
        }
        if (!block) {
            APP_LOG("level elements stopped: the row is full, "
                    << elementTypeName(data.elementType) << " '" << data.elementId
                    << "' and the entries after it are not placed");
            discard(handle);
            currentElement = {};
            co_return;
        }
        markCurrentElementGridBlocksStatus(true);
        for (std::size_t i = 0; i < element.endNodes.size(); ++i) {
            Node* terminal = board_.node(element.endNodes[i]);
            if (!terminal) continue;
            if (const GridBlock* b = grid_.GetValue(element.terminalWorldPosition(i))) {
                terminal->move(b->center);
            }
            nodeIdCounter = terminal->intializeNodeId(nodeIdCounter);
        }
        addNodesOfCurrentElementToMap();
        elements.push_back(handle);
        element.levelConfigs.updateData(data);
        if (commandHandler_)
            commandHandler_->record(AddElement{element.position(), element.elementType});
    }
}

void ElementsParent::updateElementLevelData(const std::vector<ElementLevelData>& levelDataList) {
    for (const ElementLevelData& data : levelDataList) {
        if (data.elementId.empty()) continue;
        for (ElementHandle handle : elements) {
            Element* element = board_.element(handle);
            if (element && element->levelConfigs.elementIdEquals(data.elementId)) {
                element->levelConfigs.updateData(data);
                break;
            }
        }
    }
}

}  // namespace game
