#pragma once

// What the stage asks of the UI frame: windows and panels by screen id, and the frame's camera and canvas.
// It extends the player data's view of the frame (its script path). The UI framework registers its frame
// under this interface in the service locator; without one the stage opens nothing and reads every panel
// as closed.

#include <any>
#include <string>

#include "data/ModelSeams.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class IStageUIFrame : public IUIFrame {
public:
    // A window by screen id with its properties record (the stage passes a LevelSelectProperties).
    virtual void OpenWindow(const std::string& id, std::any properties) = 0;
    virtual bool IsPanelOpen(const std::string& id) const = 0;
    virtual void HidePanel(const std::string& id) = 0;
    virtual engine::Camera* UICamera() = 0;
    virtual engine::Canvas* MainCanvas() = 0;
};
