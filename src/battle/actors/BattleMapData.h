#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetTypes.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

// The authored record of one battle map: the scene to load ("StageScenes/" + sceneName) and the global
// lighting and fog that go with it.
class BattleMapData : public engine::ScriptableObject {
public:
    static constexpr std::string_view StaticTypeName() { return "BattleMapData"; }
    std::string_view GetTypeName() const override { return "BattleMapData"; }

    int32_t id = 0;
    std::string sceneName;
    float haloStrength = 0.5f;
    int32_t defaultReflectionResolution = 128;
    engine::DefaultReflectionMode defaultReflectionMode = engine::DefaultReflectionMode::Skybox;
    int32_t reflectionBounces = 1;
    float reflectionIntensity = 1.0f;
    std::shared_ptr<engine::Texture> customReflection;
    // Kept and handed to the render settings; not authored in content.
    engine::SphericalHarmonicsL2 ambientProbe;
    // A record cannot name a scene's light, so the sun is only ever set at run time.
    engine::Ptr<engine::Light> sun;
    std::shared_ptr<engine::Material> skybox;
    engine::Color subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1.0f};
    float flareStrength = 1.0f;
    engine::Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    engine::Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    engine::Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    engine::Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    engine::AmbientMode ambientMode = engine::AmbientMode::Skybox;
    float fogDensity = 0.01f;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::FogMode fogMode = engine::FogMode::ExponentialSquared;
    float fogEndDistance = 300.0f;
    float fogStartDistance = 0.0f;
    bool fog = false;
    float ambientIntensity = 1.0f;
    float flareFadeSpeed = 3.0f;

    // Copies the engine's current render settings into the record (an authoring aid).
    void LightingFromCurrScene();

    BOOST_DESCRIBE_CLASS(BattleMapData, (engine::ScriptableObject),
                         (id, sceneName, haloStrength, defaultReflectionResolution, defaultReflectionMode,
                          reflectionBounces, reflectionIntensity, customReflection, skybox,
                          subtractiveShadowColor, flareStrength, ambientLight, ambientGroundColor,
                          ambientEquatorColor, ambientSkyColor, ambientMode, fogDensity, fogColor, fogMode,
                          fogEndDistance, fogStartDistance, fog, ambientIntensity, flareFadeSpeed),
                         (), ())
};
