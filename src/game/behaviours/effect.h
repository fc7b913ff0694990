#pragma once
// The particle effects of burns and of level results.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace game {

enum class EFFECT {
    EXPLOSION_SMOKE_TEXT = 0,
    ELECTRICITY_BALL = 1,
    HIT_RED = 2,
    HIT_ELECTRIC_AIR = 3,
    FIREWORK_TRAILS = 4,
    WANDERING_SPIRITS = 5,
    MAGIC_POOF = 6,
    PICKUP_STAR = 7,
    PICKUP_SMILEY = 8,
};

inline constexpr std::array<EFFECT, 9> kAllEffects = {
    EFFECT::EXPLOSION_SMOKE_TEXT, EFFECT::ELECTRICITY_BALL, EFFECT::HIT_RED,
    EFFECT::HIT_ELECTRIC_AIR,     EFFECT::FIREWORK_TRAILS,  EFFECT::WANDERING_SPIRITS,
    EFFECT::MAGIC_POOF,           EFFECT::PICKUP_STAR,      EFFECT::PICKUP_SMILEY};

// What the player hears when an effect plays; the front end picks the sound file. Miss is the
// calm cue of a level goal not met yet, far from a burst and from the pass's rising chime.
enum class EffectSound : std::uint8_t { Zap, Burst, Success, Miss };

// Every effect, one row each.
struct EffectKind {
    EFFECT effect;
    std::string_view name;  // the particle template's name, also written in logs
    bool loops;             // the celebrations play on; the hits are one-shot bursts
    EffectSound sound;
};

// In enumeration order: effectKinds()[i].effect is EFFECT i.
std::span<const EffectKind> effectKinds();
const EffectKind& effectKind(EFFECT effect);
std::string_view effectName(EFFECT effect);

}  // namespace game
