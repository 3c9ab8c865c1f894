/*
 * Checks that an adjustor moves its own node along its forward axis, hands the linked body the
 * opposite speed, and puts the node back on release.
 */
#include <gtest/gtest.h>

#include "battle/actors/SpiderMoveAdjustor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace battle_test {
namespace {

using engine::Vector3;

class SpiderMoveAdjustorTest : public testsupport::EngineTest {};

TEST_F(SpiderMoveAdjustorTest, TheNodeWalksForwardWhileTheBodyWalksBackAndReleaseRestoresIt) {
    auto* body = engine::GameObject::Create("Body")->AddComponent<SpiderControl>();
    engine::GameObject* go = engine::GameObject::Create("Adjustor");
    go->transform()->SetLocalPosition(Vector3(1, 0, 0));
    go->transform()->SetEulerAngles(Vector3(0, 90, 0));  // forward is +x
    // Speed and body are assigned before activation, so the component wakes fully set up.
    go->SetActive(false);
    auto* adjustor = go->AddComponent<SpiderMoveAdjustor>();
    adjustor->moveSpeed = 2.0f;
    adjustor->crab = body;
    go->SetActive(true);

    // One step of 0.25 s at speed 2 covers 0.5, taking x from 1.0 to 1.5.
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(body->_MoveSpeed, -2.0f);
    EXPECT_NEAR(go->transform()->position().x, 1.5f, 1e-5f);
    // Release goes through the engine's message by name, and the node returns to its starting
    // local x of 1.
    go->SendMessage("OnRelease");
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace battle_test
