#include "ui/screens/common/CoinFlyingAnim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace {

class CoinFlyingAnimTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* host = engine::GameObject::Create("Flight");
        anim = host->AddComponent<CoinFlyingAnim>();
        anim->onFinished.AddListener(engine::Event<>::Listener::FromLambda(this, [this] { ++finished; }));
        coin = engine::GameObject::Create("Coin");
        coin->transform()->SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
        anim->m_CoinTemplate = coin;
    }
    size_t Copies() const {
        size_t n = 0;
        for (const auto& g : anim->groups()) n += g.copies.size();
        return n;
    }
    // Frames until the copies of every group are gone.
    int FramesUntilEmpty() {
        int frames = 0;
        while (Copies() > 0 && frames < 1000) {
            Step();
            ++frames;
        }
        return frames;
    }

    CoinFlyingAnim* anim = nullptr;
    engine::GameObject* coin = nullptr;
    int finished = 0;
};

TEST_F(CoinFlyingAnimTest, EachCallMakesItsCopiesAndTheLastLeavesAfterBurstIntervalsAndFlight) {
    struct Case {
        float duration;
        int32_t quantity;
    };
    // The collect window's and the flight panel's star flights: 20 copies, 0.01 s apart after a 0.1 s
    // burst, so the last starts 0.19 s after the burst and is gone one flight later.
    for (const Case c : {Case{0.6f, 20}, Case{1.0f, 20}, Case{0.6f, 1}}) {
        SCOPED_TRACE(c.duration);
        engine::GameObject* temp = engine::GameObject::Create("Cell");
        anim->FlyCoin(temp, c.quantity, engine::Vector3(10, 20, 0), engine::Vector3(300, -400, 0), 0.8f, 0.65f,
                      c.duration, 0.1f, 0.01f);
        EXPECT_FALSE(temp->activeSelf());
        ASSERT_EQ(anim->groups().size(), 1u);
        ASSERT_EQ(Copies(), static_cast<size_t>(c.quantity));
        for (const auto& copy : anim->groups()[0].copies) {
            EXPECT_TRUE(copy.object->activeSelf());
            EXPECT_EQ(copy.object->transform()->parent(), anim->transform());
            // Within the burst area around the start.
            EXPECT_LE(std::abs(copy.blastPos.x - 10.0f), 400.0f);
            EXPECT_LE(std::abs(copy.blastPos.y - 20.0f), 100.0f);
        }
        const float expected = 0.1f + 0.01f * static_cast<float>(c.quantity - 1) + c.duration;
        const float seconds = static_cast<float>(FramesUntilEmpty()) * kFrame;
        EXPECT_NEAR(seconds, expected, 2.5f * kFrame);
        Step();  // the frame after the last copy is gone reports the end once and drops the groups
        EXPECT_TRUE(anim->groups().empty());
        finished = 0;
    }
}

TEST_F(CoinFlyingAnimTest, NoQuantityMakesNoGroupAndNeverFinishes) {
    for (int32_t quantity : {0, -3}) {
        anim->FlyCoin(quantity, engine::Vector3(), engine::Vector3(1, 1, 0), 0.6f, 0.1f, 0.01f);
        anim->FlyCoin(coin, quantity, engine::Vector3(), engine::Vector3(1, 1, 0), 1, 1, 0.6f, 0.1f, 0.01f);
    }
    EXPECT_TRUE(anim->groups().empty());
    EXPECT_TRUE(coin->activeSelf());
    Step(60);
    EXPECT_EQ(finished, 0);
}

TEST_F(CoinFlyingAnimTest, OverlappingCallsFinishOnceWhenTheLastCopyOfBothIsGone) {
    anim->FlyCoin(3, engine::Vector3(), engine::Vector3(100, 0, 0), 0.2f, 0.05f, 0.01f);
    Step(6);
    anim->FlyCoin(2, engine::Vector3(), engine::Vector3(0, 100, 0), 0.5f, 0.05f, 0.01f);
    // The first call's copies go well before the second's.
    while (!anim->groups()[0].copies.empty()) Step();
    EXPECT_FALSE(anim->groups()[1].copies.empty());
    EXPECT_EQ(finished, 0);
    FramesUntilEmpty();
    Step(3);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(anim->groups().empty());
    // A new call after the end is a run of its own.
    anim->FlyCoin(1, engine::Vector3(), engine::Vector3(1, 0, 0), 0.1f, 0.05f, 0.01f);
    FramesUntilEmpty();
    Step();
    EXPECT_EQ(finished, 2);
}

TEST_F(CoinFlyingAnimTest, ARemovedCopyLeavesEveryOtherOnItsOwnPath) {
    // Copy 0 flies at once; copy 1 waits 0.5 s, so copy 0 is removed while copy 1 has not moved.
    const engine::Vector3 to(500, 500, 0);
    anim->FlyCoin(2, engine::Vector3(), to, 0.2f, 0.05f, 0.5f);
    const engine::Vector3 ownBurst = anim->groups()[0].copies[1].blastPos;
    engine::GameObject* second = anim->groups()[0].copies[1].object.get();
    while (anim->groups()[0].copies.size() == 2) Step();
    ASSERT_EQ(anim->groups()[0].copies.size(), 1u);
    EXPECT_EQ(anim->groups()[0].copies[0].object.get(), second);
    EXPECT_EQ(anim->groups()[0].copies[0].blastPos, ownBurst);
    // Once flying it stays on the line from its own burst point to the target.
    int flown = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        if (anim->groups().empty() || anim->groups()[0].copies.empty()) break;
        if (anim->groups()[0].copies[0].elapsed <= kFrame) continue;
        ++flown;
        const engine::Vector3 p = second->transform()->position();
        const float cross = (p.x - ownBurst.x) * (to.y - ownBurst.y) - (p.y - ownBurst.y) * (to.x - ownBurst.x);
        EXPECT_NEAR(cross, 0.0f, 1.0f) << "frame " << i;
    }
    EXPECT_GE(flown, 10);
}

}  // namespace
