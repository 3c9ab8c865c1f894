/*
 * Forwards window, panel and camera requests from stage and player-data code to the UI frame. Each
 * request that needs the frame asks Frame() afresh and keeps no pointer, so a frame created or
 * replaced later is picked up by the next call. An injected source takes full precedence: if it
 * returns null, the UI manager is not tried.
 */
#include "ui/framework/frame/StageUIFrame.h"

#include <memory>

#include "foundation/GameContext.h"
#include "stage/LevelSelectProperties.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"

using Ombrel::UIFramework::IWindowProperties;
using Ombrel::UIFramework::UIFrame;

UIFrame* StageUIFrame::Frame() const {
    if (frameSource_) return frameSource_();
    Veltrane::UIManager* front = Veltrane::UIManager::main();
    return front != nullptr ? front->frame() : nullptr;
}

void StageUIFrame::OpenWindow(const std::string& id, std::any properties) {
    UIFrame* frame = Frame();
    if (frame == nullptr) return;
    // The cast matches the exact type held and yields null otherwise. A shared_ptr to a derived
    // record therefore misses both casts and opens the window without a record; callers must
    // convert it to shared_ptr<IWindowProperties> first.
    if (const auto* level = std::any_cast<LevelSelectProperties>(&properties)) {
        auto record = std::make_shared<LevelSelectWindowProperties>(*level);
        // Binding must precede OpenWindow, which may show the window with this record at once.
        ViewConst::Bind(frame->CurrentWindows(), *record);
        frame->OpenWindow(id, record);
    } else if (const auto* record = std::any_cast<std::shared_ptr<IWindowProperties>>(&properties)) {
        frame->OpenWindow(id, *record);
    } else {
        frame->OpenWindow(id);
    }
}

void StageUIFrame::OpenWindowOnLua(const std::string& id, std::any properties) {
    if (UIFrame* frame = Frame()) frame->OpenWindowOnLua(id, std::move(properties));
}

bool StageUIFrame::IsPanelOpen(const std::string& id) const {
    UIFrame* frame = Frame();
    return frame != nullptr && frame->IsPanelOpen(id);
}

void StageUIFrame::HidePanel(const std::string& id) {
    if (UIFrame* frame = Frame()) frame->HidePanel(id);
}

engine::Camera* StageUIFrame::UICamera() {
    UIFrame* frame = Frame();
    return frame != nullptr ? frame->UICamera() : nullptr;
}

engine::Canvas* StageUIFrame::MainCanvas() {
    UIFrame* frame = Frame();
    return frame != nullptr ? frame->MainCanvas() : nullptr;
}

void StageUIFrame::Bind(LevelSelectProperties& properties) { ViewConst::BindLevelSelect(properties); }

void StageUIFrame::Register() {
    // One object serves all three interfaces, and the registrations share its ownership.
    auto frame = std::make_shared<StageUIFrame>();
    GameContext::Register<IStageUIFrame>(std::static_pointer_cast<IStageUIFrame>(frame));
    GameContext::Register<IUIFrame>(std::static_pointer_cast<IUIFrame>(frame));
    GameContext::Register<IViewBinder>(std::static_pointer_cast<IViewBinder>(frame));
}
