/*
 * Checks the blur's step radii, its recorded blits and its quad without looking at pixels. The
 * fixture adds a camera tagged MainCamera and a 200 by 100 graphic, then the blur tests start
 * ZoomOut and advance frames with Step. Graphics keeps one shared list of blits, so SetUp empties
 * it last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "ScreensFixture.h"
#include "ui/framework/screens/BlurRTGraphic.h"

namespace screenstest {
namespace {

using namespace engine;
using namespace Kestrum::UI;

class BlurRTGraphicTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->AddComponent<Camera>();
        blur = MakeRect("Blur", canvasGo->transform(), {200, 100})->gameObject()->AddComponent<BlurRTGraphic>();
        Graphics::ClearBlitCalls();
    }
    BlurRTGraphic* blur = nullptr;
};

TEST_F(BlurRTGraphicTest, StepsGrowThreefoldUpToTheRadiusOverOneFrameEach) {
    EXPECT_FLOAT_EQ(BlurRTGraphic::StepRadius(0.8f, 19, 20), 0.8f / 300.0f);
    // Each step is a third of the next one, so step 0 is 0.8 / 300 / 3^19, about 2.3e-12; the
    // tolerance must stay far below that.
    EXPECT_NEAR(BlurRTGraphic::StepRadius(0.8f, 0, 20), 0.8f / 300.0f / std::pow(3.0f, 19.0f), 1e-15f);
    Shader shader("Hidden/Blur");
    blur->SetBlurShader(&shader);
    blur->CaptureTexture();
    ASSERT_NE(blur->mainTexture(), nullptr);
    EXPECT_EQ(blur->mainTexture(), blur->sourceTexture());
    EXPECT_EQ(blur->sourceTexture()->height(), 960);
    EXPECT_TRUE(blur->sourceTexture()->IsCreated());
    EXPECT_TRUE(blur->enabled());
    blur->iterations = 4;
    blur->ZoomOut(99);
    Step(1);
    EXPECT_EQ(Graphics::blitCalls().size(), 2u);
    // Four iterations of two blits make 8, so the fifth frame adds none.
    Step(4);
    const auto calls = Graphics::blitCalls();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].source, blur->sourceTexture());
    EXPECT_EQ(calls[1].dest, blur->sourceTexture());
    EXPECT_EQ(calls[1].pass, 0);
    // The last step is the full radius, along a direction turned by 3/16 of a half turn.
    const Vector4 p = blur->BlurMaterial()->GetVector("_Parameter");
    const float w = blur->textureSize().x, h = blur->textureSize().y;
    // 3 is the last index of 4 steps, giving about 0.589 rad; h / w on x keeps the offset equally
    // long in pixels both ways.
    const float angle = 3.0f * 0.7853982f / 4.0f, r = 0.8f / 300.0f;
    EXPECT_NEAR(p.x, std::cos(angle) * r * (h / w), 1e-6f);
    EXPECT_NEAR(p.y, -std::sin(angle) * r, 1e-6f);
}

TEST_F(BlurRTGraphicTest, NoIterationsOrNoRadiusLeaveTheCaptureUnblurred) {
    blur->CaptureTexture();
    blur->iterations = 0;
    blur->ZoomOut(0);
    blur->radius = 0.0f;
    blur->iterations = 5;
    blur->ZoomOut(0);
    // Eight frames outlast the five iterations, so a blur that had started would show in the list.
    Step(8);
    EXPECT_TRUE(Graphics::blitCalls().empty());
}

TEST_F(BlurRTGraphicTest, TheQuadCoversTheRectWithTheUvRect) {
    blur->m_UVRect = Rect(0.25f, 0.0f, 0.5f, 1.0f);
    Mesh mesh;
    blur->OnPopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices().size(), 4u);
    EXPECT_EQ(mesh.vertices()[0], Vector3(-100, -50, 0));
    EXPECT_EQ(mesh.vertices()[2], Vector3(100, 50, 0));
    // u runs from 0.25 to 0.25 + 0.5 = 0.75, and vertex 1 is the upper left corner.
    EXPECT_EQ(mesh.uv()[1], Vector2(0.25f, 1.0f));
    EXPECT_EQ(mesh.uv()[3], Vector2(0.75f, 0.0f));
    EXPECT_EQ(mesh.triangles(), (std::vector<int32_t>{0, 1, 2, 2, 3, 0}));
}

}  // namespace
}  // namespace screenstest
