/*
 * Draws full-screen effects by blitting the source picture through an authored material into the
 * destination. ImageEffectBase disables the component at Start when the material, its shader or
 * the device does not support it. The simple effects need one pass, while CustomBloom works
 * through a chain of temporary textures that it takes and gives back within one call.
 */
#include "foundation/ImageEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/device/SystemInfo.h"
#include "engine/render/Graphics.h"

bool ImageEffectBase::IsSupported() const {
    const engine::Material* m = material.get();
    return m != nullptr && engine::SystemInfo::supportsImageEffects() && m->shader() != nullptr &&
           m->shader()->isSupported();
}

void ImageEffectBase::Start() {
    if (!IsSupported()) SetEnabled(false);
}

void EasyImageEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    engine::Material* m = material.get();
    if (m == nullptr) return;
    // Sent on every call, so changed fields show in the next picture.
    m->SetFloat("_Brightness", _Brightness);
    m->SetFloat("_Saturation", _Saturation);
    m->SetFloat("_Contrast", _Contrast);
    m->SetFloat("_VignetteIntensity", _VignetteIntensity);
    m->SetFloat("_VignetteRoundness", _VignetteRoundness);
    m->SetFloat("_VignetteSmoothness", _VignetteSmoothness);
    m->SetFloat("_HueShift", _HueShift);
    engine::Graphics::Blit(source, destination, m, 0);
}

void ACESTonemapping::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    engine::Graphics::Blit(source, destination, material.get(), 0);
}

// Close to 2^(x/10) - 1, as 0.693 is about ln 2: 0 gives 0, 10 about 1 and 20 about 3.
float CustomBloom::ShaderIntensity(float intensity) { return std::exp(intensity / 10.0f * 0.693f) - 1.0f; }

void CustomBloom::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    engine::Material* m = material.get();
    if (m == nullptr || source == nullptr) return;
    const int32_t w = source->width(), h = source->height();
    const engine::RenderTextureFormat format = source->format();
    // A source under 64 pixels a side would make empty levels; each level keeps at least one pixel.
    auto temporary = [&](int32_t divisor) {
        return engine::RenderTexture::GetTemporary(std::max(1, w / divisor), std::max(1, h / divisor), 0,
                                                   format);
    };
    // Six levels down but five up, since the smallest one is only the starting point of the way
    // up.
    std::vector<std::shared_ptr<engine::RenderTexture>> down, up;  // D2 .. D64, U32 .. U2
    for (int32_t divisor = 2; divisor <= 64; divisor *= 2) down.push_back(temporary(divisor));
    for (int32_t divisor = 32; divisor >= 2; divisor /= 2) up.push_back(temporary(divisor));

    m->SetFloat("_Intensity", ShaderIntensity(_Intensity));
    m->SetFloat("_Threshold", _Threshold);
    engine::Graphics::Blit(source, down[0].get(), m, 0);
    for (size_t i = 1; i < down.size(); ++i) engine::Graphics::Blit(down[i - 1].get(), down[i].get(), m, 1);
    const engine::RenderTexture* from = down.back().get();
    // i 0 reads down[4], divisor 32, and i 4 reads down[0], divisor 2.
    for (size_t i = 0; i < up.size(); ++i) {
        // The up level of a size is blended with the down level of the same size.
        m->SetTexture("_BloomTex", down[down.size() - 2 - i]);
        engine::Graphics::Blit(from, up[i].get(), m, 2);
        from = up[i].get();
    }
    m->SetTexture("_BloomTex", up.back());
    engine::Graphics::Blit(source, destination, m, 3);
    // Released only after the last blit, because the way up still reads the down levels and the
    // final pass reads the last up level.
    for (const auto& t : down) engine::RenderTexture::ReleaseTemporary(t);
    for (const auto& t : up) engine::RenderTexture::ReleaseTemporary(t);
}

ENGINE_COMPONENT_DEFINE(EasyImageEffect)
ENGINE_COMPONENT_DEFINE(ACESTonemapping)
ENGINE_COMPONENT_DEFINE(CustomBloom)
