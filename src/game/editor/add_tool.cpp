#include "game/editor/tools.h"

namespace game {

void AddTool::press(ElementType elementType, engine::Vec3 at) {
    model_.parts().previewNew(elementType, at);
}

void AddTool::drag(engine::Vec3 at) {
    if (open()) model_.parts().dragPreview(at);
}

void AddTool::release() {
    if (!open()) return;
    ElementsParent& parts = model_.parts();
    const Element& shown = *model_.board().element(parts.preview());
    // The model puts down the very element shown, where it stands.
    model_.apply(AddElement{shown.position(), shown.elementType});
}

void AddTool::cancel() {
    if (open()) model_.parts().dropPreview();
}

}  // namespace game
