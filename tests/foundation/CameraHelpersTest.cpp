/*
 * Covers the camera helpers and components together: plane and viewport projection, shaking, the
 * culling matrix and turning to the main camera. The basic fixture makes a camera from a position
 * and angles; the shake fixture adds a rig with a camera below it and records the view at rest.
 * What the components do to a view or a rotation is read after an engine step, except that
 * disabling the culling fixer shows at once.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "foundation/CameraCullingFixer.h"
#include "foundation/CameraExtensions.h"
#include "foundation/CameraShake.h"
#include "foundation/FaceCamera.h"
#include "support/EngineFixture.h"

using Common::CameraExtensions;
using engine::Camera;
using engine::Matrix4x4;
using engine::Plane;
using engine::Vector3;

namespace {

// The tolerance holds for x, y and z separately, not for the distance between the points. EXPECT
// rather than ASSERT lets all three be reported in one run.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraHelpersTest : public testsupport::EngineTest {
protected:
    // Angles are in degrees: (90, 0, 0) looks straight down. A further call creates another camera
    // object.
    Camera* MakeCamera(const Vector3& position, const Vector3& euler) {
        engine::GameObject* go = engine::GameObject::Create("cam");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraHelpersTest, PlanePointsComeFromTheGivenCameraPosition) {
    Camera* cam = MakeCamera(Vector3(0, 10, 0), Vector3(90, 0, 0));  // looking straight down
    const Plane ground(Vector3::up(), 0.0f);
    // The viewport centre lies on the camera's axis, so straight down from (0, 10, 0) the ray
    // meets y = 0 at the origin.
    ExpectNear(
        CameraExtensions::ViewportToPlanePoint(*cam, Vector3(0.5f, 0.5f, 0), Vector3(0, 10, 0), ground),
        Vector3(0, 0, 0));
    ExpectNear(
        CameraExtensions::ViewportToPlanePoint(*cam, Vector3(0.5f, 0.5f, 0), Vector3(3, 10, 0), ground),
        Vector3(3, 0, 0));
    // Looking up, away from the plane: the ray's origin.
    ExpectNear(
        CameraExtensions::ViewportToPlanePoint(*cam, Vector3(0.5f, 0.5f, 0), Vector3(3, -10, 0), ground),
        Vector3(3, -10, 0));
}

TEST_F(CameraHelpersTest, AParallelRayMissesAndLeavesThePoint) {
    Camera* cam = MakeCamera(Vector3(0, 1, 0), Vector3::zero());  // looking along +z
    // The ray below does not pass through this point, so a write on the miss would show.
    Vector3 point(7, 7, 7);
    const Vector3 centre(cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f, 0.0f);
    EXPECT_FALSE(CameraExtensions::ScreenToPlanePoint(*cam, point, centre, Vector3(0, 1, 0),
                                                      Plane(Vector3::up(), 0.0f)));
    EXPECT_EQ(point, Vector3(7, 7, 7));
    // The same ray does reach a plane across its path, five units ahead, and then the point is
    // written.
    EXPECT_TRUE(CameraExtensions::ScreenToPlanePoint(*cam, point, centre, Vector3(0, 1, 0),
                                                     Plane(Vector3::back(), 5.0f)));
    ExpectNear(point, Vector3(0, 1, 5));
}

TEST_F(CameraHelpersTest, ViewportProjectionAndFrustumCorners) {
    Camera* cam = MakeCamera(Vector3::zero(), Vector3::zero());
    ExpectNear(CameraExtensions::WorldToViewportPoint(*cam, Vector3(0, 0, 5), Vector3::zero()),
               Vector3(0.5f, 0.5f, 5));
    // Seen from one unit to the right, a point one unit right lies straight ahead.
    ExpectNear(CameraExtensions::WorldToViewportPoint(*cam, Vector3(1, 0, 5), Vector3(1, 0, 0)),
               Vector3(0.5f, 0.5f, 5));

    // The size is the full width and height: corner 3 lies at minus half of each from the axis, at
    // depth 10.
    const engine::Vector2 size = CameraExtensions::GetFrustumSize(*cam, 10.0f);
    const auto corners = CameraExtensions::GetFOVCorners(*cam, 10.0f);
    ExpectNear(corners[1] - corners[0], Vector3(size.x, 0, 0));
    ExpectNear(corners[1] - corners[2], Vector3(0, size.y, 0));
    ExpectNear(corners[3], Vector3(-size.x / 2, -size.y / 2, 10));
    // The top-right corner is where the viewport's top-right corner lies at that distance.
    ExpectNear(corners[1], cam->ViewportToWorldPoint(Vector3(1, 1, 10)), 1e-2f);
}

class CameraShakeTest : public CameraHelpersTest {
protected:
    // The camera is parented to the rig before the shake is added and stepped, so the shake can
    // find it below its own object. The view at rest is taken after that step and before a Play.
    void SetUp() override {
        CameraHelpersTest::SetUp();
        rig_ = engine::GameObject::Create("rig");
        rig_->transform()->SetPosition(Vector3(0, 20, -10));
        rig_->transform()->SetEulerAngles(Vector3(60, 0, 0));
        engine::GameObject* camObject = engine::GameObject::Create("battle cam");
        camObject->transform()->SetParent(rig_->transform(), false);
        cam_ = camObject->AddComponent<Camera>();
        shake_ = rig_->AddComponent<CameraShake>();
        shake_->MoveExtents = Vector3(0.5f, 0.5f, 0.0f);
        shake_->Noise = CameraShake::NoiseType::Sin;
        shake_->Speed = 3.0f;
        Step();
        rest_ = cam_->worldToCameraMatrix();
    }
    // The owner feeds the shake its time every frame.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Time goes in before the step, so that the step works with the new value.
            shake_->UpdateTime(kFrame);
            Step();
        }
    }
    engine::GameObject* rig_ = nullptr;
    Camera* cam_ = nullptr;
    CameraShake* shake_ = nullptr;
    Matrix4x4 rest_;
};

TEST_F(CameraShakeTest, AFiniteShakeMovesTheViewAndPutsItBackAfterItsDuration) {
    ASSERT_EQ(shake_->cameras().size(), 1u);
    shake_->Play(0.5f, CameraShakeLevel::Heavy);
    // These extents come from the level passed to Play; the fixture sets the move extents but not
    // the rotation.
    EXPECT_EQ(shake_->RotateExtents, Vector3(1.5f, 0.0f, 1.5f));
    // Six frames are 0.1 s, well inside the 0.5 s; the 30 that follow bring it to 0.6 s.
    Run(6);
    EXPECT_FALSE(shake_->IsDone());
    EXPECT_FALSE(cam_->worldToCameraMatrix() == rest_);

    Run(30);  // past 0.5 s
    EXPECT_TRUE(shake_->IsDone());
    // The view must be back where it was, with no offset left over from the last shaken frame.
    EXPECT_TRUE(cam_->worldToCameraMatrix() == rest_);
}

TEST_F(CameraShakeTest, ALoopingShakeRunsUntilFinished) {
    // A negative duration asks for a loop, and the stored duration becomes 1.
    shake_->Play(-1.0f, 0.2f);
    EXPECT_FLOAT_EQ(shake_->Duration, 1.0f);
    // 180 frames are 3 s, three times the duration, so a finite shake would have ended by now.
    Run(180);
    EXPECT_FALSE(shake_->IsDone());
    EXPECT_FALSE(cam_->worldToCameraMatrix() == rest_);

    shake_->Finish(true);
    EXPECT_EQ(shake_->Shake, CameraShake::ShakeType::EaseOut);
    // One frame is enough for the finished loop to end and for the view to return.
    Run(1);
    EXPECT_TRUE(shake_->IsDone());
    EXPECT_TRUE(cam_->worldToCameraMatrix() == rest_);
}

TEST_F(CameraShakeTest, FinishLeavesAShortShakeAlone) {
    shake_->Play(0.5f, 0.2f);
    // Set to Constant so that a change to EaseOut, which Finish makes on a looping shake, would
    // show.
    shake_->Shake = CameraShake::ShakeType::Constant;
    shake_->Finish(true);
    EXPECT_EQ(shake_->Shake, CameraShake::ShakeType::Constant);
    EXPECT_FLOAT_EQ(shake_->Duration, 0.5f);
}

TEST_F(CameraHelpersTest, CullingUsesTheWiderFrustumUntilDisabled) {
    Camera* cam = MakeCamera(Vector3(0, 5, -5), Vector3(30, 0, 0));
    auto* fixer = cam->gameObject()->AddComponent<Common::CameraCullingFixer>();
    fixer->mainCamera = cam;
    Step();
    // The expected matrix is built from the camera's own settings, so the test holds for whatever
    // defaults the camera has.
    const Matrix4x4 wider = Matrix4x4::Perspective(cam->fieldOfView() + 3.0f, cam->aspect(),
                                                   cam->nearClipPlane() * 0.5f, cam->farClipPlane()) *
                            cam->worldToCameraMatrix();
    EXPECT_TRUE(cam->cullingMatrix() == wider);

    // No step follows: disabling has to give the culling matrix back at once.
    fixer->SetEnabled(false);
    EXPECT_TRUE(cam->cullingMatrix() == cam->projectionMatrix() * cam->worldToCameraMatrix());
}

TEST_F(CameraHelpersTest, FaceCameraTakesTheMainCamerasRotation) {
    Camera* cam = MakeCamera(Vector3(0, 5, -5), Vector3(30, 45, 0));
    // The badge gets no reference to a camera, so the tag is what marks this one as the camera to
    // follow.
    cam->gameObject()->SetTag("MainCamera");
    engine::GameObject* badge = engine::GameObject::Create("badge");
    badge->AddComponent<FaceCamera>();
    Step();
    EXPECT_TRUE(badge->transform()->rotation() == cam->transform()->rotation());
}

}  // namespace
