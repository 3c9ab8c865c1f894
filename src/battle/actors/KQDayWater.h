#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/WillRenderObject.h"

// The water plane of a map scene. Its shader shows a plain surface, a planar reflection of the scene or a
// refraction of what lies below; the waves drift with the map's scroll speed. Reflection and refraction are
// rendered by one auxiliary camera per rendering camera into a texture of their own, made on the first
// render by that camera and kept until the water is switched off.
class KQDayWater : public engine::MonoBehaviour, public engine::IWillRenderObject {
    ENGINE_COMPONENT_DECLARED(KQDayWater)
public:
    enum class WaterMode : int32_t { Simple = 0, Reflective = 1, Refractive = 2 };

    // The water's own layer, never shown by its auxiliary cameras.
    static constexpr int32_t kWaterLayer = 4;
    // Near clip plane of the refraction camera: it sees only what lies well below the surface.
    static constexpr float kRefractionNearClip = 14.6f;

    // Authored.
    WaterMode waterMode = WaterMode::Refractive;
    bool disablePixelLights = true;
    engine::Vector2 renderTextureSize{600.0f, 800.0f};
    float clipPlaneOffset = 0.07f;
    engine::LayerMask reflectLayers{-1};
    engine::LayerMask refractLayers{-1};
    engine::Ptr<engine::Light> m_WaterLight;
    engine::Vector3 waterFlashDir;
    // The map's scroll speed, written by the map every frame (0 while it is stopped).
    float waterRelativeSpeedY = 0.0f;
    bool userWaterFog = false;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    bool testFogAnim = false;
    float fogAnimTime = 0.0f;
    float fogAnimEndValue = 0.0f;

    // Run-time state. The maps are keyed by the rendering camera's instance id.
    std::map<int32_t, engine::Ptr<engine::Camera>> m_ReflectionCameras;
    std::map<int32_t, engine::Ptr<engine::Camera>> m_RefractionCameras;
    std::shared_ptr<engine::RenderTexture> m_ReflectionTexture;
    std::shared_ptr<engine::RenderTexture> m_RefractionTexture;
    WaterMode m_HardwareWaterSupport = WaterMode::Refractive;
    int32_t m_OldReflectionTextureSize = 0;
    engine::Vector2 m_OldRefractionTextureSize;
    // Set while any water renders its auxiliary cameras, so that none of them draws water again.
    static bool s_InsideWater;
    engine::Ptr<engine::Renderer> waterRenderer;
    engine::Vector4 offsetClamped;
    int32_t textureSize = 512;

    // The engine's hook before the water's renderer is drawn by Camera::current().
    void OnWillRenderObject() override;
    // Fades the refraction fog's end distance to fogAnimEndValue over fogAnimTime seconds.
    void DoFogFadeAnim();
    // What the material's "WATERMODE" tag allows.
    WaterMode FindHardwareWaterSupport() const;
    // The smaller of the supported and the wanted mode.
    WaterMode GetWaterMode() const;
    // The auxiliary camera (and texture) of the current mode for `currentCamera`; null in the simple mode.
    engine::Camera* CreateWaterObjects(engine::Camera* currentCamera);
    void UpdateCameraModes(engine::Camera* src, engine::Camera* dest) const;
    // Mirrors points through the plane (x, y, z: unit normal; w: distance).
    static engine::Matrix4x4 CalculateReflectionMatrix(const engine::Vector4& plane);
    // The water plane in `cam`'s space, moved clipPlaneOffset along the normal, facing sideSign.
    engine::Vector4 CameraSpacePlane(const engine::Camera* cam, const engine::Vector3& pos,
                                     const engine::Vector3& normal, float sideSign) const;
    // The wave step: offset and scale from the material and the map's speed, and the light direction.
    void UpdateWaves(float dt);

    BOOST_DESCRIBE_CLASS(KQDayWater, (engine::MonoBehaviour),
                         (waterMode, disablePixelLights, renderTextureSize, clipPlaneOffset, reflectLayers,
                          refractLayers, m_WaterLight, waterFlashDir, waterRelativeSpeedY, userWaterFog,
                          fogStart, fogEnd, testFogAnim, fogAnimTime, fogAnimEndValue, textureSize),
                         (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    static WaterMode Smaller(WaterMode a, WaterMode b) { return a < b ? a : b; }
    engine::Camera* AuxiliaryCamera(std::map<int32_t, engine::Ptr<engine::Camera>>& cameras,
                                    engine::Camera* currentCamera, const char* kind);
    void RenderRefraction(engine::Camera* cam, engine::Camera* aux, engine::Material* material);
    void RenderReflection(engine::Camera* cam, engine::Camera* aux, engine::Material* material,
                          const engine::Vector3& pos, const engine::Vector3& normal);
    void DestroyWaterObjects();
};

BOOST_DESCRIBE_ENUM(KQDayWater::WaterMode, Simple, Reflective, Refractive)
