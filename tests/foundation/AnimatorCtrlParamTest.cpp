/*
 * Checks that a parameter list writes float and integer values to an animator but leaves bools
 * alone. The controller declares the same three names that the list carries and is attached before
 * the list is applied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/AnimatorCtrlParam.h"
#include "foundation/ComponentTestSupport.h"

using engine::GameObject;

namespace {

using namespace foundation_test;

TEST_F(SmallComponentsTest, AnimatorParametersApplyFloatsAndIntegersButNotBools) {
    auto controller = std::make_shared<engine::RuntimeAnimatorController>("unit");
    controller->AddParameter("speed", engine::AnimatorControllerParameterType::Float);
    controller->AddParameter("level", engine::AnimatorControllerParameterType::Int);
    controller->AddParameter("armed", engine::AnimatorControllerParameterType::Bool);
    auto* animator = GameObject::Create("unit")->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);

    Common::AnimatorCtrlParamList list;
    // A list without parameters counts as invalid; setting some is what makes it valid.
    EXPECT_FALSE(list.IsValid());
    using Type = engine::AnimatorControllerParameterType;
    list.SetParameters({{"speed", Type::Float, 2.5f, 0, false},
                        {"level", Type::Int, 0.0f, 3, false},
                        {"armed", Type::Bool, 0.0f, 0, true}});
    EXPECT_TRUE(list.IsValid());
    list.ApplyToAnimator(animator);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("level"), 3);
    // The list carries true for this parameter, so reading false shows that the value was not
    // written.
    EXPECT_FALSE(animator->GetBool("armed"));
}

}  // namespace
