/*
 * Renders what is seen through or mirrored in a water surface into a texture just before the
 * surface is drawn, and scrolls its waves. For the camera being rendered, OnWillRenderObject
 * settles the mode, fetches that mode's texture and an auxiliary camera, copies the viewer's
 * settings, renders by hand and then sets the shader keywords. Update works apart from this and
 * writes wave offsets and light direction to the shared material. One static flag covers all
 * instances, so water met during such a render does not start another. OnDisable frees the
 * textures and cameras, which are rebuilt on demand.
 */
#include "battle/actors/KQDayWater.h"

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "engine/tween/TweenManager.h"

using engine::Camera;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

bool KQDayWater::s_InsideWater = false;

namespace {
const engine::RunScope::Entry insideWaterEntry =
    engine::RunScope::Value("KQDayWater::s_InsideWater", KQDayWater::s_InsideWater);
}  // namespace

namespace {

// Clears the class-wide guard however the render ends.
struct InsideWaterGuard {
    ~InsideWaterGuard() { KQDayWater::s_InsideWater = false; }
};

// Clears one bit of the mask; a layer number of 4 would turn 0xFF into 0xEF. Without this the
// water would be drawn into its own texture.
int32_t WithoutWaterLayer(int32_t mask) { return mask & ~(1 << KQDayWater::kWaterLayer); }

// The IEEE remainder by 1: the wave step stays within -0.5..0.5 however long the frame.
float Wrap(float v) { return std::remainder(v, 1.0f); }

}  // namespace

void KQDayWater::OnEnable() { engine::AddWillRenderObject(this); }

void KQDayWater::OnDisable() {
    // Unhooked first, so that no render callback can recreate the objects destroyed next.
    engine::RemoveWillRenderObject(this);
    DestroyWaterObjects();
}

void KQDayWater::Start() {
    if (testFogAnim) DoFogFadeAnim();
}

void KQDayWater::Update() { UpdateWaves(engine::Time::deltaTime()); }

void KQDayWater::OnWillRenderObject() {
    if (!waterRenderer) waterRenderer = GetComponent<engine::Renderer>();
    engine::Renderer* renderer = waterRenderer.get();
    if (!isActiveAndEnabled() || renderer == nullptr || renderer->sharedMaterial() == nullptr ||
        !renderer->enabled())
        return;
    Camera* cam = Camera::current();
    // A nested call has to leave here, before the guard below exists; otherwise its destructor
    // would clear the flag of the outer render.
    if (cam == nullptr || s_InsideWater) return;
    s_InsideWater = true;
    InsideWaterGuard guard;

    // Has to be stored before CreateWaterObjects, which works out the mode again from this field
    // and must arrive at the same one.
    m_HardwareWaterSupport = FindHardwareWaterSupport();
    const WaterMode mode = Smaller(m_HardwareWaterSupport, waterMode);
    Camera* aux = CreateWaterObjects(cam);

    const Vector3 pos = transform()->position();
    const Vector3 normal = transform()->up();

    // The pixel light count is a global quality setting, so it is saved here and put back once the
    // auxiliary render is done.
    const int32_t oldPixelLightCount = engine::QualitySettings::pixelLightCount();
    if (disablePixelLights) engine::QualitySettings::SetPixelLightCount(0);

    // Only the camera of the current mode is made for this render, so only that one needs the settings.
    UpdateCameraModes(cam, aux);
    engine::Material* material = renderer->sharedMaterial();
    // In simple mode there is no auxiliary camera, and only the keywords below are set.
    if (aux != nullptr && mode == WaterMode::Refractive) RenderRefraction(cam, aux, material);
    if (aux != nullptr && mode == WaterMode::Reflective) RenderReflection(cam, aux, material, pos, normal);

    if (disablePixelLights) engine::QualitySettings::SetPixelLightCount(oldPixelLightCount);

    const bool refractive = mode == WaterMode::Refractive, reflective = mode == WaterMode::Reflective;
    // Keywords are global shader state, so each one is switched explicitly on or off; exactly one
    // of the three is on afterwards.
    const auto keyword = [](const char* name, bool on) {
        if (on)
            engine::Shader::EnableKeyword(name);
        else
            engine::Shader::DisableKeyword(name);
    };
    keyword("WATER_REFRACTIVE", refractive);
    keyword("WATER_REFLECTIVE", reflective);
    keyword("WATER_SIMPLE", !refractive && !reflective);
}

void KQDayWater::RenderRefraction(Camera* cam, Camera* aux, engine::Material* material) {
    // Refraction is seen from the viewer's own place, so view matrix, position and rotation are
    // all taken over unchanged.
    aux->SetWorldToCameraMatrix(cam->worldToCameraMatrix());
    aux->SetCullingMask(WithoutWaterLayer(refractLayers));
    aux->SetTargetTexture(m_RefractionTexture.get());
    aux->transform()->SetPositionAndRotation(cam->transform()->position(), cam->transform()->rotation());
    // Replaces the near plane that UpdateCameraModes copied, so it has to run after that call.
    aux->SetNearClipPlane(kRefractionNearClip);
    if (userWaterFog) {
        engine::RenderSettings::SetFogStartDistance(fogStart);
        engine::RenderSettings::SetFogEndDistance(fogEnd);
        engine::RenderSettings::SetFog(true);
    }
    aux->Render();
    // The refraction's fog is its own: the scene renders without fog afterwards.
    if (userWaterFog) engine::RenderSettings::SetFog(false);
    material->SetTexture("_RefractionTex", m_RefractionTexture);
}

void KQDayWater::RenderReflection(Camera* cam, Camera* aux, engine::Material* material, const Vector3& pos,
                                  const Vector3& normal) {
    // The plane is stored as normal and d with n·p + d = 0. For water at height 2 facing up and an
    // offset of 0.07, d is -2.07, which puts the mirror slightly above the surface.
    const float d = -Vector3::Dot(normal, pos) - clipPlaneOffset;
    const Vector4 plane(normal.x, normal.y, normal.z, d);
    const Matrix4x4 reflection = CalculateReflectionMatrix(plane);
    const Vector3 oldPos = cam->transform()->position();
    const Vector3 newPos = reflection.MultiplyPoint(oldPos);
    // Points are mirrored first and then viewed. This must be set before CameraSpacePlane, which
    // reads the auxiliary camera's view matrix.
    aux->SetWorldToCameraMatrix(cam->worldToCameraMatrix() * reflection);

    // Clip at the water so that nothing below it shows in the reflection.
    const Vector4 clipPlane = CameraSpacePlane(aux, pos, normal, 1.0f);
    // Built from the viewer's projection, so the image lines up with the screen while the near
    // plane is tilted onto the water.
    aux->SetProjectionMatrix(cam->CalculateObliqueMatrix(clipPlane));
    // Culling goes by the viewer's ordinary projection and unmirrored view, not by the oblique
    // matrix set above.
    aux->SetCullingMatrix(cam->projectionMatrix() * cam->worldToCameraMatrix());
    aux->SetCullingMask(WithoutWaterLayer(reflectLayers));
    aux->SetTargetTexture(m_ReflectionTexture.get());

    // The mirror turns the winding of every face.
    const bool oldCulling = engine::GL::invertCulling();
    // Toggled rather than set to true, so a viewer that already renders with inverted culling also
    // comes out right; the old value is restored after the render.
    engine::GL::SetInvertCulling(!oldCulling);
    aux->transform()->SetPosition(newPos);
    const Vector3 euler = cam->transform()->eulerAngles();
    // Mirroring in level water flips only the pitch: looking 30 degrees down becomes 30 degrees
    // up, while the heading stays.
    aux->transform()->SetEulerAngles(Vector3(-euler.x, euler.y, euler.z));
    aux->Render();
    aux->transform()->SetPosition(oldPos);
    engine::GL::SetInvertCulling(oldCulling);
    material->SetTexture("_ReflectionTex", m_ReflectionTexture);
}

KQDayWater::WaterMode KQDayWater::FindHardwareWaterSupport() const {
    const engine::Renderer* renderer = waterRenderer.get();
    if (renderer == nullptr || renderer->sharedMaterial() == nullptr) return WaterMode::Simple;
    // A material without the tag, or with another value, falls through to simple water.
    const std::string tag = renderer->sharedMaterial()->GetTag("WATERMODE", false, "");
    if (tag == "Refractive") return WaterMode::Refractive;
    if (tag == "Reflective") return WaterMode::Reflective;
    return WaterMode::Simple;
}

KQDayWater::WaterMode KQDayWater::GetWaterMode() const { return Smaller(m_HardwareWaterSupport, waterMode); }

Camera* KQDayWater::CreateWaterObjects(Camera* currentCamera) {
    const WaterMode mode = GetWaterMode();
    const std::string id = std::to_string(GetInstanceID());
    if (mode == WaterMode::Refractive) {
        // The texture is made on first use and again when the configured size changes. The size it
        // was built with is remembered, so an unchanged setting does not rebuild it on each
        // render.
        if (!m_RefractionTexture || m_OldRefractionTextureSize != renderTextureSize) {
            if (m_RefractionTexture) engine::Object::DestroyImmediate(m_RefractionTexture.get());
            // The casts cut off fractions: a size of 512.7 gives 512.
            m_RefractionTexture = std::make_shared<engine::RenderTexture>(
                static_cast<int32_t>(renderTextureSize.x), static_cast<int32_t>(renderTextureSize.y), 16);
            m_RefractionTexture->SetName("__WaterRefraction" + id);
            m_RefractionTexture->SetHideFlags(engine::HideFlags::DontSave);
            m_OldRefractionTextureSize = renderTextureSize;
        }
        return AuxiliaryCamera(m_RefractionCameras, currentCamera, "Water Refr Camera id");
    }
    if (mode == WaterMode::Reflective) {
        // The same scheme as for refraction, but square and with its own size setting.
        if (!m_ReflectionTexture || m_OldReflectionTextureSize != textureSize) {
            if (m_ReflectionTexture) engine::Object::DestroyImmediate(m_ReflectionTexture.get());
            m_ReflectionTexture = std::make_shared<engine::RenderTexture>(textureSize, textureSize, 16);
            m_ReflectionTexture->SetName("__WaterReflection" + id);
            m_ReflectionTexture->SetHideFlags(engine::HideFlags::DontSave);
            m_OldReflectionTextureSize = textureSize;
        }
        return AuxiliaryCamera(m_ReflectionCameras, currentCamera, "Water Refl Camera id");
    }
    return nullptr;
}

Camera* KQDayWater::AuxiliaryCamera(std::map<int32_t, engine::Ptr<Camera>>& cameras, Camera* currentCamera,
                                    const char* kind) {
    const int32_t key = currentCamera->GetInstanceID();
    // Each viewing camera gets its own auxiliary camera, keyed by instance id. An entry whose
    // camera has been destroyed counts as missing and is overwritten below.
    if (auto it = cameras.find(key); it != cameras.end() && it->second) return it->second.get();
    engine::GameObject* go = engine::GameObject::Create(std::string(kind) + std::to_string(GetInstanceID()) +
                                                        " for " + std::to_string(key));
    auto* camera = go->AddComponent<Camera>();
    // Rendered by hand from the water's hook, never by the frame's render pass.
    camera->SetEnabled(false);
    go->AddComponent<engine::Skybox>();
    go->AddComponent<engine::FlareLayer>();
    go->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    go->SetHideFlags(engine::HideFlags::HideAndDontSave);
    cameras[key] = camera;
    return camera;
}

// Repeated for each render, so changes to the viewer carry over. It must run before the two render
// methods, which override some of these values.
void KQDayWater::UpdateCameraModes(Camera* src, Camera* dest) const {
    if (src == nullptr || dest == nullptr) return;
    dest->SetClearFlags(src->clearFlags());
    dest->SetBackgroundColor(src->backgroundColor());
    if (src->clearFlags() == engine::CameraClearFlags::Skybox) {
        const auto* sky = src->GetComponent<engine::Skybox>();
        if (auto* mySky = dest->GetComponent<engine::Skybox>()) {
            // A viewer without a sky material of its own switches the auxiliary camera's skybox
            // off, so a material from an earlier render is not used.
            if (sky == nullptr || sky->material() == nullptr) {
                mySky->SetEnabled(false);
            } else {
                mySky->SetEnabled(true);
                mySky->SetMaterial(sky->m_Material);
            }
        }
    }
    dest->SetFarClipPlane(src->farClipPlane());
    dest->SetNearClipPlane(src->nearClipPlane());
    dest->SetOrthographic(src->orthographic());
    dest->SetFieldOfView(src->fieldOfView());
    dest->SetAspect(src->aspect());
    dest->SetOrthographicSize(src->orthographicSize());
}

// Builds p' = p - 2(n·p + w)n, which is a true mirror only for a unit normal. With plane (0, 1, 0,
// -2), m11 is -1 and m13 is 4, so a point at height 5 goes to -1, as far below height 2 as it was
// above.
Matrix4x4 KQDayWater::CalculateReflectionMatrix(const Vector4& plane) {
    const float x = plane.x, y = plane.y, z = plane.z, w = plane.w;
    Matrix4x4 m;
    m.m00 = 1.0f - 2.0f * x * x;
    m.m01 = -2.0f * x * y;
    m.m02 = -2.0f * x * z;
    m.m03 = -2.0f * w * x;
    m.m10 = -2.0f * y * x;
    m.m11 = 1.0f - 2.0f * y * y;
    m.m12 = -2.0f * y * z;
    m.m13 = -2.0f * w * y;
    m.m20 = -2.0f * z * x;
    m.m21 = -2.0f * z * y;
    m.m22 = 1.0f - 2.0f * z * z;
    m.m23 = -2.0f * w * z;
    m.m30 = 0.0f;
    m.m31 = 0.0f;
    m.m32 = 0.0f;
    m.m33 = 1.0f;
    return m;
}

Vector4 KQDayWater::CameraSpacePlane(const Camera* cam, const Vector3& pos, const Vector3& normal,
                                     float sideSign) const {
    // Uses the same offset as the mirror plane, so the clipping and the reflection agree.
    const Vector3 offsetPos = pos + normal * clipPlaneOffset;
    const Matrix4x4 m = cam->worldToCameraMatrix();
    const Vector3 cpos = m.MultiplyPoint(offsetPos);
    // The normal is transformed as a direction, without translation. sideSign 1 keeps the side the
    // normal points to, and -1 would keep the other.
    const Vector3 cnormal = m.MultiplyVector(normal).normalized() * sideSign;
    return {cnormal.x, cnormal.y, cnormal.z, -Vector3::Dot(cpos, cnormal)};
}

void KQDayWater::UpdateWaves(float dt) {
    if (!waterRenderer) waterRenderer = GetComponent<engine::Renderer>();
    const engine::Renderer* renderer = waterRenderer.get();
    if (renderer == nullptr || renderer->sharedMaterial() == nullptr) return;
    engine::Material* material = renderer->sharedMaterial();
    const Vector4 s = material->GetVector("WaveSpeed");
    const float k = material->GetFloat("_WaveScale");
    // The relative speed is added to y and w only, the second component of each of the two wave
    // layers.
    const Vector4 speed(s.x, s.y + waterRelativeSpeedY, s.z, s.w + waterRelativeSpeedY);
    // The second layer is scaled differently from the first: k 0.1 gives (0.1, 0.1, 0.04, 0.045).
    const Vector4 scale(k, k, k * 0.4f, k * 0.45f);
    // The step is wrapped, not the sum: a step of 1.3 adds 0.3 and one of 0.7 adds -0.3, so a long
    // frame cannot make the offset leap.
    offsetClamped = Vector4(
        offsetClamped.x + Wrap(dt * speed.x * scale.x), offsetClamped.y + Wrap(dt * speed.y * scale.y),
        offsetClamped.z + Wrap(dt * speed.z * scale.z), offsetClamped.w + Wrap(dt * speed.w * scale.w));
    material->SetVector("_WaveOffset", offsetClamped);
    material->SetVector("_WaveScale4", scale);
    // Without a light object the configured direction stands in. It is negated to point towards
    // the light, and the w of 0 marks a direction rather than a position.
    const Vector3 light = m_WaterLight ? m_WaterLight->transform()->forward() : waterFlashDir;
    const Vector3 dir = transform()->rotation() * (-light);
    material->SetVector("_LightDir", Vector4(dir.x, dir.y, dir.z, 0.0f));
}

void KQDayWater::DoFogFadeAnim() {
    engine::Ptr<KQDayWater> self(this);
    // Starts from the scene's current fog end and writes only fogEnd, which takes effect in
    // RenderRefraction while userWaterFog is on. The handle lets the tween outlive the water.
    engine::Tweens::Value(engine::RenderSettings::fogEndDistance(), fogAnimEndValue, fogAnimTime,
                          [self](float v) {
                              if (KQDayWater* water = self.get()) water->fogEnd = v;
                          });
}

void KQDayWater::DestroyWaterObjects() {
    if (m_ReflectionTexture) engine::Object::DestroyImmediate(m_ReflectionTexture.get());
    // The pointer is reset as well, because CreateWaterObjects takes an empty one as the sign to
    // build a new texture.
    m_ReflectionTexture.reset();
    if (m_RefractionTexture) engine::Object::DestroyImmediate(m_RefractionTexture.get());
    m_RefractionTexture.reset();
    for (auto* cameras : {&m_ReflectionCameras, &m_RefractionCameras}) {
        // Destroys the whole game object made by AuxiliaryCamera, not just its camera component.
        for (auto& [key, camera] : *cameras)
            if (camera) engine::Object::DestroyImmediate(camera->gameObject());
        cameras->clear();
    }
}

ENGINE_COMPONENT_DEFINE(KQDayWater)
