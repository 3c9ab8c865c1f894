#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

class Light;

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class DefaultReflectionMode { Skybox = 0, Custom = 1 };

// Ambient lighting as nine RGB coefficients; kept and handed back, never evaluated.
struct SphericalHarmonicsL2 {
    std::array<float, 27> coefficients{};
    friend bool operator==(const SphericalHarmonicsL2&, const SphericalHarmonicsL2&) = default;
};

// The scene's lighting and fog. The values belong to the current engine, so a new engine starts from the
// defaults; without an engine they live in one process-wide set.
class RenderSettings {
public:
    static AmbientMode ambientMode();
    static void SetAmbientMode(AmbientMode m);
    static float ambientIntensity();
    static void SetAmbientIntensity(float v);
    // The flat ambient colour: the same value as the sky colour, as in the engine.
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);
    static Color ambientSkyColor();
    static void SetAmbientSkyColor(const Color& c);
    static Color ambientEquatorColor();
    static void SetAmbientEquatorColor(const Color& c);
    static Color ambientGroundColor();
    static void SetAmbientGroundColor(const Color& c);
    static SphericalHarmonicsL2 ambientProbe();
    static void SetAmbientProbe(const SphericalHarmonicsL2& p);
    static Color subtractiveShadowColor();
    static void SetSubtractiveShadowColor(const Color& c);

    static DefaultReflectionMode defaultReflectionMode();
    static void SetDefaultReflectionMode(DefaultReflectionMode m);
    static int32_t defaultReflectionResolution();
    static void SetDefaultReflectionResolution(int32_t v);
    static int32_t reflectionBounces();
    static void SetReflectionBounces(int32_t v);
    static float reflectionIntensity();
    static void SetReflectionIntensity(float v);
    static Texture* customReflection();
    static void SetCustomReflection(std::shared_ptr<Texture> cube);

    static float haloStrength();
    static void SetHaloStrength(float v);
    static float flareStrength();
    static void SetFlareStrength(float v);
    static float flareFadeSpeed();
    static void SetFlareFadeSpeed(float v);

    static bool fog();
    static void SetFog(bool on);
    static FogMode fogMode();
    static void SetFogMode(FogMode m);
    static Color fogColor();
    static void SetFogColor(const Color& c);
    static float fogDensity();
    static void SetFogDensity(float v);
    static float fogStartDistance();
    static void SetFogStartDistance(float v);
    static float fogEndDistance();
    static void SetFogEndDistance(float v);

    static Material* skybox();
    static std::shared_ptr<Material> skyboxShared();
    static void SetSkybox(std::shared_ptr<Material> material);
    static Light* sun();
    static void SetSun(Light* light);

    // Back to the defaults (for the process-wide set used without an engine).
    static void Reset();
};

// Recomputing the environment lighting only counts the requests headless.
class DynamicGI {
public:
    static void UpdateEnvironment();
    static int32_t updateEnvironmentCount();
};

// Low-level render state the game flips.
class GL {
public:
    static bool invertCulling();
    static void SetInvertCulling(bool v);
};

}  // namespace engine
