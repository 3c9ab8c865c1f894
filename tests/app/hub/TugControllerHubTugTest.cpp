/*
 * Checks the hub's tug adapter: a scene load that cannot go ahead still answers its callback, and
 * the main camera is switched through the object TugController holds.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/hub/TugControllerHubTug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "stage/TugController.h"
#include "support/EngineFixture.h"

namespace hub_test {
namespace {

class TugControllerHubTugTest : public testsupport::EngineTest {};

TEST_F(TugControllerHubTugTest, EntryWithoutTheScriptsTugModelAnswersAFailedLoad) {
    TugControllerHubTug tug;
    // Optional, so that no answer and an answer of false stay apart; it is read after a step.
    std::optional<bool> answered;
    tug.LoadMainScene([&](bool success) { answered = success; });
    Step();
    ASSERT_TRUE(answered.has_value());
    EXPECT_FALSE(*answered);
}

TEST_F(TugControllerHubTugTest, TheMainCameraIsSwitchedOnItsObject) {
    auto* camObj = engine::GameObject::Create("TugMainCamera");
    auto* camera = camObj->AddComponent<engine::Camera>();
    TugController::Instance()->mainCamObj = camObj;
    TugControllerHubTug tug;
    tug.SetMainCameraEnabled(false);
    EXPECT_FALSE(camera->enabled());
    tug.SetMainCameraEnabled(true);
    EXPECT_TRUE(camera->enabled());
}

}  // namespace
}  // namespace hub_test
