/*
 * Declares an image with three sprite slots, of which only the main one shapes the quad and
 * supplies the main texture; noise and mask reach the shader as extra textures. Sprites change
 * through setters that mark the graphic dirty, while the remaining settings are plain public
 * fields that UpdateMaterial copies to the material.
 */
#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "ui/framework/widgets/AbstractSimpleImage.h"

namespace Kestrum::UI {

// A sprite drawn through the heat-haze shader "UI/Distortion", driven by a noise texture and an optional
// mask; every setting lands on the material used for rendering.
class DistortionImage : public AbstractSimpleImage {
public:
    ENGINE_COMPONENT_DECLARED(DistortionImage)
public:
    // This hands the main sprite to the base class, which derives the quad, the UVs and the native
    // size from it.
    engine::Sprite* activeSprite() const override { return m_Sprite.get(); }
    const std::shared_ptr<engine::Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> s) { SetSpriteSlot(m_Sprite, std::move(s)); }
    const std::shared_ptr<engine::Sprite>& noiseSprite() const { return m_NoiseSprite; }
    void SetNoiseSprite(std::shared_ptr<engine::Sprite> s) { SetSpriteSlot(m_NoiseSprite, std::move(s)); }
    const std::shared_ptr<engine::Sprite>& maskSprite() const { return m_MaskSprite; }
    void SetMaskSprite(std::shared_ptr<engine::Sprite> s) { SetSpriteSlot(m_MaskSprite, std::move(s)); }

    // Made once from the shader, neither shown nor saved.
    engine::Material* defaultMaterial();
    engine::Material* materialForRendering() const override;
    // Must run after a change to the public fields below, since assigning them notifies nobody.
    void UpdateMaterial();

    engine::Vector2 m_NoiseTiling{1.0f, 1.0f};
    engine::Vector2 m_NoiseOffset{0.0f, 0.0f};
    engine::Vector2 m_NoiseStrength{0.01f, 0.01f};
    float m_AnimationHeatTime = 0.0f;
    bool m_UseMask = false;
    bool m_MaskAlphaInvert = false;
    bool m_ShowSourceSprite = true;

private:
    // The slot is taken by reference and must be one of this object's own sprite members, as it is
    // replaced in place.
    void SetSpriteSlot(std::shared_ptr<engine::Sprite>& slot, std::shared_ptr<engine::Sprite> value);

    std::shared_ptr<engine::Sprite> m_Sprite;
    std::shared_ptr<engine::Sprite> m_NoiseSprite;
    std::shared_ptr<engine::Sprite> m_MaskSprite;
    // Owned here and kept for the life of the component; stays null until defaultMaterial is first
    // called.
    std::shared_ptr<engine::Material> _overrideDefaultMaterial;

    BOOST_DESCRIBE_CLASS(DistortionImage, (AbstractSimpleImage),
                         (m_NoiseTiling, m_NoiseOffset, m_NoiseStrength, m_AnimationHeatTime, m_UseMask,
                          m_MaskAlphaInvert, m_ShowSourceSprite),
                         (), (m_Sprite, m_NoiseSprite, m_MaskSprite))
};

}  // namespace Kestrum::UI
