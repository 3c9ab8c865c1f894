/*
 * Checks that a holder keeps its object at a chosen viewport point on a horizontal plane while the
 * camera moves. Each test creates its camera before the holder, because the holder's camera is
 * already expected right after it is added. After a Step the result is checked from two sides: the
 * height in the world, and the viewport point found by projecting the position back through the
 * camera.
 */
#include <gtest/gtest.h>

#include "../../support/EngineFixture.h"
#include "battle/actors/PositionHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {

using engine::Vector3;

class PositionHolderTest : public testsupport::EngineTest {
protected:
    // The camera source is static and would outlive the test, and its lambda captures a camera of
    // this test. Clearing it keeps later tests from calling into an object that may be gone.
    void TearDown() override {
        PositionHolder::SetStageCameraSource(nullptr);
        EngineTest::TearDown();
    }

    // A perspective camera 10 up and 10 back, looking down at 45 degrees.
    static engine::Camera* MakeCamera(const char* name, const char* tag = nullptr) {
        // A camera becomes the main camera through its tag, so one created without a tag can serve
        // as the stage camera without competing for that role.
        engine::GameObject* go = engine::GameObject::Create(name);
        if (tag != nullptr) go->SetTag(tag);
        go->transform()->SetPosition({0.0f, 10.0f, -10.0f});
        go->transform()->SetEulerAngles({45.0f, 0.0f, 0.0f});
        return go->AddComponent<engine::Camera>();
    }
    static PositionHolder* MakeHolder() {
        return engine::GameObject::Create("Holder")->AddComponent<PositionHolder>();
    }
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    }
    // The holder lies on the plane at height y and the camera sees it at the viewport point.
    static void ExpectHeld(const engine::Camera* cam, const PositionHolder* holder, float vx, float vy,
                           float y) {
        const Vector3 p = holder->transform()->position();
        EXPECT_NEAR(p.y, y, 1e-4f);
        // Height alone would accept any point of the plane; projecting back also fixes where on
        // the plane the holder lies.
        const Vector3 vp = cam->WorldToViewportPoint(p);
        EXPECT_NEAR(vp.x, vx, 1e-4f);
        EXPECT_NEAR(vp.y, vy, 1e-4f);
    }
};

TEST_F(PositionHolderTest, TakesTheStageCameraWhileAStageInstallsOneElseTheMainCamera) {
    engine::Camera* mainCam = MakeCamera("Main", "MainCamera");
    engine::Camera* stageCam = MakeCamera("Stage");
    EXPECT_EQ(MakeHolder()->battleCam.get(), mainCam);
    // A new holder is created after each change of the source, since the choice is read from a
    // freshly added one. Clearing the source must bring back the main camera.
    PositionHolder::SetStageCameraSource([stageCam] { return stageCam; });
    EXPECT_EQ(MakeHolder()->battleCam.get(), stageCam);
    PositionHolder::SetStageCameraSource(nullptr);
    EXPECT_EQ(MakeHolder()->battleCam.get(), mainCam);
}

TEST_F(PositionHolderTest, DefaultHolderStaysAtTheScreenCentreOnTheBattlePlaneAsTheCameraMoves) {
    engine::Camera* cam = MakeCamera("Main", "MainCamera");
    PositionHolder* holder = MakeHolder();
    // The last offset puts the camera at (-2, 11.5, 10). Looking down at 45 degrees, the centre
    // ray meets height 0 after 11.5 units forward, at (-2, 0, 21.5).
    for (const Vector3 move : {Vector3(0, 0, 0), Vector3(3, 0, 7), Vector3(-2, 1.5f, 20)}) {
        cam->transform()->SetPosition(Vector3(0.0f, 10.0f, -10.0f) + move);
        Step();
        ExpectHeld(cam, holder, 0.5f, 0.5f, 0.0f);
    }
    // Straight down the view axis from (0, 10, -10) at 45 degrees: the plane is met 10 ahead.
    cam->transform()->SetPosition({0.0f, 10.0f, -10.0f});
    Step();
    ExpectNear(holder->transform()->position(), {0.0f, 0.0f, 0.0f});
}

TEST_F(PositionHolderTest, HeldPointAndPlaneHeightAreAuthoredAndAMissedPlaneKeepsTheDepthPoint) {
    engine::Camera* cam = MakeCamera("Main", "MainCamera");
    PositionHolder* holder = MakeHolder();
    holder->m_HoldPos = {0.25f, 0.8f};
    holder->m_HoldPosY = 2.0f;
    // Values set after creation take effect with the next frame, so the held point can be changed
    // while the holder runs.
    Step();
    ExpectHeld(cam, holder, 0.25f, 0.8f, 2.0f);

    // Looking up, the ray never meets the plane below: the point 10 deep in the view is kept.
    cam->transform()->SetEulerAngles({-30.0f, 0.0f, 0.0f});
    Step();
    ExpectNear(holder->transform()->position(), cam->ViewportToWorldPoint({0.25f, 0.8f, 10.0f}));
}

TEST_F(PositionHolderTest, WithoutACameraTheObjectStaysWhereItIs) {
    PositionHolder* holder = MakeHolder();
    holder->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    // Several frames run so that a move creeping in without a camera would show up.
    Step(3);
    EXPECT_FALSE(holder->battleCam);
    ExpectNear(holder->transform()->position(), {1.0f, 2.0f, 3.0f});
}

}  // namespace
