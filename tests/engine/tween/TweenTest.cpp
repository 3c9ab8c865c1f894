/*
 * Checks single tweens from creation to their end, on real objects stepped frame by frame. A
 * shortcut such as DOLocalMoveX returns a handle, settings are chained onto it, and nothing moves
 * until a frame is stepped, apart from the calls that act at once, such as From, Restart and
 * Complete. Most expected values come from a move from 0 to 10 in one second, so x is ten times
 * the eased progress. Tweens belong to a shared manager, which is why tests that loop over cases
 * kill them all between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// 60 frames a second: frames(s) steps s seconds.
class TweenTest : public testsupport::EngineTest {
protected:
    // Adding 0.5 rounds to the nearest frame, so a float product a little under a whole number is
    // not cut down by one.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
    void Run(float seconds) { Step(Frames(seconds)); }
    Transform* MakeObject(const std::string& name = "obj") { return GameObject::Create(name)->transform(); }
    static float X(Transform* t) { return t->localPosition().x; }
};

struct EaseAtCase {
    Ease ease;
    float seconds;
    float expected;  // x of a move from 0 to 10 in 1 s
};

TEST_F(TweenTest, ValuesAtKnownTimes) {
    const std::vector<EaseAtCase> cases = {
        {Ease::Linear, 0.25f, 2.5f},    {Ease::Linear, 0.5f, 5.0f},           {Ease::OutQuad, 0.5f, 7.5f},
        {Ease::OutQuad, 0.25f, 4.375f}, {Ease::InOutSine, 0.25f, 1.4644661f}, {Ease::InOutSine, 0.5f, 5.0f},
        {Ease::Linear, 2.0f, 10.0f},  // held at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.seconds));
        // A new object each round, so that the move starts from 0 again.
        Transform* t = MakeObject();
        DOLocalMoveX(t, 10.0f, 1.0f)->SetEase(c.ease);
        Run(c.seconds);
        EXPECT_NEAR(X(t), c.expected, 1e-3f);
        // The held case is long finished, but the others are stopped half way and would go on
        // running in the next round.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, StartsFromTheValueWhenItStartsAndNotBeforeTheNextFrame) {
    Transform* t = MakeObject();
    t->SetLocalPosition({4, 0, 0});
    auto tw = DOLocalMoveX(t, 10.0f, 1.0f);
    tw->SetEase(Ease::Linear).SetDelay(0.5f);
    // At 0.75 s the move is a quarter done, at 2.5. Had the start been read at creation, it would
    // be 4 + 0.25 * 6 = 5.5.
    t->SetLocalPosition({0, 0, 0});  // read when the delay is over
    Run(0.25f);
    EXPECT_FALSE(tw->IsInitialized());
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    Run(0.5f);
    EXPECT_TRUE(tw->IsInitialized());
    EXPECT_NEAR(X(t), 2.5f, 1e-3f);
    // The delay does not count as elapsed time: 0.75 s less the 0.5 s wait.
    EXPECT_NEAR(tw->Elapsed(), 0.25f, 1e-4f);
    EXPECT_TRUE(tw->IsPlaying());
}

struct LoopCase {
    const char* name;
    LoopType type;
    // -1 means endless.
    int32_t loops;
    float seconds;
    float expected;
};

TEST_F(TweenTest, Loops) {
    // With 10 units a loop, the incremental move at 2.5 s has two whole loops behind it and half
    // of the third: 20 + 5 = 25. Yoyo at 1.25 s has come back a quarter of the way, to 7.5.
    const std::vector<LoopCase> cases = {
        {"restart, in the second loop", LoopType::Restart, 3, 1.25f, 2.5f},
        {"restart, done", LoopType::Restart, 3, 5.0f, 10.0f},
        {"yoyo, on the way back", LoopType::Yoyo, 2, 1.25f, 7.5f},
        {"yoyo, back at the start", LoopType::Yoyo, 2, 3.0f, 0.0f},
        {"yoyo, odd count ends at the end", LoopType::Yoyo, 3, 4.0f, 10.0f},
        {"incremental, third loop", LoopType::Incremental, 3, 2.5f, 25.0f},
        {"incremental, done", LoopType::Incremental, 3, 4.0f, 30.0f},
        {"endless incremental", LoopType::Incremental, -1, 7.5f, 75.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = MakeObject();
        int steps = 0;
        int completes = 0;
        auto tw = DOLocalMoveX(t, 10.0f, 1.0f);
        tw->SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
        Run(c.seconds);
        EXPECT_NEAR(X(t), c.expected, 1e-2f);
        // One step for each loop finished, the last included. Three loops give 3 even after 5 s,
        // while the endless case at 7.5 s has 7.
        const int32_t expectedSteps = c.loops < 0 ? static_cast<int32_t>(c.seconds)
                                                  : std::min(c.loops, static_cast<int32_t>(c.seconds));
        EXPECT_EQ(steps, expectedSteps);
        // Complete comes once, when all loops are done, and an endless tween never gets there.
        EXPECT_EQ(completes, c.loops > 0 && c.seconds >= static_cast<float>(c.loops) ? 1 : 0);
        Tweens::KillAll();  // the callbacks count into this iteration's variables
    }
}

TEST_F(TweenTest, FromRelativeAndSpeedBased) {
    Transform* from = MakeObject("from");
    auto f = DOLocalMoveX(from, 10.0f, 1.0f);
    // From turns the move round: the given 10 becomes the start, and the value the object had, 0,
    // becomes the end.
    f->SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(X(from), 10.0f);  // at the from value at once
    Run(0.5f);
    EXPECT_NEAR(X(from), 5.0f, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(X(from), 0.0f, 1e-3f);

    Transform* rel = MakeObject("relative");
    rel->SetLocalPosition({5, 0, 0});
    // Relative adds to the start value, so the end is 5 + 10.
    DOLocalMoveX(rel, 10.0f, 1.0f)->SetRelative().SetEase(Ease::Linear);
    Run(1.0f);
    EXPECT_NEAR(X(rel), 15.0f, 1e-3f);

    // 10 units at 20 units a second: half a second.
    Transform* fast = MakeObject("speed");
    // The last argument is read as a speed once SetSpeedBased is set, and the order of the two
    // calls shows that the duration is worked out later.
    auto s = DOLocalMoveX(fast, 10.0f, 20.0f);
    s->SetSpeedBased().SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(X(fast), 5.0f, 1e-3f);
    // Duration gives the seconds worked out from the speed, not the 20 passed in.
    EXPECT_NEAR(s->Duration(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, CallbacksInOrder) {
    Transform* t = MakeObject();
    std::vector<std::string> calls;
    // The first frame ends at 1/60 s and the second at 2/60 s, past the 1.5/60 s duration. That is
    // why two updates are expected.
    auto tw = DOLocalMoveX(t, 1.0f, 1.5f / 60.0f);  // ends in the second frame
    tw->OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    // One frame more than needed, to show that no callback comes after the kill.
    Step(3);
    const std::vector<std::string> expected = {"start", "update", "update", "step", "complete", "kill"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(tw->IsActive());
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, PausePlayRestartAndAutoKill) {
    Transform* t = MakeObject();
    auto tw = DOLocalMoveX(t, 10.0f, 1.0f);
    // Without this the tween would be gone on completion and Restart would have nothing to act on.
    tw->SetEase(Ease::Linear).SetAutoKill(false);
    Run(0.5f);
    tw->Pause();
    // Time passes here without moving the object, so x is still at 5 when the tween plays on.
    Run(0.5f);
    EXPECT_NEAR(X(t), 5.0f, 1e-3f);
    EXPECT_FALSE(tw->IsPlaying());
    tw->Play();
    Run(1.0f);
    EXPECT_TRUE(tw->IsComplete());
    EXPECT_TRUE(tw->IsActive());  // kept alive for reuse
    tw->Restart();
    // Checked before a frame is stepped: Restart puts the start value back by itself.
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    Run(0.25f);
    EXPECT_NEAR(X(t), 2.5f, 1e-3f);
    tw->Complete();
    // Complete also works at once and jumps to the end without waiting for a frame.
    EXPECT_FLOAT_EQ(X(t), 10.0f);
    tw->Kill();
    EXPECT_FALSE(tw->IsActive());
}

TEST_F(TweenTest, ControlByTargetAndId) {
    Transform* a = MakeObject("a");
    Transform* b = MakeObject("b");
    DOLocalMoveX(a, 10.0f, 1.0f);
    DOLocalMoveY(a, 10.0f, 1.0f);
    auto other = DOLocalMoveX(b, 10.0f, 1.0f);
    other->SetId("b-move");
    Run(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Returns how many tweens were ended: both moves of a, but not the one on b.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    const float ax = X(a);
    // 1.25 s in all, longer than the move on b.
    Run(0.75f);
    EXPECT_FLOAT_EQ(X(a), ax);        // left where it was
    EXPECT_FALSE(other->IsActive());  // b's tween ran to its end meanwhile

    Transform* c = MakeObject("c");
    DOLocalMoveX(c, 10.0f, 1.0f)->SetId(7);
    DOLocalMoveY(c, 4.0f, 1.0f)->SetId(7);
    Run(0.25f);
    // An id can be shared, so one call reaches both moves. Paused tweens stay active and are
    // merely not counted as playing.
    EXPECT_EQ(Tweens::Pause(TweenId(7)), 2);
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
    // The flag jumps to the end values before killing, so x and y arrive at 10 and 4 although a
    // quarter of the time has passed.
    EXPECT_EQ(Tweens::Kill(TweenId(7), true), 2);  // completed first
    EXPECT_FLOAT_EQ(X(c), 10.0f);
    EXPECT_FLOAT_EQ(c->localPosition().y, 4.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStandsStill) {
    Transform* scaled = MakeObject("scaled");
    Transform* unscaled = MakeObject("unscaled");
    DOLocalMoveX(scaled, 10.0f, 1.0f)->SetEase(Ease::Linear);
    // SetUpdate(true) makes the tween ignore the time scale.
    DOLocalMoveX(unscaled, 10.0f, 1.0f)->SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(scaled), 0.0f);
    EXPECT_NEAR(X(unscaled), 5.0f, 1e-3f);
    Time::SetTimeScale(2.0f);
    // At double speed 0.25 s counts as 0.5 s for the scaled move, which reaches 5. The other has
    // run for 0.75 s of real time and reaches 7.5.
    Run(0.25f);
    EXPECT_NEAR(X(scaled), 5.0f, 1e-3f);
    EXPECT_NEAR(X(unscaled), 7.5f, 1e-3f);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweens) {
    GameObject* go = GameObject::Create("doomed");
    bool killed = false;
    auto tw = DOLocalMoveX(go->transform(), 10.0f, 1.0f);
    // The flag stays false below: losing the target ends a tween without the OnKill callback that
    // Kill brings.
    tw->OnKill([&] { killed = true; });
    Run(0.25f);
    Object::Destroy(go);
    Step(2);
    EXPECT_FALSE(tw->IsActive());
    EXPECT_FALSE(killed);  // no callback may reach for the lost object
    // Controls on the dead tween do nothing.
    tw->Play();
    tw->Complete();
    tw->Kill();
}

TEST_F(TweenTest, MissingTargetsAndBadInputDoNotCrash) {
    auto tw = DOLocalMoveX(nullptr, 1.0f, 1.0f);
    // The shortcut returns a finished tween and not null, so a chain of settings on it needs no
    // check.
    ASSERT_NE(tw, nullptr);
    EXPECT_FALSE(tw->IsActive());
    tw->SetEase(Ease::OutBack).SetLoops(3).OnComplete([] {});
    EXPECT_TRUE(log().Contains(LogType::Error, "DOLocalMoveX: the object to tween is missing"));

    // A callback that throws is reported; the tween carries on to its end.
    Transform* t = MakeObject();
    // The duration is 0.1 s and the run 0.2 s, so reaching the end value shows that the exceptions
    // did not stop the tween.
    auto thrower = DOLocalMoveX(t, 1.0f, 0.1f);
    thrower->OnUpdate([] { throw std::runtime_error("boom"); });
    Run(0.2f);
    EXPECT_FLOAT_EQ(X(t), 1.0f);
    EXPECT_TRUE(log().Contains(LogType::Exception, "boom"));

    // Zero and negative durations end at once; endless loops of nothing end too.
    Transform* z = MakeObject("zero");
    DOLocalMoveX(z, 3.0f, 0.0f)->SetLoops(-1);
    DOLocalMoveY(z, 2.0f, -1.0f);
    // One frame has to finish both. Looping without end over a duration of zero would otherwise
    // never get through.
    Step();
    EXPECT_FLOAT_EQ(X(z), 3.0f);
    EXPECT_FLOAT_EQ(z->localPosition().y, 2.0f);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, GenericValuesAndDelayedCalls) {
    float value = 0.0f;
    // The getter supplies the start value and the setter receives each new one, so any variable
    // can be tweened without an object.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 100.0f, 1.0f)->SetEase(Ease::Linear);
    std::vector<float> reported;
    Tweens::Value(0.0f, 100.0f, 0.5f, [&](float v) { reported.push_back(v); })->SetEase(Ease::Linear);
    Color color = Color::white();
    Tweens::ToAlpha([&] { return color; }, [&](Color c) { color = c; }, 0.0f, 1.0f)->SetEase(Ease::Linear);
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Run(0.25f);
    EXPECT_NEAR(value, 25.0f, 1e-2f);
    EXPECT_NEAR(color.a, 0.75f, 1e-4f);
    // ToAlpha changes the alpha alone and leaves the other channels as the getter returned them.
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_EQ(calls, 0);
    Run(0.5f);
    EXPECT_EQ(calls, 1);
    // An assert and not an expect, because back() on an empty vector would be undefined.
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back(), 100.0f);
    // Strictly rising also means that nothing is reported twice, even in the frames after the end
    // at 0.5 s.
    for (size_t i = 1; i < reported.size(); ++i) EXPECT_GT(reported[i], reported[i - 1]);
}

TEST_F(TweenTest, ManualAndLateUpdates) {
    Transform* manual = MakeObject("manual");
    DOLocalMoveX(manual, 10.0f, 1.0f)->SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    // A full second of ordinary frames passes without effect: a manual tween moves in ManualUpdate
    // alone.
    Run(1.0f);
    EXPECT_FLOAT_EQ(X(manual), 0.0f);
    Tweens::ManualUpdate(0.5f, 0.5f);
    EXPECT_NEAR(X(manual), 5.0f, 1e-4f);

    Transform* late = MakeObject("late");
    DOLocalMoveX(late, 10.0f, 1.0f)->SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
    // Late tweens, in contrast, are driven by the normal frame and need no extra call.
    Run(0.5f);
    EXPECT_NEAR(X(late), 5.0f, 1e-3f);
}

}  // namespace
