/*
 * Sends the animator events by method name through the game object, with the parameter name as
 * argument, and checks that the component sets that bool on its animator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/actors/ConnectAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "support/EngineFixture.h"

namespace battle_test {
namespace {

class ConnectAnimatorTest : public testsupport::EngineTest {};

TEST_F(ConnectAnimatorTest, AuthoredEventsSwitchTheNamedBoolParameter) {
    engine::GameObject* go = engine::GameObject::Create("Crab");
    auto controller = std::make_shared<engine::RuntimeAnimatorController>("Crab");
    controller->AddParameter("Walk", engine::AnimatorControllerParameterType::Bool);
    controller->AddState("Idle", 1.0f, true);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    auto* connect = go->AddComponent<ConnectAnimator>();
    connect->anim = animator;

    go->SendMessage("AnimatorParamBoolTrue", std::string("Walk"), true);
    EXPECT_TRUE(animator->GetBool("Walk"));
    // Runs while the bool is true, so reading false afterwards proves a real switch and not the
    // default.
    go->SendMessage("AnimatorParamBoolFalse", std::string("Walk"), true);
    EXPECT_FALSE(animator->GetBool("Walk"));
    connect->anim = nullptr;
    // The bool is false at this point, so a call that still reached the old animator would show up
    // as true.
    connect->AnimatorParamBoolTrue("Walk");  // no animator: nothing happens
    EXPECT_FALSE(animator->GetBool("Walk"));
}

}  // namespace
}  // namespace battle_test
