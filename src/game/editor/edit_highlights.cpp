// What a release would act on, pulsed by the refresh tick: picked by the model's one rule for
// the highlight and for the delete itself.
#include "game/editor/board_editor.h"
#include "game/editor/toolbox.h"

namespace game {
namespace {

constexpr engine::Color kDeleteColor{1, 0, 0, 1};
constexpr engine::Color kSettingsColor{1, 0, 1, 1};

}  // namespace

void BoardEditor::showDeleteHighlights(engine::Vec3 at) {
    if (line_.open()) return;
    const BoardModel::RemovalPick pick = model_.pickForRemoval(at);
    Board& b = board();
    if (Node* node = b.node(pick.node)) {
        node->triggerColorLerp(kDeleteColor, true);
    } else if (Element* element = b.element(pick.element)) {
        element->triggerColorLerp(kDeleteColor);
    } else if (Wire* wire = b.wire(pick.wire)) {
        wire->triggerColorLerp(kDeleteColor, true);
    }
}

ElementHandle BoardEditor::showSettingsHighlights(engine::Vec3 at) {
    // One that an open add still holds is not on the board yet; a setting on it would be
    // recorded before the element itself.
    for (const BoardHit& hit : board().pointQuery(at)) {
        if (hit.tag != BoardTag::element || !elementsParent().isPlaced(hit.element)) continue;
        board().element(hit.element)->triggerColorLerp(kSettingsColor);
        return hit.element;
    }
    return {};
}

void BoardEditor::refreshTick(float step) {
    timer += step;
    if (timer <= refreshTime) return;
    timer = 0;
    Toolbox* tools = collaborators_.toolbox;
    if (!tools || !collaborators_.pointer || tools->isSimulate()) return;
    const engine::Vec3 pointer = collaborators_.pointer();
    if (tools->isDelete()) {
        showDeleteHighlights(pointer);
    } else if (tools->isMove()) {
        move_.pulse();
    } else if (tools->isLineDraw()) {
        line_.pulse();
    } else if (tools->isSettings() || tools->isRotate()) {
        static_cast<void>(showSettingsHighlights(pointer));
    }
}

}  // namespace game
