#include <gtest/gtest.h>

#include "battle/actors/RK4.h"

// One hand-computed step of the spring from rest at 0 toward 1 (k 46, b 3, dt 0.1):
// d1 = (0, 46); d2 = (2.3, 46 - 46*0 - 3*2.3) at x 0, v 2.3 -> (2.3, 39.1);
// d3 at x 0.115, v 1.955 -> (1.955, 46 - 5.29 - 5.865 = 34.845);
// d4 at x 0.1955, v 3.4845 -> (3.4845, 46 - 8.993 - 10.4535 = 26.5535).
TEST(RK4Test, OneStepMatchesTheHandComputedRungeKuttaStep) {
    RK4 spring;
    spring.Target = 1.0f;
    spring.Update(0.1f);
    const float dx = (0.0f + 2.0f * (2.3f + 1.955f) + 3.4845f) / 6.0f;
    const float dv = (46.0f + 2.0f * (39.1f + 34.845f) + 26.5535f) / 6.0f;
    EXPECT_NEAR(spring.state.x, dx * 0.1f, 1e-5f);
    EXPECT_NEAR(spring.state.v, dv * 0.1f, 1e-4f);
}

TEST(RK4Test, NoStepForAFrameTimeOfZeroOrBelow) {
    for (float dt : {0.0f, -0.02f}) {
        RK4 spring;
        spring.Target = 5.0f;
        spring.state = {1.0f, 2.0f};
        spring.Update(dt);
        EXPECT_EQ(spring.state.x, 1.0f);
        EXPECT_EQ(spring.state.v, 2.0f);
    }
}

TEST(RK4Test, SettlesOnItsTargetAndTheFixedStepIsTwoHundredths) {
    RK4 a, b;
    a.Target = b.Target = 2.0f;
    a.FixedUpdate();
    b.Update(0.02f);
    EXPECT_EQ(a.value(), b.value());
    for (int i = 0; i < 1000; ++i) a.FixedUpdate();
    EXPECT_NEAR(a.value(), 2.0f, 1e-3f);
}
