/*
 * Checks the water's wave offsets, its mirror and clip-plane mathematics, and the extra renders it
 * makes for reflection and refraction. Rendering a camera by hand reaches the water's render hook,
 * which settles on a mode, finds or creates an auxiliary camera for the rendering one, draws into
 * a texture and binds that to the water's material. Shader keywords, fog, pixel lights, culling
 * and the s_InsideWater guard are global, so the main fixture resets several of them before each
 * test. A second fixture repeats the main checks on the water of the sample map.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ActorContentSupport.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/KQDayWater.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "support/EngineFixture.h"

namespace battle_test {
namespace {

using engine::Camera;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;
using Mode = KQDayWater::WaterMode;

// Compares each component with a tolerance, because the values come out of chains of float
// multiplications and rotations.
void ExpectNearWater(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
void ExpectNearWater(const Vector4& a, const Vector4& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
    EXPECT_NEAR(a.w, b.w, eps);
}
void ExpectNearWater(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-4f) {
    // The index in the message tells which of the 16 elements differs.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], eps) << "element " << i;
}

class KQDayWaterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterBattleActorTypes();
        // The guard is static: if it were left set by an earlier test, no water would render at
        // all.
        KQDayWater::s_InsideWater = false;
        engine::GL::SetInvertCulling(false);
        // The refraction test expects this value again after rendering, so the two numbers belong
        // together.
        engine::QualitySettings::SetPixelLightCount(4);
        // Keywords are global too. With all three off, one found enabled later was enabled by a
        // render in the same test.
        for (const char* k : {"WATER_SIMPLE", "WATER_REFLECTIVE", "WATER_REFRACTIVE"})
            engine::Shader::DisableKeyword(k);
    }

    // A water plane on the water layer with a material tagged `tag` (no tag when empty).
    KQDayWater* NewWater(const std::string& tag, Mode wanted,
                         const std::function<void(KQDayWater*)>& author = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("KQDayWater");
        // The object stays inactive while it is put together, so that the component's start-up
        // code runs at SetActive(true) and sees the mode and whatever the author callback has set.
        go->SetActive(false);
        go->SetLayer(KQDayWater::kWaterLayer);
        // Each call replaces the fixture's material, so material_ belongs to the water made last.
        material_ = std::make_shared<engine::Material>();
        if (!tag.empty()) material_->SetOverrideTag("WATERMODE", tag);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material_);
        auto* water = go->AddComponent<KQDayWater>();
        water->waterMode = wanted;
        // Runs before activation; settings that are read on start have to be made in here, not
        // after NewWater returns.
        if (author) author(water);
        go->SetActive(true);
        return water;
    }
    // A camera above and behind the water looking down at it, rendered by hand.
    Camera* NewCamera() {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        auto* cam = go->AddComponent<Camera>();
        // A disabled camera draws only when a test calls Render, which keeps the number of renders
        // exact.
        cam->SetEnabled(false);
        go->transform()->SetPosition(Vector3(0.0f, 10.0f, -8.0f));
        go->transform()->SetEulerAngles(Vector3(50.0f, 0.0f, 0.0f));
        cam->SetFieldOfView(40.0f);
        cam->SetNearClipPlane(0.5f);
        cam->SetFarClipPlane(200.0f);
        return cam;
    }
    // Returns null when the water has no auxiliary camera for cam. It searches with find, so
    // looking does not add an entry to the map.
    static Camera* Aux(const std::map<int32_t, engine::Ptr<Camera>>& cameras, const Camera* cam) {
        auto it = cameras.find(cam->GetInstanceID());
        return it != cameras.end() ? it->second.get() : nullptr;
    }
    static bool Keyword(const char* k) { return engine::Shader::IsKeywordEnabled(k); }

    std::shared_ptr<engine::Material> material_;
};

TEST_F(KQDayWaterTest, WavesDriftWithTheMapSpeedAndWrapEachStep) {
    KQDayWater* water = NewWater("Refractive", Mode::Refractive);
    // Together with the scale of 0.5 this gives per-axis scales of 0.5, 0.5, 0.2 and 0.225: z
    // takes 0.4 of the scale and w 0.45.
    material_->SetVector("WaveSpeed", Vector4(1.0f, 2.0f, -3.0f, 4.0f));
    material_->SetFloat("_WaveScale", 0.5f);
    water->waterFlashDir = Vector3(0.0f, -1.0f, 0.0f);
    water->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));

    // Stopped map: only the material's own speed.
    water->UpdateWaves(0.1f);
    // Each part is step times speed times scale, starting from zero: x 0.1*1*0.5 = 0.05, y
    // 0.1*2*0.5 = 0.1, z 0.1*-3*0.2 = -0.06, w 0.1*4*0.225 = 0.09.
    ExpectNearWater(water->offsetClamped, Vector4(0.05f, 0.1f, -0.06f, 0.09f));
    ExpectNearWater(material_->GetVector("_WaveScale4"), Vector4(0.5f, 0.5f, 0.2f, 0.225f));
    // The flash direction is negated, giving (0, 1, 0), and the water's turn about y leaves a
    // vertical vector alone.
    ExpectNearWater(material_->GetVector("_LightDir"), Vector4(0.0f, 1.0f, 0.0f, 0.0f));

    // Running map: y and w take the scroll speed; a step of 1.3 adds 0.3 and one of 0.7 adds -0.3, while
    // the sum itself is left unwrapped.
    water->offsetClamped = Vector4(2.0f, 2.0f, 2.0f, 2.0f);
    // The offsets start at 2 so that a wrapped sum could be told apart: wrapping it would lose the
    // whole units.
    water->waterRelativeSpeedY = 3.2f;
    water->UpdateWaves(0.5f);
    // x: 0.5*1*0.5 = 0.25; y: 0.5*5.2*0.5 = 1.3 -> 0.3; z: 0.5*-3*0.2 = -0.3; w: 0.5*7.2*0.225 = 0.81 ->
    // -0.19
    ExpectNearWater(water->offsetClamped, Vector4(2.25f, 2.3f, 1.7f, 1.81f));
    ExpectNearWater(material_->GetVector("_WaveOffset"), water->offsetClamped);

    // With a light its forward direction wins, turned by the water's rotation.
    engine::GameObject* lightGo = engine::GameObject::Create("Light");
    water->m_WaterLight = lightGo->AddComponent<engine::Light>();
    lightGo->transform()->SetEulerAngles(Vector3(0.0f, 0.0f, 0.0f));  // forward +z
    // A step of zero leaves the offsets alone and refreshes the light direction only.
    water->UpdateWaves(0.0f);
    // -forward = (0, 0, -1), turned 90 degrees about y: (-1, 0, 0).
    ExpectNearWater(material_->GetVector("_LightDir"), Vector4(-1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(KQDayWaterTest, ReflectionMatrixAndCameraSpacePlaneMatchHandValues) {
    // Plane y = 2 (normal up, distance -2): rows (1,0,0,0), (0,-1,0,4), (0,0,1,0), (0,0,0,1).
    const Matrix4x4 r = KQDayWater::CalculateReflectionMatrix(Vector4(0.0f, 1.0f, 0.0f, -2.0f));
    // The plane's distance enters as -2 * 1 * -2 = 4 in the y row, so a point's y becomes 4 - y.
    Matrix4x4 expected = Matrix4x4::identity();
    expected.m11 = -1.0f;
    expected.m13 = 4.0f;
    ExpectNearWater(r, expected);
    // The point lies 3 above the plane y = 2 and lands 3 below it, at -1; x and z are untouched.
    ExpectNearWater(r.MultiplyPoint(Vector3(1.0f, 5.0f, 3.0f)), Vector3(1.0f, -1.0f, 3.0f));

    // A slanted unit normal: n = (0.6, 0.8, 0), w = 1.
    const Matrix4x4 s = KQDayWater::CalculateReflectionMatrix(Vector4(0.6f, 0.8f, 0.0f, 1.0f));
    // The diagonal is 1 - 2*0.6*0.6 = 0.28, the mixed term -2*0.6*0.8 = -0.96 and the shift
    // -2*0.6*1 = -1.2. This form needs a unit normal, and 0.36 + 0.64 = 1 holds.
    ExpectNearWater(s.GetRow(0), Vector4(1.0f - 0.72f, -0.96f, 0.0f, -1.2f));
    ExpectNearWater(s.GetRow(1), Vector4(-0.96f, 1.0f - 1.28f, 0.0f, -1.6f));
    ExpectNearWater(s.GetRow(2), Vector4(0.0f, 0.0f, 1.0f, 0.0f));
    ExpectNearWater(s.GetRow(3), Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    // Mirroring twice gives the point back.
    ExpectNearWater((s * s).MultiplyPoint(Vector3(3.0f, -2.0f, 7.0f)), Vector3(3.0f, -2.0f, 7.0f));

    // A camera at (0, 5, 0) with no rotation: camera space is world shifted down 5 with z flipped. The
    // plane through (0, 1, 0) lifted by the offset 0.07 lies at camera y = -3.93, normal up.
    KQDayWater* water = NewWater("", Mode::Simple);
    Camera* cam = NewCamera();
    cam->transform()->SetPositionAndRotation(Vector3(0.0f, 5.0f, 0.0f), engine::Quaternion::identity());
    // The lifted point is at y 1.07, which is 1.07 - 5 = -3.93 in camera space. The last component
    // is minus the dot product of point and normal, hence +3.93.
    ExpectNearWater(water->CameraSpacePlane(cam, Vector3(0.0f, 1.0f, 0.0f), Vector3::up(), 1.0f),
               Vector4(0.0f, 1.0f, 0.0f, 3.93f));
    // The sign turns the normal and the distance but not the lift: the plane still passes through
    // y 1.07, not 0.93.
    ExpectNearWater(water->CameraSpacePlane(cam, Vector3(0.0f, 1.0f, 0.0f), Vector3::up(), -1.0f),
               Vector4(0.0f, -1.0f, 0.0f, -3.93f));
}

TEST_F(KQDayWaterTest, RefractionRendersBelowTheSurfaceIntoItsTexture) {
    KQDayWater* water = NewWater("Refractive", Mode::Refractive, [](KQDayWater* w) {
        w->userWaterFog = true;
        w->fogStart = 3.0f;
        w->fogEnd = 40.0f;
        // All bits set, so the water must take out of the mask itself whatever it does not want
        // drawn.
        w->refractLayers = engine::LayerMask(-1);
    });
    Camera* cam = NewCamera();
    cam->Render();

    ASSERT_EQ(water->m_RefractionCameras.size(), 1u);
    // Refraction alone is at work; the reflection side must not create anything.
    EXPECT_TRUE(water->m_ReflectionCameras.empty());
    Camera* aux = Aux(water->m_RefractionCameras, cam);
    ASSERT_NE(aux, nullptr);
    const std::string id = std::to_string(water->GetInstanceID());
    EXPECT_EQ(aux->gameObject()->name(),
              "Water Refr Camera id" + id + " for " + std::to_string(cam->GetInstanceID()));
    // The auxiliary camera stays disabled, so it draws only when the water tells it to and not as
    // a camera of its own.
    EXPECT_FALSE(aux->enabled());
    EXPECT_NE(aux->GetComponent<engine::Skybox>(), nullptr);
    EXPECT_NE(aux->GetComponent<engine::FlareLayer>(), nullptr);
    EXPECT_TRUE(engine::HasFlag(aux->gameObject()->hideFlags(), engine::HideFlags::HideInHierarchy));
    EXPECT_EQ(aux->renderCalls(), 1);
    EXPECT_EQ(aux->lastRenderWidth(), 600);
    EXPECT_EQ(aux->lastRenderHeight(), 800);
    EXPECT_EQ(water->m_RefractionTexture->name(), "__WaterRefraction" + id);
    EXPECT_EQ(water->m_RefractionTexture->depth(), 16);
    // Every layer was allowed, yet bit 4 is cleared in the mask the camera ends up with.
    EXPECT_EQ(aux->cullingMask(), ~(1 << 4));
    // The near plane is moved far out from the source camera's 0.5, while the far plane and the
    // field of view are copied.
    EXPECT_FLOAT_EQ(aux->nearClipPlane(), 14.6f);
    EXPECT_FLOAT_EQ(aux->farClipPlane(), 200.0f);
    EXPECT_FLOAT_EQ(aux->fieldOfView(), 40.0f);
    ExpectNearWater(aux->transform()->position(), cam->transform()->position());
    // Refraction looks from the same place as the source camera, so unlike the reflection its view
    // matrix is not mirrored.
    ExpectNearWater(aux->worldToCameraMatrix(), cam->worldToCameraMatrix());
    EXPECT_EQ(material_->GetTexture("_RefractionTex"), water->m_RefractionTexture.get());
    EXPECT_TRUE(Keyword("WATER_REFRACTIVE"));
    EXPECT_FALSE(Keyword("WATER_REFLECTIVE"));
    EXPECT_FALSE(Keyword("WATER_SIMPLE"));
    // The fog was the refraction's own and is off again; the pixel lights are back; the guard is clear.
    EXPECT_FALSE(engine::RenderSettings::fog());
    // Only the fog switch goes back; the distances written for the refraction stay in the render
    // settings.
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 3.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 40.0f);
    EXPECT_EQ(engine::QualitySettings::pixelLightCount(), 4);
    EXPECT_FALSE(KQDayWater::s_InsideWater);

    // The same camera again reuses everything; a new texture size remakes only the texture.
    engine::RenderTexture* first = water->m_RefractionTexture.get();
    cam->Render();
    // The old pointer is kept for comparing addresses only and is not dereferenced.
    EXPECT_EQ(water->m_RefractionTexture.get(), first);
    EXPECT_EQ(aux->renderCalls(), 2);
    // The fractions show that sizes are cut, not rounded: 300.7 gives 300, where rounding would
    // give 301.
    water->renderTextureSize = engine::Vector2(300.7f, 400.2f);
    cam->Render();
    EXPECT_NE(water->m_RefractionTexture.get(), first);
    // The camera survives the change of size; it is simply pointed at the new texture.
    EXPECT_EQ(Aux(water->m_RefractionCameras, cam), aux);
    EXPECT_EQ(aux->lastRenderWidth(), 300);
    EXPECT_EQ(aux->lastRenderHeight(), 400);

    // A second rendering camera gets its own auxiliary camera.
    Camera* other = NewCamera();
    other->Render();
    // Entries are keyed by the rendering camera's instance id, so the two cameras do not share
    // one.
    EXPECT_EQ(water->m_RefractionCameras.size(), 2u);

    // Switching the water off destroys the auxiliary objects.
    engine::Ptr<Camera> auxHandle(aux);
    water->SetEnabled(false);
    // The Ptr handle turns null once its object is destroyed, which a raw pointer could not show.
    EXPECT_FALSE(auxHandle);
    EXPECT_TRUE(water->m_RefractionCameras.empty());
    EXPECT_EQ(water->m_RefractionTexture, nullptr);
}

TEST_F(KQDayWaterTest, ReflectionMirrorsTheCameraThroughTheWaterPlane) {
    // Wanted reflective on a material that could refract: the reflection only.
    KQDayWater* water = NewWater("Refractive", Mode::Reflective);
    water->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    Camera* cam = NewCamera();
    // Copied before the render, because the reflection pass moves the auxiliary camera and the
    // check below needs the original position.
    const Vector3 camPos = cam->transform()->position();
    cam->Render();

    EXPECT_TRUE(water->m_RefractionCameras.empty());
    Camera* aux = Aux(water->m_ReflectionCameras, cam);
    ASSERT_NE(aux, nullptr);
    // The reflection texture comes out square here, independent of the 600 by 800 used for
    // refraction.
    EXPECT_EQ(aux->lastRenderWidth(), 512);
    EXPECT_EQ(aux->lastRenderHeight(), 512);
    EXPECT_EQ(water->m_ReflectionTexture->name(),
              "__WaterReflection" + std::to_string(water->GetInstanceID()));
    EXPECT_EQ(material_->GetTexture("_ReflectionTex"), water->m_ReflectionTexture.get());
    EXPECT_TRUE(Keyword("WATER_REFLECTIVE"));
    EXPECT_FALSE(Keyword("WATER_REFRACTIVE"));
    EXPECT_FALSE(Keyword("WATER_SIMPLE"));

    // Plane y = 1.07 (water at y 1 plus the offset): the view is the camera's times the mirror.
    const Matrix4x4 mirror = KQDayWater::CalculateReflectionMatrix(Vector4(0.0f, 1.0f, 0.0f, -1.07f));
    // The mirror stands on the right, so a world point is reflected first and then taken into the
    // source camera's space.
    ExpectNearWater(aux->worldToCameraMatrix(), cam->worldToCameraMatrix() * mirror);
    // The clip plane is expressed in the auxiliary camera's mirrored space, then built into the
    // source camera's projection, so that the near plane follows the water surface.
    const Vector4 clip = water->CameraSpacePlane(aux, Vector3(0.0f, 1.0f, 0.0f), Vector3::up(), 1.0f);
    ExpectNearWater(aux->projectionMatrix(), cam->CalculateObliqueMatrix(clip));
    // Culling uses the source camera's unmirrored projection and view, not the matrices the
    // reflection is drawn with.
    ExpectNearWater(aux->cullingMatrix(), cam->projectionMatrix() * cam->worldToCameraMatrix());
    // The mirrored pose is used for the render only; the culling is restored.
    ExpectNearWater(aux->transform()->position(), camPos);
    // Euler angles read from 0 to 360, so the flipped pitch of -50 comes back as 310. The flip
    // stays on the transform while the position is already back at the camera's.
    EXPECT_NEAR(aux->transform()->eulerAngles().x, 360.0f - 50.0f, 1e-3f);
    // A mirror turns the winding of triangles round, so culling has to be inverted during the
    // pass; left on, it would affect every later render.
    EXPECT_FALSE(engine::GL::invertCulling());
}

TEST_F(KQDayWaterTest, ModeFollowsTheMaterialTag) {
    // The support comes from the tag, and the mode used is the lower of support and wish: a wish
    // for refraction on a "Reflective" material gives reflection, and a wish for simple water on a
    // "Refractive" one stays simple.
    struct Case {
        const char* tag;
        Mode wanted;
        Mode support;
        const char* keyword;
    };
    const Case cases[] = {
        {"", Mode::Refractive, Mode::Simple, "WATER_SIMPLE"},
        {"Bubbles", Mode::Refractive, Mode::Simple, "WATER_SIMPLE"},
        {"Reflective", Mode::Refractive, Mode::Reflective, "WATER_REFLECTIVE"},
        {"Refractive", Mode::Simple, Mode::Refractive, "WATER_SIMPLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        KQDayWater* water = NewWater(c.tag, c.wanted);
        Camera* cam = NewCamera();
        cam->Render();
        EXPECT_EQ(water->m_HardwareWaterSupport, c.support);
        EXPECT_TRUE(Keyword(c.keyword));
        const bool simple = std::string(c.keyword) == "WATER_SIMPLE";
        // Simple water creates no auxiliary camera at all; in the other modes at least one of the
        // two maps must be filled.
        EXPECT_EQ(water->m_RefractionCameras.empty() && water->m_ReflectionCameras.empty(), simple);
        // Destroyed at once, so that the camera of the next case does not draw this water as well.
        engine::GameObject::DestroyImmediate(water->gameObject());
    }
}

TEST_F(KQDayWaterTest, NothingRendersWithoutARendererOrWhileInsideWater) {
    KQDayWater* water = NewWater("Refractive", Mode::Refractive);
    Camera* cam = NewCamera();
    // An auxiliary camera's render never draws water again.
    KQDayWater::s_InsideWater = true;
    // With the guard set by hand, the render behaves as if it came from inside a water pass.
    cam->Render();
    EXPECT_TRUE(water->m_RefractionCameras.empty());
    // Cleared before the next check; otherwise that one would pass because of the guard and not
    // because of the renderer.
    KQDayWater::s_InsideWater = false;
    // A disabled renderer, and a camera whose mask leaves the water out, skip the hook.
    water->GetComponent<engine::Renderer>()->SetEnabled(false);
    cam->Render();
    EXPECT_TRUE(water->m_RefractionCameras.empty());
    // The renderer is switched on again so that the mask alone can be the reason for the next
    // empty result.
    water->GetComponent<engine::Renderer>()->SetEnabled(true);
    cam->SetCullingMask(~(1 << KQDayWater::kWaterLayer));
    cam->Render();
    EXPECT_TRUE(water->m_RefractionCameras.empty());
    // Outside a render there is no camera.
    water->OnWillRenderObject();
    // The hook is called directly here, so it must return without creating anything when no camera
    // is rendering.
    EXPECT_TRUE(water->m_RefractionCameras.empty());
}

TEST_F(KQDayWaterTest, FogFadeRunsOnStartAndReachesItsEnd) {
    engine::RenderSettings::SetFogEndDistance(100.0f);
    KQDayWater* water = NewWater("Refractive", Mode::Refractive, [](KQDayWater* w) {
        // Has to be set before activation, because the fade is started by the component's own
        // start-up.
        w->testFogAnim = true;
        w->fogAnimTime = 1.0f;
        w->fogAnimEndValue = 20.0f;
        w->fogEnd = 100.0f;
    });
    // Thirty frames of 1/60 s are half of the one-second fade, so the value must lie strictly
    // between both ends.
    Step(30, 1.0f / 60.0f);
    EXPECT_LT(water->fogEnd, 100.0f);
    EXPECT_GT(water->fogEnd, 20.0f);
    Step(40, 1.0f / 60.0f);
    // Seventy frames run about 0.17 s past the end of the fade; the value must rest on 20 and not
    // overshoot.
    EXPECT_FLOAT_EQ(water->fogEnd, 20.0f);
}

// Has a fixture of its own because it loads a scene from the content instead of building the water
// by hand.
class KQDayWaterContentTest : public actors_test::ActorContentTest {};

TEST_F(KQDayWaterContentTest, TheSampleMapsWaterRefractsAndDriftsWithTheMap) {
    auto op = engine::AssetCatalog::LoadSceneAsync("StageScenes/map_sample_01",
                                                   engine::LoadSceneMode::Additive, true, 100);
    // Loading is asynchronous and advances with the steps. The limit of 20 turns a load that never
    // finishes into a failed assertion instead of an endless loop.
    for (int i = 0; i < 20 && !op->isDone(); ++i) Step();
    ASSERT_TRUE(op->isDone());
    engine::GameObject* go = engine::GameObject::Find("KQDayWater");
    ASSERT_NE(go, nullptr);
    auto* water = go->GetComponent<KQDayWater>();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(go->layer(), KQDayWater::kWaterLayer);
    EXPECT_TRUE(water->userWaterFog);

    engine::GameObject* camGo = engine::GameObject::Create("StageCamera");
    camGo->transform()->SetPosition(Vector3(0.0f, 20.0f, -10.0f));
    camGo->transform()->SetEulerAngles(Vector3(60.0f, 0.0f, 0.0f));
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetEnabled(false);
    cam->Render();
    EXPECT_EQ(water->m_HardwareWaterSupport, Mode::Refractive);
    // Checks with count first, since operator[] would insert an empty entry for an unknown camera.
    Camera* aux = water->m_RefractionCameras.count(cam->GetInstanceID()) != 0
                      ? water->m_RefractionCameras[cam->GetInstanceID()].get()
                      : nullptr;
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->lastRenderWidth(), 600);
    EXPECT_EQ(aux->lastRenderHeight(), 800);
    // The map's water uses its own fog, and it must be off again once the render is over.
    EXPECT_FALSE(engine::RenderSettings::fog());

    // The map writes its speed; the waves take it on y and w.
    engine::Material* material = go->GetComponent<engine::Renderer>()->sharedMaterial();
    // Speed and scale are read from the material, so the expected offsets follow the map's content
    // and need no fixed numbers here.
    const Vector4 speed = material->GetVector("WaveSpeed");
    const float k = material->GetFloat("_WaveScale");
    // From zero, the offset after one step is exactly that step's wrapped share.
    water->offsetClamped = Vector4();
    water->waterRelativeSpeedY = 0.8f;
    water->UpdateWaves(0.5f);
    // std::remainder by 1 rounds to the nearest whole number and so yields -0.5 to 0.5: 1.3
    // becomes 0.3 and 0.81 becomes -0.19, the same wrap as in the hand-made case.
    EXPECT_NEAR(water->offsetClamped.x, std::remainder(0.5f * speed.x * k, 1.0f), 1e-5f);
    EXPECT_NEAR(water->offsetClamped.y, std::remainder(0.5f * (speed.y + 0.8f) * k, 1.0f), 1e-5f);
    EXPECT_NEAR(water->offsetClamped.w, std::remainder(0.5f * (speed.w + 0.8f) * k * 0.45f, 1.0f), 1e-5f);
}

}  // namespace
}  // namespace battle_test
