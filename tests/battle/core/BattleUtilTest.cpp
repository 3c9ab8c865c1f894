/*
 * Checks that BattleUtil::CalcPosInPlane slides a point along the ray from the camera through it
 * until it meets a plane, and returns the point unchanged when that ray misses. The shared camera
 * stands 20 above the ground.
 */
#include <gtest/gtest.h>

#include "battle/core/BattleUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

class BattleUtilTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("camera");
        go->transform()->SetPosition(Vector3(0, 20, -10));
        go->transform()->SetEulerAngles(Vector3(60, 0, 0));
        cam = go->AddComponent<engine::Camera>();
    }
    engine::Camera* cam = nullptr;
    engine::Plane ground{Vector3::up(), 0.0f};
};

TEST_F(BattleUtilTest, APointIsMovedAlongTheCameraRayOntoThePlane) {
    // The points lie above, below and on the plane. For (0, 5, 10) the ray drops 15 over 20 in z,
    // so the full drop of 20 ends at z = 16.67; (-4, -1, 8) is pulled back toward the camera.
    const Vector3 points[] = {{0, 5, 10}, {3, 2, 4}, {-4, -1, 8}, {0, 0, 6}};
    for (const Vector3& p : points) {
        const Vector3 onPlane = BattleUtil::CalcPosInPlane(*cam, ground, p);
        EXPECT_NEAR(onPlane.y, 0.0f, 1e-3f);
        // The camera, the point and its projection lie on one ray.
        const Vector3 camPos = cam->transform()->position();
        const Vector3 a = (p - camPos).normalized();
        const Vector3 b = (onPlane - camPos).normalized();
        EXPECT_NEAR(Vector3::Dot(a, b), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(Vector3::Distance(BattleUtil::CalcPosInPlane(*cam, ground, {0, 0, 6}), {0, 0, 6}), 0.0f,
                1e-3f);
}

TEST_F(BattleUtilTest, ARayThatMissesThePlaneLeavesThePoint) {
    // A plane through the camera's own height, parallel to nothing the camera looks down on.
    cam->transform()->SetEulerAngles(Vector3(0, 0, 0));
    // Both the camera and p stand at y = 20, so the ray runs inside the plane without a single
    // crossing.
    const engine::Plane level(Vector3::up(), -20.0f);
    const Vector3 p(0, 20, 5);
    EXPECT_EQ(BattleUtil::CalcPosInPlane(*cam, level, p), p);
    // A plane behind the camera.
    const engine::Plane behind(Vector3::forward(), 15.0f);
    // The plane is z = -15, while the ray leaves z = -10 toward +z.
    EXPECT_EQ(BattleUtil::CalcPosInPlane(*cam, behind, p), p);
}

}  // namespace
