// The toolbox, the menus and the input router driving a real board the way a player does: the
// pointer in screen pixels through the camera, tools and components picked with their buttons.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/camera.h"
#include "game/cores/core_behaviours.h"
#include "game/cores/diode_core.h"
#include "game/editor/testing/board_fixture.h"
#include "game/input/touch_controller.h"
#include "game/menus/led_menu.h"
#include "game/menus/resistance_menu.h"
#include "game/menus/rotate_menu.h"
#include "game/toolbox/tool_box_controller.h"

namespace {

using engine::Vec3;
using game::ElementType;
using game::PointerEvent;
using game::PointerPhase;
using game::testing::BoardFixture;
namespace tags = game::tool_tags;

// The LED's own behaviour belongs to the simulation; this one only keeps its colour.
struct LedColourOnly final : game::LedBehaviour {
    const game::LedType& ledType() const { return type; }
    void updateParams(const game::LedType& t) override { type = t; }
    void resetAnimation() override {}
    game::LedType type;
};

// Each world unit is 30 pixels; block (10, 10) is at the centre of the 1280 × 720 screen.
Vec3 screenOf(int x, int y) {
    // For example, block (8, 10) is two units left of the centre: 640 - 60 = 580 across, 360 up.
    // The numbers hold only for the camera position and size that Player sets.
    return {640.0f + 30.0f * static_cast<float>(x - 10),
            360.0f + 30.0f * static_cast<float>(y - 10), 0};
}

// Joins the real router, toolbox and menus to the fixture's board. A pointer event goes into the
// router, whose actions call the board controller with the pointer's world position; the
// controller asks the toolbox which tool is on, and the resulting edits end up in the board's
// recorder, where the tests read them.
class Player : public ::testing::Test {
  protected:
    Player() {
        // The fixture's scene comes first, so the real collaborators replace its stand-ins.
        board.controller.connect(collaborators());
        // Gives each new LED a behaviour to hold its colour, since no simulation is there to do
        // it. Plain diodes share the DiodeCore type, so isLED has to be checked as well.
        subscriptions.push_back(board.elements().elementCreated.subscribe([this](game::Element& e) {
            if (auto* diode = dynamic_cast<game::DiodeCore*>(e.coreElement.get());
                diode && diode->isLED) {
                diode->led = &leds.emplace_back();
            }
        }));
        // Block (10, 10) covers 10 to 11 on both axes, so its middle is at 10.5. The size is half
        // the view's height: 720 pixels over 24 units gives the 30 pixels per unit used by
        // screenOf.
        camera.position = {10.5f, 10.5f, -10};
        camera.orthographicSize = 12;
        // The event itself is ignored: pointerWorld reads the position from the router, so the
        // router must have stored it before it raises the action.
        subscriptions.push_back(router.leftClickAction.subscribe(
            [this](const PointerEvent&) { board.controller.onLeftClickDown(pointerWorld()); }));
        subscriptions.push_back(router.onDragAction.subscribe(
            [this](const PointerEvent&) { board.controller.onDrag(pointerWorld()); }));
        subscriptions.push_back(router.onPointerUpAction.subscribe(
            [this](const PointerEvent&) { board.controller.onLeftClickUp(pointerWorld()); }));
        router.start();
        toolbox.start();
        // The sandbox layout offers the add tool, which place() needs; the level layout hides it.
        toolbox.enableSandboxMode();
    }
    engine::Vec3 pointerWorld() const {
        engine::Vec3 world = camera.screenToWorld(router.pointerScreenPosition());
        world.z = 0;
        return world;
    }

    game::EditorCollaborators collaborators() {
        game::EditorCollaborators c;
        c.toolbox = &toolbox;
        c.recorder = &board.recorder;
        c.resistanceMenu = &resistanceMenu;
        c.ledMenu = &ledMenu;
        c.rotateMenu = &rotateMenu;
        // Passed as a function, so the controller gets the position at the moment it asks and not
        // the one at connection.
        c.pointer = [this] { return pointerWorld(); };
        return c;
    }
    void tap(int x, int y) {
        router.handle({PointerPhase::Down, screenOf(x, y)});
        router.handle({PointerPhase::Up, screenOf(x, y)});
        board.scene.step();
    }
    // A single move jumps straight to the end, so the blocks between are never reported by the
    // pointer.
    void drag(int x0, int y0, int x1, int y1) {
        router.handle({PointerPhase::Down, screenOf(x0, y0)});
        router.handle({PointerPhase::Move, screenOf(x1, y1)});
        router.handle({PointerPhase::Up, screenOf(x1, y1)});
        board.scene.step();
    }
    // Leaves the add tool on, so a test must pick another tool before it taps the element again.
    // The result is the newest element on the board; if the tap placed nothing, that is an older
    // one, and an empty board has none to return.
    game::ElementHandle place(ElementType type, int x, int y) {
        toolbox.toolToggle(tags::kAddElement)->click();
        toolbox.componentButtons[static_cast<std::size_t>(type)].click();
        tap(x, y);
        return board.elements().elements.back();
    }
    void wait(double seconds) { board.scene.advanceSeconds(seconds); }

    // A deque, because emplace_back leaves earlier items where they are and the diodes keep
    // pointers to them.
    std::deque<LedColourOnly> leds;
    engine::OrthoCamera camera;
    game::touchController router;
    // Must stay above the toolbox and the menus, whose initialisers take the board's scene.
    BoardFixture board;
    game::ToolBoxController toolbox{board.scene, false};
    game::ResistanceMenu resistanceMenu{board.scene};
    game::LedMenu ledMenu{board.scene.tweens()};
    game::RotateMenu rotateMenu{board.scene.tweens()};
    // Declared last and so destroyed first, while the objects its callbacks use still exist.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(Player, DrawsAWireWithTheMouse) {
    drag(8, 10, 12, 10);
    ASSERT_EQ(board.recorder.edits.size(), 1u);
    EXPECT_EQ(board.recorder.edits[0].kind, "Draw");
    EXPECT_EQ(board.recorder.edits[0].first, BoardFixture::block(8, 10));
    EXPECT_EQ(board.recorder.edits[0].second, BoardFixture::block(12, 10));

    // An Alt drag pans instead and leaves the board alone.
    router.handle({PointerPhase::Down, screenOf(8, 12), game::kLeftMouseButton, true});
    // Only the press carried the Alt flag; the move and release come without it and must still add
    // no edit.
    router.handle({PointerPhase::Move, screenOf(12, 12)});
    router.handle({PointerPhase::Up, screenOf(12, 12)});
    EXPECT_EQ(board.recorder.edits.size(), 1u);
}

TEST_F(Player, SetsAResistorThroughTheResistanceMenu) {
    const game::ElementHandle resistor = place(ElementType::RESISTOR, 10, 10);
    ASSERT_TRUE(resistor);
    toolbox.toolToggle(tags::kSettings)->click();
    tap(10, 10);
    EXPECT_TRUE(resistanceMenu.canvasGroup.active);
    EXPECT_EQ(resistanceMenu.resistorValueText, "220Ω");

    // Found by name, so the order of the factor toggles does not matter. If none matched, the text
    // checked below would not read 4.7kΩ.
    for (game::Toggle& factor : resistanceMenu.toggleButtons) {
        if (factor.name == "x1k") factor.click();
    }
    wait(0.3);
    resistanceMenu.resistorValueButtons[16].click();  // 4.7
    EXPECT_EQ(resistanceMenu.resistorValueText, "4.7kΩ");
    resistanceMenu.confirmButton.click();
    wait(0.3);
    EXPECT_FALSE(resistanceMenu.canvasGroup.active);
    EXPECT_FLOAT_EQ(static_cast<float>(board.element(resistor)->coreElement->getResistance(-1, -1)),
                    4700);
    EXPECT_EQ(board.recorder.edits.back().kind, "UpdateResistance");
    // The edit records the finished product of button and factor in ohms, 4.7 × 1000, and not the
    // two parts.
    EXPECT_EQ(board.recorder.edits.back().value, 4.7f * 1000.0f);
}

TEST_F(Player, RotatesAndRecoloursThroughTheirMenus) {
    place(ElementType::LED, 10, 10);
    toolbox.toolToggle(tags::kRotate)->click();
    tap(10, 10);
    EXPECT_TRUE(rotateMenu.canvasGroup.active);
    // Unlike the resistance menu, this one needs no confirm: the click itself records the edit.
    rotateMenu.rotateCounterClockewise90Button.click();
    EXPECT_EQ(board.recorder.edits.back().kind, "Rotate");
    EXPECT_EQ(board.recorder.edits.back().value, 90);

    toolbox.toolToggle(tags::kSettings)->click();
    tap(10, 10);
    EXPECT_TRUE(ledMenu.canvasGroup.active);
    ledMenu.colourButtons[4].click();
    EXPECT_EQ(board.recorder.edits.back().kind, "UpdateLED");
    EXPECT_EQ(board.recorder.edits.back().ledType.diodeName, "blueLed");
    // The recorded type carries the diode's data without a link to the menu button that chose it.
    EXPECT_FALSE(board.recorder.edits.back().ledType.button.has_value());
}

}  // namespace
