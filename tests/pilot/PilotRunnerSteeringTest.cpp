/*
 * Feeds hand-built runner views to the steering and checks the reason it gives and where it puts
 * the finger. Each decision is judged by its sideways move from the finger's current position, and
 * the height must stay unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "pilot/PilotRunnerSteering.h"

using engine::Vector2;

namespace {

RunnerView View(Vector2 runner) {
    RunnerView v;
    v.screen = Vector2(400.0f, 800.0f);
    v.hasRunner = true;
    v.runner = runner;
    return v;
}

}  // namespace

TEST(PilotRunnerSteering, TheFingerMovesSidewaysOnlyTowardWhereTheRunnerShouldBe) {
    PilotRunnerSteering steering;
    const Vector2 finger(200.0f, 300.0f);
    struct Case {
        std::string name;
        RunnerView view;
        SteerReason reason;
        float minDx, maxDx;  // the finger's sideways move
    };
    RunnerView pickupRight = View({200.0f, 200.0f});
    pickupRight.pickups = {{300.0f, 400.0f}, {100.0f, 150.0f}};  // the one behind the runner is ignored
    RunnerView guardInLane = View({200.0f, 200.0f});
    // The guard stands at 210 and the runner at 200 on a screen 400 wide, so there is more room on
    // the left and the move is negative.
    guardInLane.enemies = {{210.0f, 500.0f}};
    RunnerView guardAside = View({100.0f, 200.0f});
    guardAside.enemies = {{300.0f, 500.0f}};
    // One unit off the middle at 200 is close enough to hold, which keeps the finger from
    // jittering.
    RunnerView centred = View({201.0f, 200.0f});
    RunnerView noRunner = View({0.0f, 0.0f});
    noRunner.hasRunner = false;
    // maxStep is a share of the screen's width, so it is scaled by the 400 set in View.
    const float step = steering.maxStep * 400.0f;
    const Case cases[] = {
        {"a pick-up ahead, by a bounded step", pickupRight, SteerReason::Pickup, step, step},
        {"a guard in the lane: toward the wider side", guardInLane, SteerReason::Dodge, -step, -step},
        {"a guard in another lane: home to the middle", guardAside, SteerReason::Home, step, step},
        {"already in the middle: hold", centred, SteerReason::Hold, 0.0f, 0.0f},
        {"no runner on the screen: hold", noRunner, SteerReason::Hold, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const SteerDecision d = steering.Decide(c.view, finger);
        EXPECT_EQ(d.reason, c.reason) << c.name;
        EXPECT_GE(d.finger.x - finger.x, c.minDx - 1e-3f) << c.name;
        EXPECT_LE(d.finger.x - finger.x, c.maxDx + 1e-3f) << c.name;
        EXPECT_FLOAT_EQ(d.finger.y, finger.y) << c.name;
    }
}

TEST(PilotRunnerSteering, TheFingerStaysOnTheGlass) {
    PilotRunnerSteering steering;
    RunnerView v = View({390.0f, 200.0f});
    // The pick-up lies far beyond the right edge, so an unbounded step would carry the finger off
    // the screen. The last position allowed is 399.
    v.pickups = {{800.0f, 300.0f}};
    const SteerDecision d = steering.Decide(v, Vector2(399.0f, 300.0f));
    EXPECT_LE(d.finger.x, 399.0f);
}
