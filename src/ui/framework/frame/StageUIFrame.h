#pragma once

// The UI frame and the screen binder as the stage and the player data reach them (IStageUIFrame, the
// player data's IUIFrame and IViewBinder): the level window the stage opens at the end of the guide stage
// is carried by the level window's own record and bound like every other opening of it. The frame is the
// UI front's, looked up at each call; without one nothing opens and every panel reads as closed.

#include <any>
#include <functional>
#include <string>
#include <utility>

#include "stage/IStageUIFrame.h"
#include "stage/IViewBinder.h"

namespace Ombrel::UIFramework {
class UIFrame;
}

class StageUIFrame : public IStageUIFrame, public IViewBinder {
public:
    // Where the frame comes from; by default the UI front's.
    explicit StageUIFrame(std::function<Ombrel::UIFramework::UIFrame*()> frameSource = {})
        : frameSource_(std::move(frameSource)) {}

    // A LevelSelectProperties opens as the level window's record, bound; a window record passes as it is;
    // anything else opens the window without a record.
    void OpenWindow(const std::string& id, std::any properties) override;
    void OpenWindowOnLua(const std::string& id, std::any properties) override;
    bool IsPanelOpen(const std::string& id) const override;
    void HidePanel(const std::string& id) override;
    engine::Camera* UICamera() override;
    engine::Canvas* MainCanvas() override;
    void Bind(LevelSelectProperties& properties) override;

    // Registers one under the three interfaces (the first registration of each wins).
    static void Register();

private:
    Ombrel::UIFramework::UIFrame* Frame() const;
    std::function<Ombrel::UIFramework::UIFrame*()> frameSource_;
};
