/*
 * Checks the camera shake over time: a finite shake ends by itself, a looping one runs until
 * Finish, and the noise starts from the moment of Play. The shake sits on a rig, moves the view of
 * the camera below it and is fed its time by the tests before a frame's step. The camera's view
 * matrix is compared with the one recorded at rest, which shows both a running shake and a full
 * return.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "foundation/CameraShake.h"
#include "foundation/CameraTestSupport.h"

using engine::Camera;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

using namespace foundation_test;

class CameraShakeTest : public CameraHelpersTest {
protected:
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
    EXPECT_EQ(shake_->RotateExtents, Vector3(1.5f, 0.0f, 1.5f));
    Run(6);
    EXPECT_FALSE(shake_->IsDone());
    EXPECT_FALSE(cam_->worldToCameraMatrix() == rest_);

    Run(30);  // past 0.5 s
    EXPECT_TRUE(shake_->IsDone());
    EXPECT_TRUE(cam_->worldToCameraMatrix() == rest_);
}

// The noise runs on the clock from the shake's Play: a shake played late in the run, from the same draws,
// moves the view as one played early does.
TEST_F(CameraShakeTest, TheNoiseCountsFromThePlayNotFromStartUp) {
    // Waits, seeds the random draws, plays and returns the view 20 frames later. Seeding comes
    // after the wait, so draws made while waiting do not matter.
    auto viewAfterPlayingAt = [this](int framesBefore) {
        Run(framesBefore);
        engine::Random::InitState(3);
        // The 20 frames that follow are 0.33 s of the 2 s, so the view is taken while the shake is
        // running.
        shake_->Play(2.0f, CameraShakeLevel::Heavy);
        Run(20);
        return cam_->worldToCameraMatrix();
    };
    const Matrix4x4 early = viewAfterPlayingAt(1);
    // Without this check, two views at rest would match as well and prove nothing about the noise.
    EXPECT_FALSE(early == rest_);
    // The 400 frames of waiting are over 6 s, so the first 2 s shake has ended before the second
    // begins.
    EXPECT_TRUE(viewAfterPlayingAt(400) == early);
}

TEST_F(CameraShakeTest, ALoopingShakeRunsUntilFinished) {
    shake_->Play(-1.0f, 0.2f);
    EXPECT_FLOAT_EQ(shake_->Duration, 1.0f);
    // With a duration of 1 s, these 3 s would lie past the end of a finite shake.
    Run(180);
    EXPECT_FALSE(shake_->IsDone());
    EXPECT_FALSE(cam_->worldToCameraMatrix() == rest_);

    shake_->Finish(true);
    EXPECT_EQ(shake_->Shake, CameraShake::ShakeType::EaseOut);
    Run(1);
    EXPECT_TRUE(shake_->IsDone());
    EXPECT_TRUE(cam_->worldToCameraMatrix() == rest_);
}

TEST_F(CameraShakeTest, FinishLeavesAShortShakeAlone) {
    shake_->Play(0.5f, 0.2f);
    // Finish on a loop would replace this value with EaseOut, so an unchanged Constant shows that
    // the finite shake was left alone.
    shake_->Shake = CameraShake::ShakeType::Constant;
    shake_->Finish(true);
    EXPECT_EQ(shake_->Shake, CameraShake::ShakeType::Constant);
    EXPECT_FLOAT_EQ(shake_->Duration, 0.5f);
}

}  // namespace
