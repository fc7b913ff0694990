// Touch mode through the real event loop, with the mouse copies a phone's SDL adds.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app_driver.h"

namespace frontend {
namespace {

using testing::AppDriver;
using Json = nlohmann::json;

// The finger and its mouse copy both arrive at the event loop. Acting on both would show up as a
// second element or a second recorded command, so both counts are checked.
TEST(TouchPlay, ATapWithItsMouseCopyPlacesOneComponent) {
    AppDriver d({1280, 720}, InputMode::Touch);
    ASSERT_TRUE(d.ok());
    // All four events are sent before any frame is asked for, in the order finger, copy, finger,
    // copy.
    auto tap = [&](PixelPoint p) {
        d.finger(SDL_FINGERDOWN, 9, p);
        d.touchMouseCopy(SDL_MOUSEBUTTONDOWN, p);
        d.finger(SDL_FINGERUP, 9, p);
        d.touchMouseCopy(SDL_MOUSEBUTTONUP, p);
        d.frames();
    };
    tap(d.areaCentre("tool.addElement"));
    d.seconds(0.3);
    tap(d.areaCentre("component.RESISTOR"));
    d.seconds(0.3);
    const engine::Vec3 c = d.session().mainCamera.position;
    // Rounding down and adding a half aims at the middle of the unit cell under the camera: 3.2
    // becomes 3.5, and -1.2 becomes -1.5. The tap thus stays near the middle of the view and off
    // the cell's edges.
    tap(d.app().worldToWindow({std::floor(c.x) + 0.5f, std::floor(c.y) + 0.5f, 0}));
    EXPECT_EQ(d.session().controller.elementsParent().elements.size(), 1u);
    EXPECT_EQ(d.session().commands.commands().size(), 1u);
}

// Finger 1 rests on the button for nearly the whole test while fingers 2 and 3 do the work, so the
// loop has to keep several fingers apart by id. The slider must exist only while finger 1 is down.
TEST(TouchPlay, HoldingTheMoveButtonTurnsAFingerDragIntoAPanAndShowsTheZoomSlider) {
    AppDriver d({1280, 720}, InputMode::Touch);
    ASSERT_TRUE(d.ok());
    ASSERT_NE(d.app().uiAreas().find("moveScreen"), nullptr);
    EXPECT_EQ(d.app().uiAreas().find("zoomSlider"), nullptr);
    d.finger(SDL_FINGERDOWN, 1, d.areaCentre("moveScreen"));
    d.frames();
    EXPECT_TRUE(d.session().router.moveButtonPressed);
    ASSERT_NE(d.app().uiAreas().find("zoomSlider"), nullptr);

    // Drag the view to the right: the camera follows to the left, toward the board's middle.
    const engine::Vec3 before = d.session().mainCamera.position;
    d.finger(SDL_FINGERDOWN, 2, {400, 360});
    d.frames();
    // Seven moves of the finger, from 380 to 200, each with its own frame, so the pan is followed
    // step by step. The finger goes left and the camera's x must grow.
    for (int x = 380; x >= 200; x -= 30) {
        d.finger(SDL_FINGERMOTION, 2, {static_cast<float>(x), 360});
        d.frames();
    }
    d.finger(SDL_FINGERUP, 2, {200, 360});
    d.frames(5);
    EXPECT_GT(d.session().mainCamera.position.x, before.x + 1)
        << "dragging left shows more of the right";
    EXPECT_EQ(d.session().controller.board().liveWireCount(), 0u) << "the pan drew no wire";

    // The slider sets the zoom target while the button is held.
    const PixelPoint slider = d.areaCentre("zoomSlider");
    const float zoomBefore = d.session().camera.currentZoomAmount;
    // Window y grows downwards, so this touches the slider 150 pixels below its centre, where the
    // zoom amount must come out larger.
    d.finger(SDL_FINGERDOWN, 3, {slider.x, slider.y + 150});
    d.frames();
    d.finger(SDL_FINGERUP, 3, {slider.x, slider.y + 150});
    d.frames();
    EXPECT_GT(d.session().camera.currentZoomAmount, zoomBefore);

    d.finger(SDL_FINGERUP, 1, d.areaCentre("moveScreen"));
    d.frames();
    EXPECT_FALSE(d.session().router.moveButtonPressed);
    EXPECT_EQ(d.app().uiAreas().find("zoomSlider"), nullptr);
}

TEST(TouchPlay, TwoFingersZoomAroundTheirMidpointAndLeaveTheBoardAsItWas) {
    // The first finger has begun an edit of each kind when the second lands: a wire, a part
    // being placed, a placed part being moved.
    for (const char* tool : {"tool.lineDraw", "tool.addElement", "tool.move"}) {
        // A new app for each tool, so neither the board nor the command history carries over.
        AppDriver d({1280, 720}, InputMode::Touch);
        ASSERT_TRUE(d.ok());
        const auto tap = [&](PixelPoint p) {
            d.finger(SDL_FINGERDOWN, 20, p);
            d.finger(SDL_FINGERUP, 20, p);
            d.frames();
        };
        const std::string chosen = tool;
        // Wire drawing needs no part, but the other two tools start from a chosen resistor.
        if (chosen != "tool.lineDraw") {
            ASSERT_TRUE(d.click("tool.addElement"));
            d.seconds(0.3);
            ASSERT_TRUE(d.click("component.RESISTOR"));
            d.seconds(0.3);
        }
        // Puts a resistor at the very point where finger 21 lands later, so the move tool has
        // something to pick up.
        if (chosen == "tool.move") tap({500, 400});
        if (chosen != "tool.addElement") {
            ASSERT_TRUE(d.click(tool));
        }
        d.seconds(0.3);
        const game::Board& board = d.session().controller.board();
        // The live counts and the command count stand beside the described board, so an edit that
        // was taken back on screen but left in the history still fails the comparison.
        const auto boardNow = [&] {
            Json shown = Json::parse(d.app().describeInterface())["board"];
            shown.erase("view");  // the zoom is meant to change
            return Json{shown, board.liveElementCount(), board.liveNodeCount(),
                        board.liveWireCount(), d.session().commands.commands().size()};
        };
        const Json before = boardNow();
        const auto worldUnder = [&](PixelPoint p) {
            return d.app().transform().pixelsToWorld(d.session().mainCamera, p);
        };
        d.finger(SDL_FINGERDOWN, 21, {500, 400});
        d.frames();
        // The 40 pixel drag lets the tool's edit begin before the second finger lands. The fingers
        // are then at 540 and 700, 160 pixels apart, with their midpoint at 620.
        d.finger(SDL_FINGERMOTION, 21, {540, 400});
        d.frames();
        d.finger(SDL_FINGERDOWN, 22, {700, 400});
        d.frames();
        const engine::Vec3 held = worldUnder({620, 400});
        const float zoomBefore = d.session().mainCamera.orthographicSize;
        // Apart and down together: the board grows under the fingers and goes with them.
        for (int i = 1; i <= 6; ++i) {
            // Both fingers move outwards equally, so the midpoint keeps x = 620 and only sinks. At
            // step 6 they are at 420 and 820, 400 pixels apart, at y = 436. The world point first
            // under the midpoint must stay under it at every step.
            const float spread = 20.0f * static_cast<float>(i), down = 6.0f * static_cast<float>(i);
            d.finger(SDL_FINGERMOTION, 21, {540 - spread, 400 + down});
            d.finger(SDL_FINGERMOTION, 22, {700 + spread, 400 + down});
            d.frames();
            const engine::Vec3 now = worldUnder({620, 400 + down});
            EXPECT_NEAR(now.x, held.x, 0.02f) << tool << " step " << i;
            EXPECT_NEAR(now.y, held.y, 0.02f) << tool << " step " << i;
        }
        d.finger(SDL_FINGERUP, 22, {820, 436});
        // The finger left behind moves on alone after the pinch, which must not take up the
        // interrupted edit again.
        d.finger(SDL_FINGERMOTION, 21, {300, 436});
        d.finger(SDL_FINGERUP, 21, {300, 436});
        d.frames(30);
        // 160 / 400 = 0.4: the visible height shrinks to two fifths, so the board looks 2.5 times
        // as large.
        EXPECT_NEAR(d.session().mainCamera.orthographicSize, zoomBefore * 160 / 400, 1e-3f)
            << tool << ": the spread went from 160 to 400 pixels";
        EXPECT_EQ(boardNow(), before) << tool << ": nothing placed, moved or recorded";
    }
}

// The reverse of touch mode: here the finger events are dropped and the mouse copy does the click.
// Counting the undo action catches both a lost press and a doubled one.
TEST(TouchPlay, ATapOnATouchScreenInMouseModePressesAButtonOnce) {
    AppDriver d({1280, 720}, InputMode::Mouse);
    ASSERT_TRUE(d.ok());
    int undos = 0;
    const engine::Subscription counting =
        d.session().toolbox.undoAction.subscribe([&] { ++undos; });
    const PixelPoint undo = d.areaCentre("undo");
    d.finger(SDL_FINGERDOWN, 4, undo);
    d.touchMouseCopy(SDL_MOUSEBUTTONDOWN, undo);
    d.finger(SDL_FINGERUP, 4, undo);
    d.touchMouseCopy(SDL_MOUSEBUTTONUP, undo);
    d.frames();
    EXPECT_EQ(undos, 1);
}

}  // namespace
}  // namespace frontend
