#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/framework/screens/TransitionEffects.h"

namespace screenstest {

// A fresh engine on a 1080 x 1920 screen with a root canvas.
class ScreensTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::Reset();
        engine::Screen::SetResolution(1080, 1920);
        Kestrum::UI::EffectHelper::ResetCanvas();
        canvasGo = engine::GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::RectTransform>();
        canvas = canvasGo->AddComponent<engine::Canvas>();
        Step(1);
    }
    void TearDown() override {
        Kestrum::UI::EffectHelper::ResetCanvas();
        engine::Screen::Reset();
        EngineTest::TearDown();
    }

public:
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent = nullptr,
                                           engine::Vector2 size = {100.0f, 100.0f}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        if (parent != nullptr) rt->SetParent(parent, false);
        rt->SetSizeDelta(size);
        return rt;
    }

    engine::GameObject* canvasGo = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace screenstest
