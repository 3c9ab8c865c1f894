/*
 * Plays single damage numbers against a tilted camera and checks their timing, text, offset,
 * facing and reuse. SetUp builds a number with its label and a camera, Play starts it with a
 * callback that adds to ended, and Step moves the engine on by whole frames, so a check after it
 * depends on the frames stepped so far. Timings count 60 frames a second: 15 steps are 0.25 s. The
 * spread test skips Play and calls the facing and offset methods directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actors/BattleDamageText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/StyledText.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

class BattleDamageTextTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The offset is random, so a fixed seed gives a test the same sequence of draws on every
        // run.
        engine::Random::InitState(5);
        engine::GameObject* go = engine::GameObject::Create("Number");
        // A scale other than 1 shows that the pop ends at the size the object already had, not at
        // a built-in 1.
        go->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        label = go->AddComponent<engine::StyledText>();
        number = go->AddComponent<BattleDamageText>();
        number->text = label;
        engine::GameObject* camGo = engine::GameObject::Create("Camera");
        camGo->transform()->SetRotation(engine::Quaternion::Euler(60.0f, 20.0f, 0.0f));
        camera = camGo->AddComponent<engine::Camera>();
    }
    // Plays at `at` and records the end action.
    void Play(const Vector3& at, float value, bool crit) {
        // Appending the ended number, instead of setting a flag, lets a test see a callback that
        // ran twice as a size of 2.
        number->Play(at, value, crit, camera, [this](BattleDamageText* t) { ended.push_back(t); });
    }
    engine::StyledText* label = nullptr;
    BattleDamageText* number = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<BattleDamageText*> ended;
};

TEST_F(BattleDamageTextTest, ItPopsHoldsThenRisesAndFades) {
    const Vector3 at{1.0f, 0.0f, 2.0f};
    Play(at, 120.0f, false);
    const Vector3 start = number->transform()->position();
    // The rise is 0.4 along the number's own up axis. The camera is pitched by 60 degrees, so that
    // axis is far from world up and a rise along world Y would miss this point.
    const Vector3 top = start + number->transform()->up() * 0.4f;
    EXPECT_EQ(number->transform()->localScale(), Vector3::zero());  // the pop starts from nothing
    // An offset of up to 0.2 on each of two axes is at most about 0.283 long, so 0.3 leaves a
    // little room.
    EXPECT_LE((start - at).magnitude(), 0.2f * 1.5f);

    Step(15);  // 0.25 s: popped to full size
    EXPECT_EQ(number->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    Step(23);  // 0.63 s: held in place, opaque
    EXPECT_EQ(number->transform()->position(), start);
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
    Step(10);  // 0.80 s: rising and fading together
    const float risen = Vector3::Distance(number->transform()->position(), start);
    EXPECT_GT(risen, 0.1f);
    EXPECT_LT(risen, 0.4f);
    EXPECT_GT(label->alpha(), 0.0f);
    EXPECT_LT(label->alpha(), 1.0f);
    // Rise and fade share one progress value: at a rise of 0.1 the alpha is 0.75, at 0.2 it is
    // 0.5.
    EXPECT_NEAR(label->alpha(), 1.0f - risen / 0.4f, 1e-3f);
    Step(7);  // 0.92 s: not over yet
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(label->enabled());
    Step(3);  // 0.97 s: done
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], number);
    EXPECT_FALSE(label->enabled());
    EXPECT_FLOAT_EQ(label->alpha(), 0.0f);
    EXPECT_LT(Vector3::Distance(number->transform()->position(), top), 1e-4f);
    Step(10);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(BattleDamageTextTest, CriticalHitsAreLargerMarkedAndDrawnAbove) {
    struct Case {
        float value;
        bool crit;
        const char* text;
        float size;
        int32_t order;
    };
    // Seven digits are still written out, while eight switch to an exponent with seven significant
    // digits, so 12345678 becomes 1.234568E+07. Normal and critical rows alternate, so a size,
    // order or gradient left from the row before would show.
    const Case cases[] = {
        {120.0f, false, "120", 40.0f, 999},
        {278.0f, true, "<sprite=0>278", 52.0f, 1000},
        {1234567.0f, false, "1234567", 40.0f, 999},
        {12345678.0f, true, "<sprite=0>1.234568E+07", 52.0f, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same number is played again without Reset and before its last run has ended, so Play
        // has to set the whole look itself.
        Play(Vector3::zero(), c.value, c.crit);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_FLOAT_EQ(label->fontSize(), c.size);
        EXPECT_EQ(label->sortingOrder(), c.order);
        EXPECT_EQ(label->colorGradient(), c.crit ? number->critColor : number->normalColor);
        EXPECT_TRUE(label->enableVertexGradient());
    }
    const engine::VertexGradient crit = number->critColor;
    EXPECT_EQ(crit.topLeft, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(crit.bottomRight, engine::Color(0.94f, 0.36f, 0.17f, 1.0f));
    EXPECT_EQ(number->normalColor.topRight, engine::Color(1.0f, 0.66f, 0.22f, 1.0f));
    EXPECT_EQ(number->normalColor.bottomLeft, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(BattleDamageTextTest, AReusedNumberStartsWhole) {
    Play(Vector3::zero(), 5.0f, false);
    Step(60);
    ASSERT_EQ(ended.size(), 1u);
    // Reset must return to the remembered scale of 2, not keep whatever scale the object has now.
    number->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    number->Reset();
    EXPECT_TRUE(label->enabled());
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
    EXPECT_EQ(number->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(number->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));

    Play(Vector3::zero(), 6.0f, true);
    Step(20);
    EXPECT_TRUE(label->enabled());
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
    EXPECT_EQ(number->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(BattleDamageTextTest, NumbersAtOnePointSpreadWithinTheirOffsetAlongTheFacedAxes) {
    number->faceCamera = camera;
    number->FaceCamera();
    EXPECT_LT(engine::Quaternion::Angle(number->transform()->rotation(), camera->transform()->rotation()),
              1e-3f);
    const Vector3 right = number->transform()->right();
    const Vector3 up = number->transform()->up();
    const Vector3 at{3.0f, 1.0f, -2.0f};
    std::vector<Vector3> places;
    for (int i = 0; i < 100; ++i) {
        // The position is put back each time because the offset is added to it; otherwise 100
        // offsets would add up and could leave the 0.2 limit.
        number->transform()->SetPosition(at);
        number->SetRandomOffset();
        const Vector3 d = number->transform()->position() - at;
        EXPECT_LE(std::abs(Vector3::Dot(d, right)), 0.2f + 1e-5f);
        EXPECT_LE(std::abs(Vector3::Dot(d, up)), 0.2f + 1e-5f);
        EXPECT_NEAR(Vector3::Dot(d, number->transform()->forward()), 0.0f, 1e-5f);
        places.push_back(d);
    }
    EXPECT_NE(places[0], places[1]);
}

TEST_F(BattleDamageTextTest, APlayingNumberKeepsFacingItsCamera) {
    Play(Vector3::zero(), 9.0f, false);
    Step();
    EXPECT_LT(engine::Quaternion::Angle(number->transform()->rotation(), camera->transform()->rotation()),
              1e-3f);
    camera->transform()->SetRotation(engine::Quaternion::Euler(30.0f, -40.0f, 0.0f));
    Step();
    EXPECT_LT(engine::Quaternion::Angle(number->transform()->rotation(), camera->transform()->rotation()),
              1e-3f);
}

TEST_F(BattleDamageTextTest, TheDeveloperTestPlaysACriticalNumberOnAClick) {
    // faceCamera is not set by the test; the number has to come by this tagged camera itself.
    camera->gameObject()->SetTag("MainCamera");
    number->enableTest = true;
    engine::InputQueue::ClickMouse(0, {10.0f, 10.0f});
    Step();
    EXPECT_EQ(label->text(), "<sprite=0>278");
    EXPECT_EQ(number->faceCamera.get(), camera);
    EXPECT_LT(engine::Quaternion::Angle(number->transform()->rotation(), camera->transform()->rotation()),
              1e-3f);
}

}  // namespace
