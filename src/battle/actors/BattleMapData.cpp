/*
 * Fills a map record from the engine's live lighting and fog, the reverse of
 * BattleMapLoader::UpdateRenderSettings. A lighting field added to the record needs a line in
 * both.
 */
#include "battle/actors/BattleMapData.h"

void BattleMapData::LightingFromCurrScene() {
    using engine::RenderSettings;
    // The settings are only read here, and id and sceneName keep their values.
    ambientIntensity = RenderSettings::ambientIntensity();
    haloStrength = RenderSettings::haloStrength();
    defaultReflectionResolution = RenderSettings::defaultReflectionResolution();
    defaultReflectionMode = RenderSettings::defaultReflectionMode();
    reflectionBounces = RenderSettings::reflectionBounces();
    reflectionIntensity = RenderSettings::reflectionIntensity();
    // The render settings hand out the cube map without its ownership; the record keeps the one it has
    // unless the settings hold none.
    if (RenderSettings::customReflection() == nullptr) customReflection = nullptr;
    ambientProbe = RenderSettings::ambientProbe();
    // Like ambientProbe, the sun is not among the record's described members, so it lives only in
    // this object in memory.
    sun = RenderSettings::sun();
    // Taken as a shared pointer, so the record keeps the material alive even after the settings
    // move to another skybox.
    skybox = RenderSettings::skyboxShared();
    subtractiveShadowColor = RenderSettings::subtractiveShadowColor();
    flareStrength = RenderSettings::flareStrength();
    ambientLight = RenderSettings::ambientLight();
    ambientGroundColor = RenderSettings::ambientGroundColor();
    ambientEquatorColor = RenderSettings::ambientEquatorColor();
    ambientSkyColor = RenderSettings::ambientSkyColor();
    ambientMode = RenderSettings::ambientMode();
    fogDensity = RenderSettings::fogDensity();
    fogColor = RenderSettings::fogColor();
    fogMode = RenderSettings::fogMode();
    fogEndDistance = RenderSettings::fogEndDistance();
    fogStartDistance = RenderSettings::fogStartDistance();
    fog = RenderSettings::fog();
    flareFadeSpeed = RenderSettings::flareFadeSpeed();
}
