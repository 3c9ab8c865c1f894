#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "ui/framework/screens/UIButton.h"
#include "ui/framework/screens/TransitionEffects.h"
#include "ui/framework/screens/UIManager.h"

namespace screenstest {

// A primary-button click as the event system delivers it.
inline void Click(Kestrum::UI::UIButton* b) {
    engine::PointerEventData data(nullptr);
    b->OnPointerClick(data);
}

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
    // A screen manager under the canvas with its view root (not yet initialised).
    Kestrum::UI::UIManager* MakeManager() {
        engine::RectTransform* root = MakeRect("UIRoot", canvasGo->transform());
        root->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* m = root->gameObject()->AddComponent<Kestrum::UI::UIManager>();
        m->m_ViewRoot = MakeRect("ViewRoot", root);
        return m;
    }
    // A view template with the canvas group and canvas every view carries.
    static engine::RectTransform* ViewTemplateObject(const std::string& name) {
        engine::RectTransform* t = MakeRect(name);
        t->gameObject()->AddComponent<engine::CanvasGroup>();
        t->gameObject()->AddComponent<engine::Canvas>();
        return t;
    }

    engine::GameObject* canvasGo = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace screenstest
