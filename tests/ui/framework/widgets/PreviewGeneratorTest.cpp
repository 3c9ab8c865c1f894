/*
 * Drives a PreviewGenerator on a hand-built stage and checks which model, clip, camera and render
 * texture it ends up with. SetUp registers a fake name model, wires the generator's fields and
 * puts two inactive templates into the fixture's asset map before it calls Init. The tests then
 * call Refresh or RefreshTransformer with fighter id 3, or with an id that has no template. After
 * a model is replaced or dropped they step one frame before checking that it is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/render/AnimationClip.h"
#include "foundation/GameContext.h"
#include "ui/framework/widgets/PreviewGenerator.h"
#include "WidgetFixture.h"

namespace widgettest {
namespace {

using namespace engine;

// Turns an id into a predictable name: 3 gives "Hawk3", which has to match the asset keys stored
// in SetUp.
class FakeFighterModel : public IFighterPreviewModel {
public:
    std::string GetPreviewName(int32_t fighterId) const override { return "Hawk" + std::to_string(fighterId); }
};

// A stage with its camera, light, show animation (clips "show0", "show1") and two model templates.
class PreviewGeneratorTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        GameContext::Register<IFighterPreviewModel>(std::make_shared<FakeFighterModel>());
        GameObject* stage = GameObject::Create("Stage");
        gen = stage->AddComponent<PreviewGenerator>();
        root = GameObject::Create("Root");
        root->transform()->SetParent(stage->transform());
        camera = GameObject::Create("RTCamera")->AddComponent<Camera>();
        light = GameObject::Create("Light")->AddComponent<Light>();
        anim = stage->AddComponent<Animation>();
        // With automatic play off, a clip that is playing was started by the generator.
        anim->SetPlayAutomatically(false);
        anim->AddClip(std::make_shared<AnimationClip>("show0", 2.0f), "show0");
        anim->AddClip(std::make_shared<AnimationClip>("show1", 2.0f), "show1");
        gen->m_FighterRTCamera = camera;
        gen->m_PlayerRoot = root->transform();
        gen->m_ShowAnimation = anim;
        gen->m_ShowAnimClips = {"show0", "show1"};
        gen->m_FighterLight = light;
        // Both start inactive, so an active camera or light later on shows that Refresh switched
        // it on.
        camera->gameObject()->SetActive(false);
        light->gameObject()->SetActive(false);

        model = GameObject::Create("HawkPrev");
        model->SetActive(false);
        transformer = GameObject::Create("HawkTs");
        // The transformer template brings a camera of its own as a child, which RefreshTransformer
        // has to use in place of RTCamera.
        GameObject* tsCam = GameObject::Create("TsCamera");
        tsCam->transform()->SetParent(transformer->transform());
        tsCam->AddComponent<Camera>();
        transformer->SetActive(false);
        // The asset key is "FighterPrev/" plus the model's name, and the transformer adds "_ts".
        // Only id 3 has entries, so id 9 takes the failure path.
        layer->assets["FighterPrev/Hawk3"] = model;
        layer->assets["FighterPrev/Hawk3_ts"] = transformer;
        gen->Init();
    }
    void TearDown() override {
        GameContext::Unregister<IFighterPreviewModel>();
        WidgetTest::TearDown();
    }
    PreviewGenerator* gen = nullptr;
    GameObject* root = nullptr;
    GameObject* model = nullptr;
    GameObject* transformer = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    Animation* anim = nullptr;
};

TEST_F(PreviewGeneratorTest, RefreshKeepsOneModelPlaysTheShowClipAndRendersIntoOneLazyTexture) {
    // The second argument is an index into m_ShowAnimClips: 1 selects "show1".
    gen->Refresh(3, 1);
    ASSERT_NE(gen->curPlayer(), nullptr);
    EXPECT_EQ(gen->curPlayer()->transform()->parent(), root->transform());
    EXPECT_TRUE(anim->IsPlaying("show1"));
    EXPECT_TRUE(camera->gameObject()->activeSelf());
    EXPECT_TRUE(light->gameObject()->activeSelf());
    EXPECT_EQ(gen->usingCamera(), camera);
    EXPECT_EQ(gen->fighterRenderTexture(), nullptr);  // made on first use
    RenderTexture* rt = gen->SetRenderTexture();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->width(), 1024);
    EXPECT_EQ(rt->depth(), 24);
    EXPECT_EQ(rt->format(), RenderTextureFormat::ARGB32);
    EXPECT_TRUE(rt->IsCreated());
    EXPECT_EQ(camera->targetTexture(), rt);
    // A second call hands back the texture made by the first.
    EXPECT_EQ(gen->SetRenderTexture(), rt);

    anim->Stop();
    // Ptr reads as null once its object is destroyed, so it can show that the first model went
    // away, where a raw pointer would dangle.
    const Ptr<GameObject> first(gen->curPlayer());
    gen->Refresh(3, 2);  // a show type past the clips shows the model without a clip
    EXPECT_FALSE(anim->isPlaying());
    Step(1);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(root->transform()->childCount(), 1);

    // Normalized time runs from 0 to 1 over the clip: 0.5 of the 2 second "show0" is its pose at 1
    // second.
    gen->SetAnimationNormalizedTimeTo(0, 0.5f);
    ASSERT_NE(anim->GetState("show0"), nullptr);
    EXPECT_FLOAT_EQ(anim->GetState("show0")->normalizedTime(), 0.5f);
    EXPECT_FALSE(anim->GetState("show0")->enabled());  // frozen at that point
}

TEST_F(PreviewGeneratorTest, TransformerUsesItsOwnCameraAndATextureSizedOnceFromTheScreen) {
    Screen::SetResolution(1080, 1920);
    gen->Refresh(3, 0);
    RawImage* target = MakeRect("Target")->gameObject()->AddComponent<RawImage>();
    gen->RefreshTransformer(3, target);
    ASSERT_NE(gen->curTransformPlayer(), nullptr);
    // Passing true includes inactive objects in the search.
    Camera* own = gen->curTransformPlayer()->GetComponentInChildren<Camera>(true);
    EXPECT_EQ(gen->usingCamera(), own);
    EXPECT_FALSE(camera->gameObject()->activeSelf());
    EXPECT_FALSE(light->gameObject()->activeSelf());
    EXPECT_FALSE(anim->isPlaying());
    ASSERT_NE(gen->transformRenderTexture(), nullptr);
    // The 1080 x 1920 screen gives 720 x 1280, two thirds of each side, so the 9:16 shape is kept.
    EXPECT_EQ(gen->transformRenderTexture()->width(), 720);
    EXPECT_EQ(gen->transformRenderTexture()->height(), 1280);
    EXPECT_EQ(target->texture(), gen->transformRenderTexture());
    EXPECT_EQ(own->targetTexture(), gen->transformRenderTexture());

    // The resolution changes between two calls, so a texture that was sized anew would show up in
    // the width.
    Screen::SetResolution(600, 800);
    gen->RefreshTransformer(3, target);
    EXPECT_EQ(gen->transformRenderTexture()->width(), 720);  // a texture keeps its first size

    gen->Deactive();
    Step(1);
    EXPECT_EQ(gen->curPlayer(), nullptr);
    EXPECT_EQ(gen->curTransformPlayer(), nullptr);
    EXPECT_FALSE(gen->gameObject()->activeSelf());
    gen->Deactive();  // nothing loaded: only deactivates
    gen->Active();
    EXPECT_TRUE(gen->gameObject()->activeSelf());
}

TEST_F(PreviewGeneratorTest, AMissingTemplateIsLoggedAndShowsNothing) {
    // The fake turns 9 into "Hawk9", for which no template is stored; the logged error has to name
    // the missing key.
    gen->Refresh(9, 0);
    EXPECT_EQ(gen->curPlayer(), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error, "FighterPrev/Hawk9"));
}

}  // namespace
}  // namespace widgettest
