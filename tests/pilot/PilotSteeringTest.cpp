/*
 * Feeds hand-built views of the screen to PilotSteering and checks the reason it gives and where
 * it moves the finger. Screen() supplies a 1000 by 2000 view with the fighter low in the middle,
 * and the tests place enemies, bullets or pick-ups around it. Chance comes in through a seeded
 * PilotRandom, so a decision can be repeated.
 */
#include <gtest/gtest.h>

#include "pilot/PilotRandom.h"
#include "pilot/PilotSteering.h"

using engine::Vector2;

namespace {

PilotView Screen() {
    PilotView view;
    view.screen = Vector2(1000.0f, 2000.0f);
    view.hasFighter = true;
    view.fighter = Vector2(500.0f, 440.0f);
    return view;
}

}  // namespace

TEST(PilotSteeringTest, EachSituationMovesTheFingerForItsReason) {
    struct Case {
        const char* name;
        std::vector<Vector2> enemies, bullets, pickups;
        SteerReason reason;
        // Sign of the finger's sideways move: -1 left, 1 right, 0 none.
        int dx;
    };
    // Objects are placed so that a wrong choice shows in the sign: the clear pick-up at x 300
    // pulls left, the enemy at x 900 right. In the case after it a bullet lies about 67 units from
    // the pick-up but 208 from the fighter, so the pick-up is given up without a dodge and the
    // enemy at x 800 gives 1.
    const std::vector<Case> cases = {
        {"bullet to the left is dodged rightward", {}, {{450, 440}}, {}, SteerReason::Dodge, 1},
        {"bullet outside the danger radius is ignored",
         {{200, 1500}},
         {{100, 440}},
         {},
         SteerReason::LineUp,
         -1},
        {"clear pick-up is taken before lining up", {{900, 1500}}, {}, {{300, 500}}, SteerReason::Pickup, -1},
        {"pick-up under fire is left", {{800, 1500}}, {{330, 560}}, {{300, 500}}, SteerReason::LineUp, 1},
        {"enemy behind the fighter is not chased", {{100, 200}}, {}, {}, SteerReason::Hold, 0},
        {"nothing on screen drifts home", {}, {}, {}, SteerReason::Home, 0},
    };
    PilotSteering steering;
    for (const Case& c : cases) {
        PilotView view = Screen();
        if (std::string(c.name) == "nothing on screen drifts home") view.fighter = Vector2(500.0f, 900.0f);
        view.enemies = c.enemies;
        view.bullets = c.bullets;
        view.pickups = c.pickups;
        PilotRandom random(7);
        const Vector2 finger(600.0f, 600.0f);
        const SteerDecision d = steering.Decide(view, finger, random);
        EXPECT_EQ(d.reason, c.reason) << c.name;
        const float dx = d.finger.x - finger.x;
        // Moves of half a unit or less count as none, so float rounding can't turn a still finger
        // into a left or right one.
        EXPECT_EQ(dx > 0.5f ? 1 : dx < -0.5f ? -1 : 0, c.dx) << c.name;
    }
}

TEST(PilotSteeringTest, TheFingerMovesByABoundedStepAndStaysOnTheGlass) {
    PilotSteering steering;
    PilotView view = Screen();
    view.enemies = {{10.0f, 1900.0f}};
    PilotRandom random(1);
    const SteerDecision far = steering.Decide(view, Vector2(600.0f, 600.0f), random);
    // maxStep is scaled by 1000, the width of this view; the small addition allows for float
    // rounding.
    EXPECT_LE(Vector2::Distance(far.finger, Vector2(600.0f, 600.0f)), steering.maxStep * 1000.0f + 1e-3f);

    const SteerDecision edge = steering.Decide(view, Vector2(2.0f, 600.0f), random);
    EXPECT_GE(edge.finger.x, 1.0f);

    view.hasFighter = false;
    const SteerDecision blind = steering.Decide(view, Vector2(600.0f, 600.0f), random);
    EXPECT_EQ(blind.reason, SteerReason::Hold);
    EXPECT_EQ(blind.finger, Vector2(600.0f, 600.0f));
}

TEST(PilotSteeringTest, ABulletRightOnTheFighterIsDodgedToASideOfTheGeneratorsChoosing) {
    PilotSteering steering;
    PilotView view = Screen();
    // With the bullet exactly on the fighter there is no direction to flee in, so the side must
    // come from the generator: sixteen seeds have to give both sides, and the same seed the same
    // finger.
    view.bullets = {view.fighter};
    int left = 0, right = 0;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        PilotRandom random(seed);
        const SteerDecision d = steering.Decide(view, Vector2(600.0f, 600.0f), random);
        ASSERT_EQ(d.reason, SteerReason::Dodge);
        (d.finger.x < 600.0f ? left : right)++;
        PilotRandom again(seed);
        EXPECT_EQ(steering.Decide(view, Vector2(600.0f, 600.0f), again).finger, d.finger) << "seed " << seed;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}
