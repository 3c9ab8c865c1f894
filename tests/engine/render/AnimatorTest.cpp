/*
 * Steps an Animator through a small state machine and checks which state it is in, how far that
 * state has run and what it sends to other components. MakeController builds the machine that most
 * fixture tests share: a trigger leads from Idle to Attack, Attack returns by itself, and two
 * conditions lead from any state to Rage. Tests set parameters or call Play, and the change of
 * state takes effect in the next Step, so the number of steps matters in the expected values.
 * Listener and ShotTrigger record events and curve values.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class Listener : public MonoBehaviour {
    ENGINE_COMPONENT(Listener)
public:
    std::vector<std::string> fired;
    // Accepts a single method name and keeps the event's text in order of arrival. The cast throws
    // if the argument is not a std::string.
    bool ReceiveMessage(std::string_view method, const std::any& arg) override {
        if (method != "AnimOpenFire") return false;
        fired.push_back(std::any_cast<std::string>(arg));
        return true;
    }
};

// An animatable trigger that restarts something when it turns on, as the game's emitters have.
class ShotTrigger : public MonoBehaviour, public IAnimatedProperties {
    ENGINE_COMPONENT(ShotTrigger)
public:
    bool shotTrigger = false;
    bool lastShotTrigger = false;
    int restarts = 0;
    bool SetAnimatedProperty(std::string_view property, float value) override {
        if (property != "shotTrigger") return false;
        shotTrigger = value > 0.5f;
        return true;
    }
    // The notice comes after every step, not only on a change, so the previous value is kept and
    // only a switch from off to on counts as a restart.
    void OnDidApplyAnimationProperties() override {
        if (shotTrigger == lastShotTrigger) return;
        lastShotTrigger = shotTrigger;
        if (shotTrigger) ++restarts;
    }
};

// Idle (default, looping) -> Attack on the trigger "Shoot"; Attack (0.5 s) -> Idle when it has played
// through.
std::shared_ptr<RuntimeAnimatorController> MakeController() {
    auto c = std::make_shared<RuntimeAnimatorController>("Unit");
    c->AddParameter("Shoot", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Speed", AnimatorControllerParameterType::Float);
    c->AddParameter("Level", AnimatorControllerParameterType::Int);
    c->AddParameter("Angry", AnimatorControllerParameterType::Bool);
    c->AddState("Idle", 1.0f, true);
    AnimatorControllerState& attack = c->AddState("Attack", 0.5f);
    attack.events.push_back({0.25f, "AnimOpenFire", "muzzle", 0, 0});
    c->AddTriggerTransition("Idle", "Attack", "Shoot");
    // No condition is added, so the exit time alone ends Attack, after its 0.5 s.
    c->AddTransition("Attack", "Idle").hasExitTime = true;
    // An empty source name means any state. Rage is named here before it is added below, so a
    // transition may refer to a state that does not exist yet.
    AnimatorStateTransition& rage = c->AddTransition("", "Rage");
    rage.conditions.push_back({AnimatorConditionMode::If, "Angry", 0.0f});
    rage.conditions.push_back({AnimatorConditionMode::Greater, "Level", 2.0f});
    // Both conditions stay true once Rage is entered. Without this the transition would be taken
    // again and again and Rage would keep restarting.
    rage.canTransitionToSelf = false;
    c->AddState("Rage", 2.0f, true);
    return c;
}

class AnimatorTest : public testsupport::EngineTest {
protected:
    static constexpr float kDt = 0.1f;
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Unit");
        listener = go->AddComponent<Listener>();
        animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(MakeController());
    }
    // Asks by the short state name on layer 0.
    bool In(std::string_view state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    GameObject* go = nullptr;
    Listener* listener = nullptr;
    Animator* animator = nullptr;
};

TEST(AnimatorHashTest, StringToHashIsStable) {
    // This is the usual CRC-32 check input: its checksum 0xCBF43926 read as a signed 32-bit int is
    // -873187034. Code may keep such hashes, so they must not change.
    EXPECT_EQ(Animator::StringToHash("123456789"), -873187034);
    EXPECT_EQ(Animator::StringToHash("Idle"), 2081823275);
    EXPECT_EQ(Animator::StringToHash(""), 0);
}

// The numbers have gaps, so they do not follow from the order of the enumerators; adding or moving
// one must leave them as they are.
TEST(AnimatorHashTest, ParameterTypesKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(AnimatorControllerParameterType::Float), 1);
    EXPECT_EQ(static_cast<int>(AnimatorControllerParameterType::Int), 3);
    EXPECT_EQ(static_cast<int>(AnimatorControllerParameterType::Bool), 4);
    EXPECT_EQ(static_cast<int>(AnimatorControllerParameterType::Trigger), 9);
}

TEST_F(AnimatorTest, StartsInTheDefaultStateWithItsInfo) {
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    // The full path is the layer's name, a dot and the state's name. IsName accepts this form as
    // well as the short one.
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    Step(15, kDt);
    // Fifteen steps are 1.5 s of a 1 s loop; the passes are counted rather than wrapped to 0.5.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerEntersTheStateWhichRunsItsLengthThenLeaves) {
    animator->SetTrigger("Shoot");
    // A trigger can be read as a bool: true while it waits, false once a transition has used it.
    EXPECT_TRUE(animator->GetBool("Shoot"));
    Step(1, kDt);  // taken in this frame's animation step; the trigger is used up
    EXPECT_TRUE(In("Attack"));
    EXPECT_FALSE(animator->GetBool("Shoot"));
    // The step that takes a transition does not advance the new state, so Attack begins at exactly
    // 0.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);

    Step(2, kDt);
    // 0.2 s of a 0.5 s state is 0.4.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);
    Step(3, kDt);  // 1.0: played through, back to Idle
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, StateEventsCallTheMethodWithTheirText) {
    animator->SetTrigger(Animator::StringToHash("Shoot"));
    // This step only enters Attack at 0; the two after it reach 0.2 s, just short of the event.
    Step(1, kDt);
    Step(2, kDt);
    EXPECT_TRUE(listener->fired.empty());
    Step(1, kDt);  // 0.2 -> 0.3 s crosses the event at 0.25 s
    EXPECT_EQ(listener->fired, (std::vector<std::string>{"muzzle"}));
}

TEST_F(AnimatorTest, AnyStateTransitionNeedsAllConditionsAndNotItself) {
    animator->SetBool("Angry", true);
    // Greater is strict, so 2 does not pass the threshold of 2, even though Angry is already true.
    animator->SetInteger("Level", 2);
    Step(1, kDt);
    EXPECT_TRUE(In("Idle"));
    animator->SetInteger("Level", 3);
    Step(1, kDt);
    EXPECT_TRUE(In("Rage"));
    Step(5, kDt);
    EXPECT_TRUE(In("Rage"));  // no re-entry from any state into itself
    // Five steps are 0.5 s of the 2 s state. A restart would have left a smaller value, so this
    // also proves that Rage ran without a break.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, PlayGoesToTheStateAtTheNextStep) {
    animator->Play("Attack", 0, 0.5f);
    EXPECT_TRUE(In("Idle"));
    Step(1, kDt);
    EXPECT_TRUE(In("Attack"));
    // Play starts at 0.5, and the same step also advances the state by 0.1 / 0.5 = 0.2, which
    // gives 0.7. A transition, by contrast, starts its target at 0.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-4f);
    animator->Play(Animator::StringToHash("Rage"));
    Step(1, kDt);
    EXPECT_TRUE(In("Rage"));
    // An unknown name is reported at once, without waiting for the next step.
    animator->Play("Nowhere");
    EXPECT_TRUE(log().Contains(LogType::Warning, "State could not be found"));
}

TEST_F(AnimatorTest, SpeedScalesTheStateAndZeroHoldsIt) {
    animator->SetSpeed(0.0f);
    Step(5, kDt);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->SetSpeed(2.0f);
    Step(1, kDt);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    // The time scale stops the state as well, although the Animator's own speed is still 2.
    Time::SetTimeScale(0.0f);
    Step(1, kDt);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, TypedParametersAndBadNames) {
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger(Animator::StringToHash("Level"), 7);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 2.5f);
    EXPECT_EQ(animator->GetInteger("Level"), 7);
    animator->SetTrigger("Shoot");
    // A trigger can be withdrawn before a step has used it.
    animator->ResetTrigger("Shoot");
    EXPECT_FALSE(animator->GetBool("Shoot"));

    animator->SetFloat("Missing", 1.0f);
    EXPECT_TRUE(log().Contains(LogType::Warning, "Parameter 'Missing' does not exist."));
    animator->SetFloat("Level", 1.0f);  // an int: refused
    EXPECT_EQ(animator->GetInteger("Level"), 7);
    EXPECT_EQ(animator->parameterCount(), 4);
    // Parameters are indexed in the order in which the controller added them, so index 3 is
    // "Angry".
    EXPECT_EQ(animator->GetParameter(3).type, AnimatorControllerParameterType::Bool);
}

TEST_F(AnimatorTest, DeactivationResetsParametersAndState) {
    animator->SetTrigger("Shoot");
    Step(1, kDt);
    animator->SetFloat("Speed", 4.0f);
    // Switching the object off and on returns it to Idle from Attack and sets "Speed" back to its
    // default 0.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
}

TEST_F(AnimatorTest, StateClipCurvesDriveFieldsSeenAfterTheStep) {
    auto* muzzle = GameObject::Create("Muzzle");
    // The curve names its target by a path below the animated object, so the muzzle has to be a
    // child with exactly that name.
    muzzle->transform()->SetParent(go->transform());
    auto* target = muzzle->AddComponent<ShotTrigger>();
    auto clip = std::make_shared<AnimationClip>("Salvo", 0.4f);
    // On from 0.15 s to 0.25 s of every pass.
    clip->SetCurve("Muzzle", "ShotTrigger", "shotTrigger",
                   AnimationCurve({Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(0.1f, 0.0f, 0.0f, 0.0f),
                                   Keyframe(0.15f, 1.0f, 0.0f, 0.0f), Keyframe(0.25f, 1.0f, 0.0f, 0.0f),
                                   Keyframe(0.3f, 0.0f, 0.0f, 0.0f), Keyframe(0.4f, 0.0f, 0.0f, 0.0f)}));
    auto controller = std::make_shared<RuntimeAnimatorController>("Gun");
    // With a clip assigned, the state's length comes from the clip (0.4 s), not from the 0.0 given
    // here.
    controller->AddState("Salvo", 0.0f, true).clip = clip;
    animator->SetRuntimeAnimatorController(controller);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.4f);
    EXPECT_EQ(controller->animationClips(), std::vector<AnimationClip*>{clip.get()});

    Step(1, kDt);
    EXPECT_FALSE(target->shotTrigger);
    // The steps land at 0.1 s, where the curve is off, and at 0.2 s, inside the interval where it
    // is on.
    Step(1, kDt);
    EXPECT_TRUE(target->shotTrigger);
    EXPECT_EQ(target->restarts, 1);
    // These steps go from 0.2 to 0.8 s. The trigger turns off at 0.3 s and on again at 0.6 s,
    // which is 0.2 s into the second pass; without the off phase no second restart would count.
    Step(6, kDt);  // the second pass turns it on again
    EXPECT_EQ(target->restarts, 2);
}

TEST_F(AnimatorTest, ManualUpdateAndNoController) {
    // Update advances by the time it is given, without an engine step: 0.3 s of the 1 s Idle
    // state.
    animator->Update(0.3f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);

    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Shoot");
    EXPECT_TRUE(log().Contains(LogType::Warning, "Animator is not playing an AnimatorController"));
    // Without a controller the state info is still returned, with a hash of 0, so callers need no
    // special case.
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    Step(1, kDt);  // nothing to step, nothing breaks
}

}  // namespace
