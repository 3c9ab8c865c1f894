/*
 * Feeds the distortion settings to whichever material the image is drawn with.
 * materialForRendering chooses between the assigned material and a lazily made default, and
 * UpdateMaterial writes the noise, mask and flag values into that choice.
 */
#include "ui/framework/widgets/DistortionImage.h"

namespace Kestrum::UI {

// One path for the three sprite setters: the same pointer again costs nothing, a new one marks the
// whole graphic dirty.
void DistortionImage::SetSpriteSlot(std::shared_ptr<engine::Sprite>& slot, std::shared_ptr<engine::Sprite> value) {
    if (slot == value) return;
    slot = std::move(value);
    SetAllDirty();
}

engine::Material* DistortionImage::defaultMaterial() {
    if (!_overrideDefaultMaterial) {
        _overrideDefaultMaterial = std::make_shared<engine::Material>(engine::Shader::Find("UI/Distortion"));
        _overrideDefaultMaterial->SetHideFlags(engine::HideFlags::HideAndDontSave);
    }
    return _overrideDefaultMaterial.get();
}

// An assigned material is used directly, not copied, so values written by UpdateMaterial show on
// whatever else shares it. The const_cast is there because the default is created on first demand.
engine::Material* DistortionImage::materialForRendering() const {
    if (materialShared()) return materialShared().get();
    return const_cast<DistortionImage*>(this)->defaultMaterial();
}

void DistortionImage::UpdateMaterial() {
    SetMaterialDirty();
    engine::Material* m = materialForRendering();
    if (m == nullptr) return;
    m->SetFloat("_HeatTime", m_AnimationHeatTime);
    m->SetFloat("_StrengthX", m_NoiseStrength.x);
    m->SetFloat("_StrengthY", m_NoiseStrength.y);
    m->SetTextureScale("_NoiseTex", m_NoiseTiling);
    m->SetTextureOffset("_NoiseTex", m_NoiseOffset);
    if (m_NoiseSprite) m->SetTexture("_NoiseTex", m_NoiseSprite->textureShared());
    // Keeps the float and the shader keyword of a switch in step; a null keyword means that only
    // the float is set.
    auto flag = [m](const char* name, const char* keyword, bool on) {
        m->SetFloat(name, on ? 1.0f : 0.0f);
        if (keyword == nullptr) return;
        if (on)
            m->EnableKeyword(keyword);
        else
            m->DisableKeyword(keyword);
    };
    flag("_UseMask", "USE_MASK", m_UseMask);
    flag("_ShowSourceTex", "SHOW_SOURCE_TEX", m_ShowSourceSprite);
    flag("_MaskAlphaInvert", nullptr, m_MaskAlphaInvert);
    if (m_MaskSprite) m->SetTexture("_MaskTex", m_MaskSprite->textureShared());
}

}  // namespace Kestrum::UI

ENGINE_COMPONENT_DEFINE(Kestrum::UI::DistortionImage)
