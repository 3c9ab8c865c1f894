/*
 * Checks sequences, which lay tweens, pauses and callbacks on one time line and play them as a
 * single tween. Each test builds the sequence first, then steps whole frames and compares the
 * position of a real object with the place the time line should have reached. Building has to be
 * finished before the first frame, because a sequence that has started refuses changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SequenceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base class goes first, so that the engine is set up before an object is created in
        // it.
        EngineTest::SetUp();
        t_ = GameObject::Create("obj")->transform();
    }
    // Counts in frames of 1/60 s. Adding 0.5 rounds to the nearest frame, so a product just below
    // a whole number does not lose one.
    void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    Transform* t_ = nullptr;
    float X() const { return t_->localPosition().x; }
    float Y() const { return t_->localPosition().y; }
};

TEST_F(SequenceTest, AppendedTweensIntervalsAndCallbacks) {
    std::vector<std::string> calls;
    auto seq = Tweens::Sequence();
    // The time line is: first move 0 to 1, pause to 1.5, callback at 1.5, second move to 2.5.
    // InsertCallback takes an absolute time and does not push the end out.
    seq->Append(DOLocalMoveX(t_, 10.0f, 1.0f)->SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("after interval"); })
        .Append(DOLocalMoveX(t_, 20.0f, 1.0f)->SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { calls.push_back("quarter"); });
    seq->OnComplete([&] { calls.push_back("complete"); });
    // 1 + 0.5 + 1; callbacks take no time.
    EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);

    Run(0.5f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_EQ(calls, std::vector<std::string>({"quarter"}));
    Run(0.75f);  // 1.25: in the interval
    EXPECT_NEAR(X(), 10.0f, 1e-3f);
    EXPECT_EQ(calls.size(), 1u);
    Run(0.75f);  // 2.0: the second move started where the first ended
    EXPECT_NEAR(X(), 15.0f, 1e-3f);
    EXPECT_EQ(calls, std::vector<std::string>({"quarter", "after interval"}));
    // 2.75 s in all, past the end at 2.5, so the sequence completes and is then no longer active.
    Run(0.75f);
    EXPECT_NEAR(X(), 20.0f, 1e-3f);
    EXPECT_EQ(calls.back(), "complete");
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, JoinInsertAndPrependInterval) {
    auto seq = Tweens::Sequence();
    TweenPtr x = DOLocalMoveX(t_, 10.0f, 1.0f);
    TweenPtr y = DOLocalMoveY(t_, 4.0f, 1.0f);
    TweenPtr z = DOLocalMoveZ(t_, 2.0f, 0.5f);
    x->SetEase(Ease::Linear);
    y->SetEase(Ease::Linear);
    z->SetEase(Ease::Linear);
    // Join starts y together with x, and z starts at 0.5. The pause in front then shifts all three
    // by 1 s: x and y run from 1 to 2, z from 1.5 to 2.
    seq->Append(x).Join(y).Insert(0.5f, z).PrependInterval(1.0f);
    EXPECT_FLOAT_EQ(seq->Duration(), 2.0f);
    Run(1.0f);
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
    // At 1.75 s x and y are three quarters through, giving 7.5 and 3, and z is half way to 2.
    Run(0.75f);
    EXPECT_NEAR(X(), 7.5f, 1e-3f);
    EXPECT_NEAR(Y(), 3.0f, 1e-3f);
    EXPECT_NEAR(t_->localPosition().z, 1.0f, 1e-3f);
    // A tween in a sequence is the sequence's: it cannot be killed on its own.
    x->Kill();
    EXPECT_TRUE(x->IsActive());
    // The sequence alone is counted, not the three tweens inside it.
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);
}

TEST_F(SequenceTest, RestartLoopsRewindTheirTweens) {
    int calls = 0;
    auto seq = Tweens::Sequence();
    seq->Append(DOLocalMoveX(t_, 10.0f, 1.0f)->SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    seq->SetLoops(3, LoopType::Restart);
    Run(1.5f);
    // Half way through the second loop. Without the rewind x would stay at 10, where the first
    // loop left it.
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_EQ(calls, 1);
    Run(2.0f);
    EXPECT_NEAR(X(), 10.0f, 1e-3f);
    // The callback sits at the very end of the time line and still fires once in each loop, the
    // last included.
    EXPECT_EQ(calls, 3);

    // Yoyo runs the time line back: the move returns to its start.
    Transform* other = GameObject::Create("other")->transform();
    // At 1.25 s the way back is a quarter done, which gives 7.5.
    auto yoyo = Tweens::Sequence();
    yoyo->Append(DOLocalMoveX(other, 10.0f, 1.0f)->SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    Run(1.25f);
    EXPECT_NEAR(other->localPosition().x, 7.5f, 1e-3f);
    Run(1.0f);
    EXPECT_NEAR(other->localPosition().x, 0.0f, 1e-3f);
}

TEST_F(SequenceTest, RejectsWhatItCannotHold) {
    auto running = DOLocalMoveX(t_, 1.0f, 1.0f);
    // One frame is enough to start the tween, and from then on no sequence takes it.
    Step();
    auto seq = Tweens::Sequence();
    seq->Append(running);  // already started
    EXPECT_TRUE(log().Contains(LogType::Error, "already started"));
    auto endless = DOLocalMoveY(t_, 1.0f, 1.0f);
    endless->SetLoops(-1);
    seq->Append(endless);
    // Two moves of 1 s were appended, yet the length is 1 s: the started one adds nothing, and the
    // endless one does not make the sequence endless.
    EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
    seq->Append(nullptr);
    Step();
    seq->AppendInterval(1.0f);  // the sequence runs now
    // Still 1 and not 2, as the late interval was refused.
    EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
    EXPECT_TRUE(log().Contains(LogType::Error, "cannot be changed once it has started"));
}

}  // namespace
