#include <gtest/gtest.h>

#include "frontend/pointer_translator.h"
#include "frontend/touch_filter.h"

namespace frontend {
namespace {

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

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

std::vector<PointerPhase> phases(const std::vector<PointerSignal>& signals) {
    std::vector<PointerPhase> out;
    for (const auto& s : signals) out.push_back(s.phase);
    return out;
}

ScreenTransform screen() {
    ScreenTransform t;
    t.resize(400, 200, 400, 200);
    return t;
}

TEST(TouchFilter, TouchModeDropsOnlyTheMouseEventsSdlMadeFromTouches) {
    const SDL_Event synthetic[] = {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 5, 5),
                                   mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 5, 5),
                                   mouseMotion(SDL_TOUCH_MOUSEID, 6, 6)};
    for (const SDL_Event& e : synthetic) {
        EXPECT_FALSE(acceptsEvent(InputMode::Touch, e));
        EXPECT_TRUE(acceptsEvent(InputMode::Mouse, e)) << "a touch screen laptop in mouse mode still clicks";
    }
    EXPECT_TRUE(acceptsEvent(InputMode::Touch, mouseButton(SDL_MOUSEBUTTONDOWN, 0, 5, 5)));
    EXPECT_TRUE(acceptsEvent(InputMode::Touch, finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)));
}

TEST(TouchFilter, ReleaseOfTheLastFingerCountsThatFinger) {
    FingerTracker tracker;
    EXPECT_EQ(tracker.onEvent(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f)), 1);
    EXPECT_EQ(tracker.onEvent(finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f)), 2);
    EXPECT_EQ(tracker.onEvent(finger(SDL_FINGERUP, 2, 0.2f, 0.2f)), 2);
    EXPECT_EQ(tracker.onEvent(finger(SDL_FINGERUP, 1, 0.1f, 0.1f)), 1);
    EXPECT_EQ(tracker.fingersDown(), 0);
    // A lift of a finger we never saw go down (it was down before the window had focus).
    EXPECT_EQ(tracker.onEvent(finger(SDL_FINGERUP, 7, 0.1f, 0.1f)), 1);
}

TEST(TouchFilter, OneTapIsOneGestureEvenWithSdlsMouseCopies) {
    PointerTranslator touch(InputMode::Touch);
    std::vector<PointerSignal> out;
    const ScreenTransform t = screen();
    // The order a phone delivers: the finger, then SDL's mouse copy of it.
    for (const SDL_Event& e : {finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 200, 100),
                               finger(SDL_FINGERUP, 3, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 200, 100)}) {
        touch.translate(e, t, out);
    }
    ASSERT_EQ(phases(out), (std::vector{PointerPhase::Press, PointerPhase::Release}));
    EXPECT_EQ(out[1].fingersDown, 1) << "the lifted finger still counts for its own release";
    EXPECT_FLOAT_EQ(out[0].screen.x, 200);
    EXPECT_FLOAT_EQ(out[0].screen.y, 100);
}

TEST(PointerTranslator, ClickDragAndButtonsMakeTheGesturesTheRouterExpects) {
    const ScreenTransform t = screen();
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<PointerPhase> expected;
        int pointerId;
    };
    const std::vector<Case> cases = {
        {"click with a shake below the threshold",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10), mouseMotion(0, 12, 11), mouseButton(SDL_MOUSEBUTTONUP, 0, 12, 11)},
         {PointerPhase::Press, PointerPhase::Move, PointerPhase::Release},
         -1},
        {"drag",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10), mouseMotion(0, 30, 10), mouseMotion(0, 40, 10),
          mouseButton(SDL_MOUSEBUTTONUP, 0, 40, 10)},
         {PointerPhase::Press, PointerPhase::DragBegin, PointerPhase::Drag, PointerPhase::Drag, PointerPhase::Release,
          PointerPhase::DragEnd},
         -1},
        {"right button",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10, SDL_BUTTON_RIGHT), mouseButton(SDL_MOUSEBUTTONUP, 0, 10, 10, SDL_BUTTON_RIGHT)},
         {PointerPhase::Press, PointerPhase::Release},
         -2},
    };
    for (const Case& c : cases) {
        PointerTranslator mouse(InputMode::Mouse);
        std::vector<PointerSignal> out;
        for (const SDL_Event& e : c.events) mouse.translate(e, t, out);
        EXPECT_EQ(phases(out), c.expected) << c.name;
        EXPECT_EQ(out.front().pointerId, c.pointerId) << c.name;
        EXPECT_FALSE(mouse.pressed()) << c.name;
    }
}

TEST(PointerTranslator, AltComesFromKeyEventsNotSdlsState) {
    PointerTranslator mouse(InputMode::Mouse);
    std::vector<PointerSignal> out;
    SDL_Event alt{};
    alt.type = SDL_KEYDOWN;
    alt.key.keysym.sym = SDLK_LALT;
    mouse.translate(alt, screen(), out);
    mouse.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10), screen(), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].altHeld);
}

}  // namespace
}  // namespace frontend
