/*
 * Drives the Animation component through fixed steps of 0.1 s and checks the time, events and
 * curve values it produces. The fixture builds one object with two clips, "Fire" (1 s, played
 * once) and "Idle" (0.5 s, looping), and tests start them by name and call Step. EventProbe sits
 * on the same object where needed and records what the component sends: event calls through
 * ReceiveMessage, then curve values followed by a notice that they were applied. The last test
 * checks the time wrapping helper directly.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Hears animation events and takes an animated bool, as the game's components do.
class EventProbe : public MonoBehaviour, public IAnimatedProperties {
    ENGINE_COMPONENT(EventProbe)
public:
    std::vector<std::string> calls;
    bool trigger = false;
    int applied = 0;
    // Keeps the value of trigger at each notice, which shows whether the curve had already been
    // written by then.
    std::vector<bool> seenAtApply;

    // Returning false says that this component has no such method; an event nobody accepts is
    // logged as an error. The cast throws unless the argument is a std::string.
    bool ReceiveMessage(std::string_view method, const std::any& arg) override {
        if (method != "OnHit") return false;
        calls.push_back(std::any_cast<std::string>(arg));
        return true;
    }
    // Curves carry floats, so a bool is on only above 0.5.
    bool SetAnimatedProperty(std::string_view property, float value) override {
        if (property != "trigger") return false;
        trigger = value > 0.5f;
        return true;
    }
    void OnDidApplyAnimationProperties() override {
        ++applied;
        seenAtApply.push_back(trigger);
    }
};

class AnimationTest : public testsupport::EngineTest {
protected:
    static constexpr float kDt = 0.1f;

    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Unit");
        anim = go->AddComponent<Animation>();
        // Turned off so that a clip runs only when a test asks for it.
        anim->SetPlayAutomatically(false);
        fire = std::make_shared<AnimationClip>("Fire", 1.0f);
        idle = std::make_shared<AnimationClip>("Idle", 0.5f, WrapMode::Loop);
        anim->AddClip(fire, "Fire");
        anim->AddClip(idle, "Idle");
    }

    GameObject* go = nullptr;
    Animation* anim = nullptr;
    std::shared_ptr<AnimationClip> fire;
    std::shared_ptr<AnimationClip> idle;
};

TEST_F(AnimationTest, PlayedClipAdvancesWithScaledTimeAndStopsRewoundAtItsEnd) {
    ASSERT_TRUE(anim->Play("Fire"));
    Step(3, kDt);
    EXPECT_NEAR(anim->GetState("Fire")->time(), 0.3f, 1e-5f);
    Time::SetTimeScale(0.5f);
    // Two steps of 0.1 s at half speed add 0.1 s, from 0.3 to 0.4.
    Step(2, kDt);
    EXPECT_NEAR(anim->GetState("Fire")->time(), 0.4f, 1e-5f);
    EXPECT_NEAR(anim->GetState("Fire")->normalizedTime(), 0.4f, 1e-5f);
    Time::SetTimeScale(0.0f);
    Step(5, kDt);
    EXPECT_NEAR(anim->GetState("Fire")->time(), 0.4f, 1e-5f);
    // Time frozen by the scale is not a stop: the state counts as playing and keeps its place.
    EXPECT_TRUE(anim->isPlaying());

    Time::SetTimeScale(1.0f);
    Step(5, kDt);  // 0.9
    EXPECT_TRUE(anim->IsPlaying("Fire"));
    Step(2, kDt);  // past 1.0: a clip played once ends and rewinds
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->GetState("Fire")->time(), 0.0f);
}

TEST_F(AnimationTest, LoopingClipKeepsPlayingWithNormalizedTimeCountingPasses) {
    anim->Play("Idle");
    Step(12, kDt);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    // 12 steps are 1.2 s, and 1.2 / 0.5 = 2.4. The value is not wrapped, so its whole part counts
    // the finished passes.
    EXPECT_NEAR(anim->GetState("Idle")->normalizedTime(), 2.4f, 1e-4f);
}

TEST_F(AnimationTest, PlayStopsTheOtherStatesOfItsLayerAndKeepsItsOwnTime) {
    anim->Play("Idle");
    Step(2, kDt);
    anim->Play("Fire");
    EXPECT_FALSE(anim->IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(anim->GetState("Idle")->time(), 0.0f);  // stopping rewinds
    Step(2, kDt);
    anim->Play("Fire");  // already playing: carries on
    EXPECT_NEAR(anim->GetState("Fire")->time(), 0.2f, 1e-5f);
    // Rewind only sets the time back to 0, while Stop also ends playback.
    anim->Rewind();
    EXPECT_TRUE(anim->IsPlaying("Fire"));
    EXPECT_FLOAT_EQ(anim->GetState("Fire")->time(), 0.0f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, DefaultClipStatesInOrderAndUnknownNames) {
    EXPECT_FALSE(anim->Play());  // no default clip yet
    anim->SetClip(fire);
    EXPECT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("Fire"));

    std::vector<std::string> names;
    for (AnimationState* s : anim->states()) names.push_back(s->name());
    // States are listed in the order in which their clips were added.
    EXPECT_EQ(names, (std::vector<std::string>{"Fire", "Idle"}));
    EXPECT_EQ((*anim)["Idle"]->clip(), idle.get());
    // Looking up an unknown name gives null, while playing one returns false and logs an error.
    EXPECT_EQ((*anim)["Missing"], nullptr);

    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(log().Contains(LogType::Error, "Missing"));
}

TEST_F(AnimationTest, EventsCallTheNamedMethodWithTheirTextOncePerPass) {
    auto* probe = go->AddComponent<EventProbe>();
    // The clip is shared with the component, so events added after AddClip still reach the
    // existing state.
    idle->AddEvent({0.0f, "OnHit", "start", 0, 0});
    idle->AddEvent({0.25f, "OnHit", "middle", 0, 0});
    anim->Play("Idle");
    Step(1, kDt);  // the event at 0 fires on the first step
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"start"}));
    // The steps run from 0.1 to 0.5 s and cross 0.25. The loop's end at 0.5 is also time 0 of the
    // next pass, so "start" fires again.
    Step(4, kDt);  // 0.5: through the middle and onto the start of the second pass
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"start", "middle", "start"}));
}

TEST_F(AnimationTest, EventWithoutReceiverIsReported) {
    fire->AddEvent({0.05f, "Nobody", "x", 0, 0});
    anim->Play("Fire");
    Step(1, kDt);
    EXPECT_TRUE(log().Contains(LogType::Error, "'Nobody'"));
}

TEST_F(AnimationTest, CurvesWriteFieldsAndTheComponentHearsAfterTheStep) {
    auto* probe = go->AddComponent<EventProbe>();
    // Off until 0.35 s, then on.
    fire->SetCurve("", "EventProbe", "trigger",
                   AnimationCurve({Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(0.3f, 0.0f, 0.0f, 0.0f),
                                   Keyframe(0.35f, 1.0f, 0.0f, 0.0f), Keyframe(1.0f, 1.0f, 0.0f, 0.0f)}));
    anim->Play("Fire");
    // Three steps reach 0.3 s, where the curve is still 0; the fourth reaches 0.4 s, past the key
    // at 0.35.
    Step(3, kDt);
    EXPECT_FALSE(probe->trigger);
    Step(1, kDt);
    EXPECT_TRUE(probe->trigger);
    EXPECT_EQ(probe->applied, 4);  // once per step, after the value was written
    EXPECT_EQ(probe->seenAtApply.back(), true);

    // Sampling writes the current values at once.
    anim->Stop();
    // Stop has rewound the clip, so Sample reads the curve at 0, where it is off. It notifies the
    // probe without a step, which makes the fifth notice.
    anim->Play("Fire");
    anim->Sample();
    EXPECT_FALSE(probe->trigger);
    EXPECT_EQ(probe->applied, 5);
}

TEST_F(AnimationTest, DisabledComponentHoldsItsStates) {
    anim->Play("Fire");
    anim->SetEnabled(false);
    Step(3, kDt);
    EXPECT_FLOAT_EQ(anim->GetState("Fire")->time(), 0.0f);
    anim->SetEnabled(true);
    Step(1, kDt);
    // Time missed while disabled is not made up: one step after enabling gives 0.1, not 0.4.
    EXPECT_NEAR(anim->GetState("Fire")->time(), 0.1f, 1e-5f);
}

TEST_F(AnimationTest, PlayAutomaticallyOnEnableAndCopiesBuildTheirOwnStates) {
    anim->SetClip(idle);
    anim->SetPlayAutomatically(true);
    // The original was enabled before it had a clip or the flag, so it stays still. The copy has
    // both when it is enabled and starts inside Instantiate.
    GameObject* copy = Instantiate(go);
    auto* copied = copy->GetComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->IsPlaying("Idle"));  // enabled on creation with a default clip
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(copied->GetStateCount(), 2);
    EXPECT_NE(copied->GetState("Idle"), anim->GetState("Idle"));
}

TEST(AnimationClipTest, WrapModesPlaceTimeInTheClip) {
    struct Case {
        WrapMode mode;
        float time;
        float expected;
    };
    // The clip is 2 s long. Loop maps -0.5 to 1.5. PingPong runs back after 2 s, so 2.5 gives 1.5,
    // and its full cycle of 4 s brings 4.5 to 0.5. The other two modes clamp to the ends.
    const Case cases[] = {
        {WrapMode::Loop, 2.5f, 0.5f},     {WrapMode::Loop, -0.5f, 1.5f},
        {WrapMode::PingPong, 2.5f, 1.5f}, {WrapMode::PingPong, 4.5f, 0.5f},
        {WrapMode::Once, 2.5f, 2.0f},     {WrapMode::ClampForever, -1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(detail::WrapClipTime(c.time, 2.0f, c.mode), c.expected) << static_cast<int>(c.mode);
}

}  // namespace
