/*
 * Simulates and draws short-lived particles for nine effects. A spawn turns a look into a batch of
 * particles in one shared list; each update ages and moves them, drops the expired ones and lets
 * firework shells burst into new ones; drawing then reads the list without changing it. Positions,
 * speeds and sizes are in world units and become pixels at drawing time. Randomness comes from one
 * generator whose state runs on through spawns and bursts, so the same particles appear again only
 * if the calls, their order and the time steps are the same.
 */
#include "frontend/particle_effects.h"

#include <algorithm>
#include <cmath>

// Each particle names only the fields that differ from the defaults; the rest are meant to
// stay default, which this warning would forbid.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace frontend {
namespace {

constexpr float kTwoPi = 6.2831853f;

// Converts hue, saturation and value to an opaque colour. The hue picks one of six sectors: c is
// the strongest channel, x the one rising or falling beside it, and m is added to all three to
// reach the value. For (0.38, 0.6, 1), h is 2.28, c 0.6, x 0.168 and m 0.4, which gives (0.4, 1,
// 0.568). Hues above 1 wrap round, but they must not be negative, because fmod keeps the sign.
engine::Color hsv(float hue, float saturation, float value) {
    const float h = std::fmod(hue, 1.0f) * 6.0f;
    const float c = value * saturation, x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1)),
                m = value - c;
    float r = 0, g = 0, b = 0;
    if (h < 1) {
        r = c;
        g = x;
    } else if (h < 2) {
        r = x;
        g = c;
    } else if (h < 3) {
        g = c;
        b = x;
    } else if (h < 4) {
        g = x;
        b = c;
    } else if (h < 5) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    return {r + m, g + m, b + m, 1};
}

}  // namespace

// A 32-bit xorshift step. The state must never be zero, or it would stay zero for good; a non-zero
// start cannot reach it. The top 24 bits divided by 2^24 fit a float exactly, so the result can be
// 0 but stays below 1.
float ParticleEffects::random() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

// Appends the particles of one effect at the given place; those already in flight are left alone.
// Adding, removing or reordering a random() call here shifts the numbers drawn by whatever
// follows, later spawns and bursts included.
void ParticleEffects::spawn(EffectLook look, engine::Vec3 at, float scale, float unit) {
    // One effect unit in world units. The floor of 0.1 keeps a zero or negative scale from giving
    // sizes that draw as nothing or speeds that point backwards. Sizes, speeds and gravity below
    // are multiples of s, while lifetimes are plain seconds, so a larger effect takes just as
    // long.
    const float s = std::max(0.1f, scale) * unit;
    const engine::Vec2 origin{at.x, at.y};
    auto add = [&](Particle p) {
        // The factor is the largest float below 2^32, and random() stays below 1, so the product
        // fits the unsigned seed. The particle's own random fields are drawn before this one, as
        // the argument is built first.
        p.seed = static_cast<std::uint32_t>(random() * 4294967040.0f);
        particles_.push_back(std::move(p));
    };
    // A velocity in a random direction, at between half and the full given speed, so the particles
    // fill a disc instead of forming a thin ring.
    auto radial = [&](float speed) {
        const float a = random() * kTwoPi, v = speed * (0.5f + random() * 0.5f);
        return engine::Vec2{std::cos(a) * v, std::sin(a) * v};
    };

    switch (look) {
        case EffectLook::SmokeWithText: {
            for (int i = 0; i < 18; ++i) {
                // The same grey serves both colours, so a puff fades out by alpha without changing
                // shade.
                const float grey = 0.35f + random() * 0.3f;
                add({.shape = Shape::Puff,
                     .position = origin,
                     .velocity = radial(1.2f * s) + engine::Vec2{0, 0.8f * s},
                     .life = 1.6f + random(),
                     .size = 0.8f * s,
                     .endSize = 2.8f * s,
                     .color = {grey, grey, grey, 0.9f},
                     .endColor = {grey, grey, grey, 0},
                     .drag = 1.5f});
            }
            add({.shape = Shape::Glow,
                 .position = origin,
                 .life = 0.35f,
                 .size = 1.5f * s,
                 .endSize = 3.5f * s,
                 .color = {1, 0.7f, 0.2f, 1},
                 .endColor = {1, 0.3f, 0, 0}});
            // The word starts above the smoke and rises, with its drag slowing it so that it stays
            // readable near the spot.
            add({.shape = Shape::Text,
                 .position = origin + engine::Vec2{0, 1.3f * s},
                 .velocity = {0, 0.9f * s},
                 .life = 1.8f,
                 .size = 0.9f * s,
                 .endSize = 1.2f * s,
                 .color = {1, 0.85f, 0.3f, 1},
                 .endColor = {1, 0.5f, 0.1f, 0},
                 .drag = 0.8f,
                 .text = "POP!"});
            break;
        }
        case EffectLook::ElectricBall: {
            add({.shape = Shape::Glow,
                 .position = origin,
                 .life = 1.4f,
                 .size = 2.2f * s,
                 .endSize = 3.0f * s,
                 .color = {0.5f, 0.8f, 1, 1},
                 .endColor = {0.3f, 0.5f, 1, 0}});
            add({.shape = Shape::Disc,
                 .position = origin,
                 .life = 1.4f,
                 .size = 0.9f * s,
                 .endSize = 0.4f * s,
                 .color = {0.9f, 0.97f, 1, 1},
                 .endColor = {0.6f, 0.8f, 1, 0}});
            // Bolts live between 0.5 and 1.4 seconds, so they drop out one by one while the ball
            // behind them fades. Their spin lies between -450 and 450 degrees a second, turning
            // either way.
            for (int i = 0; i < 10; ++i) {
                add({.shape = Shape::Bolt,
                     .position = origin,
                     .life = 0.5f + random() * 0.9f,
                     .size = 1.4f * s,
                     .endSize = 1.8f * s,
                     .color = {0.75f, 0.9f, 1, 1},
                     .endColor = {0.4f, 0.6f, 1, 0},
                     .rotation = random() * 360.0f,
                     .spin = (random() - 0.5f) * 900.0f});
            }
            break;
        }
        case EffectLook::RedHit: {
            add({.shape = Shape::Ring,
                 .position = origin,
                 .life = 0.5f,
                 .size = 0.4f * s,
                 .endSize = 3.2f * s,
                 .color = {1, 0.2f, 0.15f, 1},
                 .endColor = {1, 0.1f, 0.1f, 0}});
            for (int i = 0; i < 16; ++i) {
                add({.shape = Shape::Spark,
                     .position = origin,
                     .velocity = radial(6.0f * s),
                     .life = 0.45f + random() * 0.3f,
                     .size = 0.5f * s,
                     .endSize = 0.1f * s,
                     .color = {1, 0.35f, 0.2f, 1},
                     .endColor = {0.8f, 0, 0, 0},
                     .drag = 3});
            }
            break;
        }
        case EffectLook::ElectricAir: {
            // The second ring starts at age -0.12. Updating and drawing both pass over negative
            // ages, so it appears about 0.12 seconds after the first.
            for (int ring = 0; ring < 2; ++ring) {
                add({.shape = Shape::Ring,
                     .position = origin,
                     .age = -0.12f * static_cast<float>(ring),
                     .life = 0.7f,
                     .size = 0.3f * s,
                     .endSize = 4.0f * s,
                     .color = {0.4f, 1, 1, 0.9f},
                     .endColor = {0.2f, 0.6f, 1, 0}});
            }
            for (int i = 0; i < 24; ++i) {
                add({.shape = Shape::Spark,
                     .position = origin,
                     .velocity = radial(4.0f * s),
                     .life = 0.3f + random() * 0.5f,
                     .size = 0.35f * s,
                     .endSize = 0.05f * s,
                     .color = {0.8f, 1, 1, 1},
                     .endColor = {0.3f, 0.8f, 1, 0},
                     .drag = 2});
            }
            break;
        }
        case EffectLook::Fireworks: {
            // Four shells climb and burst into 22 trails each, 88 in all. Their end colour keeps
            // full alpha, so they are still bright when they burst. The slowest starts at 5 s
            // upwards and loses 4 s per second, so even after the longest life of 0.95 seconds it
            // is still rising.
            for (int i = 0; i < 4; ++i) {
                add({.shape = Shape::Spark,
                     .position = origin,
                     .velocity = {(random() - 0.5f) * 3.0f * s, (5.0f + random() * 2.5f) * s},
                     .life = 0.6f + random() * 0.35f,
                     .size = 0.5f * s,
                     .endSize = 0.4f * s,
                     .color = {1, 0.95f, 0.8f, 1},
                     .endColor = {1, 0.8f, 0.4f, 1},
                     .gravity = -4.0f * s,
                     .burstOnDeath = 22});
            }
            break;
        }
        case EffectLook::WanderingSpirits: {
            // Spirits start spread across 1.5 units and have no drag, so they drift up steadily;
            // the wobble adds the sideways sway during updates.
            for (int i = 0; i < 9; ++i) {
                add({.shape = Shape::Glow,
                     .position = origin + engine::Vec2{(random() - 0.5f) * 1.5f * s, 0},
                     .velocity = {0, (0.6f + random() * 0.8f) * s},
                     .life = 2.5f + random() * 1.5f,
                     .size = 0.9f * s,
                     .endSize = 0.5f * s,
                     .color = hsv(0.38f + random() * 0.15f, 0.6f, 1),
                     .endColor = {0.6f, 1, 0.9f, 0},
                     .wobble = (0.8f + random()) * s});
            }
            break;
        }
        case EffectLook::MagicPoof: {
            add({.shape = Shape::Glow,
                 .position = origin,
                 .life = 0.6f,
                 .size = 1.0f * s,
                 .endSize = 4.0f * s,
                 .color = {0.85f, 0.5f, 1, 0.9f},
                 .endColor = {0.6f, 0.3f, 1, 0}});
            for (int i = 0; i < 20; ++i) {
                add({.shape = Shape::Star,
                     .position = origin,
                     .velocity = radial(3.5f * s),
                     .life = 0.6f + random() * 0.6f,
                     .size = 0.45f * s,
                     .endSize = 0.1f * s,
                     .color = hsv(0.75f + random() * 0.2f, 0.5f, 1),
                     .endColor = {1, 0.8f, 1, 0},
                     .drag = 2.5f,
                     .spin = (random() - 0.5f) * 720});
            }
            break;
        }
        case EffectLook::Star: {
            add({.shape = Shape::Star,
                 .position = origin,
                 .velocity = {0, 2.0f * s},
                 .life = 1.4f,
                 .size = 1.6f * s,
                 .endSize = 2.2f * s,
                 .color = {1, 0.88f, 0.2f, 1},
                 .endColor = {1, 0.95f, 0.5f, 0},
                 .drag = 1.2f,
                 .spin = 180});
            for (int i = 0; i < 8; ++i) {
                add({.shape = Shape::Star,
                     .position = origin,
                     .velocity = radial(3.0f * s),
                     .life = 0.8f,
                     .size = 0.5f * s,
                     .endSize = 0.1f * s,
                     .color = {1, 1, 0.6f, 1},
                     .endColor = {1, 0.9f, 0.3f, 0},
                     .drag = 2.5f,
                     .spin = 360});
            }
            break;
        }
        case EffectLook::Smiley: {
            add({.shape = Shape::Smiley,
                 .position = origin,
                 .velocity = {0, 1.8f * s},
                 .life = 1.6f,
                 .size = 1.6f * s,
                 .endSize = 2.0f * s,
                 .color = {1, 0.85f, 0.15f, 1},
                 .endColor = {1, 0.85f, 0.15f, 0},
                 .drag = 1.0f});
            // Added to the radial velocity, the upward part makes the small faces follow the large
            // one as they spread.
            for (int i = 0; i < 5; ++i) {
                add({.shape = Shape::Smiley,
                     .position = origin,
                     .velocity = radial(2.5f * s) + engine::Vec2{0, 1.0f * s},
                     .life = 1.1f,
                     .size = 0.6f * s,
                     .endSize = 0.4f * s,
                     .color = {1, 0.9f, 0.3f, 1},
                     .endColor = {1, 0.9f, 0.3f, 0},
                     .drag = 1.5f});
            }
            break;
        }
    }
}

// Adds a ring of trails where a shell died. The trails keep the default burstOnDeath of 0, so they
// do not burst in turn. The shell must not be an element of particles_, since the push_back can
// move that storage while the loop still reads it.
void ParticleEffects::burst(const Particle& shell) {
    // The seed picks one hue for the whole burst, so its trails share a colour with slight
    // variation: seed 725 gives 725 % 360 = 5, a hue of about 0.014, which is red.
    const float hue = static_cast<float>(shell.seed % 360u) / 360.0f;
    for (int i = 0; i < shell.burstOnDeath; ++i) {
        // Even steps round the circle, about 16 degrees for 22 trails, plus up to 0.2 radians
        // (about 11 degrees) of jitter, so there are no large gaps.
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(shell.burstOnDeath) +
                        random() * 0.2f;
        // The shell's starting size stands in for the effect's scale, which is not stored: a size
        // of 0.5 gives speeds from 2.5 to 3.5 units a second.
        const float v = shell.size * (5.0f + random() * 2.0f);
        particles_.push_back({.shape = Shape::Spark,
                              .position = shell.position,
                              .velocity = {std::cos(a) * v, std::sin(a) * v},
                              .life = 0.9f + random() * 0.5f,
                              .size = shell.size * 0.9f,
                              .endSize = shell.size * 0.2f,
                              .color = hsv(hue + random() * 0.08f, 0.7f, 1),
                              .endColor = hsv(hue, 0.9f, 0.6f),
                              .gravity = -2.0f * shell.size,
                              .drag = 1.5f});
        // hsv returns an opaque colour, so alpha is cleared here to let the trail fade out.
        particles_.back().endColor.a = 0;
    }
}

// Advances all particles by dt seconds; a zero or negative step changes nothing. Dead particles
// are removed before the shells burst, and the new trails first move in the next update.
void ParticleEffects::update(float dt) {
    if (dt <= 0) return;
    // Shells are copied out and burst after the loop, because adding to particles_ while iterating
    // over it could invalidate the iteration.
    std::vector<Particle> shells;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age < 0) continue;
        // Gravity and drag change the velocity before it moves the particle, so reordering these
        // steps changes the paths.
        p.velocity.y += p.gravity * dt;
        // The share of velocity kept in this step: drag 3 over 0.1 seconds keeps 0.7. On a long
        // step, 0.5 seconds, it would be -0.5 and throw the particle backwards, so it stops at 0.
        const float keep = std::max(0.0f, 1.0f - p.drag * dt);
        p.velocity = p.velocity * keep;
        p.position = p.position + p.velocity * dt;
        // The sway is a sideways speed added to the position alone, so drag does not damp it. The
        // seed shifts the phase, which keeps neighbours from swaying in step.
        if (p.wobble != 0)
            p.position.x +=
                std::cos(p.age * 3.0f + static_cast<float>(p.seed % 100u)) * p.wobble * dt;
        p.rotation += p.spin * dt;
        if (p.age >= p.life && p.burstOnDeath > 0) shells.push_back(p);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    for (const Particle& shell : shells) burst(shell);
}

// Draws the particles in list order, later ones over earlier ones within the batch. It is const
// and takes no random numbers, so drawing more or less often does not alter the simulation.
void ParticleEffects::draw(DrawTarget& t) const {
    const float ppu = t.transform.pixelsPerWorldUnit(t.camera);
    for (const Particle& p : particles_) {
        if (p.age < 0) continue;
        // The share of life used up, which blends both size and colour: a puff going from 0.8 to
        // 2.8 units is 1.8 wide at half its life.
        const float k = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float size = (p.size + (p.endSize - p.size) * k) * ppu;
        const engine::Color color = lerp(p.color, p.endColor, k);
        // Leaves out what would be under half a pixel or almost transparent.
        if (size < 0.5f || color.a <= 0.01f) continue;
        const PixelPoint at = t.transform.worldToPixels(t.camera, {p.position.x, p.position.y, 0});
        const SDL_Color c = toSdl(color);
        switch (p.shape) {
            case Shape::Disc:
                t.batch.sprite(t.sprites.get(SpriteShape::Disc, size), at, size, c);
                break;
            case Shape::Glow:
                t.batch.sprite(t.sprites.get(SpriteShape::Glow, size), at, size, c);
                break;
            case Shape::Puff:
                t.batch.sprite(t.sprites.get(SpriteShape::Puff, size), at, size, c);
                break;
            case Shape::Ring:
                t.batch.sprite(t.sprites.get(SpriteShape::Ring, size), at, size, c);
                break;
            case Shape::Spark: {
                const float speed =
                    std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
                // The streak is as long as the path covered in 0.05 seconds, but at least the
                // spark's size: 6 units a second at 40 pixels a unit gives 12 pixels.
                const float len = std::max(size, speed * ppu * 0.05f);
                // Unit direction on the screen, with y negated because pixels grow downwards. A
                // spark at rest gets a horizontal direction instead of a division by zero.
                const float dx = speed > 0 ? p.velocity.x / speed : 1,
                            dy = speed > 0 ? -p.velocity.y / speed : 0;
                t.batch.line({at.x - dx * len, at.y - dy * len}, at, std::max(1.5f, size * 0.35f),
                             c);
                break;
            }
            case Shape::Bolt: {
                // A jagged arc that re-forms every few frames, as lightning does.
                std::uint32_t jag =
                    p.seed + static_cast<std::uint32_t>(p.age * 20.0f) * 2654435761u;
                PixelPoint from = at;
                const float a = p.rotation * kTwoPi / 360.0f;
                for (int seg = 1; seg <= 4; ++seg) {
                    // One step of a linear congruential generator; unsigned arithmetic wraps as
                    // intended. Its start value changes 20 times a second with the age, so the arc
                    // holds its shape for 0.05 seconds at a time.
                    jag = jag * 1664525u + 1013904223u;
                    // The top byte becomes a bend of -0.3 to 0.3 radians about the bolt's
                    // direction.
                    const float off = (static_cast<float>(jag >> 24) / 255.0f - 0.5f) * 0.6f;
                    const float r = size * 0.5f * static_cast<float>(seg) / 4.0f;
                    const PixelPoint to{at.x + std::cos(a + off) * r, at.y - std::sin(a + off) * r};
                    t.batch.line(from, to, std::max(1.5f, size * 0.04f), c);
                    from = to;
                }
                break;
            }
            case Shape::Star: {
                std::vector<PixelPoint> pts;
                const float a0 = p.rotation * kTwoPi / 360.0f;
                for (int i = 0; i < 10; ++i) {
                    // Outer tips and inner notches alternate, giving five points. At angle 0 the
                    // first tip points straight up, and positive rotation turns the star
                    // clockwise.
                    const float r = (i % 2 == 0 ? 0.5f : 0.22f) * size,
                                a = a0 + kTwoPi * static_cast<float>(i) / 10.0f;
                    pts.push_back({at.x + std::sin(a) * r, at.y - std::cos(a) * r});
                }
                // A fan of ten triangles from the centre; the modulo joins the last point to the
                // first.
                for (int i = 0; i < 10; ++i)
                    t.batch.triangle(at, pts[static_cast<std::size_t>(i)],
                                     pts[static_cast<std::size_t>((i + 1) % 10)], c);
                break;
            }
            case Shape::Smiley: {
                t.batch.sprite(t.sprites.get(SpriteShape::Disc, size), at, size, c);
                // The features take the face's current alpha so that they fade together with it.
                const SDL_Color ink = toSdl({0.25f, 0.15f, 0.05f, color.a});
                const float eye = size * 0.13f;
                t.batch.sprite(t.sprites.get(SpriteShape::Disc, eye),
                               {at.x - size * 0.17f, at.y - size * 0.12f}, eye, ink);
                t.batch.sprite(t.sprites.get(SpriteShape::Disc, eye),
                               {at.x + size * 0.17f, at.y - size * 0.12f}, eye, ink);
                PixelPoint prev{at.x - size * 0.25f, at.y + size * 0.1f};
                for (int i = 1; i <= 6; ++i) {
                    // The mouth is a parabola in six pieces: at u = ±0.25 it lies 0.1 of the size
                    // below the centre, and at u = 0 it lies 0.22 below, which on a downward y
                    // axis makes a smile.
                    const float u = -0.25f + 0.5f * static_cast<float>(i) / 6.0f;
                    const PixelPoint next{at.x + u * size,
                                          at.y + size * (0.1f + 0.12f * (1 - 16 * u * u))};
                    t.batch.line(prev, next, std::max(1.5f, size * 0.06f), ink);
                    prev = next;
                }
                break;
            }
            case Shape::Text:
                // Text goes into the target's label list instead of the batch, with its font size
                // held between 8 and 96.
                t.labels.push_back({p.text, at, std::clamp(static_cast<int>(size), 8, 96), color});
                break;
        }
    }
}

}  // namespace frontend
