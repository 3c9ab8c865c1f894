/*
 * Exercises the static side of rendering: pooled temporary textures, the record of blits, scene
 * settings, lights and component types that are added by name. The tests write through static
 * calls or through components and read the result back through other accessors. The settings
 * belong to the current engine, so a test that constructs another engine sees defaults again. Blit
 * records pile up in call order until they are cleared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class RenderStateTest : public testsupport::EngineTest {};

TEST_F(RenderStateTest, TemporaryTargetsAreReusedOnceReleased) {
    auto a = RenderTexture::GetTemporary(256, 128, 16);
    EXPECT_EQ(a->width(), 256);
    EXPECT_EQ(a->height(), 128);
    EXPECT_EQ(a->depth(), 16);
    EXPECT_TRUE(a->IsCreated());
    auto b = RenderTexture::GetTemporary(256, 128, 16);
    EXPECT_NE(a, b);  // a is still in use
    EXPECT_EQ(RenderTexture::temporaryCount(), 2);

    RenderTexture::ReleaseTemporary(a);
    // The size and depth match both textures, but b has not been released, so a is the one that
    // can be handed out again.
    EXPECT_EQ(RenderTexture::GetTemporary(256, 128, 16), a);
    EXPECT_NE(RenderTexture::GetTemporary(256, 128, 0), a);  // another depth is another texture
}

TEST_F(RenderStateTest, BlitsAreRecordedAndTheActiveTargetIsTheDefaultDestination) {
    Texture2D source("Scene", 64, 64);
    auto target = std::make_shared<RenderTexture>(64, 64, 0);
    target->SetName("Reflection");
    Material effect;
    effect.SetName("Bloom");
    // Blit takes raw pointers, so the shared target stays owned by the test. The record keeps the
    // names of source, destination and material along with the pass.
    Graphics::Blit(&source, target.get(), &effect, 2);
    RenderTexture::SetActive(target);
    // This overload names neither a destination nor a pass. The record then shows the active
    // render texture as destination and -1 as the pass.
    Graphics::Blit(&source, &effect);

    auto calls = Graphics::blitCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].sourceName, "Scene");
    EXPECT_EQ(calls[0].destName, "Reflection");
    EXPECT_EQ(calls[0].materialName, "Bloom");
    EXPECT_EQ(calls[0].pass, 2);
    EXPECT_EQ(calls[1].dest, target.get());
    EXPECT_EQ(calls[1].pass, -1);
    Graphics::ClearBlitCalls();
    EXPECT_TRUE(Graphics::blitCalls().empty());
}

TEST_F(RenderStateTest, RenderSettingsBelongToTheEngine) {
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 300.0f);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
    // The ambient light is read back as the sky colour, so the two accessors have to stay tied to
    // one value.
    RenderSettings::SetAmbientLight(Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(RenderSettings::ambientSkyColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    auto sky = std::make_shared<Material>();
    RenderSettings::SetSkybox(sky);
    EXPECT_EQ(RenderSettings::skybox(), sky.get());
    DynamicGI::UpdateEnvironment();
    DynamicGI::UpdateEnvironment();
    EXPECT_EQ(DynamicGI::updateEnvironmentCount(), 2);

    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    RenderSettings::SetSun(sun);
    EXPECT_EQ(RenderSettings::sun(), sun);
    // Destroys the light component itself, not its game object. The setting must then read as null
    // instead of handing out a pointer to a dead light.
    Object::DestroyImmediate(sun);
    EXPECT_EQ(RenderSettings::sun(), nullptr);

    // The fixture's engine is still alive here, yet the static accessors now answer for the new
    // one: fog, skybox and the update count of 2 are no longer seen.
    Engine fresh;  // a new engine starts from the defaults
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    EXPECT_EQ(DynamicGI::updateEnvironmentCount(), 0);
}

TEST_F(RenderStateTest, LightsAreFoundByType) {
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->SetType(LightType::Directional);
    sun->SetIntensity(1.2f);
    auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
    EXPECT_EQ(lamp->type(), LightType::Point);
    // The lamp was left at its default type, Point, so the query for directional lights returns
    // the sun alone.
    EXPECT_EQ(Light::GetLights(LightType::Directional), std::vector<Light*>{sun});
    lamp->SetEnabled(false);
    EXPECT_FALSE(lamp->enabled());

    EXPECT_EQ(QualitySettings::pixelLightCount(), 4);
    // A negative count is clamped to 0 and not stored as given.
    QualitySettings::SetPixelLightCount(-1);
    EXPECT_EQ(QualitySettings::pixelLightCount(), 0);
}

TEST_F(RenderStateTest, TypesAreRegisteredByName) {
    RegisterRenderTypes();
    GameObject* go = GameObject::Create("Fx");
    Component* ps = ComponentTypes::Add(go, "ParticleSystem");
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->GetTypeName(), "ParticleSystem");
    Component* r = ComponentTypes::Add(go, "ParticleSystemRenderer");
    EXPECT_TRUE(ComponentTypes::IsInstanceOf(r, "Renderer"));
    // "Renderer" works as a base type in IsInstanceOf above, but it cannot be added itself: Add
    // reports that with null.
    EXPECT_EQ(ComponentTypes::Add(go, "Renderer"), nullptr);
    for (const char* name : {"TextMesh", "PlayableDirector", "VideoPlayer"})
        EXPECT_NE(ComponentTypes::Add(go, name), nullptr) << name;
}

}  // namespace
