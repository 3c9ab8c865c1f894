/*
 * Checks three linked parts: when a battle action counts as valid, what the executer asks of the
 * effect player, and when the combined animator calls a play finished. The base fixture builds a
 * unit and an executer wired to a recording player, which notes calls as text in the order they
 * arrive. The later fixture adds an animator with two states, so the same finish rules can be
 * tried with state changes in place of legacy clips. Time moves only when a test steps or updates
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/core/BattleAction.h"
#include "battle/core/BattleUnit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "support/EngineFixture.h"

namespace battle_test {
namespace {

// Records what the executer asks of the effect player.
class RecordingPlayer : public FakeEffectPlayer {
public:
    RecordingPlayer() : FakeEffectPlayer(0, nullptr) {}
    void CameraShake(float duration, CameraShakeLevel level) override {
        // std::to_string writes a float with six decimals, which is why 0.5 is expected as
        // 0.500000.
        calls.push_back("shake " + std::to_string(duration) + " " + std::to_string(static_cast<int>(level)));
    }
    void PlaySingleSoundByClipName(const std::string& clip, bool priority) override {
        calls.push_back("sound " + clip + (priority ? " priority" : ""));
    }
    void TapticEngineImpact(Kestrum::Native::ImpactFeedback f) override {
        calls.push_back("haptic " + std::to_string(static_cast<int>(f)));
    }
    BattleEffect* PlayEffect(engine::GameObject*, engine::Transform* anchor, bool child) override {
        calls.push_back(std::string("effect ") + (anchor != nullptr ? anchor->name() : "none") +
                        (child ? " child" : ""));
        // Null tells the executer that no effect was made, so it must cope without one.
        return nullptr;
    }
    BattleEffect* PlayLandEffect(engine::GameObject*, engine::Transform* anchor, bool) override {
        calls.push_back(std::string("land effect ") + (anchor != nullptr ? anchor->name() : "none"));
        return nullptr;
    }
    std::vector<std::string> calls;
};

class BattleActionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        unit = engine::GameObject::Create("Unit")->AddComponent<BattleUnit>();
        // Only tests that use this executer reach the recorder; calls through unit->ExecuteAction
        // do not go by way of it.
        executer.Init(unit, &player, unit->transform());
    }
    BattleUnit* unit = nullptr;
    RecordingPlayer player;
    BattleActionExecuter executer;
};

TEST_F(BattleActionTest, OnlyTheSingleObjectFieldsCountForValidityButTheArraysAreSwitched) {
    engine::GameObject* on = engine::GameObject::Create("On");
    on->SetActive(false);
    engine::GameObject* off = engine::GameObject::Create("Off");
    BattleAction action;
    // The lists alone do not make the action valid, so it is skipped and both objects keep their
    // state. Once activeObject is set, the same lists are carried out along with it.
    action.activeObjects = {engine::Ptr<engine::Transform>(on->transform())};
    action.deactiveObjects = {engine::Ptr<engine::Transform>(off->transform())};
    EXPECT_FALSE(action.IsValid());
    unit->ExecuteAction(action, 3);
    EXPECT_FALSE(on->activeSelf());  // not valid, not executed
    action.activeObject = on->transform();
    EXPECT_TRUE(action.IsValid());
    unit->ExecuteAction(action, 3);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());

    // Each of the other single reasons makes an action valid on its own.
    auto valid = [](auto change) {
        // Each check starts from a fresh action, so one changed field is the only possible reason
        // for the answer.
        BattleAction a;
        change(a);
        return a.IsValid();
    };
    EXPECT_TRUE(valid([](BattleAction& a) { a.soundClip = "hit"; }));
    EXPECT_TRUE(valid([](BattleAction& a) { a.useCameraShake = true; }));
    EXPECT_TRUE(valid([](BattleAction& a) { a.useTapticEngine = true; }));
    EXPECT_FALSE(valid([](BattleAction& a) { a.useEffect = true; }));      // no template
    EXPECT_FALSE(valid([](BattleAction& a) { a.playAnimation = true; }));  // no clip
    EXPECT_TRUE(valid([](BattleAction& a) {
        a.playAnimation = true;
        a.animationParam.animationClipName = "Enter";
    }));
}

TEST_F(BattleActionTest, AnActionShakesPlaysItsEffectAtItsAnchorSoundsAndBuzzes) {
    engine::GameObject* prefab = engine::GameObject::Create("Boom");
    BattleAction action;
    action.useCameraShake = true;
    action.cameraShakeDuration = 0.5f;
    action.cameraShakeLevel = CameraShakeLevel::Heavy;
    action.useEffect = true;
    action.effectPrefab = prefab;
    action.soundClip = "hit";
    action.useTapticEngine = true;
    action.tapticImpact = Kestrum::Native::ImpactFeedback::Heavy;
    executer.ExecuteAction(action);
    // The order is part of the check: shake, effect, sound, haptic. No anchor was set on the
    // action, so the effect falls back to the transform given to Init, the unit's own, and is not
    // made a child. The sound is asked for with priority.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"shake 0.500000 4", "effect Unit", "sound hit priority",
                                                      "haptic 2"}));
    EXPECT_FLOAT_EQ(executer.camShakeTimeLeft(), 0.5f);
    // Thirty updates of kFrame use up the 0.5 s of the shake, and one more shows that the time
    // left stops at zero instead of turning negative.
    for (int i = 0; i < 30; ++i) executer.Update(kFrame);
    EXPECT_FLOAT_EQ(executer.camShakeTimeLeft(), 0.0f);
    executer.Update(kFrame);
    EXPECT_FLOAT_EQ(executer.camShakeTimeLeft(), 0.0f);
}

TEST_F(BattleActionTest, ALegacyPlayFinishesWhenItsClipStopsAndAnEmptyClipIsFinishedAtOnce) {
    auto* animation = unit->gameObject()->AddComponent<engine::Animation>();
    animation->AddClip(std::make_shared<engine::AnimationClip>("Enter", 0.5f), "Enter");
    CombinedAnimator animator;
    animator.Init(unit, animation, nullptr, nullptr);
    // -1 means that nothing is playing, and an idle animator counts as finished.
    EXPECT_EQ(animator.playingState(), -1);
    EXPECT_TRUE(animator.IsFinished());
    AnimationParam param;
    param.animationClipName = "Enter";
    animator.Play(param, 3);
    EXPECT_EQ(animator.playingState(), 3);
    EXPECT_EQ(animator.playingClipName(), "Enter");
    // Ten frames end inside the 0.5 s clip; the thirty after them go past its end.
    Step(10);
    EXPECT_FALSE(animator.IsFinished());
    Step(30);
    EXPECT_TRUE(animator.IsFinished());

    AnimationParam empty;
    // With no clip name there is nothing to wait for, yet state 5 is still recorded, so a caller
    // that compares playingState sees its request taken.
    animator.Play(empty, 5);
    EXPECT_EQ(animator.playingState(), 5);
    EXPECT_TRUE(animator.IsFinished());
    animator.StopAndClear(false);
    EXPECT_EQ(animator.playingState(), -1);
}

// Extends the base fixture with an Idle and an Enter state. The trigger "enter" leads from Idle to
// Enter and "leave" leads back, so a test can end a state early by firing "leave" itself.
class MecanimTest : public BattleActionTest {
protected:
    void SetUp() override {
        BattleActionTest::SetUp();
        auto controller = std::make_shared<engine::RuntimeAnimatorController>("Unit");
        controller->AddParameter("enter", engine::AnimatorControllerParameterType::Trigger);
        controller->AddParameter("leave", engine::AnimatorControllerParameterType::Trigger);
        controller->AddState("Idle", 1.0f, true);
        controller->AddState("Enter", 0.5f, true);
        controller->AddTriggerTransition("Idle", "Enter", "enter");
        controller->AddTriggerTransition("Enter", "Idle", "leave");
        controller->SetDefaultState("Idle");
        mecanim = unit->gameObject()->AddComponent<engine::Animator>();
        mecanim->SetRuntimeAnimatorController(controller);
        // The reset list is passed by address and is still empty here; a test that needs it fills
        // it before its first Play.
        animator.Init(unit, nullptr, mecanim, &resetParams);
        param.animationSystem = AnimationSystem::Mecanim;
        // The state to wait for and the trigger that leads there are set separately, so they can
        // be made to disagree.
        param.animatorStateName = "Enter";
        param.animatorSetParams.m_Parameters = {{"enter", engine::AnimatorControllerParameterType::Trigger}};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The engine steps first, so that the combined animator's update sees the state the
            // engine's animator has just reached.
            Step();
            animator.Update(kFrame);
        }
    }
    engine::Animator* mecanim = nullptr;
    CombinedAnimator animator;
    AnimationParam param;
    Common::AnimatorCtrlParamList resetParams;
};

TEST_F(MecanimTest, AnAnimatorPlayFinishesAfterTheStatesLengthOrWhenTheStateIsLeftEarly) {
    animator.Play(param, 7);
    // A few frames let the trigger take effect; the wait for the 0.5 s state then goes on.
    Frames(3);
    EXPECT_FALSE(animator.IsFinished());
    Frames(30);
    EXPECT_TRUE(animator.IsFinished());  // half a second in the state

    animator.StopAndClear(false);
    // The engine's animator is still in Enter after the stop. It has to be back in Idle, or the
    // next Play would have no transition to take.
    mecanim->SetTrigger("leave");
    Frames(3);
    animator.Play(param, 7);
    Frames(5);
    EXPECT_FALSE(animator.IsFinished());
    // Leaving Enter after about five frames, well before its 0.5 s are over, must finish the play
    // as well.
    mecanim->SetTrigger("leave");
    Frames(2);
    EXPECT_TRUE(animator.IsFinished());
}

TEST_F(MecanimTest, AStateNeverReachedNeverFinishes) {
    // The trigger still moves the animator into Enter, but the play waits for a state that does
    // not exist. There is no time limit, so it is still unfinished after 120 frames, and a caller
    // waiting on it has to stop it.
    param.animatorStateName = "Nowhere";
    animator.Play(param, 7);
    Frames(120);
    EXPECT_FALSE(animator.IsFinished());
}

TEST_F(MecanimTest, TheResetParametersLastUntilTheFirstStop) {
    // If this list were still held at the second stop, "leave" would fire and take the animator
    // out of Enter.
    resetParams.m_Parameters = {{"leave", engine::AnimatorControllerParameterType::Trigger}};
    animator.Play(param, 7);
    Frames(3);
    animator.StopAndClear(false);  // no reset asked: the parameters are dropped all the same
    animator.Play(param, 7);
    // This stop does ask for a reset but finds no parameters left, so the animator remains in
    // Enter.
    animator.StopAndClear(true);
    Frames(3);
    EXPECT_EQ(mecanim->GetCurrentAnimatorStateInfo(0).shortNameHash, engine::Animator::StringToHash("Enter"));
}

}  // namespace
}  // namespace battle_test
