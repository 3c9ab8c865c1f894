#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;

// Base of everything the UI draws. Headless, nothing is drawn: a graphic keeps what would be drawn
// (colour, material, texture) and the tint its selectable applies on top (the renderer colour, set by
// CrossFadeColor at once: there is no frame to fade over here, the fade duration is only recorded).
// Dirty flags say what a renderer would rebuild; a layout change queues the layout pass.
class Graphic : public UIBehaviour {
public:
    Color color() const { return m_Color; }
    virtual void SetColor(const Color& c);
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on) { m_RaycastTarget = on; }
    // Insets of the rect for pointer hits (left, bottom, right, top); negative values widen it.
    Vector4 raycastPadding() const { return m_RaycastPadding; }
    void SetRaycastPadding(const Vector4& v) { m_RaycastPadding = v; }

    // The authored material, or the shared default UI material.
    Material* material() const;
    const std::shared_ptr<Material>& materialShared() const { return m_Material; }
    virtual void SetMaterial(std::shared_ptr<Material> m);
    static Material* defaultGraphicMaterial();
    virtual Material* materialForRendering() const { return material(); }
    virtual Texture* mainTexture() const { return nullptr; }

    // The nearest enabled canvas this graphic is drawn on.
    Canvas* canvas() const;
    int32_t depth() const;

    Color canvasRendererColor() const { return rendererColor_; }
    float lastCrossFadeDuration() const { return lastFadeDuration_; }
    void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty() { verticesDirty_ = true; }
    virtual void SetMaterialDirty() { materialDirty_ = true; }
    bool verticesDirty() const { return verticesDirty_; }
    bool materialDirty() const { return materialDirty_; }
    // What a renderer does when it has drawn the graphic.
    void ClearDirty() {
        verticesDirty_ = false;
        materialDirty_ = false;
    }

    // The native size of the content (sprite, texture); nothing by default.
    virtual void SetNativeSize() {}

    // The mesh the canvas would draw: the graphic's own fill, then every active mesh effect on the object
    // in component order.
    void GenerateMesh(VertexHelper& vh);

protected:
    // The graphic's own mesh; by default one quad over the rect in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;
    void OnBeforeTransformParentChanged() override;

    Color m_Color = Color::white();
    bool m_RaycastTarget = true;
    Vector4 m_RaycastPadding;
    std::shared_ptr<Material> m_Material;

private:
    Color rendererColor_ = Color::white();
    float lastFadeDuration_ = 0.0f;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;

    BOOST_DESCRIBE_CLASS(Graphic, (UIBehaviour), (), (m_Color, m_RaycastTarget, m_RaycastPadding, m_Material),
                         ())
};

// A graphic that masks can clip.
class MaskableGraphic : public Graphic {
public:
    bool maskable() const { return m_Maskable; }
    void SetMaskable(bool on) { m_Maskable = on; }

protected:
    bool m_Maskable = true;

    BOOST_DESCRIBE_CLASS(MaskableGraphic, (Graphic), (), (m_Maskable), ())
};

}  // namespace engine
