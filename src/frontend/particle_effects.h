#pragma once
// The nine particle effects, simulated on the scene's frame time from a fixed seed per spawn,
// so the same run draws the same particles. Index i is the effect of the core's EFFECT value i.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/vec.h"
#include "frontend/element_canvas.h"

namespace frontend {

enum class EffectLook : std::uint8_t {
    SmokeWithText,     // EXPLOSION_SMOKE_TEXT
    ElectricBall,      // ELECTRICITY_BALL
    RedHit,            // HIT_RED
    ElectricAir,       // HIT_ELECTRIC_AIR
    Fireworks,         // FIREWORK_TRAILS
    WanderingSpirits,  // WANDERING_SPIRITS
    MagicPoof,         // MAGIC_POOF
    Star,              // PICKUP_STAR
    Smiley,            // PICKUP_SMILEY
};
inline constexpr int kEffectLookCount = 9;

class ParticleEffects {
  public:
    // unit: world units per effect unit (a block); scale: the core's animation scale.
    void spawn(EffectLook look, engine::Vec3 position, float scale, float unit);
    void update(float deltaTime);
    void draw(DrawTarget& target) const;

    bool empty() const { return particles_.empty(); }

  private:
    enum class Shape : std::uint8_t { Disc, Glow, Puff, Ring, Spark, Star, Smiley, Text, Bolt };
    struct Particle {
        Shape shape = Shape::Disc;
        engine::Vec2 position, velocity;
        float age = 0, life = 1;
        float size = 1, endSize = 1;
        engine::Color color{1, 1, 1, 1}, endColor{1, 1, 1, 0};
        float gravity = 0, drag = 0;
        float rotation = 0, spin = 0;
        float wobble = 0;        // sideways sway, for drifting spirits
        int burstOnDeath = 0;    // a firework shell bursts into this many trails
        std::uint32_t seed = 0;  // per particle, for flicker and bursts
        std::string text;
    };
    float random();  // 0..1, from the effects' own generator
    void burst(const Particle& shell);

    std::vector<Particle> particles_;
    std::uint32_t state_ = 0x2545F491u;
};

}  // namespace frontend
