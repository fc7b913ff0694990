/*
 * Checks how effects are chosen, spawned and ended, using the real controller on the fixture's
 * scene. Presses go straight to the controller's pointer handler, and the results are read from
 * its list of live effects.
 */
#include "game/behaviours/effect_controller.h"
#include "game/behaviours/effect.h"

#include "behaviour_fixture.h"

namespace game {
namespace {

struct EffectControllerTest : testing::BehaviourFixture {};

// A missed level goal is heard as its own calm cue: no burst or burn shares it.
TEST(EffectSounds, OnlyTheMissedGoalsEffectSoundsTheMiss) {
    for (const EffectKind& kind : effectKinds()) {
        // Comparing the two conditions checks both directions: HIT_RED must sound the miss, and
        // every other kind must not.
        EXPECT_EQ(kind.sound == EffectSound::Miss, kind.effect == EFFECT::HIT_RED) << kind.name;
    }
}

TEST_F(EffectControllerTest, CyclingTestModeSpawnsEffectsInOrderAndWraps) {
    effects.debugMode = true;
    effects.cycleEffects = true;
    engine::Collider element;
    element.shape = engine::BoxShape{{5, 5}, {1, 1}};
    element.tag = "element";
    scene.colliders().add(element);
    // One press more than there are effects: the expected ten spawns mean nine kinds, with the
    // tenth press back at the first.
    for (std::size_t i = 0; i < kAllEffects.size() + 1; ++i) effects.onPointerDown({5.5f, 5, 0});
    const auto kinds = spawned();
    ASSERT_EQ(kinds.size(), 10u);
    EXPECT_EQ(kinds.front(), EFFECT::EXPLOSION_SMOKE_TEXT);
    EXPECT_EQ(kinds[8], EFFECT::PICKUP_SMILEY);
    EXPECT_EQ(kinds[9], EFFECT::EXPLOSION_SMOKE_TEXT);
    // The press was at x 5.5, yet the effect stands at the element's own 5.
    EXPECT_EQ(effects.effects().front().position, (engine::Vec3{5, 5, 0}));
}

TEST_F(EffectControllerTest, EffectsEndAfterTheirLifetimeAndMissingTemplatesSpawnNothing) {
    EXPECT_TRUE(effects.spawnEffect({1, 1, 0}, 3, EFFECT::HIT_RED).has_value());
    EXPECT_EQ(effects.effects().front().scale, 3);
    scene.advanceSeconds(5.0);
    EXPECT_TRUE(effects.effects().empty());
    effects.particleList.clear();
    EXPECT_FALSE(effects.spawnEffect({1, 1, 0}, EFFECT::HIT_RED).has_value());
}

}  // namespace
}  // namespace game
