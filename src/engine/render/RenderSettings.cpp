/*
 * Static accessors over one RenderSettingsState: each getter and setter fetches the current state
 * through S() and reads or writes a single field of it. Nothing is cached here, so the same call
 * can reach a different set once the current engine changes. DynamicGI and GL keep their counter
 * and culling flag in that same struct, which ties them to RenderSettings::Reset. Values are
 * stored as given, with no clamping or range check.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderState.h"

namespace engine {

namespace {
// Looked up on every call and returned by reference, so writes land in the live state. Keeping the
// reference would tie the caller to an engine that may since have been replaced.
RenderSettingsState& S() { return detail::CurrentRenderSettings(); }
}  // namespace

AmbientMode RenderSettings::ambientMode() { return S().ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode m) { S().ambientMode = m; }
float RenderSettings::ambientIntensity() { return S().ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float v) { S().ambientIntensity = v; }
Color RenderSettings::ambientLight() { return S().ambientSkyColor; }
// Writes the sky colour field, so it overwrites an earlier SetAmbientSkyColor; the equator and
// ground colours stay as they were.
void RenderSettings::SetAmbientLight(const Color& c) { S().ambientSkyColor = c; }
Color RenderSettings::ambientSkyColor() { return S().ambientSkyColor; }
void RenderSettings::SetAmbientSkyColor(const Color& c) { S().ambientSkyColor = c; }
Color RenderSettings::ambientEquatorColor() { return S().ambientEquatorColor; }
void RenderSettings::SetAmbientEquatorColor(const Color& c) { S().ambientEquatorColor = c; }
Color RenderSettings::ambientGroundColor() { return S().ambientGroundColor; }
void RenderSettings::SetAmbientGroundColor(const Color& c) { S().ambientGroundColor = c; }
SphericalHarmonicsL2 RenderSettings::ambientProbe() { return S().ambientProbe; }
void RenderSettings::SetAmbientProbe(const SphericalHarmonicsL2& p) { S().ambientProbe = p; }
Color RenderSettings::subtractiveShadowColor() { return S().subtractiveShadowColor; }
void RenderSettings::SetSubtractiveShadowColor(const Color& c) { S().subtractiveShadowColor = c; }

DefaultReflectionMode RenderSettings::defaultReflectionMode() { return S().defaultReflectionMode; }
void RenderSettings::SetDefaultReflectionMode(DefaultReflectionMode m) { S().defaultReflectionMode = m; }
int32_t RenderSettings::defaultReflectionResolution() { return S().defaultReflectionResolution; }
void RenderSettings::SetDefaultReflectionResolution(int32_t v) { S().defaultReflectionResolution = v; }
int32_t RenderSettings::reflectionBounces() { return S().reflectionBounces; }
void RenderSettings::SetReflectionBounces(int32_t v) { S().reflectionBounces = v; }
float RenderSettings::reflectionIntensity() { return S().reflectionIntensity; }
void RenderSettings::SetReflectionIntensity(float v) { S().reflectionIntensity = v; }
// A borrowed pointer, null when no texture is set. The state's shared_ptr is what holds the
// texture, so the pointer may dangle after the texture is replaced or Reset is called.
Texture* RenderSettings::customReflection() { return S().customReflection.get(); }
void RenderSettings::SetCustomReflection(std::shared_ptr<Texture> cube) {
    S().customReflection = std::move(cube);
}

float RenderSettings::haloStrength() { return S().haloStrength; }
void RenderSettings::SetHaloStrength(float v) { S().haloStrength = v; }
float RenderSettings::flareStrength() { return S().flareStrength; }
void RenderSettings::SetFlareStrength(float v) { S().flareStrength = v; }
float RenderSettings::flareFadeSpeed() { return S().flareFadeSpeed; }
void RenderSettings::SetFlareFadeSpeed(float v) { S().flareFadeSpeed = v; }

bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode m) { S().fogMode = m; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { S().fogColor = c; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float v) { S().fogDensity = v; }
float RenderSettings::fogStartDistance() { return S().fogStartDistance; }
void RenderSettings::SetFogStartDistance(float v) { S().fogStartDistance = v; }
float RenderSettings::fogEndDistance() { return S().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float v) { S().fogEndDistance = v; }

Material* RenderSettings::skybox() { return S().skybox.get(); }
// Hands out shared ownership, so the material outlives a later SetSkybox or Reset, which the raw
// pointer from skybox() does not ensure.
std::shared_ptr<Material> RenderSettings::skyboxShared() { return S().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { S().skybox = std::move(material); }
Light* RenderSettings::sun() { return S().sun.get(); }
void RenderSettings::SetSun(Light* light) { S().sun = light; }

// Assigns a fresh struct over the whole state, which also zeroes the DynamicGI counter, clears
// GL's culling flag and drops the shared references to the skybox and the custom reflection.
void RenderSettings::Reset() { S() = RenderSettingsState(); }

void DynamicGI::UpdateEnvironment() { ++S().environmentUpdates; }
int32_t DynamicGI::updateEnvironmentCount() { return S().environmentUpdates; }

bool GL::invertCulling() { return S().invertCulling; }
void GL::SetInvertCulling(bool v) { S().invertCulling = v; }

}  // namespace engine
