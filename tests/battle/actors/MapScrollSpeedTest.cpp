/*
 * Steps a scroll-speed object by hand with fixed time slices and checks the speed it reports. The
 * speed in force comes from a non-negative override if there is one, otherwise from the tile
 * state. The timed scrolls (accelerate, decelerate, sprint, pause) drive that override through
 * repeated UpdateSpeed calls and report their end through a callback, so the tests check both the
 * speed and how often the callback ran.
 */
#include <gtest/gtest.h>

#include "battle/actors/MapScrollSpeed.h"

namespace {

TEST(MapScrollSpeedTest, TheSpeedRuleTakesTheOverrideThenTheParkourTileThenTheTileSpeed) {
    MapScrollSpeed m;
    EXPECT_FLOAT_EQ(m.currSpeed(), 0.8f);
    m.isInParkourTile = true;
    m.isEnterTerminal = true;
    EXPECT_FLOAT_EQ(m.currSpeed(), 1.0f);
    m.isOnDownSlope = true;  // the slope wins over the terminal
    EXPECT_FLOAT_EQ(m.currSpeed(), 4.0f);
    m.overriedSpeed = 0.0f;  // an override of 0 holds the map still
    EXPECT_FLOAT_EQ(m.currSpeed(), 0.0f);
    // A negative override means none, which is why 0 above can still count as a real speed.
    m.overriedSpeed = -1.0f;
    m.isInParkourTile = false;
    EXPECT_FLOAT_EQ(m.currSpeed(), 0.8f);
}

TEST(MapScrollSpeedTest, TheDecelerationEstimateMatchesItsWorkedValues) {
    MapScrollSpeed m;
    EXPECT_EQ(m.EstimateDecelDist(4.0f, 4.0f, 1.0f), 0.0f);
    // A straight ramp averages (8 + 0.8) / 2 = 4.4, or 13.2 over 3 s. The expected 13.14 lies
    // further from that than the tolerance, so the plain average would not pass.
    EXPECT_NEAR(m.EstimateDecelDist(8.0f, 0.8f, 3.0f), 13.14f, 0.02f);
}

TEST(MapScrollSpeedTest, AnAccelerationRunsItsCurveCoversItsDistanceAndCallsBackOnce) {
    MapScrollSpeed m;
    int calls = 0;
    m.AccelScroll(2.8f, 1.0f, 1.0f, [&] { ++calls; });
    EXPECT_FLOAT_EQ(m.overriedSpeed, 0.8f);
    m.UpdateSpeed(0.5f);
    EXPECT_FLOAT_EQ(m.currSpeed(), 1.8f);  // halfway up the linear curve
    // Distance uses the speed already raised in this step: 1.8 * 0.5 = 0.9, still short of the 1.0
    // asked for.
    EXPECT_FLOAT_EQ(m.scrollParam.currDist, 0.9f);
    m.UpdateSpeed(0.5f);
    EXPECT_FLOAT_EQ(m.currSpeed(), 2.8f);
    EXPECT_EQ(calls, 0);
    m.UpdateSpeed(0.5f);  // the distance was reached: noticed on the next update
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m.scrollParam.inAccelState);
    m.UpdateSpeed(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(m.currSpeed(), 2.8f);  // the override stays
}

TEST(MapScrollSpeedTest, StartingAboveTheTopSpeedDropsToItAtOnce) {
    MapScrollSpeed m;
    m.overriedSpeed = 5.0f;
    m.AccelScroll(2.0f, 1.0f, 10.0f, nullptr);
    m.UpdateSpeed(0.1f);
    EXPECT_FLOAT_EQ(m.currSpeed(), 2.0f);
}

TEST(MapScrollSpeedTest, ADecelerationEndsBelowItsFloorAndADecelerationAtTheFloorEndsAtOnce) {
    MapScrollSpeed m;
    m.overriedSpeed = 4.0f;
    int calls = 0;
    m.DecelScroll(1.0f, 1.0f, [&] { ++calls; });
    m.UpdateSpeed(0.5f);
    EXPECT_FLOAT_EQ(m.currSpeed(), 2.5f);
    m.UpdateSpeed(0.5f);
    // The ramp finishes 0.001 under the floor, and being below it is what the next update
    // recognises as the end.
    EXPECT_FLOAT_EQ(m.currSpeed(), 1.0f - 0.001f);
    EXPECT_EQ(calls, 0);
    m.UpdateSpeed(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(m.overriedSpeed, 0.999f);

    // The override left behind, 0.999, is already under the new floor of 2, so the first update
    // ends this one.
    m.DecelScroll(2.0f, 1.0f, [&] { ++calls; });
    m.UpdateSpeed(0.1f);
    EXPECT_EQ(calls, 2);
}

TEST(MapScrollSpeedTest, ScrollAcceleratesThenDeceleratesAndAShortDistanceDeceleratesFromTheSpeedInForce) {
    MapScrollSpeed m;
    int calls = 0;
    m.Scroll(8.0f, 1.0f, 0.8f, 3.0f, 1.0f, [&] { ++calls; });  // 1 < the deceleration distance
    m.UpdateSpeed(0.1f);
    EXPECT_TRUE(m.scrollParam.inDecelState);
    EXPECT_FLOAT_EQ(m.scrollParam.initSpeed, 0.8f);
    for (int i = 0; i < 10 && calls == 0; ++i) m.UpdateSpeed(0.1f);
    EXPECT_EQ(calls, 1);

    calls = 0;
    m.overriedSpeed = -1.0f;
    m.Scroll(8.0f, 0.5f, 0.8f, 1.0f, 30.0f, [&] { ++calls; });
    float covered = 0.0f;
    // The cap keeps a scroll that never finishes from hanging the test.
    for (int i = 0; i < 2000 && calls == 0; ++i) {
        covered += m.currSpeed() * 0.0167f;
        m.UpdateSpeed(0.0167f);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(covered, 30.0f, 1.0f);
}

TEST(MapScrollSpeedTest, ASprintAndAPauseHoldTheirSpeedThenReturnToTheRule) {
    MapScrollSpeed m;
    int calls = 0;
    m.SprintScroll(6.0f, 1.0f, [&] { ++calls; });
    EXPECT_FLOAT_EQ(m.currSpeed(), 6.0f);
    m.UpdateSpeed(0.6f);
    EXPECT_EQ(calls, 0);
    m.ActorHurtPause();  // replaces the sprint and drops its callback
    EXPECT_FLOAT_EQ(m.currSpeed(), 0.0f);
    m.UpdateSpeed(0.1f);
    EXPECT_FLOAT_EQ(m.currSpeed(), 0.8f);
    EXPECT_EQ(calls, 0);
    // The sprint had 0.4 s left when it was replaced, so a surviving timer would fire its callback
    // within this step.
    m.UpdateSpeed(1.0f);
    EXPECT_EQ(calls, 0);

    m.PauseScroll(0.0f, 1.0f, [&] { ++calls; });
    m.UpdateSpeed(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(m.overriedSpeed, -1.0f);
}

TEST(MapScrollSpeedTest, CancelEndsAScrollSilentlyButLeavesAPauseRunning) {
    MapScrollSpeed m;
    int calls = 0;
    m.SprintScroll(6.0f, 1.0f, [&] { ++calls; });
    m.CancelSprint();
    EXPECT_FALSE(m.scrollParam.inSprintState);
    EXPECT_FLOAT_EQ(m.currSpeed(), 0.8f);
    // Longer than the whole 1 s sprint, so a callback still pending would show up here.
    m.UpdateSpeed(2.0f);
    EXPECT_EQ(calls, 0);

    m.PauseScroll(0.0f, 1.0f, [&] { ++calls; });
    m.UpdateSpeed(0.5f);
    m.CancelSprint();
    EXPECT_TRUE(m.scrollParam.inPauseState);
    EXPECT_FLOAT_EQ(m.currSpeed(), 0.8f);
    // 0.5 + 0.9 s exceeds the pause's 1 s, so only a restarted timer can still be running.
    m.UpdateSpeed(0.9f);
    EXPECT_TRUE(m.scrollParam.inPauseState);  // the timer restarted: a full duration from the cancel
    m.UpdateSpeed(0.1f);
    EXPECT_FALSE(m.scrollParam.inPauseState);
    EXPECT_EQ(calls, 0);
}

}  // namespace
