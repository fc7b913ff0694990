/*
 * Feeds hand-made pointer events to a touch router and checks which actions it raises, and in what
 * order. A recorder subscribes to the router's actions and turns each one into a word, so a whole
 * gesture is compared as one list; a missing, extra or misplaced call fails the test. Pinches also
 * keep their numbers, which are checked apart from the words. The first group of tests leaves the
 * router in its default mouse mode, the second switches it to mobile mode through a fixture.
 * Gestures depend on state carried from press to release, so the order of events within a test
 * matters.
 */
#include "game/input/touch_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::PointerEvent;
using game::PointerPhase;

// Records what the router hands on, in order, as short words.
struct Recorder {
    std::vector<std::string> calls;

    // The handlers capture this, so a Recorder must stay where it was built: a copy or a move
    // would leave them writing to the old object.
    explicit Recorder(game::touchController& router) {
        // Builds a handler for one word. The inner lambda takes word by value because the
        // parameter is gone once the outer one returns; the pointer itself stays good, as the
        // words are string literals.
        auto note = [this](const char* word) { return [this, word] { calls.push_back(word); }; };
        auto noteEvent = [this](const char* word) {
            return [this, word](const PointerEvent&) { calls.push_back(word); };
        };
        subscriptions.push_back(router.cameraMoveStartAction.subscribe(note("panStart")));
        subscriptions.push_back(router.cameraMoveContinueAction.subscribe(note("pan")));
        subscriptions.push_back(router.cameraMoveEndAction.subscribe(note("panEnd")));
        subscriptions.push_back(router.leftClickAction.subscribe(noteEvent("down")));
        subscriptions.push_back(router.onPointerUpAction.subscribe(noteEvent("up")));
        subscriptions.push_back(router.onBeginDragAction.subscribe(noteEvent("beginDrag")));
        subscriptions.push_back(router.onDragAction.subscribe(noteEvent("drag")));
        subscriptions.push_back(router.onEndDragAction.subscribe(noteEvent("endDrag")));
        subscriptions.push_back(router.cancelGestureAction.subscribe(note("cancel")));
        subscriptions.push_back(router.pinchStartAction.subscribe(
            [this](engine::Vec3) { calls.push_back("pinchStart"); }));
        // Adds one entry to both lists, so pinches[i] belongs to the i-th "pinch" in calls.
        subscriptions.push_back(router.pinchAction.subscribe([this](float ratio, engine::Vec3 mid) {
            calls.push_back("pinch");
            pinches.push_back({ratio, mid});
        }));
        subscriptions.push_back(router.pinchEndAction.subscribe(note("pinchEnd")));
    }
    struct PinchStep {
        float ratio;
        engine::Vec3 midpoint;
    };
    std::vector<PinchStep> pinches;
    std::vector<engine::Subscription> subscriptions;
};

// The defaults make a plain left-button mouse event; the touch tests pass finger ids 0, 1, 2 and
// so on instead.
PointerEvent at(PointerPhase phase, float x, float y, int pointerId = game::kLeftMouseButton,
                bool alt = false) {
    return PointerEvent{phase, {x, y, 0}, pointerId, alt};
}

using Calls = std::vector<std::string>;

TEST(TouchControllerMouse, PrimaryGestureReachesTheBoardInOrder) {
    game::touchController router;
    router.start();
    Recorder rec(router);
    router.handle(at(PointerPhase::Down, 100, 100));
    router.handle(at(PointerPhase::Move, 104, 100));  // within the drag threshold: still a click
    router.handle(at(PointerPhase::Move, 130, 100));
    router.handle(at(PointerPhase::Move, 150, 100));
    router.handle(at(PointerPhase::Up, 150, 100));
    // The move to 104 leaves no trace. The one to 130 gives both "beginDrag" and "drag", the one
    // to 150 a further "drag", and the release gives "up" ahead of "endDrag".
    EXPECT_EQ(rec.calls, (Calls{"down", "beginDrag", "drag", "drag", "up", "endDrag"}));
    EXPECT_EQ(router.pointerScreenPosition(), (engine::Vec3{150, 100, 0}));
    EXPECT_FALSE(router.moveScreenButton.active);
}

TEST(TouchControllerMouse, OtherButtonsReachNeitherBoardNorCamera) {
    for (int button : {game::kRightMouseButton, game::kMiddleMouseButton}) {
        for (bool alt : {false, true}) {
            game::touchController router;
            Recorder rec(router);
            router.handle(at(PointerPhase::Down, 100, 100, button, alt));
            // Moves carry the left button's id even though another button was pressed, and 100
            // pixels is well past the drag threshold, so a drag started by mistake would show up
            // here.
            router.handle(at(PointerPhase::Move, 200, 100, game::kLeftMouseButton, alt));
            router.handle(at(PointerPhase::Up, 200, 100, button, alt));
            EXPECT_TRUE(rec.calls.empty()) << button << ' ' << alt;
        }
    }
}

TEST(TouchControllerMouse, AltAtThePressMakesTheWholeGestureAPan) {
    game::touchController router;
    Recorder rec(router);
    router.handle(at(PointerPhase::Down, 100, 100, game::kLeftMouseButton, true));
    router.handle(at(PointerPhase::Move, 140, 100, game::kLeftMouseButton, false));  // Alt let go
    router.handle(at(PointerPhase::Up, 140, 100, game::kLeftMouseButton, false));
    // A pan by mouse still raises "beginDrag" and "endDrag", but "down", "drag" and "up" are
    // replaced by their pan counterparts, so the board sees no press.
    EXPECT_EQ(rec.calls, (Calls{"panStart", "beginDrag", "pan", "panEnd", "endDrag"}));
    EXPECT_FALSE(router.altPressedAtStart);

    // The same router is used again to show that the pan does not leak into the next press.
    rec.calls.clear();
    router.handle(at(PointerPhase::Down, 100, 100));
    router.handle(at(PointerPhase::Up, 100, 100));
    EXPECT_EQ(rec.calls, (Calls{"down", "up"}));
}

TEST(TouchControllerMouse, FingersAreLeftToTheMouseEventsMadeFromThem) {
    game::touchController router;
    Recorder rec(router);
    router.handle(at(PointerPhase::Down, 100, 100, 0));
    router.handle(at(PointerPhase::Up, 100, 100, 0));
    EXPECT_TRUE(rec.calls.empty());
}

struct TouchRouter : ::testing::Test {
    game::touchController router;
    // Must be declared after router, which its initializer subscribes to. It is listening before
    // start() runs, so an action raised there would appear in the expected lists.
    Recorder rec{router};
    void SetUp() override {
        router.mobileMode = true;
        router.start();
    }
};

TEST_F(TouchRouter, ReleaseOfTheLastFingerIsNotSwallowed) {
    router.handle(at(PointerPhase::Down, 100, 100, 0));
    router.handle(at(PointerPhase::Up, 100, 100, 0));
    EXPECT_EQ(rec.calls, (Calls{"down", "up"}));
    EXPECT_EQ(router.touchCount(), 0);
}

TEST_F(TouchRouter, MouseEventsMadeFromTouchesAreIgnored) {
    PointerEvent fake = at(PointerPhase::Down, 100, 100);
    fake.synthesizedFromTouch = true;
    router.handle(at(PointerPhase::Down, 100, 100, 0));
    // Sent while the real finger is still down, so a fake that got through would add words between
    // "down" and "up".
    router.handle(fake);
    fake.phase = PointerPhase::Up;
    router.handle(fake);
    router.handle(at(PointerPhase::Up, 100, 100, 0));
    EXPECT_EQ(rec.calls, (Calls{"down", "up"}));
}

TEST_F(TouchRouter, WhileTheMoveButtonIsHeldAFingerOnTheBoardPans) {
    // The button is held by a finger of its own: one more finger makes the two of a pan.
    router.moveScreenButton.OnPointerDown();
    EXPECT_TRUE(router.zoomSlider.active);
    router.handle(at(PointerPhase::Down, 100, 100, 0));
    EXPECT_EQ(router.touchCount(), 2);
    router.handle(at(PointerPhase::Move, 140, 100, 0));
    EXPECT_EQ(router.pointerScreenPosition(), (engine::Vec3{140, 100, 0}));
    router.handle(at(PointerPhase::Up, 140, 100, 0));
    EXPECT_TRUE(router.altPressedAtStart);  // lifting the panning finger does not end the pan
    router.handle(
        at(PointerPhase::Down, 300, 100, 1));  // the next press decides afresh: a pan again
    router.handle(at(PointerPhase::Up, 300, 100, 1));
    router.moveScreenButton.OnPointerUp();
    EXPECT_FALSE(router.altPressedAtStart);
    EXPECT_FALSE(router.zoomSlider.active);
    router.handle(at(PointerPhase::Down, 200, 100, 2));
    router.handle(at(PointerPhase::Up, 200, 100, 2));
    // The second "panStart" comes before the only "panEnd": lifting the first finger ended
    // nothing. Unlike a mouse pan with Alt, this one raises no "beginDrag" or "endDrag".
    EXPECT_EQ(rec.calls, (Calls{"panStart", "pan", "panStart", "panEnd", "down", "up"}));
}

TEST_F(TouchRouter, ASecondFingerDropsTheFirstFingersEditAndPinches) {
    router.handle(at(PointerPhase::Down, 100, 100, 0));
    router.handle(at(PointerPhase::Move, 130, 100, 0));  // a drag has begun
    router.handle(at(PointerPhase::Down, 300, 100, 1));
    router.handle(at(PointerPhase::Move, 400, 100, 1));  // apart: 170 -> 270 pixels
    router.handle(at(PointerPhase::Down, 500, 500, 2));  // a third finger joins nothing
    router.handle(at(PointerPhase::Move, 520, 500, 2));
    router.handle(at(PointerPhase::Move, 50, 100, 0));  // 270 -> 350
    router.handle(at(PointerPhase::Up, 400, 100, 1));
    router.handle(at(PointerPhase::Move, 80, 100, 0));  // the finger left over edits nothing
    router.handle(at(PointerPhase::Up, 80, 100, 0));
    router.handle(at(PointerPhase::Up, 520, 500, 2));
    EXPECT_EQ(router.touchCount(), 0);
    router.handle(at(PointerPhase::Down, 200, 200, 3));  // the next touch edits again
    router.handle(at(PointerPhase::Up, 200, 200, 3));
    // "cancel" stands in for the first finger's "up" and "endDrag", which never come, not even
    // when that finger is lifted at last.
    EXPECT_EQ(rec.calls, (Calls{"down", "beginDrag", "drag", "cancel", "pinchStart", "pinch",
                                "pinch", "pinchEnd", "down", "up"}));
    ASSERT_EQ(rec.pinches.size(), 2u);
    // Each ratio is measured against the previous step, not the start of the pinch, so the steps
    // multiply: 270/170 times 350/270 gives 350/170 overall.
    EXPECT_FLOAT_EQ(rec.pinches[0].ratio, 270.0f / 170.0f);
    // Halfway between the fingers at 130 and 400; after the next move they are at 50 and 400,
    // which gives 225.
    EXPECT_EQ(rec.pinches[0].midpoint, (engine::Vec3{265, 100, 0}));
    EXPECT_FLOAT_EQ(rec.pinches[1].ratio, 350.0f / 270.0f);
    EXPECT_EQ(rec.pinches[1].midpoint, (engine::Vec3{225, 100, 0}));
}

TEST_F(TouchRouter, ASecondFingerOnTheBoardEndsAPanAndPinchesInstead) {
    router.moveScreenButton.OnPointerDown();
    router.handle(at(PointerPhase::Down, 100, 100, 0));
    router.handle(at(PointerPhase::Down, 100, 100, 1));  // on the same spot: nothing to measure
    router.handle(at(PointerPhase::Move, 100, 140, 1));
    router.handle(at(PointerPhase::Move, 100, 180, 1));
    router.handle(at(PointerPhase::Up, 100, 180, 1));
    router.handle(at(PointerPhase::Move, 300, 100, 0));
    // No "cancel" here, since a pan has no edit to drop. The last move adds nothing although the
    // button is still held: the finger left over from a pinch does not go back to panning.
    EXPECT_EQ(rec.calls, (Calls{"panStart", "panEnd", "pinchStart", "pinch", "pinch", "pinchEnd"}));
    ASSERT_EQ(rec.pinches.size(), 2u);
    // The distance grows from 0 to 40, which has no ratio, so the step reports 1 and leaves the
    // zoom alone. The next one has 40 to measure against: 80/40 = 2.
    EXPECT_EQ(rec.pinches[0].ratio, 1.0f);
    EXPECT_FLOAT_EQ(rec.pinches[1].ratio, 2.0f);
}

}  // namespace
