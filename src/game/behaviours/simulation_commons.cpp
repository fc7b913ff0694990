/*
 * Plays the burn effect at the host's position, fades the damaged picture in, and holds actions
 * back until an electron arrives. Each waiting action has its own coroutine, tied to the run that
 * was current when it was requested. The tween and the coroutines work on this object's members,
 * so the destructor ends whatever is still going.
 */
#include "game/behaviours/simulation_commons.h"

#include <algorithm>

#include "engine/app_log.h"

namespace game {

namespace {
constexpr double kDetectionWindowSeconds = 5.0;
constexpr double kDamageFadeSeconds = 1.0;
}  // namespace

SimulationCommons::SimulationCommons(const BehaviourContext& context, BehaviourHost& host)
    : context_(context), host_(host) {}

SimulationCommons::~SimulationCommons() {
    context_.scene.tweens().kill(fade_);
    for (engine::RoutineId id : detections_) context_.scene.routines().stop(id);
}

void SimulationCommons::activateDamagedSprite(bool status) {
    activateDamagedSprite(status, {1, 1, 1, 1});
}

// The old fade is killed first, or two tweens could drive the same alpha. Hiding stops there;
// showing takes the given colour but overrides its alpha with 0, so the fade starts from nothing.
void SimulationCommons::activateDamagedSprite(bool status, engine::Color originalColor) {
    context_.scene.tweens().kill(fade_);
    fade_ = {};
    damagedSprite.visible = status;
    if (!status) return;
    damagedSprite.color = originalColor;
    damagedSprite.color.a = 0;
    fade_ = context_.scene.tweens().fade(damagedSprite.color.a, 1.0f, kDamageFadeSeconds);
}

void SimulationCommons::triggerBurnAnimation(EFFECT effect) {
    context_.effects.spawnEffect(host_.position(), animationScale, effect);
}

void SimulationCommons::triggerDefaultBurnAnimation() {
    triggerBurnAnimation(burnEffect);
    activateDamagedSprite(true);
}

void SimulationCommons::onDetectElectron(std::function<void()> action) {
    auto& routines = context_.scene.routines();
    std::erase_if(detections_, [&](engine::RoutineId id) { return !routines.isRunning(id); });
    // The run number is taken here, so a wait left from an earlier run ends without its action. An
    // id is kept only if its routine is still running once start returns.
    const engine::RoutineId id =
        routines.start(detectElectron(std::move(action), context_.run.current()));
    if (routines.isRunning(id)) detections_.push_back(id);
}

std::size_t SimulationCommons::pendingDetections() const {
    auto& routines = context_.scene.routines();
    return static_cast<std::size_t>(
        std::count_if(detections_.begin(), detections_.end(),
                      [&](engine::RoutineId id) { return routines.isRunning(id); }));
}

engine::Routine SimulationCommons::detectElectron(std::function<void()> action, std::uint64_t run) {
    double elapsed = 0;
    auto& colliders = context_.scene.colliders();
    while (context_.run.current() == run) {
        const engine::Vec3 at = host_.position();
        const auto hit = colliders.overlapPoint(at.xy(), context_.electronLayer);
        if (hit) {
            const engine::Collider* collider = colliders.get(*hit);
            if (collider && collider->tag == "electron") {
                APP_LOG("DetectedElectron-----------");
                action();
                co_return;
            }
        }
        // Time is added before the wait and compared after it: at 0.5 s a frame, the tenth wait
        // reaches 5 s and the action runs without another look for electrons.
        elapsed += context_.scene.clock().deltaTime();
        co_await engine::endOfFrame();
        if (elapsed >= kDetectionWindowSeconds) {
            // Electrons too slow to arrive in time: the solved state shows all the same.
            if (context_.run.current() == run) action();
            co_return;
        }
    }
}

void SimulationCommons::start() {
    if (!isDebug) return;
    triggerBurnAnimation(burnEffect);
    activateDamagedSprite(true);
}

}  // namespace game
