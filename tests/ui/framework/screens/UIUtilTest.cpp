/*
 * Checks how UIUtil turns a safe area in pixels into rect offsets in canvas units, first without a
 * scaler and then with one.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "ScreensFixture.h"
#include "ui/framework/screens/UIUtil.h"

namespace screenstest {
namespace {

using namespace engine;
using Kestrum::UI::UIUtil;

class UIUtilTest : public ScreensTest {};

TEST_F(UIUtilTest, FitsToTheSafeAreaInCanvasUnitsAndFallsBackToTheWholeScreen) {
    RectTransform* rt = MakeRect("Safe", canvasGo->transform());
    EXPECT_EQ(UIUtil::GetRootCanvas(), canvas);
    EXPECT_FLOAT_EQ(UIUtil::GetPixelsToCanvasScale(), 1.0f);  // no scaler yet (cached as none)
    // The area's y counts from the top: 100 lie above it, and 1920 - 100 - 1700 = 120 are left
    // below.
    UIUtil::FitToScreenSafeArea(rt, Rect(0, 100, 1080, 1700));
    EXPECT_EQ(rt->offsetMin(), Vector2(0, 120));
    EXPECT_EQ(rt->offsetMax(), Vector2(0, -100));
    // 10 + 1080 runs past the right edge at 1080, so the area is rejected and both offsets become
    // zero.
    UIUtil::FitToScreenSafeArea(rt, Rect(10, 0, 1080, 1920));
    EXPECT_EQ(rt->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(rt->offsetMax(), Vector2(0, 0));

    Object::DestroyImmediate(canvasGo);
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({720, 1280});
    Screen::SetResolution(1440, 2560);
    EXPECT_FLOAT_EQ(UIUtil::GetPixelsToCanvasScale(), 0.5f);  // the dead cache is looked up again
    // 200 pixels lie above and 2560 - 200 - 2160 = 200 below; at 0.5 both become 100 units.
    UIUtil::FitToScreenSafeArea(rt, Rect(0, 200, 1440, 2160));
    EXPECT_EQ(rt->offsetMin(), Vector2(0, 100));
    EXPECT_EQ(rt->offsetMax(), Vector2(0, -100));
}

}  // namespace
}  // namespace screenstest
