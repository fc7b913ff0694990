/*
 * Follows the window's events to remember its last plain size and place, separately from whether
 * it is maximized. Moves and resizes count just while the window is plain, and the place before
 * the latest change is kept so that a maximize can undo a resize wrongly recorded.
 */
#include "frontend/window_place.h"

namespace frontend {

WindowPlaceTracker::WindowPlaceTracker(SDL_Window* window)
    : window_(window), maximized_((SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0) {
    // A window that opens maximized, minimized or full screen leaves this empty until a plain
    // place is seen.
    if (plain()) plain_ = now();
}

game::WindowPlace WindowPlaceTracker::now() const {
    game::WindowPlace place;
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.width, &place.height);
    return place;
}

bool WindowPlaceTracker::plain() const {
    return !maximized_ &&
           (SDL_GetWindowFlags(window_) &
            (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void WindowPlaceTracker::handle(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MAXIMIZED: {
            maximized_ = true;
            // The resize to the work area came first and was taken for a plain one.
            const game::WindowPlace shown = now();
            // Plain at 800x600, a resize to 1920x1040 makes that the plain place and 800x600 the
            // one before; the maximize event finds the sizes equal and puts 800x600 back.
            if (plain_ && plain_->width == shown.width && plain_->height == shown.height &&
                beforeLast_)
                plain_ = beforeLast_;
            break;
        }
        case SDL_WINDOWEVENT_RESTORED:
            maximized_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED:
            // An event that changes nothing is skipped, or it would overwrite the earlier place
            // with a copy of the current one.
            if (plain() && now() != plain_) {
                beforeLast_ = plain_;
                plain_ = now();
            }
            break;
        default:
            break;
    }
}

void WindowPlaceTracker::restore(const game::WindowPlace& place) {
    // A full screen window is maximized under its full screen, so leaving it comes back there.
    const Uint32 fullscreen =
        SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_FULLSCREEN);
    if (fullscreen != 0 && place.maximized) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, place.width, place.height);
    SDL_SetWindowPosition(window_, place.x, place.y);
    game::WindowPlace plainPlace = place;
    plainPlace.maximized = false;
    plain_ = plainPlace;
    // A place from before the restore must not come back with a later maximize.
    beforeLast_.reset();
    if (place.maximized) {
        SDL_MaximizeWindow(window_);
        // Asked for: a driver or window manager that ignores it sends no word either way.
        maximized_ = true;
        if (fullscreen != 0) SDL_SetWindowFullscreen(window_, fullscreen);
    }
}

std::optional<game::WindowPlace> WindowPlaceTracker::place() const {
    if ((SDL_GetWindowFlags(window_) &
         (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) != 0)
        return std::nullopt;
    // Maximized with no plain place known yet, the current bounds are the best there is.
    game::WindowPlace place = maximized_ && plain_ ? *plain_ : now();
    place.maximized = maximized_;
    return place;
}

}  // namespace frontend
