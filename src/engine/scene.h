#pragma once
// The scene: the frame loop on its virtual clock and the services every component shares.
//
// One frame, step(dt):
//   1. the clock advances by dt;
//   2. fixed steps of 0.02 s run while game time allows (fixed updates, then bodies and triggers);
//   3. frame updates run, in subscription order;
//   4. tweens advance; routines waiting for a frame or for seconds resume;
//   5. end of frame: routines waiting for it resume, then end-of-frame work runs;
//   6. objects destroyed during the frame are freed (deferred destruction).
#include <functional>
#include <vector>

#include "engine/bodies.h"
#include "engine/callback.h"
#include "engine/colliders.h"
#include "engine/frame_clock.h"
#include "engine/routines.h"
#include "engine/tweens.h"

namespace engine {

class Scene {
  public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;

    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const FrameClock& clock() const { return clock_; }
    FrameClock& clock() { return clock_; }
    Routines& routines() { return routines_; }
    Tweens& tweens() { return tweens_; }
    Colliders& colliders() { return colliders_; }
    Bodies& bodies() { return bodies_; }

    // Each hook runs until the returned subscription ends.
    Subscription onUpdate(std::function<void()> fn) { return updates_.subscribe(std::move(fn)); }
    Subscription onFixedUpdate(std::function<void()> fn) {
        return fixedUpdates_.subscribe(std::move(fn));
    }
    Subscription onEndOfFrame(std::function<void()> fn) {
        return endOfFrame_.subscribe(std::move(fn));
    }
    // Pools of scene objects register here so their destroyed objects are freed at frame end.
    template <class T>
    Subscription registerPool(Pool<T>& pool) {
        return collectors_.subscribe([&pool] { pool.collect(); });
    }

    // Whatever changes what is seen on frames of its own, with no routine or tween behind it
    // (electrons moving, highlights fading, a camera easing), calls this from its update so that
    // the next frame comes.
    void keepAwake() { awakeRequested_ = true; }
    // The game time until which nothing changes unless the player acts: now while a tween runs, a
    // body turns, a routine waits for a frame or the last frame asked to stay awake; else when the
    // next routine resumes (infinity if none). The interactive loop sleeps until then.
    double quietUntil() const;

    void step(double deltaTime = kDefaultFrameTime);
    // What the end of a frame does for destroyed objects, ahead of it: the end-of-frame work that
    // must still see them, then freeing them. Work that applies many edits within one frame
    // calls it between them, so each edit finds the scene as the next frame would.
    void freeDestroyed();
    void advanceFrames(int frames, double deltaTime = kDefaultFrameTime);
    // Steps frames until at least `seconds` of game time have passed.
    void advanceSeconds(double seconds, double deltaTime = kDefaultFrameTime);
    // Steps frames until the predicate holds or maxFrames ran; answers whether it holds.
    bool advanceUntil(const std::function<bool()>& done, int maxFrames,
                      double deltaTime = kDefaultFrameTime);

  private:
    FrameClock clock_;
    Routines routines_{clock_};
    Tweens tweens_;
    Colliders colliders_;
    Bodies bodies_;
    Callback<> updates_, fixedUpdates_, endOfFrame_, collectors_;
    bool awakeRequested_ = false;  // since the last frame ended
    bool awake_ = false;           // asked for during the last frame
};

}  // namespace engine
