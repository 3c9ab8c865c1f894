#pragma once

// The screen harness with what the battle's and the hub's small windows reach beside it: the UI front
// over the harness's frame (the windows close themselves and open the common dialog through it), the
// common dialog as a script window whose record a test reads and presses, and the sample tables.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/ScreenHarness.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewBase.h"
#include "ui/framework/list/ListTypes.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/stage/LevelScreenTypes.h"

namespace stagewindows {

class StageWindowsTest : public testsupport::ScreenHarness {
protected:
    void InstallScreenTypes() override {
        Kestrum::UI::InstallListTypes();
        InstallSmallWidgetTypes();
        RegisterLevelScreenTypes();
    }
    void SetUp() override {
        ScreenHarness::SetUp();
        ASSERT_TRUE(LoadSampleTables());
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->uiFrame = frame;
        scripts.scriptWindows.insert("DialogView");
        auto* dialogGo = engine::GameObject::Create("DialogView");
        dialogGo->AddComponent<engine::RectTransform>();
        dialogGo->AddComponent<Ombrel::UIFramework::ViewBase>();
        dialogGo->SetActive(false);
        frame->RegisterScreen("DialogView", dialogGo->transform());
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        ScreenHarness::TearDown();
    }

    // A tap at the control's centre by its screen-dump path, then the frames it takes to land.
    void Press(const std::string& path) {
        const auto result = Ombrel::UIFramework::ScreenDump::Press(*frame, path);
        ASSERT_TRUE(result.accepted) << path << ": " << result.message;
        Frames().Frames(2);
    }
    bool PressAccepted(const std::string& path) {
        const bool accepted = Ombrel::UIFramework::ScreenDump::Press(*frame, path).accepted;
        Frames().Frames(2);
        return accepted;
    }
    // The component of type T on the object at `path` under the window `id`; null when there is none.
    template <class T>
    T* At(const std::string& id, const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(id + "(Clone)");
        if (go == nullptr) go = engine::GameObject::Find(id);
        engine::Transform* t = go != nullptr ? go->transform()->Find(path) : nullptr;
        return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    Veltrane::UIManager* front = nullptr;
};

}  // namespace stagewindows
