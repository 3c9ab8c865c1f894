/*
 * Runs a HintAnim to the top of its bob and checks that disabling it puts it back at rest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/ComponentTestSupport.h"
#include "foundation/HintAnim.h"

using engine::GameObject;
using engine::Vector3;

namespace {

using namespace foundation_test;

TEST_F(SmallComponentsTest, ABobbingHintGoesBackToRestWhenDisabled) {
    GameObject* hint = GameObject::Create("hint");
    auto* bob = hint->AddComponent<Common::HintAnim>();
    Step(48);  // 0.8 s: at the top
    EXPECT_NEAR(hint->transform()->localPosition().y, 10.0f, 1e-3f);
    // No Step follows, so the position must be restored within this call.
    bob->SetEnabled(false);
    EXPECT_EQ(hint->transform()->localPosition(), Vector3::zero());
}

}  // namespace
