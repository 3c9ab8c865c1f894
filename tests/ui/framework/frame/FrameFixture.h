/*
 * Builds a whole UI frame in code, so that a test can open, close and inspect screens without
 * loading a template. SetUp creates the object tree, wires the window, para and panel layers to
 * each other and then adds the frame component to the root. A test adds screens with AddWindow and
 * AddPanel, which register them with the frame while inactive, and then drives the frame itself.
 * What happened is read from two logs: events holds the frame's show and close signals, trace the
 * hooks of the windows, both in the order they arrived.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "support/EngineFixture.h"
#include "support/HostEventsDouble.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/Transitions.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"

namespace frametest {

using namespace Ombrel::UIFramework;

// A window that writes its hooks into a trace.
class TraceWindow : public AWindowController {
public:
    // Not owned. While it is null Note drops its entries; AddWindow points it at the fixture's
    // trace.
    std::vector<std::string>* trace = nullptr;
    int addListeners = 0;
    int propertiesSet = 0;

protected:
    // Counted but not traced, so traces compared line by line hold no entry for it.
    void AddListeners() override { ++addListeners; }
    void OnPropertiesSet() override {
        ++propertiesSet;
        Note("props");
    }
    // Keeps the active state as it is at the moment of the hook: window A gives "A:hiding
    // active=1" if its object is still on.
    void WhileHiding() override {
        Note(std::string("hiding active=") + (gameObject()->activeSelf() ? "1" : "0"));
    }
    void OnEnable() override { Note("enable"); }

private:
    void Note(const std::string& what) {
        if (trace != nullptr) trace->push_back(gameObject()->name() + ":" + what);
    }
};

class TracePanel : public APanelController {};

// A frame built in code the way the frame template lays it out: main canvas with its raycaster, the
// window layer with its para-layer and backdrop, the panel layer with one parent per priority.
class FrameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::GameObject::Create("UIRoot");
        root->AddComponent<engine::RectTransform>();
        canvas = root->AddComponent<engine::Canvas>();
        raycaster = root->AddComponent<engine::GraphicRaycaster>();
        auto* windowGo = Child("WindowLayer", root);
        windowLayer = windowGo->AddComponent<WindowUILayer>();
        auto* paraGo = Child("PriorityWindowLayer", windowGo);
        paraLayer = paraGo->AddComponent<WindowParaLayer>();
        backdrop = Child("DarkenBG", paraGo);
        // Off from the start, so a test that finds it active knows something turned it on since.
        backdrop->SetActive(false);
        paraLayer->darkenBgObject = backdrop;
        windowLayer->priorityParaLayer = paraLayer;
        auto* panelGo = Child("PanelLayer", root);
        panelLayer = panelGo->AddComponent<PanelUILayer>();
        topParent = Child("TopPanels", panelGo);
        // The list has a single entry: Top maps to its own parent, the other priorities have none
        // here.
        panelLayer->priorityLayers =
            PanelPriorityLayerList({PanelPriorityLayerListEntry(PanelPriority::Top, topParent->transform())});
        frame = root->AddComponent<UIFrame>();
        // The listeners capture the fixture, so it must outlive any signal from the frame. Opening
        // A adds "show A".
        frame->viewShow.AddListener([this](const std::string& id) { events.push_back("show " + id); });
        frame->viewClose.AddListener([this](const std::string& id) { events.push_back("close " + id); });
    }
    void TearDown() override { EngineTest::TearDown(); }

    static engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    // A registered window with the given template flags.
    TraceWindow* AddWindow(const std::string& id, WindowPriority priority = WindowPriority::ForceForeground,
                           bool popup = false, bool hideOnForegroundLost = true) {
        auto* go = engine::GameObject::Create(id);
        go->AddComponent<engine::RectTransform>();
        auto* w = go->AddComponent<TraceWindow>();
        // Set only after the component is added, so a hook that runs during the adding leaves no
        // entry. The flags are also in place before RegisterScreen is called.
        w->trace = &trace;
        w->properties.windowQueuePriority = priority;
        w->properties.isPopup = popup;
        w->properties.hideOnForegroundLost = hideOnForegroundLost;
        go->SetActive(false);
        frame->RegisterScreen(id, go->transform());
        return w;
    }
    TracePanel* AddPanel(const std::string& id, PanelPriority priority = PanelPriority::None) {
        auto* go = engine::GameObject::Create(id);
        go->AddComponent<engine::RectTransform>();
        auto* p = go->AddComponent<TracePanel>();
        p->properties.priority = priority;
        go->SetActive(false);
        frame->RegisterScreen(id, go->transform());
        return p;
    }
    // The fade sits on the screen's own object, and fadeOut is the inverse of in: with in false it
    // fades out and goes to animOut. If the screen does not carry WindowProperties the cast gives
    // null, the fade is linked to neither slot, and the caller has to use the returned pointer.
    static SimpleFadeTransition* Fade(IUIScreenController* screen, bool in, float seconds = 0.1f) {
        auto* fade = screen->ScreenObject()->AddComponent<SimpleFadeTransition>();
        fade->fadeDuration = seconds;
        fade->fadeOut = !in;
        auto* typed = dynamic_cast<AUIScreenController<WindowProperties>*>(screen);
        if (typed != nullptr) (in ? typed->animIn : typed->animOut) = fade;
        return fade;
    }
    // An empty string means that no window is current, so tests can compare ids without a null
    // check.
    std::string Current() const {
        IWindowController* w = frame->CurrentWindows();
        return w == nullptr ? "" : w->ScreenId();
    }

    engine::GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GraphicRaycaster* raycaster = nullptr;
    WindowUILayer* windowLayer = nullptr;
    WindowParaLayer* paraLayer = nullptr;
    engine::GameObject* backdrop = nullptr;
    PanelUILayer* panelLayer = nullptr;
    engine::GameObject* topParent = nullptr;
    UIFrame* frame = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> trace;
    // The frame's questions to the scripts are answered here.
    testsupport::HostEventsRegistration host;
};

}  // namespace frametest
