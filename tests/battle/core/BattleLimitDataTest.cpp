/*
 * Checks the ground area a camera can show while it slides sideways between two limits. CalcData
 * has to run first: it fills the limit positions, the corners on the battle plane and on the far
 * clip plane, and the frustum planes. IsPointInFrustum is then compared with what the fixture's
 * own camera, which never slides, sees on the same ground, shifted by the slide distance.
 */
#include <gtest/gtest.h>

#include "battle/core/BattleLimitData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/CameraExtensions.h"
#include "support/EngineFixture.h"

using Common::CameraExtensions;
using engine::Plane;
using engine::Vector3;

namespace {

// The battle camera looks down on the ground plane from behind, tilted by 60 degrees.
class BattleLimitDataTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("battle camera");
        // From height 20 with a 60 degree pitch, the centre of the view meets the ground 20 /
        // tan(60), about 11.55, ahead of the camera, near z = 1.55. With x = 0 and no yaw the view
        // is symmetric left and right.
        go->transform()->SetPosition(Vector3(0, 20, -10));
        go->transform()->SetEulerAngles(Vector3(60, 0, 0));
        cam_ = go->AddComponent<engine::Camera>();
    }
    // Where the camera itself sees a viewport point on the ground.
    Vector3 Ground(float vx, float vy) const {
        return CameraExtensions::ViewportToPlanePoint(*cam_, Vector3(vx, vy, 0),
                                                      cam_->transform()->position(), ground_);
    }
    // The frustum normals point inward, so a point is in view when it lies on the positive side of
    // every plane.
    bool InCameraView(const Vector3& p) const {
        for (const Plane& plane : engine::CalculateFrustumPlanes(*cam_))
            if (!plane.GetSide(p)) return false;
        return true;
    }
    engine::Camera* cam_ = nullptr;
    const Plane ground_{Vector3::up(), 0.0f};
    BattleLimitData data_;
};

TEST_F(BattleLimitDataTest, NothingIsInsideBeforeTheFirstCalculation) {
    EXPECT_TRUE(data_.frustumPlanes.empty());
    // A loop over no planes, written like InCameraView, would end in true; an empty plane list has
    // to mean outside instead.
    EXPECT_FALSE(data_.IsPointInFrustum(Ground(0.5f, 0.5f)));
}

TEST_F(BattleLimitDataTest, CornersLieOnThePlaneSlidToTheLimits) {
    data_.CalcData(*cam_, ground_, 3.0f);
    // Index 0 is the left limit and index 1 the right one; only x moves, by the limit of 3 each
    // way.
    EXPECT_EQ(data_.camLimitPositions[0], Vector3(-3, 20, -10));
    EXPECT_EQ(data_.camLimitPositions[1], Vector3(3, 20, -10));
    for (const Vector3& corner : data_.cornersInBattlePlane)
        EXPECT_NEAR(ground_.GetDistanceToPoint(corner), 0.0f, 1e-3f);

    // The slid camera sees the same ground three units further right; the left corners mirror the right.
    const Vector3 topRight = Ground(1, 1) + Vector3(3, 0, 0);
    const Vector3 bottomRight = Ground(1, 0) + Vector3(3, 0, 0);
    EXPECT_NEAR(data_.cornersInBattlePlane[1].x, topRight.x, 1e-3f);
    EXPECT_NEAR(data_.cornersInBattlePlane[1].z, topRight.z, 1e-3f);
    EXPECT_NEAR(data_.cornersInBattlePlane[2].x, bottomRight.x, 1e-3f);
    // The corners run top left, top right, bottom right, bottom left, so 0 mirrors 1 and 3 mirrors
    // 2. This holds because the camera stands at x = 0.
    EXPECT_FLOAT_EQ(data_.cornersInBattlePlane[0].x, -data_.cornersInBattlePlane[1].x);
    EXPECT_FLOAT_EQ(data_.cornersInBattlePlane[3].x, -data_.cornersInBattlePlane[2].x);
    EXPECT_GT(data_.cornersInBattlePlane[1].z, data_.cornersInBattlePlane[2].z);  // top lies further away

    // The far corners use the same order: left ones move by -3, right ones by +3.
    const auto far = CameraExtensions::GetFOVCorners(*cam_, cam_->farClipPlane());
    EXPECT_NEAR(data_.cornersOfCamFarClipPlane[1].x, far[1].x + 3.0f, 1e-2f);
    EXPECT_NEAR(data_.cornersOfCamFarClipPlane[0].x, far[0].x - 3.0f, 1e-2f);
    EXPECT_EQ(data_.frustumPlanes.size(), 6u);
}

TEST_F(BattleLimitDataTest, PointsWithinTheSlideAreInsideAndOthersAreNot) {
    data_.CalcData(*cam_, ground_, 3.0f);
    EXPECT_TRUE(data_.IsPointInFrustum(Ground(0.5f, 0.5f)));

    // Just past the camera's own right edge, but within the slide.
    const Vector3 pastRight = Ground(1, 0.5f) + Vector3(1.5f, 0, 0);
    EXPECT_FALSE(InCameraView(pastRight));
    EXPECT_TRUE(data_.IsPointInFrustum(pastRight));
    const Vector3 pastLeft = Ground(0, 0.5f) - Vector3(1.5f, 0, 0);
    EXPECT_TRUE(data_.IsPointInFrustum(pastLeft));

    // 4 units past the edge is 1 more than the slide of 3 covers.
    EXPECT_FALSE(data_.IsPointInFrustum(Ground(1, 0.5f) + Vector3(4.0f, 0, 0)));
    EXPECT_FALSE(data_.IsPointInFrustum(Vector3(0, 0, -40)));   // behind the camera
    EXPECT_FALSE(data_.IsPointInFrustum(Vector3(0, 0, 5000)));  // beyond the far plane
}

TEST_F(BattleLimitDataTest, WithoutASlideTheAreaIsTheViewWithItsMargin) {
    data_.CalcData(*cam_, ground_, 0.0f);
    const auto own = engine::CalculateFrustumPlanes(*cam_);
    const Vector3 edge = Ground(1, 0.5f);
    // Plane 1 is the right one in the order CalculateFrustumPlanes returns; its normal points into
    // the view, hence the minus.
    const Vector3 outward = -own[1].normal;  // away from the view across its right plane
    // The edge point lies on the right plane, so these two checks place the margin between 0.02
    // and 0.1 units.
    EXPECT_TRUE(data_.IsPointInFrustum(edge + outward * 0.02f));
    EXPECT_FALSE(data_.IsPointInFrustum(edge + outward * 0.1f));
    // The camera's own planes reject the point accepted above, so it is the margin that lets it
    // in.
    EXPECT_FALSE(InCameraView(edge + outward * 0.02f));
}

}  // namespace
