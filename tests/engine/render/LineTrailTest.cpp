/*
 * Exercises the point lists of LineRenderer, filled by hand, and TrailRenderer, filled as its
 * object moves. The line tests set points and widths and read them back at once. The trail tests
 * move the object and then call Step, because a trail adds and drops its points as frames pass, so
 * the counts depend on the step length of 0.1 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class LineTrailTest : public testsupport::EngineTest {};

TEST_F(LineTrailTest, LinePointsGrowShrinkAndRefuseBadIndices) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 0);
    line->SetPositionCount(2);
    line->SetPosition(0, {1, 2, 3});
    line->SetPosition(1, {4, 5, 6});
    EXPECT_EQ(line->GetPosition(1), Vector3(4, 5, 6));

    // Growing keeps the points already set and fills the new ones with zero.
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(2), Vector3::zero());
    // SetPositions does not enlarge the list: of four points given, the three that fit are stored
    // and the return value tells how many.
    EXPECT_EQ(line->SetPositions({{7, 7, 7}, {8, 8, 8}, {9, 9, 9}, {10, 10, 10}}), 3);
    EXPECT_EQ(line->GetPosition(2), Vector3(9, 9, 9));

    line->SetPositionCount(1);
    EXPECT_EQ(line->GetPositions(), std::vector<Vector3>{Vector3(7, 7, 7)});
    // With a count of 1 the only valid index is 0. A bad index logs an error instead of throwing,
    // and a negative count below is taken as 0.
    line->SetPosition(1, {0, 0, 0});
    EXPECT_TRUE(log().Contains(LogType::Error, "out of bounds"));
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LineTrailTest, LineWidthsAndBounds) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetWidthMultiplier(0.05f);
    line->SetStartWidth(2.0f);
    line->SetEndWidth(0.0f);
    EXPECT_FLOAT_EQ(line->widthMultiplier(), 0.05f);
    EXPECT_FLOAT_EQ(line->startWidth(), 2.0f);
    // Halfway between 2 and 0 the width is 1, times the multiplier 0.05. startWidth() above gives
    // the value without the multiplier.
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.05f);

    line->SetPositionCount(2);
    line->SetPositions({{0, 0, 0}, {4, 2, 0}});
    line->transform()->SetPosition({100, 0, 0});
    EXPECT_EQ(line->bounds().center, Vector3(2, 1, 0));  // world-space points ignore the transform
    line->SetUseWorldSpace(false);
    // In local space the object's position of 100 is added to the centre of the same points.
    EXPECT_EQ(line->bounds().center, Vector3(102, 1, 0));
}

TEST_F(LineTrailTest, TrailLeavesPointsAsTheObjectMovesAndForgetsOldOnes) {
    GameObject* go = GameObject::Create("Bullet");
    auto* trail = go->AddComponent<TrailRenderer>();
    // At 0.1 s a step, a point survives three further steps, at an age of 0.3, and is gone on the
    // fourth, at 0.4. The start point is therefore still counted after the loop.
    trail->SetTime(0.35f);
    trail->SetMinVertexDistance(0.5f);
    Step(1, 0.1f);
    EXPECT_EQ(trail->positionCount(), 1);  // where it started

    for (int i = 1; i <= 3; ++i) {
        // Each move of 1 unit exceeds the minimum distance of 0.5, so each step leaves one point.
        go->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Step(1, 0.1f);
    }
    ASSERT_EQ(trail->positionCount(), 4);
    EXPECT_EQ(trail->GetPosition(3), Vector3(3, 0, 0));

    go->transform()->SetPosition({3.2f, 0, 0});  // closer than the minimum distance
    Step(1, 0.1f);
    EXPECT_EQ(trail->positionCount(), 3);  // the start point has aged out; no new point
    // Points are ordered from oldest to newest, so index 0 is now the first move.
    EXPECT_EQ(trail->GetPosition(0), Vector3(1, 0, 0));

    Step(5, 0.1f);  // standing still: everything ages out but the newest is put back
    EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(LineTrailTest, TrailClearStopsAndDisabledTrailsDoNothing) {
    GameObject* go = GameObject::Create("Bullet");
    auto* trail = go->AddComponent<TrailRenderer>();
    for (int i = 0; i < 3; ++i) {
        go->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Step(1, 0.1f);
    }
    EXPECT_EQ(trail->positionCount(), 3);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);

    trail->SetEmitting(false);
    // Moving while not emitting leaves nothing behind, and neither does a disabled trail that is
    // emitting. Once both are on, the trail starts afresh with a single point at the object's
    // present place.
    go->transform()->SetPosition({9, 0, 0});
    Step(1, 0.1f);
    EXPECT_EQ(trail->positionCount(), 0);

    trail->SetEmitting(true);
    trail->SetEnabled(false);
    Step(1, 0.1f);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->SetEnabled(true);
    Step(1, 0.1f);
    EXPECT_EQ(trail->GetPositions(), std::vector<Vector3>{Vector3(9, 0, 0)});
    trail->GetPosition(4);
    EXPECT_TRUE(log().Contains(LogType::Error, "out of bounds"));
}

}  // namespace
