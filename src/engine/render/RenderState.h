/*
 * Holds the plain data behind the static render calls, in two structs of which each RenderWorld
 * owns one instance. The static classes reach them through the two detail functions. The member
 * initializers are the defaults, which a new engine and RenderSettings::Reset both start from.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Scene-wide render values of one engine (see RenderSettings).
struct RenderSettingsState {
    AmbientMode ambientMode = AmbientMode::Skybox;
    float ambientIntensity = 1.0f;
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    SphericalHarmonicsL2 ambientProbe;
    Color subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1.0f};
    DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
    int32_t defaultReflectionResolution = 128;
    int32_t reflectionBounces = 1;
    float reflectionIntensity = 1.0f;
    std::shared_ptr<Texture> customReflection;
    float haloStrength = 0.5f;
    float flareStrength = 1.0f;
    float flareFadeSpeed = 3.0f;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    std::shared_ptr<Material> skybox;
    Ptr<Light> sun;
    // Counts DynamicGI::UpdateEnvironment calls; living in this struct makes it per engine and
    // returns it to zero on Reset.
    int32_t environmentUpdates = 0;
    bool invertCulling = false;
};

// Graphics calls and temporary render targets of one engine.
struct GraphicsState {
    std::vector<BlitCall> blits;
    // An entry stays in the list after release with inUse false, ready for a matching request, and
    // its reference keeps the texture alive meanwhile.
    struct Pooled {
        std::shared_ptr<RenderTexture> texture;
        bool inUse = false;
    };
    std::vector<Pooled> temporaries;
    std::shared_ptr<RenderTexture> active;
};

namespace detail {
// The current engine's state, or the process-wide one without an engine.
RenderSettingsState& CurrentRenderSettings();
GraphicsState& CurrentGraphics();
}  // namespace detail

}  // namespace engine
