#pragma once

#include <functional>

#include "app/hub/HubSeams.h"

// The hub's box-transport seam over the tug controller's single instance.
class TugControllerHubTug : public ITugController {
public:
    void LoadMainScene(std::function<void(bool)> mainSceneLoadFinished) override;
    void UnloadMainScene() override;
    void SetMainCameraEnabled(bool enabled) override;
};
