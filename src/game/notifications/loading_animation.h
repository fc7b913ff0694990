#pragma once
// The loading overlay: a ring of coloured electrons that turns while the board is rebuilt.
// The front end draws the overlay while `active()`: each electron on a ring around the window's
// middle, in the direction electronDirection(i), the ring as wide as the layout says.
#include <cstdint>
#include <vector>

#include "engine/bodies.h"
#include "engine/routines.h"
#include "engine/vec.h"

namespace engine {
class Scene;
}

namespace game {

// Phones and the macOS player get a ring half the size relative to the screen height: its
// radius is a tenth of the height instead of a fifth.
enum class RingLayout : std::uint8_t { Standard, Compact };

struct LoadingElectron {
    engine::Vec3 direction;  // a unit vector from the ring's middle, before the ring's turn
    engine::Color color;
};

class LoadingAnimation {
  public:
    explicit LoadingAnimation(engine::Scene& scene) : scene_(scene) {}
    ~LoadingAnimation();
    LoadingAnimation(const LoadingAnimation&) = delete;
    LoadingAnimation& operator=(const LoadingAnimation&) = delete;

    // Scene settings.
    RingLayout layout = RingLayout::Standard;
    std::int32_t electronCount = 5;
    float degreesPerSecond = 5;

    // Scene start: builds the ring once; it is reused by every showLoading.
    void start();

    void showLoading();
    // Calls do not nest: the first hide ends the overlay however many shows came before.
    void hideLoading();

    bool active() const { return active_; }
    const std::vector<LoadingElectron>& electrons() const { return electrons_; }
    float rotationDegrees() const;
    float angularVelocity() const;
    // Where the electron stands now, as a unit vector from the ring's middle.
    engine::Vec3 electronDirection(std::size_t index) const;

  private:
    engine::Routine buildRing();
    void applyVelocity();

    engine::Scene& scene_;
    engine::RoutineId buildRoutine_;
    engine::BodyId rotatorBody_;
    std::vector<LoadingElectron> electrons_;
    float shownVelocity_ = 0;
    bool active_ = false;
};

}  // namespace game
