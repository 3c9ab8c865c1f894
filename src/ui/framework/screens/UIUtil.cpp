/*
 * Finds the root canvas and its scaler once, and uses them to turn screen pixels into canvas units
 * for safe-area insets. FitToScreenSafeArea depends on GetPixelsToCanvasScale, which asks for the
 * scaler, which in turn asks for the canvas. Both results sit in cached handles that are looked up
 * again when they read null.
 */
#include "ui/framework/screens/UIUtil.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"

namespace Kestrum::UI {

namespace {
// A function-local static, so the handle exists by the time canvasEntry's initialiser asks for it.
engine::Ptr<engine::Canvas>& CachedCanvas() {
    static engine::Ptr<engine::Canvas> canvas;
    return canvas;
}
engine::Ptr<engine::CanvasScaler>& CachedScaler() {
    static engine::Ptr<engine::CanvasScaler> scaler;
    return scaler;
}
// The root canvas and its scaler are the run's scene's.
const engine::RunScope::Entry canvasEntry =
    engine::RunScope::Value("Kestrum::UI::UIUtil::canvas", CachedCanvas());
const engine::RunScope::Entry scalerEntry =
    engine::RunScope::Value("Kestrum::UI::UIUtil::scaler", CachedScaler());
}  // namespace

engine::Canvas* UIUtil::GetRootCanvas() {
    auto& cached = CachedCanvas();
    if (cached.get() == nullptr) {
        cached = engine::Ptr<engine::Canvas>();
        for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>())
            if (c->isRootCanvas()) {
                cached = engine::Ptr<engine::Canvas>(c);
                break;
            }
    }
    return cached.get();
}

engine::CanvasScaler* UIUtil::GetRootCanvasScaler() {
    auto& cached = CachedScaler();
    // A missing scaler is not remembered as missing: the next call looks again.
    if (cached.get() == nullptr) {
        engine::Canvas* root = GetRootCanvas();
        cached = engine::Ptr<engine::CanvasScaler>(root != nullptr ? root->GetComponent<engine::CanvasScaler>()
                                                                   : nullptr);
    }
    return cached.get();
}

float UIUtil::GetPixelsToCanvasScale() {
    engine::CanvasScaler* scaler = GetRootCanvasScaler();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Guards the divisions below against a screen without a size.
    if (scaler == nullptr || w <= 0.0f || h <= 0.0f) return 1.0f;
    const engine::Vector2 ref = scaler->referenceResolution();
    if (ref.y <= 0.0f) return 1.0f;
    // With a 1000 x 500 reference (ratio 2), a 2000 x 2000 screen (ratio 1) is limited by width:
    // 1000 / 2000 = 0.5. A 2000 x 500 screen (ratio 4) is limited by height: 500 / 500 = 1.
    return ref.x / ref.y > w / h ? ref.x / w : ref.y / h;
}

void UIUtil::FitToScreenSafeArea(engine::RectTransform* rt, engine::Rect a) {
    if (rt == nullptr) return;
    const float W = static_cast<float>(engine::Screen::width()), H = static_cast<float>(engine::Screen::height());
    if (a.x + a.width > W || a.y + a.height > H) a = engine::Rect(0.0f, 0.0f, W, H);
    const float s = GetPixelsToCanvasScale();
    // Anchors at the parent's corners make the offsets plain insets. For a 1000 x 2000 screen,
    // scale 0.5 and area (0, 100, 1000, 1850), offsetMin is (0, 25) and offsetMax is (0, -50).
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    // The platform counts y from the top: its top inset lands at the container's bottom, as it always has.
    rt->SetOffsetMin({s * a.x, s * (H - (a.y + a.height))});
    rt->SetOffsetMax({-s * (W - (a.x + a.width)), -s * a.y});
}

}  // namespace Kestrum::UI
