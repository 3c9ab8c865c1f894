/*
 * Checks the camera image effects by reading back the blits that Graphics records, along with the
 * values written to the material. An effect is either called directly through OnRenderImage or run
 * by Camera::Render, which chains the enabled effects on its object. The blit list and the pool of
 * temporary textures are shared by all tests, so the fixture clears both, and tests clear the list
 * again before a render they want to count. A temporary count of zero at the end shows that each
 * texture was given back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "foundation/ImageEffects.h"
#include "support/EngineFixture.h"

namespace {

class ImageEffectsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RenderTexture::ResetPool();
        engine::Graphics::ClearBlitCalls();
        shader = std::make_unique<engine::Shader>("Hidden/Bloom");
        material = std::make_unique<engine::Material>(shader.get());
        material->SetName("bloom");
    }
    void TearDown() override {
        engine::RenderTexture::ResetPool();
        EngineTest::TearDown();
    }
    // An effect on a camera's object, configured before it wakes.
    template <class T>
    T* OnCamera(engine::Material* m) {
        auto* go = engine::GameObject::Create("camera");
        // The object stays inactive while it is built, so the effect doesn't wake before its
        // material is set; an effect without one is switched off.
        go->SetActive(false);
        go->AddComponent<engine::Camera>();
        T* effect = go->AddComponent<T>();
        effect->material = m;
        go->SetActive(true);
        return effect;
    }
    // The material is built on a raw pointer to this shader. Members are destroyed in reverse
    // order, so the shader has to be declared first to outlive it.
    std::unique_ptr<engine::Shader> shader;
    std::unique_ptr<engine::Material> material;
};

TEST_F(ImageEffectsTest, TheBloomChainRunsElevenTemporariesThroughTwelvePasses) {
    auto* bloom = OnCamera<CustomBloom>(material.get());
    bloom->_Intensity = 10.0f;
    bloom->_Threshold = 0.5f;
    auto source = std::make_shared<engine::RenderTexture>(640, 360, 0, engine::RenderTextureFormat::ARGBHalf);
    source->SetName("source");
    bloom->OnRenderImage(source.get(), nullptr);

    const auto calls = engine::Graphics::blitCalls();
    ASSERT_EQ(calls.size(), 12u);
    std::vector<int32_t> passes;
    for (const auto& c : calls) passes.push_back(c.pass);
    // Pass 0 makes the first half-size image, pass 1 halves it five times, pass 2 climbs back in
    // five steps and pass 3 writes the result.
    EXPECT_EQ(passes, (std::vector<int32_t>{0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}));
    // Down: 320x180 .. 10x5; up: 20x11 .. 320x180, each from the level before.
    const std::vector<std::pair<int, int>> sizes = {{320, 180}, {160, 90}, {80, 45},  {40, 22},
                                                    {20, 11},   {10, 5},   {20, 11},  {40, 22},
                                                    {80, 45},   {160, 90}, {320, 180}};
    // Covers the eleven temporaries only; the twelfth blit goes to the null destination and has no
    // size to read.
    for (size_t i = 0; i < sizes.size(); ++i) {
        ASSERT_NE(calls[i].dest, nullptr) << i;
        EXPECT_EQ(calls[i].dest->width(), sizes[i].first) << i;
        EXPECT_EQ(calls[i].dest->height(), sizes[i].second) << i;
        EXPECT_EQ(calls[i].dest->format(), engine::RenderTextureFormat::ARGBHalf) << i;
        EXPECT_EQ(calls[i].dest->depth(), 0) << i;
        if (i > 0) {
            EXPECT_EQ(calls[i].source, calls[i - 1].dest) << i;
        }
    }
    EXPECT_EQ(calls[0].source, source.get());
    // The last pass reads the original image again, while the blurred chain reaches it through the
    // _BloomTex texture.
    EXPECT_EQ(calls[11].source, source.get());
    EXPECT_EQ(calls[11].dest, nullptr);
    EXPECT_EQ(material->GetTexture("_BloomTex"), calls[10].dest);
    // The material receives the converted intensity, not the 10 set above. The expected values
    // here and in the next test fit 2^(x/10) - 1: 1 gives about 0.072, 10 gives 1 and 30 gives 7.
    EXPECT_NEAR(material->GetFloat("_Intensity"), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Threshold"), 0.5f);
    EXPECT_EQ(engine::RenderTexture::temporaryCount(), 0);
}

TEST_F(ImageEffectsTest, BloomIntensityAndTinySources) {
    EXPECT_FLOAT_EQ(CustomBloom::ShaderIntensity(0.0f), 0.0f);
    EXPECT_NEAR(CustomBloom::ShaderIntensity(1.0f), 0.072f, 0.001f);
    EXPECT_NEAR(CustomBloom::ShaderIntensity(30.0f), 7.0f, 0.01f);

    auto* bloom = OnCamera<CustomBloom>(material.get());
    // With a height of 3 the second level would already be 3 / 4 = 0 rows, so sizes have to be
    // held at 1 or more.
    auto source = std::make_shared<engine::RenderTexture>(40, 3, 0);
    bloom->OnRenderImage(source.get(), nullptr);
    for (const auto& c : engine::Graphics::blitCalls()) {
        // The final blit goes to the null destination passed in above.
        if (c.dest == nullptr) continue;
        EXPECT_GE(c.dest->width(), 1);
        EXPECT_GE(c.dest->height(), 1);
    }
    EXPECT_EQ(engine::Graphics::blitCalls()[5].dest->width(), 1);  // 40 / 64
}

TEST_F(ImageEffectsTest, TheSupportCheckSwitchesAnEffectOff) {
    engine::Shader unsupported("Hidden/Old");
    unsupported.SetSupported(false);
    engine::Material onOld(&unsupported);
    engine::Material noShader;
    noShader.SetShader(nullptr);
    struct Case {
        std::string name;
        engine::Material* material;
        bool deviceSupport;
        bool enabled;
    };
    // Each row after the first breaks one condition, so a failure names the check responsible. The
    // last row also leaves the shared device flag on true.
    const std::vector<Case> cases = {
        {"supported", material.get(), true, true},           {"no material", nullptr, true, false},
        {"no device support", material.get(), false, false}, {"no shader", &noShader, true, false},
        {"unsupported shader", &onOld, true, false},
    };
    for (const Case& c : cases) {
        // Set before the effect is created, so that it wakes with this row's value.
        engine::SystemInfo::SetSupportsImageEffects(c.deviceSupport);
        auto* effect = OnCamera<ACESTonemapping>(c.material);
        Step();
        EXPECT_EQ(effect->enabled(), c.enabled) << c.name;
        // Removes the camera at once, so the next row's Step runs without it.
        engine::Object::DestroyImmediate(effect->gameObject());
    }
}

TEST_F(ImageEffectsTest, TheCameraHandsItsImageThroughTheEnabledEffectsInOrder) {
    auto* grade = OnCamera<EasyImageEffect>(material.get());
    grade->_HueShift = 0.25f;
    auto* tone = grade->gameObject()->AddComponent<ACESTonemapping>();
    // This component joins an object that is already active, so its material must be set before
    // the Step below or the support check would switch it off.
    tone->material = material.get();
    auto* camera = grade->GetComponent<engine::Camera>();
    auto target = std::make_shared<engine::RenderTexture>(64, 32, 0);
    camera->SetTargetTexture(target.get());
    Step();
    // Drops whatever the Step may have drawn, so only the explicit Render is counted.
    engine::Graphics::ClearBlitCalls();
    camera->Render();
    auto calls = engine::Graphics::blitCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].dest, calls[1].source);  // the grade's result is the tonemapper's source
    EXPECT_EQ(calls[1].dest, target.get());
    EXPECT_FLOAT_EQ(material->GetFloat("_HueShift"), 0.25f);
    // The test never sets this value, so 1.5 comes from the effect's own defaults.
    EXPECT_FLOAT_EQ(material->GetFloat("_VignetteIntensity"), 1.5f);

    // A disabled effect passes the image through untouched.
    grade->SetEnabled(false);
    engine::Graphics::ClearBlitCalls();
    camera->Render();
    calls = engine::Graphics::blitCalls();
    // With one effect left no intermediate texture is needed, and the tonemapper writes straight
    // to the target.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dest, target.get());
    EXPECT_EQ(engine::RenderTexture::temporaryCount(), 0);
}

}  // namespace
