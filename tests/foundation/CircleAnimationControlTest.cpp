/*
 * Runs two rings for a set number of frames and compares their z angles with their turning rates,
 * then disables the control and checks that the angle stays put.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/CircleAnimationControl.h"
#include "foundation/ComponentTestSupport.h"

using engine::GameObject;

namespace {

using namespace foundation_test;

TEST_F(SmallComponentsTest, CirclePanelsTurnAtTheirOwnRatesUntilDisabled) {
    GameObject* panel1 = GameObject::Create("ring1");
    GameObject* panel2 = GameObject::Create("ring2");
    GameObject* host = GameObject::Create("circles");
    auto* control = AddConfigured<Common::CircleAnimationControl>(host, [&](auto& c) {
        c.circlePanel1 = panel1;
        c.circlePanel2 = panel2;
    });
    Step(300);  // 5 s: a quarter of 20 s, a sixth of 30 s
    EXPECT_NEAR(panel1->transform()->localEulerAngles().z, 90.0f, 0.05f);
    // After 5 s the second ring has turned 360 * 5 / 30 = 60 degrees, and 300 is 360 - 60, so it
    // turns the opposite way to the first.
    EXPECT_NEAR(panel2->transform()->localEulerAngles().z, 300.0f, 0.05f);

    Step(1200);  // 25 s: the first ring is on its second turn
    EXPECT_NEAR(panel1->transform()->localEulerAngles().z, 90.0f, 0.05f);

    control->SetEnabled(false);
    const float stopped = panel2->transform()->localEulerAngles().z;
    Step(60);
    EXPECT_FLOAT_EQ(panel2->transform()->localEulerAngles().z, stopped);
}

}  // namespace
