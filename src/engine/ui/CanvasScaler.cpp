/*
 * Works out a canvas scale from the screen and the chosen mode, and writes it to the canvas on the
 * same object. effectiveScale only computes, while ApplyScale decides whether the canvas may
 * receive the result. Enabling registers the scaler with the UI system and applies it at once;
 * disabling undoes both.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
bool Positive(float v) { return v > 0.0f; }
}  // namespace

float CanvasScaler::effectiveScale() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    float scale = 1.0f;
    switch (m_UiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            scale = m_ScaleFactor;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            const Vector2 ref = m_ReferenceResolution;
            // Both sizes serve in divisions or logarithms below, so a zero or negative one ends
            // here with a neutral scale.
            if (!Positive(ref.x) || !Positive(ref.y) || !Positive(w) || !Positive(h)) return 1.0f;
            switch (m_ScreenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending the logarithms keeps a half-way match symmetric between growing and shrinking.
                    const float logWidth = Mathf::Log(w / ref.x, 2.0f);
                    const float logHeight = Mathf::Log(h / ref.y, 2.0f);
                    const float blended = Mathf::Lerp(logWidth, logHeight, m_MatchWidthOrHeight);
                    // On a 1600x600 screen with an 800x600 reference the logarithms are 1 and 0; a
                    // match of 0.5 blends them to 0.5, giving a scale of about 1.41.
                    scale = Mathf::Pow(2.0f, blended);
                    break;
                }
                case ScreenMatchMode::Expand:
                    // The smaller ratio keeps the whole reference area on screen: ratios of 2 and
                    // 1 give 1 here, and 2 under Shrink.
                    scale = Mathf::Min(w / ref.x, h / ref.y);
                    break;
                case ScreenMatchMode::Shrink:
                    scale = Mathf::Max(w / ref.x, h / ref.y);
                    break;
            }
            break;
        }
        case ScaleMode::ConstantPhysicalSize: {
            const float dpi = Positive(Screen::dpi()) ? Screen::dpi() : m_FallbackScreenDPI;
            float unitsPerInch = 1.0f;
            switch (m_PhysicalUnit) {
                case Unit::Centimeters:
                    unitsPerInch = 2.54f;
                    break;
                case Unit::Millimeters:
                    unitsPerInch = 25.4f;
                    break;
                case Unit::Inches:
                    unitsPerInch = 1.0f;
                    break;
                case Unit::Points:
                    unitsPerInch = 72.0f;
                    break;
                case Unit::Picas:
                    unitsPerInch = 6.0f;
                    break;
            }
            // Pixels per unit: 96 dpi measured in points gives 96 / 72, about 1.33.
            scale = dpi / unitsPerInch;
            break;
        }
    }
    // Also turns a NaN into 1, since a NaN fails the comparison.
    return Positive(scale) ? scale : 1.0f;
}

void CanvasScaler::ApplyScale() {
    Canvas* canvas = GetComponent<Canvas>();
    // A nested canvas is left alone.
    if (canvas == nullptr || !canvas->isRootCanvas()) return;
    if (canvas->renderMode() == RenderMode::WorldSpace) {
        // World canvases keep their own size; only the text resolution follows the scaler.
        canvas->SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
        return;
    }
    canvas->SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
    canvas->SetScaleFactor(effectiveScale());
}

void CanvasScaler::OnEnable() {
    if (UISystem* ui = UISystem::Get()) ui->AddScaler(this);
    ApplyScale();
}

void CanvasScaler::OnDisable() {
    if (UISystem* ui = UISystem::Get()) ui->RemoveScaler(this);
    // Without this the canvas would keep the last computed scale after the scaler stops.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::CanvasScaler)
