#include "game/input/camera_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene.h"
#include "game/input/touch_controller.h"

namespace {

constexpr engine::Vec3 kScreenCentre{640, 360, 0};

struct Camera : ::testing::Test {
    engine::Scene scene;
    game::touchController router;
    engine::OrthoCamera mainCamera;
    game::CameraController camera{scene, router, mainCamera};

    void SetUp() override {
        mainCamera.screenWidth = 1280;
        mainCamera.screenHeight = 720;
        router.start();
        camera.start(game::BoardArea{});
        scene.step();
    }
    void settle() { scene.advanceSeconds(3); }
    void press(float x, float y, bool alt) {
        router.handle({game::PointerPhase::Down, {x, y, 0}, game::kLeftMouseButton, alt});
    }
    void moveTo(float x, float y) { router.handle({game::PointerPhase::Move, {x, y, 0}}); }
};

TEST_F(Camera, StartsZoomedToTheDefaultAtTheBoardsTopLeftCorner) {
    EXPECT_EQ(camera.maxZoom, 50);
    EXPECT_EQ(mainCamera.orthographicSize, 12);
    EXPECT_EQ(camera.cameraFollower, (engine::Vec3{0, 200, 0}));
    // The view, not just its centre, stays on the board.
    const float halfWidth = 12 * 1280.0f / 720.0f;
    EXPECT_FLOAT_EQ(mainCamera.position.x, halfWidth);
    EXPECT_FLOAT_EQ(mainCamera.position.y, 188);
    EXPECT_FLOAT_EQ(router.zoomSlider.value(), 8.0f / 46.0f);
    EXPECT_FALSE(router.zoomSlider.active);
}

TEST_F(Camera, EachWheelNotchScalesTheZoomByTheSameShareWithinTheLimits) {
    struct Case {
        float startTarget, wheel, expected;
    };
    // Half notches come from precise wheels and touch pads; several notches in one frame add up.
    for (const Case c : {Case{12, 1, 10}, Case{12, -1, 14.4f}, Case{12, 0.5f, 12 / std::sqrt(1.2f)},
                         Case{12, 3, 12 / 1.728f}, Case{30, 1, 25}, Case{4.5f, 1, 4}, Case{4, 1, 4},
                         Case{45, -1, 50}, Case{50, -3, 50}}) {
        camera.currentZoomAmount = c.startTarget;
        camera.scroll(c.wheel, kScreenCentre);
        scene.step();
        EXPECT_NEAR(camera.currentZoomAmount, c.expected, 1e-4f) << c.startTarget << ' ' << c.wheel;
    }
    camera.currentZoomAmount = 12;
    camera.zoom(-1);
    EXPECT_NEAR(camera.currentZoomAmount, 14.4f, 1e-4f);
}

TEST_F(Camera, WheelAndPinchKeepTheBoardPointUnderThePointerWhileTheZoomEases) {
    camera.moveCameraToPosition({100, 100, -10});
    settle();
    struct Case {
        const char* gesture;
        engine::Vec3 screen;
    };
    for (const Case c : {Case{"wheel in", {1000, 200, 0}}, Case{"wheel out", {100, 650, 0}},
                         Case{"pinch", {300, 500, 0}}, Case{"spread", {900, 100, 0}}}) {
        const engine::Vec3 held = mainCamera.screenToWorld(c.screen);
        const std::string gesture = c.gesture;
        if (gesture == "wheel in") camera.scroll(1, c.screen);
        if (gesture == "wheel out") camera.scroll(-1, c.screen);
        if (gesture == "pinch") camera.pinch(0.5f, c.screen);
        if (gesture == "spread") camera.pinch(1.5f, c.screen);
        scene.step();
        for (double t = 0; t < 1; t += 0.1) {  // part way through the easing as well as after
            scene.advanceSeconds(0.1);
            const engine::Vec3 now = mainCamera.screenToWorld(c.screen);
            EXPECT_NEAR(now.x, held.x, 1e-3f) << gesture;
            EXPECT_NEAR(now.y, held.y, 1e-3f) << gesture;
        }
    }
}

TEST_F(Camera, APinchKeepsTheBoardPointUnderTheFingersAsTheyMoveAndStaysOnTheBoard) {
    camera.moveCameraToPosition({100, 100, -10});
    settle();
    const engine::Vec3 start{500, 300, 0};
    const engine::Vec3 held = mainCamera.screenToWorld(start);
    camera.pinchStart(start);
    // Spread and carried to the right together: the board follows at once, with no easing.
    for (const engine::Vec3 midpoint : {engine::Vec3{540, 320, 0}, engine::Vec3{610, 380, 0}}) {
        camera.pinch(1.25f, midpoint);
        const engine::Vec3 now = mainCamera.screenToWorld(midpoint);
        EXPECT_NEAR(now.x, held.x, 1e-3f);
        EXPECT_NEAR(now.y, held.y, 1e-3f);
    }
    EXPECT_FLOAT_EQ(mainCamera.orthographicSize, 12 / 1.5625f);
    scene.step();
    EXPECT_NEAR(mainCamera.screenToWorld({610, 380, 0}).x, held.x, 1e-3f);

    // Pinched far out and dragged towards the corner, the view stops at the board's edges.
    for (int i = 0; i < 10; ++i) camera.pinch(0.5f, {1200, 700, 0});
    camera.pinchEnd();
    EXPECT_EQ(mainCamera.orthographicSize, camera.maxZoom);
    const engine::Vec3 low = mainCamera.screenToWorld({0, 0, 0});
    const engine::Vec3 high = mainCamera.screenToWorld({1280, 720, 0});
    EXPECT_GE(low.x, -1e-3f);
    EXPECT_GE(low.y, -1e-3f);
    EXPECT_LE(high.x, 200 + 1e-3f);
    EXPECT_LE(high.y, 200 + 1e-3f);
}

TEST_F(Camera, TheZoomSliderShowsTheZoomHoweverItChanged) {
    const auto shown = [&] {
        return camera.minZoom + (camera.maxZoom - camera.minZoom) * router.zoomSlider.value();
    };
    int heard = 0;
    const engine::Subscription counting =
        router.zoomSlider.onValueChanged.subscribe([&](float) { ++heard; });
    camera.scroll(-2, {300, 300, 0});
    scene.step();
    EXPECT_NEAR(shown(), 12 * 1.44f, 1e-3f) << "wheel";
    camera.pinchStart({600, 300, 0});
    camera.pinch(2, {600, 300, 0});
    camera.pinchEnd();
    scene.step();
    EXPECT_NEAR(shown(), 12 * 1.44f / 2, 1e-3f) << "pinch";
    camera.frameArea({50, 50, 0}, {54, 80, 0});
    scene.step();
    EXPECT_NEAR(shown(), 16, 1e-3f) << "framing";
    EXPECT_EQ(heard, 0) << "showing the zoom is no slider change: the view is not re-centred";
}

TEST_F(Camera, AnchoredZoomNearTheBoardsEdgeKeepsTheViewOnTheBoard) {
    camera.scroll(-1, {0, 720, 0});  // out, at the board's top-left corner
    scene.step();
    settle();
    const float halfWidth = mainCamera.orthographicSize * mainCamera.aspect();
    EXPECT_NEAR(mainCamera.orthographicSize, 14.4f, 1e-3f);
    EXPECT_FLOAT_EQ(mainCamera.position.x, halfWidth);
    EXPECT_FLOAT_EQ(mainCamera.position.y, 200 - mainCamera.orthographicSize);
}

TEST_F(Camera, SliderZoomsAroundTheViewCentreEvenFromTheBoardsCorner) {
    const engine::Vec3 centre = mainCamera.position;
    router.zoomSlider.setValue(0.05f);  // closer: from the corner the view would slide towards it
    settle();
    EXPECT_FLOAT_EQ(mainCamera.position.x, centre.x);
    EXPECT_FLOAT_EQ(mainCamera.position.y, centre.y);
}

TEST_F(Camera, FramingFitsTheAreaIntoWhatTheControlsLeaveClear) {
    struct Case {
        const char* what;
        engine::Vec3 low, high;
        game::ScreenArea clear;
        float size;
    };
    const game::ScreenArea window{0, 0, 1280, 720};
    const game::ScreenArea phone{0, 100, 1280, 620};  // bars of 100 px above and below
    // A block of margin all round. Wide areas are framed by their width, tall ones by their
    // height; a single part no closer than the nearest zoom, a sprawling circuit no further
    // than the farthest.
    for (const Case c :
         {Case{"wide", {50, 60, 0}, {70, 66, 0}, window, 11 * 720.0f / 1280.0f},
          Case{"tall", {50, 60, 0}, {54, 80, 0}, window, 11},
          Case{"tall between bars", {50, 60, 0}, {54, 80, 0}, phone, 11 * 720 / 520.f},
          Case{"wide beside a column",
               {50, 60, 0},
               {70, 66, 0},
               {0, 0, 1080, 720},
               11 * 720.0f / 1080.0f},
          Case{"one part", {90, 90, 0}, {91, 91, 0}, phone, 4},
          Case{"the whole board", {0, 0, 0}, {200, 150, 0}, phone, 50}}) {
        camera.setClearArea(c.clear);
        camera.frameArea(c.low, c.high);
        EXPECT_FLOAT_EQ(mainCamera.orthographicSize, c.size) << c.what;
        settle();
        EXPECT_FLOAT_EQ(mainCamera.orthographicSize, c.size) << c.what;
        const engine::Vec3 low = mainCamera.worldToScreen(c.low - engine::Vec3{1, 1, 0});
        const engine::Vec3 high = mainCamera.worldToScreen(c.high + engine::Vec3{1, 1, 0});
        if (c.size < camera.maxZoom) {
            // Centred in the clear area, margin and all.
            EXPECT_NEAR(low.x + high.x, c.clear.left + c.clear.right, 0.1f) << c.what;
            EXPECT_NEAR(low.y + high.y, c.clear.bottom + c.clear.top, 0.1f) << c.what;
            EXPECT_GE(low.x, c.clear.left - 0.1f) << c.what;
            EXPECT_GE(low.y, c.clear.bottom - 0.1f) << c.what;
            EXPECT_LE(high.x, c.clear.right + 0.1f) << c.what;
            EXPECT_LE(high.y, c.clear.top + 0.1f) << c.what;
        } else {
            // Too big: its top-left corner, where circuits start, at the clear area's, as far
            // as the board's own edges allow.
            EXPECT_NEAR(mainCamera.worldToScreen({0, 151, 0}).y, c.clear.top, 0.1f) << c.what;
            EXPECT_NEAR(mainCamera.worldToScreen({0, 151, 0}).x, c.clear.left, 0.1f) << c.what;
        }
    }
}

TEST_F(Camera, TheBoardsEdgesComeOutFromUnderTheControls) {
    // A tool bar 68 px high over the top: the board's top row can be brought under it no more.
    camera.setClearArea({0, 0, 1280, 652});
    press(640, 360, true);
    moveTo(640, 100);  // drags the board down, towards its top edge
    EXPECT_NEAR(mainCamera.worldToScreen({0, 200, 0}).y, 652, 0.01f);
    EXPECT_NEAR(mainCamera.worldToScreen({0, 200, 0}).x, 0, 0.01f);
    // Near a corner the framing stops at the same edges.
    camera.frameArea({0.5f, 190, 0}, {8, 199.5f, 0});
    EXPECT_NEAR(mainCamera.worldToScreen({0, 200, 0}).y, 652, 0.01f);
    EXPECT_GE(mainCamera.worldToScreen({8, 199.5f, 0}).y, 0);
}

TEST_F(Camera, AControlArrivingLateMovesAFramedViewOnlyUntilThePlayerMovesIt) {
    const engine::Vec3 low{50, 60, 0}, high{70, 66, 0};
    camera.setClearArea({0, 0, 1280, 720});
    camera.frameArea(low, high);
    // An advert strip 60 px high turns up at the bottom.
    camera.setClearArea({0, 60, 1280, 720});
    EXPECT_GE(mainCamera.worldToScreen(low - engine::Vec3{1, 1, 0}).y, 60 - 0.1f);
    const engine::Vec3 framed = mainCamera.position;
    // Once the player has zoomed, the view is theirs: the strip going leaves it where it is.
    camera.scroll(1, {200, 500, 0});
    scene.step();
    settle();
    const engine::Vec3 zoomed = mainCamera.position;
    EXPECT_NE(zoomed, framed);
    camera.setClearArea({0, 0, 1280, 720});
    EXPECT_EQ(mainCamera.position, zoomed);
}

TEST_F(Camera, ZoomEasesTowardsItsTarget) {
    camera.scroll(-1, kScreenCentre);  // 12 -> 14.4
    scene.step();
    scene.advanceSeconds(0.1);
    const float partWay = mainCamera.orthographicSize;
    EXPECT_GT(partWay, 12);
    EXPECT_LT(partWay, 14.4f);
    settle();
    EXPECT_NEAR(mainCamera.orthographicSize, 14.4f, 1e-3f);

    router.zoomSlider.setValue(1);
    settle();
    EXPECT_NEAR(mainCamera.orthographicSize, 50, 1e-3f);
}

TEST_F(Camera, AltDragPansWithThePointerAndStopsAtTheBoardEdge) {
    camera.moveCameraToPosition({100, 100, -10});
    settle();
    ASSERT_EQ(mainCamera.position.x, 100);
    // 30 pixels per unit at zoom 12 on a 720-pixel screen: dragging 300 pixels left moves the
    // view 10 units right, and the grabbed point stays under the pointer.
    press(640, 360, true);
    scene.step();
    EXPECT_EQ(mainCamera.position.x, 100);  // a press alone does not move the view
    moveTo(340, 360);
    scene.step();
    EXPECT_NEAR(mainCamera.position.x, 110, 1e-3f);
    const engine::Vec3 grabbed = mainCamera.screenToWorld({340, 360, 0});
    EXPECT_NEAR(grabbed.x, 100, 1e-3f);

    for (int i = 0; i < 20; ++i) {
        moveTo(340 - 300.0f * static_cast<float>(i), 360 - 300.0f * static_cast<float>(i));
        scene.step();
        EXPECT_LE(camera.cameraFollower.x, camera.maxCoordinate.x);
        EXPECT_GE(camera.cameraFollower.y, camera.minCoordinate.y);
    }
    EXPECT_FLOAT_EQ(mainCamera.position.x, 200 - 12 * 1280.0f / 720.0f);
    EXPECT_FLOAT_EQ(mainCamera.position.y, 188);
}

TEST_F(Camera, ResetPutsTheViewBackAtTheCornerAndTheDefaultZoom) {
    camera.moveCameraToPosition({100, 100, -10});
    camera.currentZoomAmount = 30;
    settle();
    camera.resetCamPosition();
    scene.step();
    EXPECT_EQ(mainCamera.orthographicSize, 12);
    EXPECT_FLOAT_EQ(mainCamera.position.y, 188);
}

}  // namespace
