/*
 * Keeps the screens of a UI frame in layers that map a string id to a raw screen pointer. Calls by
 * id look the screen up in the shared base and pass it to the virtual show and hide methods, where
 * the two kinds of layer part ways: the panel layer hands the call straight to the panel, while
 * the window layer keeps a current window, a queue, a history and a set of screens in transition.
 * Initialize has to come before the first registration because it empties the map. The map does
 * not own its screens; the base listens for their destroyed event and drops the entry then.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "ui/framework/frame/ScreenInterfaces.h"

namespace Ombrel::UIFramework {

class UIFrame;

// The base of both screen layers: screens registered by id, shown, hidden and re-parented.
template <class TScreen>
class AUILayer : public engine::MonoBehaviour {
public:
    virtual void ShowScreen(TScreen* screen) = 0;
    virtual void ShowScreen(TScreen* screen, const std::shared_ptr<IScreenProperties>& props) = 0;
    virtual void HideScreen(TScreen* screen) = 0;

    // Points the layer at its frame and forgets all earlier registrations; a screen registered
    // before this call can no longer be found by id.
    virtual void Initialize(UIFrame* frame) {
        registeredScreens_.clear();
        uiFrame_ = frame;
    }
    virtual void ReparentScreen(IUIScreenController* controller, engine::Transform* screenTransform) {
        (void)controller;
        screenTransform->SetParent(transform(), false);
    }
    // Works on a copy of the registered pointers, so a screen that registers or unregisters while
    // Hide runs cannot invalidate the iteration. Screens that are already hidden get the call too.
    virtual void HideAll(bool animate) {
        for (TScreen* s : Snapshot()) s->Hide(animate);
    }
    virtual void HideAllVisible(bool animate) {
        for (TScreen* s : Snapshot())
            if (s->IsVisible()) s->Hide(animate);
    }

    // The first registration of an id wins: a second call with the same id logs and changes
    // nothing, even when it brings another screen. To replace a screen, unregister the old one
    // first.
    void RegisterScreen(const std::string& id, TScreen* screen) {
        if (registeredScreens_.count(id) != 0) {
            engine::Debug::Log("[AUILayerController] Screen controller already registered for id: " + id);
            return;
        }
        ProcessScreenRegister(id, screen);
    }
    // The screen passed must be the one registered under the id: the base takes the listener off
    // the passed screen but erases the map entry by id alone.
    void UnregisterScreen(const std::string& id, TScreen* screen) {
        if (registeredScreens_.count(id) == 0) {
            engine::Debug::Log("[AUILayerController] Screen controller not registered for id: " + id);
            return;
        }
        ProcessScreenUnregister(id, screen);
    }
    void ShowScreenById(const std::string& id) {
        if (TScreen* s = Find(id))
            ShowScreen(s);
        else
            engine::Debug::LogError("[AUILayerController] Screen ID " + id +
                                    " not registered to this layer!");
    }
    void ShowScreenById(const std::string& id, const std::shared_ptr<IScreenProperties>& props) {
        if (TScreen* s = Find(id))
            ShowScreen(s, props);
        else
            engine::Debug::LogError("[AUILayerController] Screen ID " + id + " not registered!");
    }
    void HideScreenById(const std::string& id) {
        if (TScreen* s = Find(id))
            HideScreen(s);
        else
            engine::Debug::LogWarning("[AUILayerController] Could not hide Screen ID " + id +
                                      " as it is not registered to this layer!");
    }
    bool IsScreenRegistered(const std::string& id) const { return registeredScreens_.count(id) != 0; }
    const std::map<std::string, TScreen*>& GetRegisteredScreens() const { return registeredScreens_; }
    // Returns null for an unknown id and, unlike the map's index operator, adds no entry.
    TScreen* Find(const std::string& id) const {
        auto it = registeredScreens_.find(id);
        return it == registeredScreens_.end() ? nullptr : it->second;
    }

protected:
    // The id is stored on the screen as well as in the map, because OnScreenDestroyed receives
    // just the screen and reads the id back from it. An override has to keep these steps for
    // lookup and clean-up to work.
    virtual void ProcessScreenRegister(const std::string& id, TScreen* screen) {
        screen->SetScreenId(id);
        registeredScreens_[id] = screen;
        // The handler is virtual, so a call through this member pointer reaches a derived layer's
        // override, such as the one in WindowUILayer.
        screen->ScreenDestroyed().template AddListener<&AUILayer::OnScreenDestroyed>(this);
    }
    // Removes the same handler and receiver that registration added; otherwise the screen's event
    // would still call into the layer.
    virtual void ProcessScreenUnregister(const std::string& id, TScreen* screen) {
        screen->ScreenDestroyed().template RemoveListener<&AUILayer::OnScreenDestroyed>(this);
        registeredScreens_.erase(id);
    }
    // A registered screen that is destroyed leaves its layer.
    virtual void OnScreenDestroyed(IUIScreenController* screen) {
        const std::string& id = screen->ScreenId();
        auto it = registeredScreens_.find(id);
        // Another screen may hold the id by now, so the pointers are compared too: if A and B both
        // carry the id "shop" but the map holds B, the destruction of A leaves B registered. The
        // cast brings both sides to the same base type, so that the addresses can be compared.
        if (!id.empty() && it != registeredScreens_.end() &&
            static_cast<IUIScreenController*>(it->second) == screen)
            ProcessScreenUnregister(std::string(id), it->second);
    }
    std::vector<TScreen*> Snapshot() const {
        std::vector<TScreen*> out;
        for (auto& [id, s] : registeredScreens_) out.push_back(s);
        return out;
    }

    std::map<std::string, TScreen*> registeredScreens_;
    UIFrame* uiFrame_ = nullptr;

    BOOST_DESCRIBE_CLASS(AUILayer, (engine::MonoBehaviour), (), (), ())
};

// The layer above the normal windows that holds the popups and their darkening backdrop.
class WindowParaLayer : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(WindowParaLayer)
public:
    engine::Ptr<engine::GameObject> darkenBgObject;

    void AddScreen(engine::Transform* screenRectTransform);
    // The backdrop stays on while any popup under it is active.
    void RefreshDarken();
    void DarkenBG();
    void ForceDarkenBG(bool on);
    const std::vector<engine::Ptr<engine::GameObject>>& containedScreens() const { return containedScreens_; }

private:
    std::vector<engine::Ptr<engine::GameObject>> containedScreens_;
    BOOST_DESCRIBE_CLASS(WindowParaLayer, (engine::MonoBehaviour), (darkenBgObject), (), ())
};

// One current window, a queue of windows waiting and a history to restore.
class WindowUILayer : public AUILayer<IWindowController> {
    ENGINE_COMPONENT_DECLARED(WindowUILayer)
public:
    engine::Ptr<WindowParaLayer> priorityParaLayer;
    engine::Event<> RequestScreenBlock;
    engine::Event<> RequestScreenUnblock;

    void Initialize(UIFrame* frame) override;
    void ReparentScreen(IUIScreenController* controller, engine::Transform* screenTransform) override;
    void HideAll(bool animate) override;

    void ShowScreen(IWindowController* screen) override { ShowScreen(screen, nullptr); }
    void ShowScreen(IWindowController* screen, const std::shared_ptr<IScreenProperties>& props) override;
    void HideScreen(IWindowController* screen) override;
    // The script path: shows and hands back the window (null when the id is not registered).
    void ShowScreenByIdOnLua(const std::string& id, const std::shared_ptr<IScreenProperties>& props,
                             IWindowController*& screen);

    bool GetWindowIsPopup(const std::string& id) const;
    std::string GetPreviousWindowId() const;
    // Holds while at least one screen is in the set, so with two screens in transition it turns
    // false only when both have left.
    bool IsScreenTransitionInProgress() const { return !screensTransitioning_.empty(); }
    WindowParaLayer* PriorityParaLayer() const { return priorityParaLayer.get(); }
    IWindowController* CurrentWindow() const { return currentWindow_; }
    const std::deque<WindowHistoryEntry>& windowQueue() const { return windowQueue_; }
    const std::vector<WindowHistoryEntry>& windowHistory() const { return windowHistory_; }
    // Drops every queue and history entry of the window (before it is destroyed).
    void ForgetWindow(IWindowController* screen);

protected:
    void ProcessScreenRegister(const std::string& id, IWindowController* screen) override;
    void ProcessScreenUnregister(const std::string& id, IWindowController* screen) override;
    void OnScreenDestroyed(IUIScreenController* screen) override;

private:
    bool ShouldEnqueue(IWindowController* screen, const std::shared_ptr<IWindowProperties>& props) const;
    void DoShow(IWindowController* screen, const std::shared_ptr<IWindowProperties>& props,
                ShowSource source);
    void AddTransition(IUIScreenController* screen);
    void RemoveTransition(IUIScreenController* screen);
    void OnInAnimationFinished(IUIScreenController* screen);
    void OnOutAnimationFinished(IUIScreenController* screen);
    void OnCloseRequestedByWindow(IUIScreenController* screen);

    IWindowController* currentWindow_ = nullptr;
    std::deque<WindowHistoryEntry> windowQueue_;
    std::vector<WindowHistoryEntry> windowHistory_;
    // A set, so a screen that is added twice still counts once and one removal clears it.
    std::set<IUIScreenController*> screensTransitioning_;

    BOOST_DESCRIBE_CLASS(WindowUILayer, (AUILayer<IWindowController>), (priorityParaLayer), (), ())
};

struct PanelPriorityLayerListEntry {
    PanelPriority priority = PanelPriority::None;
    engine::Ptr<engine::Transform> targetParent;
    PanelPriorityLayerListEntry() = default;
    PanelPriorityLayerListEntry(PanelPriority p, engine::Transform* parent)
        : priority(p), targetParent(parent) {}
    BOOST_DESCRIBE_CLASS(PanelPriorityLayerListEntry, (), (priority, targetParent), (), ())
};

// The entries are the described data, while lookup_ is a private map of raw transform pointers
// beside them. Code that changes paraLayers has to clear that map, as RemapTargets does.
struct PanelPriorityLayerList {
    std::vector<PanelPriorityLayerListEntry> paraLayers;
    PanelPriorityLayerList() = default;
    explicit PanelPriorityLayerList(std::vector<PanelPriorityLayerListEntry> entries)
        : paraLayers(std::move(entries)) {}
    // The parent for a priority, or null when the list has none.
    engine::Transform* ParaLayerLookup(PanelPriority priority);

    // A copied frame points its entries at the copy's own objects.
    void RemapTargets(const engine::ObjectRemap& map) {
        for (auto& e : paraLayers) map.Remap(e.targetParent);
        // The map may still hold transforms of the frame that was copied, so it is emptied and the
        // next lookup has to start from the remapped entries.
        lookup_.clear();
    }

private:
    std::map<PanelPriority, engine::Transform*> lookup_;
    BOOST_DESCRIBE_CLASS(PanelPriorityLayerList, (), (paraLayers), (), ())
};

// Any number of panels side by side, each under the sub-layer of its priority.
class PanelUILayer : public AUILayer<IPanelController> {
    ENGINE_COMPONENT_DECLARED(PanelUILayer)
public:
    PanelPriorityLayerList priorityLayers;

    void ReparentScreen(IUIScreenController* controller, engine::Transform* screenTransform) override;
    // Panels are shown at once, with no queue and no current panel; the layer leaves the visible
    // state to the panel itself.
    void ShowScreen(IPanelController* screen) override { screen->Show(nullptr); }
    void ShowScreen(IPanelController* screen, const std::shared_ptr<IScreenProperties>& props) override {
        screen->Show(props);
    }
    void HideScreen(IPanelController* screen) override { screen->Hide(true); }
    IPanelController* GetScreen(const std::string& id) const { return Find(id); }
    // An unregistered id counts as not visible, so callers need no check of their own.
    bool IsPanelVisible(const std::string& id) const {
        IPanelController* p = Find(id);
        return p != nullptr && p->IsVisible();
    }

    BOOST_DESCRIBE_CLASS(PanelUILayer, (AUILayer<IPanelController>), (priorityLayers), (), ())
};

}  // namespace Ombrel::UIFramework
