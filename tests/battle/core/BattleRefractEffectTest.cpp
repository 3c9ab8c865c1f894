/*
 * Checks that a refract effect draws its points through the line renderer on its own object, and
 * that Clear empties the line and resets the playing state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/core/BattleRefractEffect.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "support/EngineFixture.h"

namespace {

class BattleRefractEffectTest : public testsupport::EngineTest {};

TEST_F(BattleRefractEffectTest, TheLineDrawsThePointsAndAClearEmptiesIt) {
    engine::GameObject* go = engine::GameObject::Create("Refract");
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* effect = go->AddComponent<BattleRefractEffect>();
    // The checks below read this renderer, so the effect has to be using the same one.
    ASSERT_EQ(effect->lineRenderer(), line);
    effect->UpdateLines({{0, 0, 0}, {1, 0, 2}, {3, 0, 1}});
    ASSERT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(1), engine::Vector3(1, 0, 2));
    // Started first, so that the zeros below come after a real run.
    effect->Play(2.0f);
    effect->Clear();
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_FLOAT_EQ(effect->overridedDuration(), 0.0f);
    EXPECT_FLOAT_EQ(effect->timer(), 0.0f);
    EXPECT_FALSE(effect->isFinished());
}

}  // namespace
