#pragma once

#include "app/hub/HubSeams.h"

// Registers the developer and test components by name, so test scenes can author them.
void RegisterDevToolTypes();

// The frame-rate overlay as the hub's console switches it.
class FrameRateOverlay : public IFrameRateOverlay {
public:
    void ShowFPS(bool show) override;
    // Registers one in the service locator unless one is there.
    static void Install();
};
