#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>

#include "stage/IStageUIFrame.h"

class HeadlessPilot;

// The UI frame as the headless pilot's stage has it: the script windows the stage opens (the parkour
// event's offer and result) go to the pilot, who answers them as their windows would. Everything else goes
// to the UI frame behind, where one runs; without one, panels read closed and there is no camera or canvas.
class PilotScriptWindows : public IStageUIFrame {
public:
    explicit PilotScriptWindows(std::shared_ptr<HeadlessPilot> pilot, std::shared_ptr<IStageUIFrame> frame = {})
        : pilot_(std::move(pilot)), frame_(std::move(frame)) {}

    void OpenWindowOnLua(const std::string& screenId, std::any properties) override;
    void OpenWindow(const std::string& id, std::any properties) override {
        if (frame_) frame_->OpenWindow(id, std::move(properties));
    }
    bool IsPanelOpen(const std::string& id) const override { return frame_ && frame_->IsPanelOpen(id); }
    // The battle's panels the pilot answers never open in the frame; only what the frame shows is hidden.
    void HidePanel(const std::string& id) override {
        if (frame_ && frame_->IsPanelOpen(id)) frame_->HidePanel(id);
    }
    engine::Camera* UICamera() override { return frame_ ? frame_->UICamera() : nullptr; }
    engine::Canvas* MainCanvas() override { return frame_ ? frame_->MainCanvas() : nullptr; }

private:
    std::shared_ptr<HeadlessPilot> pilot_;
    std::shared_ptr<IStageUIFrame> frame_;
};
