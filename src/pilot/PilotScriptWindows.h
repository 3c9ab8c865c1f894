#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>

#include "stage/IStageUIFrame.h"

class HeadlessPilot;

// The UI frame as the headless program has it while no UI frame runs a battle: the script windows the
// stage opens go to the pilot, who answers them as their windows would; panels read closed, and the
// frame has no camera or canvas.
class PilotScriptWindows : public IStageUIFrame {
public:
    explicit PilotScriptWindows(std::shared_ptr<HeadlessPilot> pilot) : pilot_(std::move(pilot)) {}

    void OpenWindowOnLua(const std::string& screenId, std::any properties) override;
    void OpenWindow(const std::string&, std::any) override {}
    bool IsPanelOpen(const std::string&) const override { return false; }
    void HidePanel(const std::string&) override {}
    engine::Camera* UICamera() override { return nullptr; }
    engine::Canvas* MainCanvas() override { return nullptr; }

private:
    std::shared_ptr<HeadlessPilot> pilot_;
};
