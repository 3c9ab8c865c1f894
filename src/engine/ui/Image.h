#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// A sprite drawn in the rect. Its preferred size is the sprite's size in canvas units (sprites are taken
// at 100 pixels per unit, the canvas reference, so one sprite pixel is one canvas unit).
class Image : public MaskableGraphic, public ILayoutElement {
public:
    ENGINE_COMPONENT_DECLARED(Image)
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Sprite* sprite() const { return m_Sprite.get(); }
    const std::shared_ptr<Sprite>& spriteShared() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> s);
    // Shown instead of the sprite while set (sprite-swap transitions use it).
    Sprite* overrideSprite() const { return activeSprite(); }
    void SetOverrideSprite(std::shared_ptr<Sprite> s);
    Sprite* activeSprite() const { return overrideSprite_ ? overrideSprite_.get() : m_Sprite.get(); }

    Type type() const { return m_Type; }
    void SetType(Type t);
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on);
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool on);
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m);
    // Always within 0..1: a value outside is held at the nearer bound.
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float v);
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool on);
    int32_t fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int32_t origin);
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float v);
    // Canvas units per sprite pixel.
    float pixelsPerUnit() const;

    Texture* mainTexture() const override;
    bool hasBorder() const { return false; }
    // Anchors collapsed to their minimum and the size of the sprite.
    void SetNativeSize() override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int32_t layoutPriority() const override { return 0; }

private:
    std::shared_ptr<Sprite> m_Sprite;
    std::shared_ptr<Sprite> overrideSprite_;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int32_t m_FillOrigin = 0;
    float m_PixelsPerUnitMultiplier = 1.0f;

    BOOST_DESCRIBE_CLASS(Image, (MaskableGraphic), (), (),
                         (m_Sprite, m_Type, m_PreserveAspect, m_FillCenter, m_FillMethod, m_FillAmount,
                          m_FillClockwise, m_FillOrigin, m_PixelsPerUnitMultiplier))
};

}  // namespace engine
