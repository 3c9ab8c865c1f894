/*
 * Checks the image that draws a sprite through a distortion shader: its material, its texture
 * choice and its mesh. Settings are plain fields that reach the material when it is updated, while
 * the sprite goes through a setter that marks the vertices dirty. The expected corners and texture
 * coordinates follow from a 200 x 100 rect and a 256 x 256 texture that the fixture makes for each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "ui/framework/widgets/DistortionImage.h"
#include "WidgetFixture.h"

namespace widgettest {
namespace {

using namespace engine;
using namespace Kestrum::UI;

class DistortionImageTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        image = MakeRect("Haze", nullptr, {200, 100})->gameObject()->AddComponent<DistortionImage>();
        tex = std::make_shared<Texture>("atlas", 256, 256);
    }
    DistortionImage* image = nullptr;
    std::shared_ptr<Texture> tex;
};

TEST_F(DistortionImageTest, TheDefaultMaterialIsMadeOnceAndCarriesEverySetting) {
    Material* m = image->defaultMaterial();
    ASSERT_NE(m, nullptr);
    // The second call must return the same pointer, since a new material per call would lose the
    // settings written to the first.
    EXPECT_EQ(image->defaultMaterial(), m);
    EXPECT_EQ(m->shader()->name(), "UI/Distortion");
    EXPECT_EQ(m->hideFlags(), HideFlags::HideAndDontSave);
    auto noise = Sprite::Create(std::make_shared<Texture>("noise", 64, 64), Rect(0, 0, 64, 64), {0.5f, 0.5f});
    image->SetNoiseSprite(noise);
    image->m_NoiseStrength = {0.02f, 0.03f};
    image->m_NoiseTiling = {2, 3};
    image->m_UseMask = true;
    image->m_ShowSourceSprite = false;
    // The fields above are assigned without setters, so nothing reaches the material until this
    // call copies them over.
    image->UpdateMaterial();
    EXPECT_FLOAT_EQ(m->GetFloat("_StrengthX"), 0.02f);
    EXPECT_FLOAT_EQ(m->GetFloat("_StrengthY"), 0.03f);
    EXPECT_EQ(m->GetTextureScale("_NoiseTex"), Vector2(2, 3));
    EXPECT_EQ(m->GetTexture("_NoiseTex"), noise->texture());
    EXPECT_TRUE(m->IsKeywordEnabled("USE_MASK"));
    // Hiding the source sprite shows up twice on the material, as a keyword that is off and as a
    // float of 0; both have to agree.
    EXPECT_FALSE(m->IsKeywordEnabled("SHOW_SOURCE_TEX"));
    EXPECT_FLOAT_EQ(m->GetFloat("_ShowSourceTex"), 0.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_MaskAlphaInvert"), 0.0f);
}

TEST_F(DistortionImageTest, WithoutASpriteThePlainRectAndWhiteOrTheMaterialTexture) {
    // Without a sprite the texture falls back in two stages: first to the material's main texture,
    // and to plain white when there is no material either.
    EXPECT_EQ(image->mainTexture(), AbstractSimpleImage::whiteTexture());
    auto mat = std::make_shared<Material>();
    mat->SetMainTexture(tex);
    image->SetMaterial(mat);
    EXPECT_EQ(image->mainTexture(), tex.get());
    Mesh mesh;
    image->OnPopulateMesh(mesh);
    // The 200 x 100 rect around its centre pivot gives -100..100 by -50..50. Vertex 0 is the lower
    // left corner and vertex 2 the upper right.
    EXPECT_EQ(mesh.vertices()[0], Vector3(-100, -50, 0));
    EXPECT_EQ(mesh.vertices()[2], Vector3(100, 50, 0));
}

TEST_F(DistortionImageTest, ASpriteDrawsItsRegionAndKeepsItsAspectWhenAsked) {
    auto sprite = Sprite::Create(tex, Rect(0, 128, 64, 128), {0.5f, 0.5f});
    // Creating the image may have left it dirty, so the flags are cleared to make the next check
    // depend on SetSprite alone.
    image->ClearDirty();
    image->SetSprite(sprite);
    EXPECT_TRUE(image->verticesDirty());
    image->ClearDirty();
    image->SetSprite(sprite);  // the same sprite changes nothing
    EXPECT_FALSE(image->verticesDirty());
    EXPECT_EQ(image->mainTexture(), tex.get());
    Mesh mesh;
    image->OnPopulateMesh(mesh);
    // The region starts at (0, 128) and is 64 x 128 in a 256 x 256 texture: u runs from 0 to
    // 64/256 = 0.25, v from 128/256 = 0.5 to 256/256 = 1.
    EXPECT_EQ(mesh.uv()[0], Vector2(0.0f, 0.5f));
    EXPECT_EQ(mesh.uv()[2], Vector2(0.25f, 1.0f));
    image->SetPreserveAspect(true);
    // A 1:2 sprite in a 2:1 rect: the width shrinks to 50, centred by the pivot.
    EXPECT_EQ(image->GetDrawingDimensions(true), Vector4(-25, -50, 25, 50));
    // The native size is that of the sprite's region, not of the whole texture, and it replaces
    // the 200 x 100 the rect was made with.
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(64, 128));
}

}  // namespace
}  // namespace widgettest
