#pragma once
// A scene with the behaviours' shared services and a component standing at (3, 4).
#include <gtest/gtest.h>

#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/behaviours/behaviour_context.h"
#include "game/behaviours/effect_controller.h"
#include "game/cores/core_owner.h"

namespace game::testing {

struct TestHost : BehaviourHost {
    engine::Vec3 at{3, 4, 0};
    std::string valueText;
    engine::Color defaultColor;
    engine::Vec3 position() const override { return at; }
    void setValueText(const std::string& text) override { valueText = text; }
    void setDefaultColor(engine::Color color) override { defaultColor = color; }
};

struct TestOwner : CoreOwner {
    int elementId() const override { return 101; }
    bool isDualNode() const override { return true; }
    void setValueText(const std::string&) override {}
};

struct NoNets : NetIds {
    int nodeIdOf(NodeHandle) const override { return 0; }
};

struct BehaviourFixture : ::testing::Test {
    engine::Scene scene;
    EffectController effects{scene};
    BehaviourContext context{scene, effects};
    TestHost host;
    TestOwner owner;
    NoNets nets;

    // A derived fixture that overrides this has to call it, or logging stays on during its tests.
    void SetUp() override { engine::AppLog::setEnabled(false); }
    void TearDown() override { engine::AppLog::setEnabled(true); }

    std::vector<EFFECT> spawned() const {
        std::vector<EFFECT> out;
        for (const SpawnedEffect& e : effects.effects()) out.push_back(e.effect);
        return out;
    }
};

}  // namespace game::testing
