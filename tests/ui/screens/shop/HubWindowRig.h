#pragma once

// A window of the hub made from the program's template and hosted under a canvas with the event system, so
// that a test presses its controls by the paths the screen dump shows ("<ScreenId>/<control>").

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UISettings.h"

namespace shop_test {

template <class TScreen>
class HubWindowRig {
public:
    // Made on first use; the screen keeps its id as its object's name.
    TScreen* Make(const std::string& screenId) {
        if (root == nullptr) {
            root = engine::GameObject::Create("UIRoot");
            root->AddComponent<engine::RectTransform>();
            root->AddComponent<engine::Canvas>();
            root->AddComponent<engine::GraphicRaycaster>();
            if (engine::EventSystem::current() == nullptr)
                engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        }
        if (vc == nullptr) {
            engine::GameObject* go = Ombrel::UIFramework::UISettings::InstantiateScreen(screenId);
            EXPECT_NE(go, nullptr) << screenId;
            if (go == nullptr) return nullptr;
            go->SetName(screenId);
            go->transform()->SetParent(root->transform(), false);
            vc = go->GetComponent<TScreen>();
            EXPECT_NE(vc, nullptr) << screenId;
            if (vc != nullptr) vc->SetScreenId(screenId);
            id = screenId;
        }
        return vc;
    }
    void Destroy() {
        if (root != nullptr) engine::Object::DestroyImmediate(root);
        root = nullptr;
        vc = nullptr;
    }
    // A tap at the control's centre; the refusal's reason when it is not accepted.
    bool Press(const std::string& control) {
        const auto result = Ombrel::UIFramework::ScreenDump::Press(*root, id + "/" + control);
        lastRefusal = result.message;
        return result.accepted;
    }
    std::string Dump() const { return root != nullptr ? Ombrel::UIFramework::ScreenDump::Text(*root) : ""; }

    engine::GameObject* root = nullptr;
    TScreen* vc = nullptr;
    std::string id;
    std::string lastRefusal;
};

}  // namespace shop_test
