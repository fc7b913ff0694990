#include "game/behaviours/effect.h"

namespace game {

std::string_view effectName(EFFECT effect) {
    switch (effect) {
        case EFFECT::EXPLOSION_SMOKE_TEXT:
            return "EXPLOSION_SMOKE_TEXT";
        case EFFECT::ELECTRICITY_BALL:
            return "ELECTRICITY_BALL";
        case EFFECT::HIT_RED:
            return "HIT_RED";
        case EFFECT::HIT_ELECTRIC_AIR:
            return "HIT_ELECTRIC_AIR";
        case EFFECT::FIREWORK_TRAILS:
            return "FIREWORK_TRAILS";
        case EFFECT::WANDERING_SPIRITS:
            return "WANDERING_SPIRITS";
        case EFFECT::MAGIC_POOF:
            return "MAGIC_POOF";
        case EFFECT::PICKUP_STAR:
            return "PICKUP_STAR";
        case EFFECT::PICKUP_SMILEY:
            return "PICKUP_SMILEY";
    }
    return {};
}

}  // namespace game
