/*
 * Gives the camera tests a fixture that creates cameras at a given position and angle, and a
 * comparison for vectors.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

// The engine fixture of the camera helpers, with a camera maker.
namespace foundation_test {

using engine::Camera;
using engine::Matrix4x4;
using engine::Plane;
using engine::Vector3;

// Inline because several test files include this header. A failure is reported for the component
// that is off.
inline void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraHelpersTest : public testsupport::EngineTest {
protected:
    // Position and angles are set before the camera is added, so it starts out in its final pose.
    Camera* MakeCamera(const Vector3& position, const Vector3& euler) {
        engine::GameObject* go = engine::GameObject::Create("cam");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

}  // namespace foundation_test
