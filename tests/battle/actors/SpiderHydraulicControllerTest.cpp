/*
 * Drives one strut through three target positions and compares its stretch part's z scale and its
 * facing direction with worked values. Head, stretch part and strut share one hierarchy, while the
 * target stands apart in the world. Each case moves the target, runs one step and reads the
 * result.
 */
#include <gtest/gtest.h>

#include "battle/actors/SpiderHydraulicController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace battle_test {
namespace {

using engine::Transform;
using engine::Vector3;

class SpiderHydraulicControllerTest : public testsupport::EngineTest {};

TEST_F(SpiderHydraulicControllerTest, TheStrutAimsAtItsTargetAndStretchesButNeverShrinks) {
    engine::GameObject* go = engine::GameObject::Create("Strut");
    // The object stays inactive until its three references are set, because halfSize is expected
    // to be ready as soon as it is activated, before the first step.
    go->SetActive(false);
    Transform* stretch = engine::GameObject::Create("Stretch")->transform();
    stretch->SetParent(go->transform(), false);
    Transform* head = engine::GameObject::Create("Head")->transform();
    head->SetParent(go->transform(), false);
    head->SetLocalPosition(Vector3(0, 0, 2));
    Transform* target = engine::GameObject::Create("Target")->transform();
    auto* strut = go->AddComponent<SpiderHydraulicController>();
    strut->stretchPart = stretch;
    strut->headPos = head;
    strut->target = target;
    go->SetActive(true);
    // Taken from the head's local z of 2.
    EXPECT_FLOAT_EQ(strut->halfSize, 2.0f);

    struct Case {
        Vector3 target;
        float scaleZ;
        Vector3 forward;
    };
    // The scale is distance over halfSize with a floor of 1: 3 / 2 = 1.5, 8 / 2 = 4, while 1 / 2 =
    // 0.5 is held at 1.
    for (const Case& c :
         {Case{Vector3(3, 0, 0), 1.5f, Vector3(1, 0, 0)}, Case{Vector3(0, 0, 1), 1.0f, Vector3(0, 0, 1)},
          Case{Vector3(0, 0, -8), 4.0f, Vector3(0, 0, -1)}}) {
        target->SetPosition(c.target);
        Step();
        EXPECT_NEAR(stretch->localScale().z, c.scaleZ, 1e-4f);
        EXPECT_FLOAT_EQ(stretch->localScale().x, 1.0f);
        EXPECT_NEAR(go->transform()->forward().x, c.forward.x, 1e-4f);
        EXPECT_NEAR(go->transform()->forward().z, c.forward.z, 1e-4f);
    }
}

}  // namespace
}  // namespace battle_test
