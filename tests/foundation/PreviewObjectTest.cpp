/*
 * Drives the preview component with a simulated finger and checks the model's rotation frame by
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/ComponentTestSupport.h"
#include "foundation/PreviewObject.h"

using engine::GameObject;
using engine::Vector2;

namespace {

using namespace foundation_test;

TEST_F(SmallComponentsTest, PreviewObjectWaitsForALongDragAndThenForTheFingerToRest) {
    GameObject* camObject = GameObject::Create("camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<engine::Camera>();
    GameObject* model = GameObject::Create("model");
    auto* preview = model->AddComponent<PreviewObject>();

    engine::InputQueue::BeginTouch(0, Vector2(100.0f, 100.0f));
    Step();
    // The moves stop at x = 190. Neither the flag nor the rotation may change before the drag
    // threshold is passed.
    for (int i = 1; i <= 3; ++i) {  // 90 pixels: not yet a drag
        engine::InputQueue::MoveTouch(0, Vector2(100.0f + 30.0f * static_cast<float>(i), 100.0f));
        Step();
    }
    EXPECT_FALSE(preview->isDragging);
    EXPECT_TRUE(model->transform()->rotation() == engine::Quaternion::identity());

    engine::InputQueue::MoveTouch(0, Vector2(220.0f, 100.0f));  // 120 pixels
    Step();
    EXPECT_TRUE(preview->isDragging);
    // Only the last move, from 190 to 220, turns the model: the 90 pixels before it are not caught
    // up. Minus 3 degrees reads back as 357.
    EXPECT_NEAR(model->transform()->eulerAngles().y, 357.0f, 1e-3f);  // 30 px x -0.1 degrees

    preview->AutoRotate = true;
    engine::InputQueue::EndTouch(0);
    Step(2);
    const float afterLift = model->transform()->eulerAngles().y;
    Step(15);  // still inside the 0.3 s pause
    EXPECT_NEAR(model->transform()->eulerAngles().y, afterLift, 1e-3f);
    // These frames carry the wait past the pause, and automatic rotation then lowers the angle.
    Step(10);
    EXPECT_LT(model->transform()->eulerAngles().y, afterLift - 1.0f);
}

}  // namespace
