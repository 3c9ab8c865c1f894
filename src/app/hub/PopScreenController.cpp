/*
 * Opens screens one after another behind a trigger screen, driven by the frame's view events. A
 * request is appended to its trigger's queue; the trigger's opening, or the request itself when
 * the trigger is already current, opens the front entry, and the close of that screen removes it
 * and opens the next. currTriggerScreenId and currShownScreenId carry the state between these
 * events. Init has to supply a frame first, since events and openings both go through it.
 */
#include "app/hub/PopScreenController.h"

#include <any>
#include <utility>

#include "app/hub/GuideManager.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"

using Ombrel::UIFramework::IPanelProperties;
using Ombrel::UIFramework::IScreenProperties;
using Ombrel::UIFramework::IWindowProperties;
using Ombrel::UIFramework::UIFrame;
using Ombrel::UIFramework::ViewBaseProperties;

void PopScreenController::Register() { GameContext::Register<Veltrane::IPopScreenController>(Instance()); }

void PopScreenController::Init() {
    Veltrane::UIManager* front = Veltrane::UIManager::main();
    Init(front != nullptr ? front->frame() : nullptr);
}

void PopScreenController::Init(UIFrame* frame) {
    // Empties the queues and detaches from the former frame, so a repeated Init neither carries
    // old entries over nor listens twice.
    triggerScreenDic.clear();
    currTriggerScreenId.clear();
    currShownScreenId.clear();
    if (frame_) {
        frame_->viewShow.RemoveListener<&PopScreenController::OnViewOpen>(this);
        frame_->viewClose.RemoveListener<&PopScreenController::OnViewClose>(this);
    }
    frame_ = frame;
    if (frame == nullptr) {
        engine::Debug::LogError("[PopScreenController] No UI frame to follow; queued screens never open");
        return;
    }
    frame->viewShow.AddListener<&PopScreenController::OnViewOpen>(this);
    frame->viewClose.AddListener<&PopScreenController::OnViewClose>(this);
}

void PopScreenController::ShowPopScreenFromQueue(const std::string& screenId,
                                                 std::shared_ptr<IScreenProperties> screenProperties,
                                                 const std::string& triggerScreenId,
                                                 const std::string& curScreenId) {
    if (triggerScreenId.empty()) {
        OpenScreen(screenId, screenProperties);
        return;
    }
    const auto queue = triggerScreenDic.find(triggerScreenId);
    // Decided before the new entry is added, because afterwards the queue is never empty. With A
    // current, a first request X finds no queue and opens; a second request Y finds X still queued
    // and waits.
    const bool showNow =
        curScreenId == triggerScreenId && (queue == triggerScreenDic.end() || queue->second.empty());
    if (std::dynamic_pointer_cast<IWindowProperties>(screenProperties) && frame_ &&
        !frame_->GetWindowIsPopup(screenId))
        engine::Debug::Log("This Window is Not pop up style, can not put in this queue.");
    EnqueuePopScreen(triggerScreenId, {screenId, std::move(screenProperties)});
    if (showNow) ShowNextPopScreen(triggerScreenId);
}

// Stays true while the last queued screen is showing, since its entry leaves the queue only at the
// close.
bool PopScreenController::CurScreenHasWindowToShow() const {
    if (currTriggerScreenId.empty()) return false;
    const auto queue = triggerScreenDic.find(currTriggerScreenId);
    return queue != triggerScreenDic.end() && !queue->second.empty();
}

void PopScreenController::EnqueuePopScreen(const std::string& trigger, PopScreenInfo info) {
    triggerScreenDic[trigger].push_back(std::move(info));
}

void PopScreenController::ShowNextPopScreen(const std::string& trigger) {
    const auto queue = triggerScreenDic.find(trigger);
    if (queue == triggerScreenDic.end() || queue->second.empty()) return;
    const PopScreenInfo& next = queue->second.front();
    // The front entry may be the screen already showing, as when the trigger reports open again;
    // it must not be opened twice.
    if (next.screenId.empty() || next.screenId == currShownScreenId) return;
    currTriggerScreenId = trigger;
    // The entry stays queued until its screen closes; a copy survives whatever the opening does to it.
    const PopScreenInfo opening = next;
    OpenScreen(opening.screenId, opening.screenProperties);
}

PopScreenInfo PopScreenController::DequeuePopScreen(const std::string& trigger) {
    const auto queue = triggerScreenDic.find(trigger);
    if (queue == triggerScreenDic.end() || queue->second.empty()) {
        currTriggerScreenId.clear();
        RaiseCheckGuide();
        return {};
    }
    // The last entry is about to go, so the trigger is released before the guide check; a listener
    // asking CurScreenHasWindowToShow then gets false although the entry is still in the deque.
    // The lookup above must precede the clear, because OnViewClose passes currTriggerScreenId
    // itself as the trigger.
    if (queue->second.size() <= 1) {
        currTriggerScreenId.clear();
        RaiseCheckGuide();
    }
    PopScreenInfo first = std::move(queue->second.front());
    queue->second.pop_front();
    return first;
}

void PopScreenController::OpenScreen(const std::string& screenId,
                                     const std::shared_ptr<IScreenProperties>& properties) {
    currShownScreenId = screenId;
    UIFrame* frame = frame_.get();
    if (frame == nullptr) {
        engine::Debug::LogError("[PopScreenController] No UI frame to open " + screenId);
        return;
    }
    if (auto window = std::dynamic_pointer_cast<IWindowProperties>(properties)) {
        if (!frame->IsLuaWindow(screenId)) {
            frame->OpenWindow(screenId, window);
            return;
        }
        // A Lua window gets the bare data instead of the properties object, and an empty value
        // when the properties are no ViewBaseProperties.
        const auto viewBase = std::dynamic_pointer_cast<ViewBaseProperties>(properties);
        frame->OpenWindowOnLua(screenId, viewBase ? viewBase->data : std::any());
        return;
    }
    if (auto panel = std::dynamic_pointer_cast<IPanelProperties>(properties)) {
        frame->ShowPanel(screenId, panel);
        return;
    }
    frame->ShowScreen(screenId);
}

void PopScreenController::OnViewOpen(const std::string& screenId) {
    ShowNextPopScreen(screenId);
    RaiseCheckGuide();
}

void PopScreenController::OnViewClose(const std::string& screenId) {
    if (screenId == currShownScreenId && !currTriggerScreenId.empty()) {
        DequeuePopScreen(currTriggerScreenId);
        // Cleared before the next opening, or a next entry with the same id would be taken for the
        // one showing. With X and Y behind A, closing X keeps A as the trigger and opens Y;
        // closing Y clears the trigger and nothing follows.
        currShownScreenId.clear();
    }
    if (!currTriggerScreenId.empty()) ShowNextPopScreen(currTriggerScreenId);
}

void PopScreenController::RaiseCheckGuide() { GuideManager::Instance()->checkGuide().Invoke(); }
