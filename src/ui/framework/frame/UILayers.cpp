/*
 * Decides which window is in front, which wait and which come back. A show request is either
 * queued or goes to DoShow, which pushes the window onto the history and makes it current; hiding
 * the current window then brings up the next from the queue, or else the last from the history.
 * Each of these steps adds the screen to a set of running transitions, and input stays blocked
 * until the set is empty. Pop-ups live under a para-layer with a darkened background, and panels
 * are simply sorted under a parent by priority.
 */
#include "ui/framework/frame/UILayers.h"

#include <algorithm>
#include <cstdio>

#include "ui/framework/frame/UIFrame.h"

namespace Ombrel::UIFramework {

// -- para-layer --

void WindowParaLayer::AddScreen(engine::Transform* screenRectTransform) {
    screenRectTransform->SetParent(transform(), false);
    // Kept so that RefreshDarken can check which pop-ups are still active; entries whose object is
    // gone are skipped there.
    containedScreens_.emplace_back(screenRectTransform->gameObject());
}

void WindowParaLayer::RefreshDarken() {
    bool any = false;
    for (auto& go : containedScreens_)
        if (go && go->activeSelf()) any = true;
    if (darkenBgObject) darkenBgObject->SetActive(any);
}

// Moves the background above the pop-ups already present. The pop-up shown next goes last in its
// turn, so the darkening lies between it and the older ones.
void WindowParaLayer::DarkenBG() {
    if (!darkenBgObject) return;
    darkenBgObject->SetActive(true);
    darkenBgObject->transform()->SetAsLastSibling();
}

void WindowParaLayer::ForceDarkenBG(bool on) {
    if (darkenBgObject) darkenBgObject->SetActive(on);
}

// -- window layer --

void WindowUILayer::Initialize(UIFrame* frame) {
    AUILayer::Initialize(frame);
    currentWindow_ = nullptr;
    windowQueue_.clear();
    windowHistory_.clear();
    screensTransitioning_.clear();
}

// A pop-up goes under the para-layer if there is one, and otherwise where ordinary windows go. A
// screen that is no window is logged but still gets a parent from the base class.
void WindowUILayer::ReparentScreen(IUIScreenController* controller, engine::Transform* screenTransform) {
    auto* window = dynamic_cast<IWindowController*>(controller);
    if (window == nullptr) {
        engine::Debug::LogError("[WindowUILayer] Screen " + screenTransform->gameObject()->name() +
                                " is not a Window!");
    } else if (window->IsPopup() && priorityParaLayer) {
        priorityParaLayer->AddScreen(screenTransform);
        return;
    }
    AUILayer::ReparentScreen(controller, screenTransform);
}

void WindowUILayer::ProcessScreenRegister(const std::string& id, IWindowController* screen) {
    AUILayer::ProcessScreenRegister(id, screen);
    screen->InTransitionFinished().AddListener<&WindowUILayer::OnInAnimationFinished>(this);
    screen->OutTransitionFinished().AddListener<&WindowUILayer::OnOutAnimationFinished>(this);
    screen->CloseRequest().AddListener<&WindowUILayer::OnCloseRequestedByWindow>(this);
}

// Has to mirror ProcessScreenRegister listener for listener; one left behind would go on calling
// this layer for a screen it no longer knows.
void WindowUILayer::ProcessScreenUnregister(const std::string& id, IWindowController* screen) {
    AUILayer::ProcessScreenUnregister(id, screen);
    screen->InTransitionFinished().RemoveListener<&WindowUILayer::OnInAnimationFinished>(this);
    screen->OutTransitionFinished().RemoveListener<&WindowUILayer::OnOutAnimationFinished>(this);
    screen->CloseRequest().RemoveListener<&WindowUILayer::OnCloseRequestedByWindow>(this);
}

void WindowUILayer::OnScreenDestroyed(IUIScreenController* screen) {
    // A screen that goes away mid-transition must not leave the input blocked, nor be shown again later.
    if (auto* window = dynamic_cast<IWindowController*>(screen)) ForgetWindow(window);
    RemoveTransition(screen);
    AUILayer::OnScreenDestroyed(screen);
}

// Removes every entry, as the same window can stand in the queue or history several times. It does
// not bring up another window, even when the forgotten one was current.
void WindowUILayer::ForgetWindow(IWindowController* screen) {
    auto same = [screen](const WindowHistoryEntry& e) { return e.Screen == screen; };
    windowQueue_.erase(std::remove_if(windowQueue_.begin(), windowQueue_.end(), same), windowQueue_.end());
    windowHistory_.erase(std::remove_if(windowHistory_.begin(), windowHistory_.end(), same),
                         windowHistory_.end());
    if (currentWindow_ == screen) currentWindow_ = nullptr;
}

void WindowUILayer::ShowScreen(IWindowController* screen, const std::shared_ptr<IScreenProperties>& props) {
    // A record the window does not take changes nothing: no queue, history or blocked input.
    if (!screen->AcceptsProperties(props)) return;
    auto windowProps = std::dynamic_pointer_cast<IWindowProperties>(props);
    if (ShouldEnqueue(screen, windowProps)) {
        windowQueue_.push_back(WindowHistoryEntry{screen, windowProps});
        return;
    }
    DoShow(screen, windowProps, ShowSource::Normal);
}

void WindowUILayer::ShowScreenByIdOnLua(const std::string& id,
                                        const std::shared_ptr<IScreenProperties>& props,
                                        IWindowController*& screen) {
    screen = Find(id);
    if (screen == nullptr) {
        engine::Debug::LogError("[AUILayerController] Screen ID " + id + " not registered!");
        return;
    }
    ShowScreen(screen, props);
}

// With nothing open and nothing waiting, a window shows at once. Otherwise only ForceForeground
// gets past the queue: with A open, a B of any other priority waits until A closes. The priority
// comes from the properties only if they suppress the prefab's own; otherwise the window's value
// counts.
bool WindowUILayer::ShouldEnqueue(IWindowController* screen,
                                  const std::shared_ptr<IWindowProperties>& props) const {
    if (currentWindow_ == nullptr && windowQueue_.empty()) return false;
    if (props && props->SuppressPrefabProperties())
        return props->WindowQueuePriority() != WindowPriority::ForceForeground;
    return screen->WindowPriority() != WindowPriority::ForceForeground;
}

void WindowUILayer::DoShow(IWindowController* screen, const std::shared_ptr<IWindowProperties>& props,
                           ShowSource source) {
    WindowHistoryEntry entry{screen, props};
    entry.OnBeforeShow();
    if (currentWindow_ == screen) {
        char buf[600];
        std::snprintf(
            buf, sizeof buf,
            "[WindowUILayer] The requested WindowId (%s) is already open! This will add a duplicate to "
            "the history and might cause inconsistent behaviour. It is recommended that if you need to "
            "open the samescreen multiple times (eg: when implementing a warning message pop-up), it "
            "closes itself upon the player inputthat triggers the continuation of the flow.",
            screen->ScreenId().c_str());
        engine::Debug::LogWarning(buf);
    } else if (currentWindow_ != nullptr && currentWindow_->HideOnForegroundLost() && !screen->IsPopup()) {
        IWindowController* previous = currentWindow_;
        previous->Hide(true);
        // This hide does not pass through UIFrame::CloseWindow, so the event has to be raised
        // here.
        if (uiFrame_ != nullptr) uiFrame_->viewClose.Invoke(previous->ScreenId());
    }
    // From here on the top of the history is the window being shown, which HideScreen relies on
    // when it pops one entry.
    windowHistory_.push_back(entry);
    // Must come before Show: if a window without an animation reported its end from within Show, a
    // later insert would never be removed and input would stay blocked.
    AddTransition(screen);
    if (screen->IsPopup() && priorityParaLayer) priorityParaLayer->DarkenBG();
    currentWindow_ = screen;
    entry.Show(source);
    // A window shown goes last among its siblings, and the pop-up layer is one of them: the pop-ups must
    // stay drawn, and tapped, above every window.
    if (WindowParaLayer* para = priorityParaLayer.get();
        !screen->IsPopup() && para != nullptr && para->transform()->parent() == transform())
        para->transform()->SetAsLastSibling();
}

void WindowUILayer::HideScreen(IWindowController* screen) {
    if (screen != currentWindow_) {
        engine::Debug::LogError("[WindowUILayer] Hide requested on WindowId " + screen->ScreenId() +
                                " but that's not the currently open one (" +
                                (currentWindow_ != nullptr ? currentWindow_->ScreenId() : "current is null") +
                                ")! Ignoring request.");
        return;
    }
    // Drops the entry of the window being closed. With a history of A, B and an empty queue,
    // closing B leaves A; A is then popped as well and pushed again by DoShow, so the history ends
    // as A alone and does not grow.
    if (!windowHistory_.empty()) windowHistory_.pop_back();
    AddTransition(screen);
    screen->Hide(true);
    // Cleared before the next DoShow, which would otherwise take the closing window for the
    // current one and hide it a second time.
    currentWindow_ = nullptr;
    // Waiting windows go before earlier ones: with A in the history and C queued, C is shown first
    // and A returns when C closes.
    if (!windowQueue_.empty()) {
        // Copied and popped before DoShow, which may lead to further changes of the queue.
        WindowHistoryEntry next = windowQueue_.front();
        windowQueue_.pop_front();
        DoShow(next.Screen, next.Properties, ShowSource::Queue);
    } else if (!windowHistory_.empty()) {
        WindowHistoryEntry back = windowHistory_.back();
        windowHistory_.pop_back();
        DoShow(back.Screen, back.Properties, ShowSource::History);
    }
}

void WindowUILayer::HideAll(bool animate) {
    AUILayer::HideAll(animate);
    currentWindow_ = nullptr;
    if (priorityParaLayer) priorityParaLayer->RefreshDarken();
    // Without this, closing a later window would bring back one that was hidden here.
    windowHistory_.clear();
}

bool WindowUILayer::GetWindowIsPopup(const std::string& id) const {
    IWindowController* w = Find(id);
    return w != nullptr && w->IsPopup();
}

std::string WindowUILayer::GetPreviousWindowId() const {
    return windowHistory_.empty() ? std::string() : windowHistory_.back().Screen->ScreenId();
}

void WindowUILayer::AddTransition(IUIScreenController* screen) {
    // A set, so a screen that is hidden and shown again before its first transition ends counts
    // once.
    screensTransitioning_.insert(screen);
    RequestScreenBlock.Invoke();
}

void WindowUILayer::RemoveTransition(IUIScreenController* screen) {
    // A window that DoShow hid for a newer one was not added for that hide, so its end must not
    // lift the block.
    if (screensTransitioning_.erase(screen) == 0) return;
    // When B closes and A returns, both are in the set: the end of B leaves input blocked, and the
    // end of A releases it.
    if (screensTransitioning_.empty()) RequestScreenUnblock.Invoke();
}

void WindowUILayer::OnInAnimationFinished(IUIScreenController* screen) { RemoveTransition(screen); }

void WindowUILayer::OnOutAnimationFinished(IUIScreenController* screen) {
    RemoveTransition(screen);
    auto* window = dynamic_cast<IWindowController*>(screen);
    // Checked only after the pop-up has finished leaving, so the background stays dark during its
    // closing animation.
    if (window != nullptr && window->IsPopup() && priorityParaLayer) priorityParaLayer->RefreshDarken();
}

void WindowUILayer::OnCloseRequestedByWindow(IUIScreenController* screen) {
    // HideScreen refuses a window that is not the current one, so a late request from a covered
    // window changes nothing.
    if (auto* window = dynamic_cast<IWindowController*>(screen)) HideScreen(window);
}

// -- panel layer --

engine::Transform* PanelPriorityLayerList::ParaLayerLookup(PanelPriority priority) {
    // The table is built on the first lookup and then reused, so entries added to paraLayers later
    // are not seen. If a priority is listed twice, the last entry wins.
    if (lookup_.empty())
        for (auto& e : paraLayers) lookup_[e.priority] = e.targetParent.get();
    auto it = lookup_.find(priority);
    return it == lookup_.end() ? nullptr : it->second;
}

void PanelUILayer::ReparentScreen(IUIScreenController* controller, engine::Transform* screenTransform) {
    auto* panel = dynamic_cast<IPanelController*>(controller);
    engine::Transform* parent =
        panel != nullptr ? priorityLayers.ParaLayerLookup(panel->Priority()) : nullptr;
    // A panel whose priority has no parent in the list is placed directly under this layer.
    screenTransform->SetParent(parent != nullptr ? parent : transform(), false);
}

}  // namespace Ombrel::UIFramework

ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::WindowParaLayer)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::WindowUILayer)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::PanelUILayer)
