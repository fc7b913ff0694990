#pragma once
// A headless board for tests and tools: a scene, the board editor over its model, wired
// to a scripted toolbox and an edit recorder that keeps every recording call. Gestures are
// driven the way input drives them: the controller's pointer handlers at a world position with
// the scripted tool active; `pointer` is where the refresh tick sees the pointer.
#include <string>
#include <vector>

#include "engine/scene.h"
#include "game/board/edit_recorder.h"
#include "game/editor/board_editor.h"
#include "game/editor/toolbox.h"

namespace game::testing {

enum class Tool {
    none,
    lineDraw,
    move,
    addElement,
    remove,
    simulate,
    settings,
    rotate,
    levelSettings
};

class ScriptedToolbox final : public Toolbox {
  public:
    Tool tool = Tool::none;
    ElementType selectedElementType = ElementType::RESISTOR;
    int resetSimButtonCalls = 0;

    bool isSimulate() override { return tool == Tool::simulate; }
    bool isLineDraw() const override { return tool == Tool::lineDraw; }
    bool isMove() const override { return tool == Tool::move; }
    bool isAddElement() const override { return tool == Tool::addElement; }
    bool isDelete() const override { return tool == Tool::remove; }
    bool isSettings() const override { return tool == Tool::settings; }
    bool isRotate() const override { return tool == Tool::rotate; }
    bool isLevelSettings() const override { return tool == Tool::levelSettings; }
    ElementType getSelectedElementType() const override { return selectedElementType; }
    void resetSimButton() override { ++resetSimButtonCalls; }
};

// One recording call, with the arguments it carried.
struct RecordedEdit {
    std::string kind;  // "Draw", "AddElement", "Move", "Delete", "UpdateResistance", ...
    engine::Vec3 first;
    engine::Vec3 second;
    ElementType elementType = ElementType::BATTERY_AA;
    float value = 0;
    std::string text;
    LedType ledType;
};

class RecordingEditRecorder final : public EditRecorder {
  public:
    std::vector<RecordedEdit> edits;
    int clears = 0;

    void record(const Command& edit) override {
        std::visit(
            [this](const auto& r) {
                using R = std::decay_t<decltype(r)>;
                if constexpr (std::is_same_v<R, Draw>) {
                    add("Draw", r.startPosition).second = r.endPosition;
                } else if constexpr (std::is_same_v<R, AddElement>) {
                    add("AddElement", r.elemPosition).elementType = r.elementType;
                } else if constexpr (std::is_same_v<R, Move>) {
                    add("Move", r.startPosition).second = r.endPosition;
                } else if constexpr (std::is_same_v<R, Delete>) {
                    add("Delete", r.deletePosition);
                } else if constexpr (std::is_same_v<R, UpdateResistance>) {
                    add("UpdateResistance", r.elementPosition).value = r.value;
                } else if constexpr (std::is_same_v<R, UpdateLevelId>) {
                    add("UpdateLevelId", r.elementPosition).text = r.id;
                } else if constexpr (std::is_same_v<R, Rotate>) {
                    add("Rotate", r.elementPosition).value = r.degrees;
                } else {
                    add("UpdateLED", r.elementPosition).ledType = r.ledType;
                }
            },
            edit);
    }
    void clearCurrentCommands() override { ++clears; }

  private:
    RecordedEdit& add(const char* kind, engine::Vec3 first) {
        RecordedEdit& edit = edits.emplace_back();
        edit.kind = kind;
        edit.first = first;
        return edit;
    }
};

class BoardFixture {
  public:
    // Collaborators left null are the fixture's own toolbox and recorder; the rest stay absent.
    BoardFixture() : BoardFixture(EditorCollaborators{}) {}
    explicit BoardFixture(EditorCollaborators collaborators) {
        if (!collaborators.toolbox) collaborators.toolbox = &toolbox;
        if (!collaborators.recorder) collaborators.recorder = &recorder;
        if (!collaborators.pointer) collaborators.pointer = [this] { return pointer; };
        controller.connect(collaborators);
    }
    // The fixture's own toolbox, recorder and pointer, to hand on with changes.
    EditorCollaborators collaborators() {
        EditorCollaborators own;
        own.toolbox = &toolbox;
        own.recorder = &recorder;
        own.pointer = [this] { return pointer; };
        return own;
    }
    BoardFixture(const BoardFixture&) = delete;
    BoardFixture& operator=(const BoardFixture&) = delete;

    engine::Scene scene;
    engine::Vec3 pointer{};
    ScriptedToolbox toolbox;
    RecordingEditRecorder recorder;
    BoardEditor controller{scene};

    Board& board() { return controller.board(); }
    BoardModel& model() { return controller.model(); }
    ElementsParent& elements() { return controller.elementsParent(); }

    // The centre of block (x, y) on the default one-unit grid.
    static engine::Vec3 block(int x, int y) {
        return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0};
    }

    void press(Tool tool, engine::Vec3 at) {
        toolbox.tool = tool;
        pointer = at;
        controller.onLeftClickDown(at);
    }
    void drag(engine::Vec3 to) {
        pointer = to;
        controller.onDrag(to);
    }
    // Releases and lets the frame end, so destroyed objects read as absent.
    void release(engine::Vec3 at) {
        pointer = at;
        controller.onLeftClickUp(at);
        scene.step();
    }

    void drawWire(engine::Vec3 from, engine::Vec3 to) {
        press(Tool::lineDraw, from);
        drag(to);
        release(to);
    }
    // The placed element, or a null handle when the placement was refused.
    ElementHandle placeElement(ElementType type, engine::Vec3 at) {
        toolbox.selectedElementType = type;
        const std::size_t before = elements().elements.size();
        press(Tool::addElement, at);
        release(at);
        return elements().elements.size() > before ? elements().elements.back() : ElementHandle{};
    }
    void moveGesture(engine::Vec3 from, engine::Vec3 to) {
        press(Tool::move, from);
        drag(to);
        release(to);
    }
    void deleteAt(engine::Vec3 at) {
        press(Tool::remove, at);
        release(at);
    }

    Node* nodeAt(engine::Vec3 point) { return board().node(board().nodeAt(point)); }
    Element* element(ElementHandle h) { return board().element(h); }
};

}  // namespace game::testing
