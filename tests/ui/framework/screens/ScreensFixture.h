#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "ui/framework/screens/TransitionEffects.h"

namespace screenstest {

// A fresh engine on a 1080 x 1920 screen with a root canvas.
class ScreensTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        Kestrum::UI::EffectHelper::ResetCanvas();
        canvasGo = engine::GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::RectTransform>();
        canvas = canvasGo->AddComponent<engine::Canvas>();
        Step(1);
    }
    void TearDown() override {
        Kestrum::UI::EffectHelper::ResetCanvas();
        UiTest::TearDown();
    }

public:
    engine::GameObject* canvasGo = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace screenstest
