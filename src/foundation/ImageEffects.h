#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderImage.h"
#include "engine/render/RenderTexture.h"

// Full-screen post effects on cameras: each runs its authored material over the camera's finished image.
// An effect that cannot run here (no material, no image-effect support, no shader, or an unsupported one)
// switches itself off when it starts and stays off until something enables it again.
class ImageEffectBase : public engine::MonoBehaviour, public engine::IRenderImageReceiver {
public:
    engine::Ptr<engine::Material> material;

    // Whether the effect can run on this device with its material.
    bool IsSupported() const;

protected:
    void Start() override;

    BOOST_DESCRIBE_CLASS(ImageEffectBase, (engine::MonoBehaviour), (material), (), ())
};

// Colour grading and vignette in one pass.
class EasyImageEffect : public ImageEffectBase {
    ENGINE_COMPONENT_DECLARED(EasyImageEffect)
public:
    float _Brightness = 1.0f;
    float _Saturation = 1.0f;
    float _Contrast = 1.0f;
    float _VignetteIntensity = 1.5f;   // 0.05 .. 3
    float _VignetteRoundness = 5.0f;   // 1 .. 6
    float _VignetteSmoothness = 5.0f;  // 0.05 .. 5
    float _HueShift = 0.0f;            // 0 .. 1

    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    BOOST_DESCRIBE_CLASS(EasyImageEffect, (ImageEffectBase),
                         (_Brightness, _Saturation, _Contrast, _VignetteIntensity, _VignetteRoundness,
                          _VignetteSmoothness, _HueShift),
                         (), ())
};

class ACESTonemapping : public ImageEffectBase {
    ENGINE_COMPONENT_DECLARED(ACESTonemapping)
public:
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    BOOST_DESCRIBE_CLASS(ACESTonemapping, (ImageEffectBase), (), (), ())
};

// Bloom over a six-level down-sample and five-level up-sample chain of temporaries, then a combine.
class CustomBloom : public ImageEffectBase {
    ENGINE_COMPONENT_DECLARED(CustomBloom)
public:
    float _Intensity = 1.0f;  // 0 .. 30
    float _Threshold = 1.0f;  // 0 .. 10

    // The shader's "_Intensity": about 2^(intensity / 10) - 1.
    static float ShaderIntensity(float intensity);

    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    BOOST_DESCRIBE_CLASS(CustomBloom, (ImageEffectBase), (_Intensity, _Threshold), (), ())
};
