#pragma once

// The first scene's views as the content's templates make them (under an "AppPreloader" object on a canvas,
// with an event system), and what a player does with them: presses by the paths the screen dump shows,
// fields typed into, and the labels and pages read back.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/ScreenDump.h"

namespace testsupport {

class StartupViewRig {
public:
    // The root and the named views ("PreloadView", "AntiIndulgenceView", ...), each from its template
    // "Startup/<name>"; a name without a template gets a bare object (the caller adds its component).
    void Make(const std::vector<std::string>& views) {
        root = engine::GameObject::Create("AppPreloader");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        for (const std::string& name : views) {
            auto* tmpl = engine::AssetCatalog::LoadAsset<engine::GameObject>("Startup/" + name);
            engine::GameObject* view = nullptr;
            if (tmpl != nullptr) {
                view = engine::Instantiate(tmpl, root->transform());
            } else {
                view = engine::GameObject::Create(name);
                view->AddComponent<engine::RectTransform>();
                view->transform()->SetParent(root->transform(), false);
                view->SetActive(false);
            }
            view->SetName(name);
        }
        if (engine::EventSystem::current() == nullptr)
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    template <class T>
    T* View(const std::string& name) const {
        engine::Transform* t = root->transform()->Find(name);
        return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& path) const {
        engine::Transform* t = root->transform()->Find(path);
        return t != nullptr && t->gameObject()->activeInHierarchy();
    }
    // A label's language key, or its text when it is a plain text.
    std::string Key(const std::string& path) const {
        engine::Transform* t = root->transform()->Find(path);
        auto* label = t != nullptr ? t->gameObject()->GetComponent<TextLocalization>() : nullptr;
        return label != nullptr ? label->key : std::string();
    }
    std::string Text(const std::string& path) const {
        engine::Transform* t = root->transform()->Find(path);
        auto* text = t != nullptr ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text() : std::string();
    }

    // A tap on the control, then the frames it takes to land; answers whether it was accepted.
    bool Press(const std::string& path) {
        const auto result = Ombrel::UIFramework::ScreenDump::Press(*root, path);
        if (!result.accepted) lastRefusal = result.message;
        if (step) step(3);
        return result.accepted;
    }
    bool Fill(const std::string& path, const std::string& text) {
        const auto result = Ombrel::UIFramework::ScreenDump::Fill(*root, path, text);
        if (!result.accepted) lastRefusal = result.message;
        return result.accepted;
    }

    engine::GameObject* root = nullptr;
    std::function<void(int)> step;
    std::string lastRefusal;
};

}  // namespace testsupport
