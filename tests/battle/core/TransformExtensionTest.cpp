/*
 * Checks the static transform helpers for setting and clamping single axes, searching children,
 * testing directions, turning in a plane and watching for changes. Transforms are made fresh in
 * each test and start unrotated at the origin, which the expected angles and distances rely on.
 * Within a test the steps build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/core/TransformExtension.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using TE = TransformExtension;

class TransformExtensionTest : public testsupport::EngineTest {
protected:
    engine::Transform* Make(const char* name, engine::Transform* parent = nullptr) {
        engine::Transform* t = engine::GameObject::Create(name)->transform();
        // The false argument keeps local values, so a child starts at its parent's position.
        if (parent != nullptr) t->SetParent(parent, false);
        return t;
    }
    static void ExpectNear(const Vector3& a, const Vector3& b) { EXPECT_LT(Vector3::Distance(a, b), 1e-4f); }
};

TEST_F(TransformExtensionTest, AxisFormsChangeOneComponent) {
    engine::Transform* t = Make("t");
    t->SetPosition(Vector3(1, 2, 3));
    TE::SetPositionX(t, 3);
    ExpectNear(t->position(), {3, 2, 3});
    TE::SetPosition(t, 7, 8);
    // The form with two numbers writes x and y and leaves z at 3.
    ExpectNear(t->position(), {7, 8, 3});
    TE::AddPositionZ(t, 2);
    ExpectNear(t->position(), {7, 8, 5});
    // Clamping (7, 8, 5) to the range 0 to 5 lowers x and y; z is already on the limit.
    TE::ClampPosition(t, Vector3(0, 0, 0), Vector3(5, 5, 5));
    ExpectNear(t->position(), {5, 5, 5});
    // Works from below as well: y is 5 and rises to the minimum of 6.
    TE::ClampPositionY(t, 6, 9);
    ExpectNear(t->position(), {5, 6, 5});
    TE::SetLocalScaleY(t, 2);
    ExpectNear(t->localScale(), {1, 2, 1});
    TE::AddLocalEulerAnglesY(t, 30);
    EXPECT_NEAR(t->localEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(TE::GetVector2PositionXZ(t), Vector2(5, 5));
    // With the flag set, the scale changed above returns to one along with the position.
    TE::ResetTransform(t, true);
    ExpectNear(t->position(), Vector3::zero());
    ExpectNear(t->localScale(), Vector3::one());
}

TEST_F(TransformExtensionTest, FindSearchesDepthFirstInChildOrder) {
    engine::Transform* root = Make("root");
    engine::Transform* a = Make("a", root);
    engine::Transform* deep = Make("x", a);
    Make("x", root);
    // Two objects are named x. The deeper one wins because the whole branch of the first child is
    // searched before the second child.
    EXPECT_EQ(TE::FindInChildren(root, "x"), deep);
    EXPECT_EQ(TE::FindInChildren(root, "none"), nullptr);
}

TEST_F(TransformExtensionTest, AngleTestsAndDistances) {
    engine::Transform* t = Make("t");
    EXPECT_TRUE(TE::IsFrontAngle(t, Vector3(0, 0, 5), 0.0f));
    // An offset of 0.1 at distance 5 is about 1.1 degrees, already too much for a tolerance of
    // zero.
    EXPECT_FALSE(TE::IsFrontAngle(t, Vector3(0.1f, 0, 5), 0.0f));
    // The target lies about 14 degrees off the right axis, inside the limit of 20.
    EXPECT_TRUE(TE::IsRightAngle(t, Vector3(4, 0, 1), 20.0f));
    EXPECT_TRUE(TE::IsBackAngle(t, Vector3(0, 0, -1), 1.0f));
    engine::Transform* u = Make("u");
    u->SetPosition(Vector3(3, 4, 12));
    // The planar form ignores z and gives 5 from 3 and 4; the full distance with z = 12 is 13.
    EXPECT_FLOAT_EQ(TE::DistanceXY(t, u), 5.0f);
    EXPECT_FLOAT_EQ(TE::Distance(t, u), 13.0f);
}

TEST_F(TransformExtensionTest, LookAt2DTurnsAboutTheAxisTowardTheTarget) {
    engine::Transform* t = Make("t");
    // The local x axis is the one turned to the target, so a point straight up needs 90 degrees
    // about z.
    TE::LookAt2D(t, Vector2(0, 1));
    EXPECT_NEAR(t->eulerAngles().z, 90.0f, 1e-3f);
    // The target direction is at 0 degrees and the transform stands at 90; the last argument lets
    // it turn only 45 of them.
    TE::LookAt2D(t, Vector2(1, 0), Vector3::forward(), 45.0f);
    EXPECT_NEAR(t->eulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(TransformExtensionTest, ChangeWatchRunsOnceUntilTheNextChange) {
    engine::Transform* root = Make("root");
    engine::Transform* child = Make("child", root);
    std::vector<engine::Transform*> seen;
    auto record = [&](engine::Transform* t) { seen.push_back(t); };
    // New transforms count as changed, and reporting one clears its mark, so the walk up from the
    // child then finds nothing.
    TE::HasChangedInChildren(root, record);
    EXPECT_EQ(seen, (std::vector<engine::Transform*>{root, child}));
    seen.clear();
    TE::HasChangedInParent(child, record);
    EXPECT_TRUE(seen.empty());
    child->SetPosition(Vector3(1, 0, 0));
    TE::HasChanged(child, record);
    EXPECT_EQ(seen, (std::vector<engine::Transform*>{child}));
}

}  // namespace
