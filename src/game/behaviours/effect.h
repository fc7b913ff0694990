#pragma once
// The particle effects of burns and of level results.
#include <array>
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

std::string_view effectName(EFFECT effect);

}  // namespace game
