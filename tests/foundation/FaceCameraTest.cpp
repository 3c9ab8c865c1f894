/*
 * Tags a camera as the main one and checks that, after a single frame, an object with the
 * component has that camera's rotation, with no camera assigned by hand.
 */
#include <gtest/gtest.h>

#include "foundation/CameraTestSupport.h"
#include "foundation/FaceCamera.h"

using engine::Camera;
using engine::Vector3;

namespace {

using namespace foundation_test;

TEST_F(CameraHelpersTest, FaceCameraTakesTheMainCamerasRotation) {
    Camera* cam = MakeCamera(Vector3(0, 5, -5), Vector3(30, 45, 0));
    cam->gameObject()->SetTag("MainCamera");
    engine::GameObject* badge = engine::GameObject::Create("badge");
    badge->AddComponent<FaceCamera>();
    Step();
    EXPECT_TRUE(badge->transform()->rotation() == cam->transform()->rotation());
}

}  // namespace
