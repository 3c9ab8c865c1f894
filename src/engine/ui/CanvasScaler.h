#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

// Sets the scale factor of the root canvas on its object from the screen size, so a layout authored for
// one resolution fits others. Applied when enabled and before every Update.
class CanvasScaler : public UIBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode uiScaleMode() const { return m_UiScaleMode; }
    void SetUiScaleMode(ScaleMode m) { m_UiScaleMode = m; }
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { m_ReferencePixelsPerUnit = v; }
    float scaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float v) { m_ScaleFactor = v; }
    Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(const Vector2& v) { m_ReferenceResolution = v; }
    ScreenMatchMode screenMatchMode() const { return m_ScreenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { m_ScreenMatchMode = m; }
    // 0: match the width, 1: match the height, between: blend in log space.
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float v) { m_MatchWidthOrHeight = v; }
    Unit physicalUnit() const { return m_PhysicalUnit; }
    void SetPhysicalUnit(Unit u) { m_PhysicalUnit = u; }
    float fallbackScreenDPI() const { return m_FallbackScreenDPI; }
    void SetFallbackScreenDPI(float v) { m_FallbackScreenDPI = v; }
    float defaultSpriteDPI() const { return m_DefaultSpriteDPI; }
    void SetDefaultSpriteDPI(float v) { m_DefaultSpriteDPI = v; }
    float dynamicPixelsPerUnit() const { return m_DynamicPixelsPerUnit; }
    void SetDynamicPixelsPerUnit(float v) { m_DynamicPixelsPerUnit = v; }

    // The factor the current screen gives under the settings (1 when it cannot be computed).
    float effectiveScale() const;
    // Writes the factor into the canvas.
    void ApplyScale();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
    float m_ReferencePixelsPerUnit = 100.0f;
    float m_ScaleFactor = 1.0f;
    Vector2 m_ReferenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0.0f;
    Unit m_PhysicalUnit = Unit::Points;
    float m_FallbackScreenDPI = 96.0f;
    float m_DefaultSpriteDPI = 96.0f;
    float m_DynamicPixelsPerUnit = 1.0f;

    BOOST_DESCRIBE_CLASS(CanvasScaler, (UIBehaviour), (), (),
                         (m_UiScaleMode, m_ReferencePixelsPerUnit, m_ScaleFactor, m_ReferenceResolution,
                          m_ScreenMatchMode, m_MatchWidthOrHeight, m_PhysicalUnit, m_FallbackScreenDPI,
                          m_DefaultSpriteDPI, m_DynamicPixelsPerUnit))
};

}  // namespace engine
