/*
 * Steps a pick-up item by hand through its motion: a timed spring-out to a landing point and then,
 * for a suction item, a flight toward an anchor. Time passes through the UpdateMove calls, so the
 * expected positions follow from the step sizes. The tests also pin which fields Clear resets and
 * which outlive it as the item goes through Place, Clear and OnRetrieve.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/core/BattleItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace {

class BattleItemTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        item = engine::GameObject::Create("Coin")->AddComponent<BattleItem>();
        auto def = std::make_shared<QVConfig::ItemDef>();
        // Whether the item may fly after landing depends on its definition, so a test switches
        // this off by swapping itemDef.
        def->isSuction = true;
        item->itemDef = def;
    }
    BattleItem* item = nullptr;
};

TEST_F(BattleItemTest, TheSpringOutEasesToItsLandingPointThenLetsASuctionItemFly) {
    // Durations that end exactly on 0: the pick-up must still become collectable.
    item->SetDrop({4.0f, 0.0f, 0.0f}, 0.5f, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 6.0f,
                  0.3f, engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(item->dropTimer, 0.5f);
    item->UpdateMove(0.25f);
    // Half-way through the curve: half of the remaining way.
    EXPECT_FLOAT_EQ(item->transform()->position().x, 2.0f);
    EXPECT_FALSE(item->isPrepareCollect);
    // 0.5 and 0.25 are exact in binary, so two steps bring the timer to exactly 0, a value that a
    // check for below zero would miss.
    item->UpdateMove(0.25f);
    EXPECT_FLOAT_EQ(item->transform()->position().x, 4.0f);
    EXPECT_EQ(item->dropTimer, 0.0f);
    EXPECT_TRUE(item->isPrepareCollect);

    // Without suction it never starts flying.
    item->Clear();
    // Clear drops the definition, so the item needs a new one; isSuction keeps its default here.
    auto plain = std::make_shared<QVConfig::ItemDef>();
    item->itemDef = plain;
    item->SetDrop({0.0f, 0.0f, 0.0f}, 0.2f, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 6.0f,
                  0.3f, engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
    item->UpdateMove(0.5f);
    EXPECT_FALSE(item->isPrepareCollect);
}

TEST_F(BattleItemTest, FlyingAcceleratesAlongItsCurveUpToTheAccelerationTime) {
    item->isPrepareCollect = true;
    item->collectSpeed = 10.0f;
    item->collectAccelDuring = 0.2f;
    item->collectSpeedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The anchor set next is 50 units away, inside this range, and the 3.5 units flown below do
    // not reach it.
    item->SetCollectRange(100.0f);
    item->SetCollectAnchor({0.0f, 0.0f, 50.0f});
    item->UpdateMove(0.1f);  // curve 0.5: 10 * 0.5 * 0.1
    EXPECT_FLOAT_EQ(item->transform()->position().z, 0.5f);
    item->UpdateMove(0.2f);  // timer capped at 0.2: full speed
    EXPECT_FLOAT_EQ(item->collectTimer, 0.2f);
    // 0.5 + 10 * 1 * 0.2: the cap holds the curve at its end but does not shorten the step.
    EXPECT_FLOAT_EQ(item->transform()->position().z, 2.5f);
    // Flying replaces the drift.
    item->forwardSpeed = 3.0f;
    // Adds 10 * 1 * 0.1; a drift on top would give another z.
    item->UpdateMove(0.1f);
    EXPECT_FLOAT_EQ(item->transform()->position().z, 3.5f);
}

TEST_F(BattleItemTest, IdsKeepGrowingAndClearingForgetsTheDropButNotTheDrift) {
    item->Place();
    const int32_t first = item->uniqueId;
    EXPECT_GT(first, 0);
    item->forwardSpeed = 0.4f;
    item->equipLv = 3;
    item->dropTimer = 1.0f;
    item->isPrepareCollect = true;
    item->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
    item->Clear();
    EXPECT_EQ(item->uniqueId, 0);
    EXPECT_EQ(item->equipLv, 0);
    EXPECT_EQ(item->dropTimer, 0.0f);
    EXPECT_FALSE(item->isPrepareCollect);
    EXPECT_FALSE(item->itemDef);
    EXPECT_FLOAT_EQ(item->dropDuring, 0.2f);
    EXPECT_FLOAT_EQ(item->forwardSpeed, 0.4f);
    item->OnRetrieve();
    EXPECT_EQ(item->transform()->localScale(), engine::Vector3::one());
    item->Place();
    // Clear set the id to 0, yet the next one is larger, so numbering does not restart from the
    // item's own field.
    EXPECT_GT(item->uniqueId, first);
    // Collecting fast: a short spring-out again, faster flight.
    item->collectSpeed = 6.0f;
    item->CollectFast();
    EXPECT_FLOAT_EQ(item->dropTimer, 0.1f);
    EXPECT_FLOAT_EQ(item->collectSpeed, 7.8f);
}

}  // namespace
