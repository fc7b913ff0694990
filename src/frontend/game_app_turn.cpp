// The interactive loop one display frame at a time, for hosts that own the loop themselves.
#include <algorithm>

#include "frontend/game_app.h"

namespace frontend {
namespace {

// As the blocking loop: a stall never becomes one giant step, and a rest is woken at least
// this often for changes that arrive from outside the frame loop.
constexpr double kLongestStepSeconds = 0.1;
constexpr double kLongestRestSeconds = 0.5;

}  // namespace

bool GameApp::interactiveTurn(double now) {
    loadingPace_ = LoadingPace::WallClockBudget;
    SDL_PumpEvents();
    const bool eventWaiting =
        SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    if (now < quietTill_ && !eventWaiting) return false;
    const bool rested = quietTill_ > lastTurn_ && lastTurn_ >= 0;
    const double longest = rested ? kLongestRestSeconds : kLongestStepSeconds;
    const double dt = lastTurn_ < 0 ? engine::Scene::kDefaultFrameTime
                                    : std::clamp(now - lastTurn_, 0.0, longest);
    lastTurn_ = now;
    frame(dt > 0 ? dt : engine::Scene::kDefaultFrameTime);
    present();
    const double quiet = quietUntil() - session_.scene.clock().time();
    quietTill_ =
        quiet > engine::Scene::kDefaultFrameTime ? now + std::min(quiet, kLongestRestSeconds) : now;
    return true;
}

}  // namespace frontend
