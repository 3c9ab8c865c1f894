/*
 * Drives particle elements on a camera-rendered canvas and checks what they leave behind: the
 * baked mesh, the scale taken from the element tree, the trail element, the shift of world
 * particles and the chosen texture. The elements made here emit nothing on their own, so the
 * number of particles is whatever a test passes to Emit. Scale, parent and main texture answer at
 * once after a change, while the mesh follows at the next Step. The list of active elements and
 * the particle buffer are static, shared by the elements rather than held by one of them.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "ui/framework/widgets/UguiParticle.h"

namespace widgettest {
namespace {

using namespace engine;

class UguiParticleTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        GameObject* camGo = GameObject::Create("UICamera");
        cam = camGo->AddComponent<Camera>();
        canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<RectTransform>();
        auto* canvas = canvasGo->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(cam);
        Step(1);
    }
    // An element with its particle system, emitting nothing by itself.
    UguiParticle* Element(const std::string& name, Transform* parent) {
        RectTransform* rt = MakeRect(name, parent);
        GameObject* go = rt->gameObject();
        // The object stays inactive while it is put together, so play-on-awake is already off, the
        // rate is zero and the renderer exists when SetActive(true) brings the element up.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->m_PlayOnAwake = false;
        ps->m_RateOverTime = 0.0f;
        go->AddComponent<ParticleSystemRenderer>();
        auto* e = go->AddComponent<UguiParticle>();
        go->SetActive(true);
        return e;
    }
    Camera* cam = nullptr;
    GameObject* canvasGo = nullptr;
};

TEST_F(UguiParticleTest, ParticlesAreBakedIntoTheCanvasRendererEachFrameAndTheRendererIsOff) {
    UguiParticle* e = Element("Fx", canvasGo->transform());
    ParticleSystem* ps = e->GetComponent<ParticleSystem>();
    EXPECT_FALSE(e->GetComponent<ParticleSystemRenderer>()->enabled());
    // The list is static, so a size of one also requires that no element of an earlier test is
    // still in it.
    EXPECT_EQ(UguiParticle::activeParticles().size(), 1u);
    Step(1);
    CanvasRenderer* cr = e->GetComponent<CanvasRenderer>();
    ASSERT_NE(cr, nullptr);
    EXPECT_TRUE(cr->hasMesh());
    EXPECT_TRUE(cr->mesh().vertices().empty());  // no particles: the cleared mesh
    EXPECT_FLOAT_EQ(e->transform()->localPosition().z, 0.01f);
    ps->Emit(3);
    Step(1);
    // Each particle is baked as a quad: 3 particles * 4 vertices = 12.
    EXPECT_EQ(cr->mesh().vertices().size(), 12u);
    e->SetScale(2.0f);
    // Read after SetScale but before the step: the mesh still holds the bake at scale 1, so the
    // same corner can be compared with its doubled position afterwards.
    const float before = cr->mesh().vertices()[2].x;
    Step(1);
    EXPECT_NEAR(cr->mesh().vertices()[2].x, 2.0f * before, 1e-4f);
    // The counter is taken before disabling; two more frames must not add an upload to it.
    const int uploads = cr->meshUploads();
    e->SetEnabled(false);
    EXPECT_TRUE(UguiParticle::activeParticles().empty());
    Step(2);
    EXPECT_EQ(cr->meshUploads(), uploads);
}

TEST_F(UguiParticleTest, NestedElementsTakeTheRootsScaleAndDisablingTheMiddleOneHandsItsChildrenUp) {
    UguiParticle* root = Element("Root", canvasGo->transform());
    UguiParticle* mid = Element("Mid", root->transform());
    UguiParticle* leaf = Element("Leaf", mid->transform());
    root->SetScale(3.0f);
    // The leaf keeps its own 9 while it follows the root, but scale() answers the root's 3. The 9
    // shows again once the leaf ignores its parent and becomes a root itself.
    leaf->SetScale(9.0f);
    EXPECT_TRUE(root->bRoot());
    EXPECT_EQ(leaf->parentElement(), mid);
    EXPECT_FLOAT_EQ(leaf->scale(), 3.0f);
    mid->SetEnabled(false);
    EXPECT_EQ(leaf->parentElement(), root);
    // The one child is the leaf, which has taken the place of the disabled middle element.
    EXPECT_EQ(root->childCount(), 1u);
    leaf->SetIgnoreParent(true);
    EXPECT_TRUE(leaf->bRoot());
    EXPECT_FLOAT_EQ(leaf->scale(), 9.0f);
}

TEST_F(UguiParticleTest, TrailsGetOneElementOfTheirOwn) {
    UguiParticle* e = Element("Fx", canvasGo->transform());
    ParticleSystem* ps = e->GetComponent<ParticleSystem>();
    ps->SetTrailsEnabled(true);
    ps->Emit(2);
    Step(2);
    UguiParticle* trail = e->trailParticle();
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->bTrail());
    EXPECT_EQ(trail->gameObject()->name(), "UguiParticle Trail");
    EXPECT_TRUE(trail->enabled());
    EXPECT_EQ(e->transform()->childCount(), 1);
    Step(2);
    EXPECT_EQ(e->trailParticle(), trail);  // reused
    EXPECT_EQ(e->transform()->childCount(), 1);
    // Turning trails off disables the trail element without destroying it, so the pointer taken
    // earlier can still be asked.
    ps->SetTrailsEnabled(false);
    Step(1);
    EXPECT_FALSE(trail->enabled());
}

TEST_F(UguiParticleTest, AWorldSystemMovedWithTheElementShiftsItsParticlesByWhatTheScaleDoesNotCarry) {
    UguiParticle* e = Element("Fx", canvasGo->transform());
    ParticleSystem* ps = e->GetComponent<ParticleSystem>();
    ps->main().SetSimulationSpace(ParticleSystemSimulationSpace::World);
    ps->main().SetScalingMode(ParticleSystemScalingMode::Hierarchy);
    // With no speed and a lifetime far beyond the test, no particle moves or dies by itself; a
    // change in position can come from nothing but the element's move.
    ps->main().SetStartSpeed(0.0f);
    ps->main().SetStartLifetime(100.0f);
    ps->Emit(300);  // more than the shared buffer holds at first
    Step(1);
    auto positionOfFirst = [&] {
        ParticleSystem::Particle p;
        ps->GetParticles(&p, 1);
        return p.position;
    };
    const Vector3 born = positionOfFirst();
    e->transform()->SetPosition(e->transform()->position() + Vector3(10.0f, 0.0f, 0.0f));
    Step(1);
    EXPECT_NEAR(positionOfFirst().x, born.x, 1e-3f);  // scale 1: the particles stay where they are
    EXPECT_EQ(ps->particleCount(), 300);
    EXPECT_GE(UguiParticle::sharedParticleCapacity(), 300u);
    // The buffer is static and may have grown in an earlier test, so the checks are a lower bound
    // and a multiple of 256. From 256, one doubling gives 512, which holds the 300.
    EXPECT_EQ(UguiParticle::sharedParticleCapacity() % 256, 0u);  // grown by doubling
    e->SetScale(2.0f);
    e->transform()->SetPosition(e->transform()->position() + Vector3(10.0f, 0.0f, 0.0f));
    Step(1);
    // The first move left the particles at born.x, so that is still the base here: a move of 10 at
    // scale 2 shifts them by 10 * (1 - 1/2) = 5, as at scale 1 it shifted them by 10 * (1 - 1/1) =
    // 0.
    EXPECT_NEAR(positionOfFirst().x, born.x + 5.0f, 1e-3f);  // half the move at scale 2
}

TEST_F(UguiParticleTest, ASpriteSheetGivesItsFirstSpritesTextureOverTheMaterials) {
    UguiParticle* e = Element("Fx", canvasGo->transform());
    ParticleSystem* ps = e->GetComponent<ParticleSystem>();
    auto texture = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBA32, false);
    // The module object writes through to the system: what is set on it here is seen by the
    // element below without being assigned back.
    auto sheet = ps->textureSheetAnimation();
    sheet.SetMode(ParticleSystemAnimationMode::Sprites);
    sheet.AddSprite(std::make_shared<Sprite>("spark", Rect(0, 0, 32, 64), Vector2(0.5f, 0.5f), texture));
    EXPECT_NE(e->mainTexture(), texture.get());  // the module is off
    sheet.SetEnabled(true);
    EXPECT_EQ(e->mainTexture(), texture.get());
    ps->Emit(1);
    Step(1);
    CanvasRenderer* cr = e->GetComponent<CanvasRenderer>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->texture(), texture.get());
    ASSERT_EQ(cr->mesh().uv().size(), 4u);
    // The sprite covers x 0 to 32 of a texture 64 wide, so its right edge lies at 32 / 64 = 0.5.
    EXPECT_FLOAT_EQ(cr->mesh().uv()[2].x, 0.5f);  // the sprite's half of the texture
}

}  // namespace
}  // namespace widgettest
