/*
 * Checks that an InteractiveAnimation, once its path and moved transform are set, carries that
 * transform along at a fixed speed, stops at the end, replays from the start and can be reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/ComponentTestSupport.h"
#include "foundation/InteractiveAnimation.h"

using engine::GameObject;
using engine::Vector3;

namespace {

using namespace foundation_test;

TEST_F(SmallComponentsTest, InteractiveAnimationMovesAtItsSpeedAndStopsAtTheEnd) {
    engine::PathCreator* path = StraightPath();
    GameObject* mover = GameObject::Create("tile");
    auto* anim = GameObject::Create("anim")->AddComponent<InteractiveAnimation>();
    anim->m_MovePath = path;
    anim->m_MoveObj = mover->transform();

    anim->PlayAnimation();
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(mover->transform()->position().x, 0.0f, 1e-3f);
    Step(30);  // 0.5 s at 10 units a second
    EXPECT_NEAR(mover->transform()->position().x, 5.0f, 0.02f);
    EXPECT_TRUE(anim->isMoving);

    // At 60 steps a second, 70 steps in all would cover about 11.7 units, so a position of 10
    // shows that the overshoot is cut off at the path's end.
    Step(40);
    EXPECT_NEAR(mover->transform()->position().x, 10.0f, 1e-3f);
    EXPECT_FALSE(anim->isMoving);
    EXPECT_FALSE(anim->isPlaying());

    // Played again it runs from the start.
    anim->PlayAnimation();
    // 12 steps are 0.2 s, which gives 2 units only if the replay began at 0.
    Step(12);
    EXPECT_NEAR(mover->transform()->position().x, 2.0f, 0.02f);
    anim->ResetAnimation();
    Step(5);
    EXPECT_NEAR(mover->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(SmallComponentsTest, InteractiveAnimationWithoutAPathDoesNothing) {
    GameObject* mover = GameObject::Create("tile");
    // Starting away from the origin makes an unwanted jump to 0 visible.
    mover->transform()->SetPosition(Vector3(4, 0, 0));
    auto* anim = GameObject::Create("anim")->AddComponent<InteractiveAnimation>();
    anim->m_MoveObj = mover->transform();
    anim->PlayAnimation();
    Step(10);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(mover->transform()->position(), Vector3(4, 0, 0));
}

}  // namespace
