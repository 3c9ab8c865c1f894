#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// A surface the UI under it is drawn on. A root canvas in a screen-space mode covers the screen: its
// rect is the screen size divided by the scale factor, centred on the screen and scaled by the factor,
// and it follows the screen every frame. Canvases nested in another canvas only group and sort.
class Canvas : public Behaviour {
public:
    ENGINE_COMPONENT_DECLARED(Canvas)
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode);
    // The camera of camera and world modes.
    Camera* worldCamera() const { return m_Camera.get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float d);

    bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool on) { m_OverrideSorting = on; }
    int32_t sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int32_t order) { m_SortingOrder = order; }
    // Layer id and name are kept side by side; the render layer owns the table between them.
    int32_t sortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int32_t id) { m_SortingLayerID = id; }
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name) { m_SortingLayerName = std::move(name); }
    bool pixelPerfect() const { return m_PixelPerfect; }
    void SetPixelPerfect(bool on) { m_PixelPerfect = on; }
    int32_t targetDisplay() const { return m_TargetDisplay; }
    void SetTargetDisplay(int32_t d) { m_TargetDisplay = d; }

    // A nested canvas answers its root's values.
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float ppu) { m_ReferencePixelsPerUnit = ppu; }

    // No enabled canvas above it.
    bool isRootCanvas() const;
    // The top-most enabled canvas of its chain (itself when root).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Puts a root screen-space canvas on the screen (the engine does this before every Update). A
    // canvas that was put on the screen while it stood alone (a window made before its layer takes it)
    // gets back its own layout once it is nested or in world space: its children's positions are
    // relative to the canvas it sits in, not to the screen's corner.
    void UpdateRootRect();
    // Brings every root canvas up to date with the screen and runs the pending layout rebuilds now.
    static void ForceUpdateCanvases();
    // Raised once a frame just before the cameras render (UI effects rebuild their geometry here).
    static Event<>& willRenderCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ptr<Camera> m_Camera;
    float m_PlaneDistance = 100.0f;
    bool m_PixelPerfect = false;
    bool m_OverrideSorting = false;
    int32_t m_SortingOrder = 0;
    int32_t m_SortingLayerID = 0;
    std::string m_SortingLayerName = "Default";
    int32_t m_TargetDisplay = 0;
    float m_ReferencePixelsPerUnit = 100.0f;
    float scaleFactor_ = 1.0f;

    // The layout the canvas had before it was first put on the screen, while it is.
    struct OwnLayout {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector3 localPosition, localScale;
        Quaternion localRotation;
    };
    std::optional<OwnLayout> ownLayout_;
    void RestoreOwnLayout();

    BOOST_DESCRIBE_CLASS(Canvas, (Behaviour), (), (),
                         (m_RenderMode, m_Camera, m_PlaneDistance, m_PixelPerfect, m_OverrideSorting,
                          m_SortingOrder, m_SortingLayerID, m_SortingLayerName, m_TargetDisplay,
                          m_ReferencePixelsPerUnit))
};

}  // namespace engine
