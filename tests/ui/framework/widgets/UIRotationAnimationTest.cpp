/*
 * Steps a rotation component frame by frame and checks its angle, its rest between loops and what
 * a stop leaves behind.
 */
#include <gtest/gtest.h>

#include "ui/framework/widgets/UIRotationAnimation.h"
#include "WidgetFixture.h"

namespace widgettest {
namespace {

using namespace engine;
using namespace Kestrum::UI;

class UIRotationAnimationTest : public WidgetTest {};

TEST_F(UIRotationAnimationTest, ALoopWithAnIntervalTurnsRestsAndTurnsAgain) {
    GameObject* go = MakeRect("Spinner")->gameObject();
    auto* spin = go->AddComponent<UIRotationAnimation>();
    spin->m_Speed = 6.0f;  // 6 degrees a frame: a turn in 60 frames
    spin->m_Loop = true;
    spin->m_LoopInterval = 1.0f;
    spin->m_RotateOnStart = true;
    Step(30);
    EXPECT_TRUE(spin->isRotating());
    EXPECT_NEAR(spin->angle(), -180.0f, 1e-3f);  // clockwise
    Step(30);
    EXPECT_FALSE(spin->isRotating());
    EXPECT_EQ(spin->angle(), 0.0f);
    // The rest of 1 second lasts about 60 frames: 55 frames in it still holds, and 65 frames in
    // the next turn has begun.
    Step(55);
    EXPECT_FALSE(spin->isRotating());
    Step(10);
    EXPECT_TRUE(spin->isRotating());
    // Passing true puts the angle back to 0 at once, and the frames after it show that the loop
    // does not start again.
    spin->StopRotate(true);
    EXPECT_EQ(spin->angle(), 0.0f);
    Step(5);
    EXPECT_EQ(spin->angle(), 0.0f);
}

TEST_F(UIRotationAnimationTest, WithoutALoopOneTurnAndStop) {
    auto* spin = MakeRect("Spinner")->gameObject()->AddComponent<UIRotationAnimation>();
    spin->m_Orientation = UIRotationAnimation::Orientation::CCW;
    spin->m_Speed = 12.0f;
    Step(1);
    spin->StartRotate();
    Step(10);
    // At 12 degrees a frame, 10 frames give 120, positive for counterclockwise. The 20 that follow
    // complete the 360.
    EXPECT_NEAR(spin->angle(), 120.0f, 1e-3f);
    Step(20);
    EXPECT_FALSE(spin->isRotating());
    EXPECT_EQ(spin->angle(), 0.0f);
}

}  // namespace
}  // namespace widgettest
