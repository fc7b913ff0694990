// A challenge level's prepared components: placed in one row near the top of the board, each
// with its criterion, and the criteria handed to a rebuilt board by level id.
#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/board/board_model.h"

namespace game {
namespace {

// The components' own setup runs in this time before their footprint is checked.
constexpr double kSetupSeconds = 0.25;
constexpr std::int32_t kRowBelowTop = 10;
constexpr std::int32_t kColumnStep = 2;

}  // namespace

engine::Routine BoardModel::placeLevelElements(std::vector<ElementLevelData> levelDataList) {
    const std::int32_t row = grid_.GetHeight() - kRowBelowTop;
    std::int32_t x = kColumnStep;
    const GridBlock* block = grid_.GetValue(x, row);
    for (const ElementLevelData& data : levelDataList) {
        if (!parts_.getTemplate(data.elementType)) {
            APP_LOG("level element skipped: no template for " << elementTypeName(data.elementType));
            continue;
        }
        if (!block) break;
        const ElementHandle handle = parts_.createPart(data.elementType, block->center);

        co_await engine::waitSeconds(kSetupSeconds);
        // The board may have been cleared while the components set themselves up.
        if (!board_.live(handle)) co_return;
        Element& element = *board_.element(handle);
        while (!parts_.fits(element)) {
            x += kColumnStep;
            block = grid_.GetValue(x, row);
            if (!block) break;
            element.setPosition(block->center);
        }
        if (!block) {
            APP_LOG("level elements stopped: the row is full, "
                    << elementTypeName(data.elementType) << " '" << data.elementId
                    << "' and the entries after it are not placed");
            parts_.discard(handle);
            co_return;
        }
        if (const std::optional<AddElement> added = parts_.settle(handle)) {
            element.levelConfigs.updateData(data);
            record(*added);
        }
    }
}

// Entries with an empty id, or an id no element shows, change nothing. The break keeps a second
// element with the same id untouched.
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
