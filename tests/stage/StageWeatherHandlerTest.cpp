// The stage weather over the sample content's weather objects: a handler on an object below a camera, the
// sandstorm faded through its materials' tint alpha, rain switched after its delays in game time.

#include <gtest/gtest.h>

#include <string>

#include "../battle/core/BattleTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "stage/StageWeatherHandler.h"

namespace {

constexpr float kAuthoredAlpha = 0.55f;  // content/materials/sandstorm.json

class StageWeatherHandlerTest : public battle_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        RegisterStageWeatherTypes();
        engine::GameObject* cam = engine::GameObject::Create("BattleCamera");
        engine::GameObject* go = engine::GameObject::Create("Weather");
        go->transform()->SetParent(cam->transform(), false);
        handler = go->AddComponent<StageWeatherHandler>();
    }

    // Seconds of frames of 1/60 s.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

    // The tint alpha of every sandstorm renderer's own material (-1 when they differ).
    float Alpha() const {
        float a = -2.0f;
        for (const auto& r : handler->sandRenerer) {
            const float v = r->material()->GetColor(StageWeatherHandler::kTintColor).a;
            if (a == -2.0f)
                a = v;
            else if (std::abs(a - v) > 1e-6f)
                return -1.0f;
        }
        return a;
    }
    int Children() const { return handler->transform()->childCount(); }

    StageWeatherHandler* handler = nullptr;
};

TEST_F(StageWeatherHandlerTest, SandstormIsMadeHiddenWithItsRenderersAndAuthoredAlpha) {
    handler->Init("sandstorm");
    ASSERT_TRUE(handler->currWeatherGo);
    EXPECT_EQ(handler->currWeather, "sandstorm");
    EXPECT_EQ(handler->currWeatherGo->transform()->parent(), handler->transform());
    EXPECT_FALSE(handler->currWeatherGo->activeSelf());
    EXPECT_EQ(handler->sandRenerer.size(), 2u);
    EXPECT_FLOAT_EQ(handler->sandstormOriAlpha, kAuthoredAlpha);
}

TEST_F(StageWeatherHandlerTest, SandstormFadesInAndOutAndReplaysARiseWhenShownAgain) {
    handler->Init("sandstorm");
    Step();

    // Authored alpha above 0: the first show is a 1-second rise from 0 back to it.
    handler->SetDisplayWeather(true);
    EXPECT_TRUE(handler->currWeatherGo->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Seconds(0.5f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), kAuthoredAlpha);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(), kAuthoredAlpha);

    // Hiding fades to 0 in 1 second and leaves the object active.
    handler->SetDisplayWeather(false);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(handler->currWeatherGo->activeSelf());

    // From 0 the show is a 2-second fade to the authored alpha.
    handler->SetDisplayWeather(true);
    Seconds(1.5f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), kAuthoredAlpha);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(), kAuthoredAlpha);

    // Shown again while visible: the rise from 0 is replayed.
    handler->SetDisplayWeather(true);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(Alpha(), kAuthoredAlpha);
}

TEST_F(StageWeatherHandlerTest, RainSwitchesOnAfterTwoSecondsAndOffAfterOneInGameTime) {
    handler->Init("rain");
    ASSERT_TRUE(handler->currWeatherGo);
    engine::GameObject* rain = handler->currWeatherGo.get();
    EXPECT_FALSE(rain->activeSelf());

    handler->SetDisplayWeather(true);
    Seconds(1.9f);
    EXPECT_FALSE(rain->activeSelf());
    // A paused battle holds the wait.
    engine::Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_FALSE(rain->activeSelf());
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.2f);
    EXPECT_TRUE(rain->activeSelf());

    // Already visible: nothing, not even a later switch.
    handler->SetDisplayWeather(true);
    handler->SetDisplayWeather(false);
    Seconds(0.9f);
    EXPECT_TRUE(rain->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(rain->activeSelf());
    Seconds(3.0f);
    EXPECT_FALSE(rain->activeSelf());
}

TEST_F(StageWeatherHandlerTest, NormalOrUnknownWeatherReplacesThePreviousAndIgnoresDisplay) {
    for (const char* weather : {"normal", "fog", ""}) {
        SCOPED_TRACE(weather);
        handler->Init("sandstorm");
        Step();
        ASSERT_EQ(Children(), 1);
        handler->Init(weather);
        Step();
        EXPECT_EQ(Children(), 0);
        EXPECT_FALSE(handler->currWeatherGo);
        EXPECT_TRUE(handler->sandRenerer.empty());
        EXPECT_EQ(handler->currWeather, weather);
        handler->SetDisplayWeather(true);
        Seconds(2.5f);
        handler->SetDisplayWeather(false);
        Seconds(1.5f);
        EXPECT_EQ(Children(), 0);
    }
}

TEST_F(StageWeatherHandlerTest, ANewWeatherDestroysTheOldObjectEvenMidFade) {
    handler->Init("sandstorm");
    Step();
    handler->SetDisplayWeather(true);
    Seconds(0.3f);
    engine::Ptr<engine::GameObject> old = handler->currWeatherGo;
    handler->Init("rain");
    Seconds(1.0f);
    EXPECT_FALSE(old);
    ASSERT_EQ(Children(), 1);
    EXPECT_EQ(handler->currWeatherGo->transform()->parent(), handler->transform());
    EXPECT_EQ(handler->currWeather, "rain");
}

}  // namespace
