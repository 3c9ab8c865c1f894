/*
 * Checks that the culling fixer gives its camera a culling matrix wider than the view, and that
 * disabling it brings back the camera's own.
 */
#include <gtest/gtest.h>

#include "foundation/CameraCullingFixer.h"
#include "foundation/CameraTestSupport.h"

using engine::Camera;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

using namespace foundation_test;

TEST_F(CameraHelpersTest, CullingUsesTheWiderFrustumUntilDisabled) {
    Camera* cam = MakeCamera(Vector3(0, 5, -5), Vector3(30, 0, 0));
    auto* fixer = cam->gameObject()->AddComponent<Common::CameraCullingFixer>();
    fixer->mainCamera = cam;
    Step();
    // Three degrees more field of view and half the near distance, with aspect, far plane and view
    // matrix unchanged.
    const Matrix4x4 wider = Matrix4x4::Perspective(cam->fieldOfView() + 3.0f, cam->aspect(),
                                                   cam->nearClipPlane() * 0.5f, cam->farClipPlane()) *
                            cam->worldToCameraMatrix();
    EXPECT_TRUE(cam->cullingMatrix() == wider);

    fixer->SetEnabled(false);
    EXPECT_TRUE(cam->cullingMatrix() == cam->projectionMatrix() * cam->worldToCameraMatrix());
}

}  // namespace
