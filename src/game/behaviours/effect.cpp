/*
 * Ties each effect to its name, looping flag and sound in one table, and finds a row by using the
 * effect's value as the index.
 */
#include "game/behaviours/effect.h"

namespace game {
namespace {

using enum EFFECT;
using enum EffectSound;

constexpr std::array<EffectKind, kAllEffects.size()> kKinds = {{
    {EXPLOSION_SMOKE_TEXT, "EXPLOSION_SMOKE_TEXT", false, Burst},
    {ELECTRICITY_BALL, "ELECTRICITY_BALL", false, Zap},
    {HIT_RED, "HIT_RED", false, Miss},
    {HIT_ELECTRIC_AIR, "HIT_ELECTRIC_AIR", false, Zap},
    {FIREWORK_TRAILS, "FIREWORK_TRAILS", true, Success},
    {WANDERING_SPIRITS, "WANDERING_SPIRITS", true, Success},
    {MAGIC_POOF, "MAGIC_POOF", false, Success},
    {PICKUP_STAR, "PICKUP_STAR", false, Success},
    {PICKUP_SMILEY, "PICKUP_SMILEY", false, Success},
}};

// A forgotten row fails the build too: with eight rows for nine effects, the last is zero-filled,
// so index 8 holds effect 0.
constexpr bool inEnumerationOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (static_cast<std::size_t>(kKinds[i].effect) != i) return false;
    }
    return true;
}
static_assert(inEnumerationOrder(), "one row per EFFECT, in enumeration order");

}  // namespace

std::span<const EffectKind> effectKinds() {
    return kKinds;
}

// The index is not checked here, so effect must be one of the enumerators; effectName() answers an
// empty name for others.
const EffectKind& effectKind(EFFECT effect) {
    return kKinds[static_cast<std::size_t>(effect)];
}

std::string_view effectName(EFFECT effect) {
    const auto index = static_cast<std::size_t>(effect);
    return index < kKinds.size() ? kKinds[index].name : std::string_view{};
}

}  // namespace game
