// The game's input: SDL events to the interface's areas, the desktop shortcuts, and the board's
// pointer events through the input router.
#include <string_view>
#include <utility>

#include "frontend/game_app.h"
#include "frontend/toolbox_painter.h"

namespace frontend {

// Cases that return have dealt with the event fully. Those that break, key presses included, go on
// to the pointer translation at the end, which may answer with nothing.
void GameApp::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Only the system sends it (the window's close button does not, see SdlContext):
            // the game ends at once.
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            windowPlace_.handle(event.window);
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                // Closing goes through the menus instead of ending the game here. The new layout
                // matters because further events from the same queue may be handled before the
                // next frame lays out.
                session_.menus.quitApp();
                layoutInterface(false);
                return;
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                refreshSize();
                layoutInterface(false);
            }
            return;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            editing_.handleText(event.text.text);
            return;
        case SDL_MOUSEWHEEL: {
            // `preciseY` carries fractions of a notch; when it is zero the whole-step value is
            // used.
            const float delta = event.wheel.preciseY != 0 ? event.wheel.preciseY
                                                          : static_cast<float>(event.wheel.y);
            const std::string_view top = topScreen(session_).name;
            if (top == "circuits" || top == "myLevels") {
                // Wheel up shows earlier rows; the layout stops the scroll at the last row.
                std::size_t& scroll =
                    top == "circuits" ? shellView_.circuitListScroll : shellView_.myLevelsScroll;
                // The scroll is unsigned, so it is tested first: going below zero would wrap to a
                // huge row. One event moves one row, however large its delta.
                if (delta > 0 && scroll > 0) --scroll;
                if (delta < 0) ++scroll;
                layoutInterface(false);
            } else if (top == "board" && !session_.loading.active() && !hits_.at(hoverPixel_)) {
                // Zoom around the board point under the pointer, as the last motion left it; a
                // pointer that never moved over the window zooms around the view's centre.
                const bool seen = hoverPixel_.x >= 0;
                const float height = static_cast<float>(transform_.pixelHeight());
                // Pixels count from the top and the camera from the bottom: in a window 1000 high,
                // a pointer at y 200 becomes 800.
                const engine::Vec3 pointer =
                    seen ? engine::Vec3{hoverPixel_.x, height - hoverPixel_.y, 0}
                         : engine::Vec3{static_cast<float>(transform_.pixelWidth()) * 0.5f,
                                        height * 0.5f, 0};
                // A system that reverses the wheel marks its events as flipped; undoing that keeps
                // the zoom direction the same.
                session_.camera.scroll(
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -delta : delta, pointer);
            }
            return;
        }
        default:
            break;
    }
    if (auto pointer = pointer_.translate(event, transform_)) handlePointer(*pointer);
}

// The press decides who owns a pointer until its release. One that starts on an interface area
// stays with that area and is kept from the board; others go to the router. `pressedAreas_` holds
// this by pointer id, so several fingers can act at once.
void GameApp::handlePointer(const SdlPointer& pointer) {
    const game::PointerEvent& e = pointer.event;
    // A finger does not hover, so tooltips, wheel zoom and the ghost follow the mouse alone.
    if (!e.isFinger()) {
        hoverPixel_ = pointer.pixel;
    }
    // The loading overlay covers everything: replays and live gestures must not overlap. A
    // release still reaches the router so no press is left hanging.
    if (session_.loading.active() && e.phase != game::PointerPhase::Up) return;

    const bool primary = e.pointerId == game::kLeftMouseButton || e.isFinger();
    const int id = e.pointerId;
    // A second press reported for an id that is already down does not replace the first.
    if (e.phase == game::PointerPhase::Down && primary && !pressedAreas_.contains(id)) {
        if (const UiArea* area = hits_.at(pointer.pixel)) {
            pressedAreas_[id] = area->name;
            if (area->onHold) {
                heldAreas_[id] = *area;
                area->onHold(pointer.pixel, true);
            }
            // A disabled control takes the press as well, so it does not fall through to the board
            // behind.
            return;
        }
    }
    if (auto pressed = pressedAreas_.find(id); pressed != pressedAreas_.end()) {
        auto held = heldAreas_.find(id);
        if (e.phase == game::PointerPhase::Move) {
            if (held != heldAreas_.end()) held->second.onHold(pointer.pixel, false);
        } else if (e.phase == game::PointerPhase::Up) {
            // Copied because erasing destroys the entry. A click counts only if the release finds
            // an enabled area of the same name, so sliding off a control before letting go cancels
            // it.
            const std::string name = pressed->second;
            pressedAreas_.erase(pressed);
            if (held != heldAreas_.end()) {
                // Copied out before the erase so that the callback outlives its map entry. A held
                // control gets its release wherever the pointer is by then, and no click.
                const UiArea area = held->second;
                heldAreas_.erase(held);
                if (area.onRelease) area.onRelease();
            } else if (const UiArea* area = hits_.at(pointer.pixel);
                       area && area->name == name && area->onClick && area->enabled) {
                sounds_.play(Sound::Click);
                area->onClick();
            }
            // The callback may have changed the screens, so the controls are laid out again before
            // the next event.
            layoutInterface(false);
        }
        return;
    }
    session_.router.handle(e);
}

// Order sets the priority: quitting and full screen work everywhere, then an open text takes the
// key, and only then do the top screen and the board's shortcuts see it. Typing a digit or a space
// into a text therefore does not change the tool or start the simulation.
void GameApp::handleKey(const SDL_KeyboardEvent& key) {
    // The GUI key counts as Ctrl, which makes Command work on a Mac.
    const bool ctrl = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    if (ctrl && key.keysym.sym == SDLK_q) {
        session_.menus.quitApp();
        layoutInterface(false);
        return;
    }
    if (key.keysym.sym == SDLK_F11 && !key.repeat) {
        session_.settingsScreen.toggleFullscreen();
        return;
    }
    // Held keys repeat inside a text, never on the game's shortcuts.
    if (editing_.handleKey(key)) {
        layoutInterface(false);
        return;
    }
    if (key.repeat || session_.loading.active()) return;
    const ScreenEntry& top = topScreen(session_);
    if (std::string_view(top.name) != "board") {
        // A screen without an escape action ignores the key.
        if (key.keysym.sym == SDLK_ESCAPE && top.escape) top.escape(session_);
        layoutInterface(false);
        return;
    }
    game::BoardIntents& board = session_.boardIntents;
    const SDL_Keycode sym = key.keysym.sym;
    if (ctrl && sym == SDLK_z && !shift) {
        board.request(game::BoardIntent::Undo);
    } else if (ctrl && (sym == SDLK_y || (sym == SDLK_z && shift))) {
        board.request(game::BoardIntent::Redo);
    } else if (ctrl && sym == SDLK_s) {
        board.request(game::BoardIntent::Save);
    } else if (sym == SDLK_ESCAPE) {
        top.escape(session_);
    } else if (sym == SDLK_SPACE) {
        board.request(game::BoardIntent::ToggleSimulation);
    } else if (!ctrl && sym >= SDLK_1 && sym <= SDLK_9) {
        // The digit keycodes are consecutive, so key 1 picks tool 0 and key 9 picks tool 8.
        board.chooseTool(static_cast<std::size_t>(sym - SDLK_1));
    } else {
        // Keys without a shortcut change nothing, so the layout is skipped.
        return;
    }
    layoutInterface(false);
}

// The click is only queued here and takes effect when a later frame polls it. Areas are in pixels
// and SDL's mouse events in points: a centre at 300, 200 with 2 pixels per point is pushed as 150,
// 100. A scale of zero is treated as 1.
bool GameApp::pushClick(const std::string& areaName) const {
    const UiArea* area = hits_.pressable(areaName);
    if (!area) return false;
    const PixelPoint c = centreOf(area->rect);
    const float pps = transform_.pixelsPerPoint() > 0 ? transform_.pixelsPerPoint() : 1.0f;
    const PixelPoint at{c.x / pps, c.y / pps};
    pushMouse(game::PointerPhase::Down, at);
    pushMouse(game::PointerPhase::Up, at);
    return true;
}

// Builds the event the mouse would send, with fractions of a point cut off. SDL copies it into its
// queue, so a local variable is enough.
void GameApp::pushMouse(game::PointerPhase phase, PixelPoint windowPoint) const {
    SDL_Event e{};
    if (phase == game::PointerPhase::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(sdl_.window());
        // Marks the left button as held, so the motion reads as a drag and not as a hover.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<int>(windowPoint.x);
        e.motion.y = static_cast<int>(windowPoint.y);
    } else {
        const bool down = phase == game::PointerPhase::Down;
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(sdl_.window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(windowPoint.x);
        e.button.y = static_cast<int>(windowPoint.y);
    }
    SDL_PushEvent(&e);
}

// Goes by way of pixels, then divides by the same scale as `pushClick`, so the result can be
// handed to `pushMouse`.
PixelPoint GameApp::worldToWindow(engine::Vec3 world) const {
    const PixelPoint p = transform_.worldToPixels(session_.mainCamera, world);
    const float pps = transform_.pixelsPerPoint() > 0 ? transform_.pixelsPerPoint() : 1.0f;
    return {p.x / pps, p.y / pps};
}

}  // namespace frontend
