/*
 * Feeds hand-made SDL events through the pointer translation and checks which gestures come out.
 * Small builders make the events, SdlPointerInput turns them into pointer events or drops them,
 * and a recorded touch controller logs the callbacks they cause. The tests compare that log, order
 * included, for touch and mouse mode. They also check the event filter on its own and the scaling
 * of finger positions to pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/sdl_pointer.h"
#include "frontend/touch_filter.h"
#include "game/input/touch_controller.h"

namespace frontend {
namespace {

// The which field tells the sources apart: 0 stands for a real mouse here, SDL_TOUCH_MOUSEID for
// the copy SDL makes of a touch.
SDL_Event mouseButton(Uint32 type, Uint32 which, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are shares of the window from 0 to 1, not pixels as for the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The modifier state stays zero, so a held key can be noticed only by following the key-down and
// key-up events.
SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// The router with every callback written down in order.
struct RecordedRouter {
    // The mode is set before start(). The callbacks capture this, so a recorder has to stay where
    // it was built: a copy's callbacks would still write to the first one's log.
    explicit RecordedRouter(bool touch) {
        router.mobileMode = touch;
        router.start();
        subscriptions.push_back(router.leftClickAction.subscribe(
            [this](const game::PointerEvent&) { log.push_back("press"); }));
        subscriptions.push_back(router.onPointerUpAction.subscribe(
            [this](const game::PointerEvent&) { log.push_back("release"); }));
        subscriptions.push_back(router.onBeginDragAction.subscribe(
            [this](const game::PointerEvent&) { log.push_back("dragBegin"); }));
        subscriptions.push_back(router.onDragAction.subscribe(
            [this](const game::PointerEvent&) { log.push_back("drag"); }));
        subscriptions.push_back(router.onEndDragAction.subscribe(
            [this](const game::PointerEvent&) { log.push_back("dragEnd"); }));
        subscriptions.push_back(
            router.cameraMoveStartAction.subscribe([this] { log.push_back("panStart"); }));
        subscriptions.push_back(
            router.cameraMoveEndAction.subscribe([this] { log.push_back("panEnd"); }));
    }
    void feed(SdlPointerInput& input, const std::vector<SDL_Event>& events) {
        ScreenTransform t;
        // Window and drawable have the same size, so a finger at (0.5, 0.5) lands on (200, 100),
        // exactly where the tests put its mouse copy.
        t.resize(400, 200, 400, 200);
        for (const SDL_Event& e : events) {
            // Events that translate to nothing, such as a filtered mouse copy, do not reach the
            // router and leave no trace in the log.
            if (auto pointer = input.translate(e, t)) router.handle(pointer->event);
        }
    }
    game::touchController router;
    std::vector<std::string> log;
    // Declared last and therefore destroyed first, while the router and the log still exist.
    std::vector<engine::Subscription> subscriptions;
};

using Log = std::vector<std::string>;

TEST(TouchFilter, TouchModeDropsOnlyTheMouseEventsSdlMadeFromTouches) {
    const SDL_Event synthetic[] = {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 5, 5),
                                   mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 5, 5),
                                   mouseMotion(SDL_TOUCH_MOUSEID, 6, 6)};
    for (const SDL_Event& e : synthetic) {
        EXPECT_FALSE(acceptsEvent(InputMode::Touch, e));
        EXPECT_TRUE(acceptsEvent(InputMode::Mouse, e))
            << "a touch-screen laptop in mouse mode still clicks";
    }
    // A real mouse passes in touch mode too; only the device id separates it from the copies
    // above.
    EXPECT_TRUE(acceptsEvent(InputMode::Touch, mouseButton(SDL_MOUSEBUTTONDOWN, 0, 5, 5)));
    for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}) {
        EXPECT_TRUE(acceptsEvent(InputMode::Touch, finger(type, 1, 0.5f, 0.5f)));
        EXPECT_FALSE(acceptsEvent(InputMode::Mouse, finger(type, 1, 0.5f, 0.5f)))
            << "its mouse copy does the work";
    }
}

TEST(TouchFilter, OneTapIsOneGestureAndTheLastFingersReleaseCounts) {
    SdlPointerInput input(InputMode::Touch);
    RecordedRouter r(true);
    // The order a phone delivers: the finger, then SDL's mouse copy of it.
    r.feed(input, {finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f),
                   mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 200, 100),
                   finger(SDL_FINGERUP, 77, 0.5f, 0.5f),
                   mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 200, 100)});
    // Two presses and two releases went in; a second pair in the log would mean that the mouse
    // copy got through.
    EXPECT_EQ(r.log, (Log{"press", "release"}));
    EXPECT_EQ(r.router.touchCount(), 0);
}

// A touch-screen laptop in touch mode: its real mouse edits the board as on the desktop, a
// hovering mouse is no finger, and a tap still is one gesture.
TEST(TouchFilter, TouchModeTakesARealMouseOnTheBoardToo) {
    SdlPointerInput input(InputMode::Touch);
    RecordedRouter r(true);
    // The motion before the press is the hover and must log nothing. After the press at x 10, the
    // move to 40 gives dragBegin and the first drag, and the move to 60 gives the second.
    r.feed(input, {mouseMotion(0, 20, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10),
                   mouseMotion(0, 40, 10), mouseMotion(0, 60, 10),
                   mouseButton(SDL_MOUSEBUTTONUP, 0, 60, 10)});
    EXPECT_EQ(r.log, (Log{"press", "dragBegin", "drag", "drag", "release", "dragEnd"}));
    EXPECT_EQ(r.router.touchCount(), 0);
    r.log.clear();
    // The same input and router are used again, so anything the mouse gesture left behind would
    // disturb this tap.
    r.feed(input, {finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), finger(SDL_FINGERUP, 3, 0.5f, 0.5f)});
    EXPECT_EQ(r.log, (Log{"press", "release"}));
    EXPECT_EQ(r.router.touchCount(), 0);
}

TEST(TouchFilter, FingerCoordinatesMeetTheMousesOnHighDpiScreens) {
    SdlPointerInput input(InputMode::Touch);
    ScreenTransform t;
    // The window is 400 by 200 and its drawable 800 by 400. The finger must be scaled by the
    // drawable: 0.25 * 800 = 200 and 0.5 * 400 = 200, where window units would give 100 and 100.
    t.resize(400, 200, 800, 400);
    auto pointer = input.translate(finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f), t);
    ASSERT_TRUE(pointer);
    EXPECT_EQ(pointer->event.pointerId, 0) << "fingers get small ids from 0";
    EXPECT_FLOAT_EQ(pointer->event.screenPosition.x, 200);
    EXPECT_FLOAT_EQ(pointer->event.screenPosition.y, 200);
    EXPECT_FLOAT_EQ(pointer->pixel.x, 200);
}

TEST(SdlPointer, MouseGesturesReachTheRouterAsTheBoardExpects) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        Log expected;
    };
    // In the last case Alt is let go before the button, yet the gesture still ends as a pan: the
    // choice is made at the press and kept until the release.
    const std::vector<Case> cases = {
        {"click",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10), mouseButton(SDL_MOUSEBUTTONUP, 0, 10, 10)},
         {"press", "release"}},
        {"drag",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10), mouseMotion(0, 40, 10),
          mouseMotion(0, 60, 10), mouseButton(SDL_MOUSEBUTTONUP, 0, 60, 10)},
         {"press", "dragBegin", "drag", "drag", "release", "dragEnd"}},
        {"right button reaches neither board nor camera",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 0, 10, 10, SDL_BUTTON_RIGHT)},
         {}},
        {"alt held at the press pans, read from the key events",
         {key(SDL_KEYDOWN, SDLK_LALT), mouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10),
          key(SDL_KEYUP, SDLK_LALT), mouseButton(SDL_MOUSEBUTTONUP, 0, 10, 10)},
         {"panStart", "panEnd"}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh input and router, so no held key or button carries over into the
        // next.
        SdlPointerInput input(InputMode::Mouse);
        RecordedRouter r(false);
        r.feed(input, c.events);
        EXPECT_EQ(r.log, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace frontend
