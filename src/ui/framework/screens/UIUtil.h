#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::UI {

// Fitting rectangles to the screen's safe area, in the root canvas's units.
class UIUtil {
public:
    // The first root canvas of the loaded scenes, cached while it lives.
    static engine::Canvas* GetRootCanvas();
    // The scaler on the root canvas, cached while it lives.
    static engine::CanvasScaler* GetRootCanvasScaler();
    // Canvas units per screen pixel: 1 without a scaler, else the reference resolution over the screen
    // along the side that limits the fit.
    static float GetPixelsToCanvasScale();
    // Stretches `rt` over its parent and insets it to `safeArea` (x, y, width, height in pixels). An area
    // reaching past the screen is taken as the whole screen.
    static void FitToScreenSafeArea(engine::RectTransform* rt, engine::Rect safeArea);
};

}  // namespace Kestrum::UI
