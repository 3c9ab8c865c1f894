/*
 * Drives the server-backed proxy against a test server and checks the models, the events and the
 * proxy's lists of pending requests. A call adds an entry under its request handle, StepUntilIdle
 * lets the answer arrive, and the reply handler then updates the models, raises events and drops
 * the entry. Several tests skip the exchange and pass a made-up result or error straight to the
 * handler. Expected amounts build on the fixture's starting stock of 100 diamonds, 30 energy and
 * 500 stars.
 */
#include <gtest/gtest.h>

#include "ServerModelsFixture.h"
#include "config/ItemType.h"
#include "data/RemoteModelProxy.h"

namespace modelstest {
namespace {

using Veltrane::Data::ItemType;
// Item bundles and the offline reward lookup take the type as a plain number, hence the casts.
constexpr int32_t kDiamond = static_cast<int32_t>(ItemType::Diamond);
constexpr int32_t kEnergy = static_cast<int32_t>(ItemType::Energy);

// The server-backed proxy beside the fixture's own, over the same hub and models.
class RemoteModelProxyTest : public ServerModelsTest {
protected:
    void SetUp() override {
        // Has to come first, since the proxy is given the fixture's hub just below.
        ServerModelsTest::SetUp();
        remote = std::make_shared<RemoteModelProxy>();
        remote->Preinit(hub);
        remote->Init();
        // The listeners go in before a test makes its first call, so grants made at once are
        // recorded too.
        remote->onItemDataChanged().AddListener([this](int32_t f) { itemFlags.push_back(f); });
        remote->onRewardCollected().AddListener([this](RewardType,
                                                       const std::vector<QVConfig::ItemBundle>& items,
                                                       const std::vector<int32_t>&) { rewarded = items; });
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the test's hold on the proxy ends before the fixture takes down
        // what the proxy works on.
        remote.reset();
        ServerModelsTest::TearDown();
    }
    static QVConfig::ItemBundle Item(int32_t type, int32_t count) {
        QVConfig::ItemBundle b;
        b.itemType = type;
        b.itemCount = count;
        return b;
    }

    std::shared_ptr<RemoteModelProxy> remote;
    // One entry per item-change event, in order. Empty means that no change has been announced.
    std::vector<int32_t> itemFlags;
    // The items of the latest reward event; each event replaces the list and does not add to it.
    std::vector<QVConfig::ItemBundle> rewarded;
};

TEST_F(RemoteModelProxyTest, APlayerUpgradeRewardIsGrantedAtOnceAndDoubledExceptItsEnergy) {
    // The second argument asks for doubling: 10 diamonds become 20, while the 5 energy stay 5.
    // That gives 100 + 20 = 120 and 30 + 5 = 35 before any answer has come.
    remote->CollectReward(RewardType::PlayerUpgrade, true, {Item(kDiamond, 10), Item(kEnergy, 5)}, {}, {2});
    EXPECT_EQ(common->DiamondCount(), 120);
    EXPECT_EQ(common->EnergyCount(), 35);
    EXPECT_EQ(itemFlags, std::vector<int32_t>{255});
    ASSERT_EQ(rewarded.size(), 2u);
    EXPECT_EQ(rewarded[0].itemCount, 20);
    EXPECT_EQ(rewarded[1].itemCount, 5);
    ASSERT_EQ(remote->collRwdDic.size(), 1u);
    // A reference into the pending list, so it is read before the exchange below removes the
    // entry.
    const PostData::CollectReward& sent = remote->collRwdDic.begin()->second;
    EXPECT_EQ(sent.reward_items.Item("item_diamond"), 20);
    EXPECT_EQ(sent.reward_items.Item("item_energy"), 5);
    EXPECT_EQ(sent.collect_by_rv, 1);
    EXPECT_TRUE(waitPanel.empty()) << "a player-upgrade reward does not wait";
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(remote->collRwdDic.empty());
    // Still 120 and not 140: the answer must not add the reward a second time.
    EXPECT_EQ(common->DiamondCount(), 120) << "the server's counts agree";

    // Drops the event of the first reward, so that an empty list can show that the second one is
    // not granted early.
    itemFlags.clear();
    remote->CollectReward(RewardType::ForRate, true, {Item(kDiamond, 10), Item(kEnergy, 5)}, {}, {});
    EXPECT_TRUE(itemFlags.empty()) << "other rewards wait for the server";
    // For this reward type the energy is doubled as well, to 10, which takes the count from 35 to
    // 45 once the server has answered.
    EXPECT_EQ(remote->collRwdDic.begin()->second.reward_items.Item("item_energy"), 10);
    EXPECT_FALSE(waitPanel.empty());
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(common->EnergyCount(), 45);
}

TEST_F(RemoteModelProxyTest, TheCommunityVisitsRewardIsGrantedOncePerPlayerWhateverTheClientAsks) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        remote->CollectReward(RewardType::ForOpenedDiscord, false, {Item(kDiamond, 10)}, {}, {});
        ASSERT_TRUE(StepUntilIdle());
    }
    EXPECT_EQ(common->DiamondCount(), 110) << "the second request is refused";
}

TEST_F(RemoteModelProxyTest, AFailedPlayerUpgradeRewardIsKeptOnlyWhenTheServerMayNotHaveIt) {
    // Each pair is an error code and the diamonds that must then be kept for later: 20 after -102,
    // none after 1001.
    for (const auto& [code, kept] : {std::pair{-102, 20}, std::pair{1001, 0}}) {
        SCOPED_TRACE(code);
        // Without this the 20 diamonds kept in the first round would still be there when the
        // second expects 0.
        battle->ClearOfflineBattleInfo();
        remote->CollectReward(RewardType::PlayerUpgrade, true, {Item(kDiamond, 10), Item(kEnergy, 5)}, {},
                              {3});
        const int32_t h = remote->collRwdDic.begin()->first;
        Service::ServiceError error;
        error.code = code;
        // The handler is called directly, without any frames in between, so the error code is
        // exactly the chosen one.
        remote->OnRewardFailed(h, error);
        EXPECT_TRUE(remote->collRwdDic.empty());
        EXPECT_EQ(battle->GetOfflineUnclearedPlayerUpdReward(kDiamond), kept);
        // The kept energy is 5, not 10: what is put aside is the amount that was granted, not a
        // plain doubling.
        EXPECT_EQ(battle->GetOfflineUnclearedPlayerUpdReward(kEnergy), kept == 0 ? 0 : 5);
        // The request made above was never sent. It is dropped here so that it cannot go out in a
        // later frame.
        RemoteService::ClearRequestQueue();
    }
}

TEST_F(RemoteModelProxyTest, TheStageRewardComesFromTheServerAndIsFlagged) {
    std::vector<int32_t> collected;
    remote->onStageRewardCollected().AddListener(
        [&](int32_t id, const std::vector<QVConfig::ItemDropBundle>&, bool) { collected.push_back(id); });
    remote->CollectStageReward(1, false);
    ASSERT_TRUE(StepUntilIdle());
    // The event carries the new reward id: collecting 1 moves the hub on to 2, and 2 is what
    // listeners get.
    EXPECT_EQ(collected, std::vector<int32_t>{2});
    EXPECT_EQ(hub->StageRewardId(), 2);
    EXPECT_EQ(common->StarCount(), 800) << "the sample table's 300 stars";

    remote->CollectStageReward(1, false);  // taken already: refused
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(RemoteService::HaveFailedRequest(1)) << "the verifying fetch follows";
    EXPECT_EQ(collected.size(), 1u);
}

TEST_F(RemoteModelProxyTest, AnUnreadableResultIsAFailedRequest) {
    // The envelope reports success, but collected_result is a word where a number belongs. The
    // request must then end as a failure: the pending entry goes and the reward id stays at 1.
    server.AnswerOp(
        "GET_STAGE_REWARD",
        testsupport::ServerAnswer::Body(testsupport::GameServer::EncodeReply(
            R"({"result":{"collected_result":"yes"},"response":"GET_STAGE_REWARD","desc":"success"})")));
    remote->CollectStageReward(1, false);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(remote->collStageRwdDic.empty());
    EXPECT_EQ(hub->StageRewardId(), 1);
    EXPECT_TRUE(RemoteService::HaveFailedRequest(1)) << "the verifying fetch follows";
}

TEST_F(RemoteModelProxyTest, RepliesThatApplyNothing) {
    // A stage reward not collected: no event, the pending record goes.
    remote->CollectStageReward(7, false);
    // The handle is the key of the single pending entry; the handlers use it to find the request
    // that they answer.
    int32_t h = remote->collStageRwdDic.begin()->first;
    remote->OnStageRewardSucceeded(h, {}, {});
    EXPECT_TRUE(remote->collStageRwdDic.empty());
    EXPECT_TRUE(itemFlags.empty());
    // An energy reply for a request that is not pending.
    RmtUserData::GetEnergyResult energy;
    // The result itself claims success with 99 energy. It is ignored because no request is pending
    // under 4242, and the count stays at 30.
    energy.acquired_result = 1;
    energy.current_energy = 99;
    remote->OnEnergySucceeded(4242, energy, {});
    EXPECT_EQ(common->EnergyCount(), 30);
    // A reply without its current items leaves the items as they are.
    remote->CollectStageReward(1, false);
    h = remote->collStageRwdDic.begin()->first;
    RmtUserData::CollectStageRewardResult stage;
    stage.collected_result = 1;
    stage.current_stage_reward_id = 2;
    // The stage reward counts as collected, so the id moves to 2, but the stars stay at 500
    // because the reply is marked as having no current items.
    remote->OnStageRewardSucceeded(h, stage, {.currentItems = false, .currentEquips = false});
    EXPECT_EQ(common->StarCount(), 500);
    EXPECT_EQ(hub->StageRewardId(), 2);
    // A refused seven-day info keeps the claimed days.
    PrstData::SevenDaysLoginRecord record;
    record.currentDay = 3;
    record.claimedRewards = {1, 2};
    hub->SetSevenDaysLoginRecord(record);
    remote->GetSevenDaysLoginInfo();
    h = remote->sevenDaysLoginInfoDic.begin()->first;
    // A default-made result stands for the refusal; its empty list must not replace days 1 and 2.
    remote->OnSevenDaysInfoSucceeded(h, {}, {});
    hub->GetSevenDaysLoginRecord(record);
    EXPECT_EQ(record.claimedRewards, (std::vector<int32_t>{1, 2}));
    // The requests behind these handles were never sent, so they are removed before the fixture
    // steps the queue again.
    RemoteService::ClearRequestQueue();
}

TEST_F(RemoteModelProxyTest, EnergyAndActivitiesAreAppliedFromTheServersAnswers) {
    std::vector<EnergyAcquireWay> got;
    remote->onEnergyGot().AddListener([&](EnergyAcquireWay way) { got.push_back(way); });
    remote->GetEnergy(EnergyAcquireWay::Diamond);
    ASSERT_TRUE(StepUntilIdle());
    // One purchase uses up all 100 diamonds for 20 energy, so the same call below has to be
    // refused and raises no second event.
    EXPECT_EQ(common->EnergyCount(), 50);
    EXPECT_EQ(common->DiamondCount(), 0);
    remote->GetEnergy(EnergyAcquireWay::Diamond);  // too few diamonds now
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(got, std::vector<EnergyAcquireWay>{EnergyAcquireWay::Diamond});
    EXPECT_TRUE(remote->getEnergyDic.empty());

    std::vector<int32_t> entered;
    remote->onActivityEntered().AddListener([&](int32_t id, int32_t, bool) { entered.push_back(id); });
    remote->EnterActivity(10001, 90001, false);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(entered, std::vector<int32_t>{10001});
    EXPECT_EQ(common->EnergyCount(), 45) << "the activity table's entry price";
    ASSERT_TRUE(hub->GetActivityRecord(10001).has_value());
    EXPECT_EQ(hub->GetActivityRecord(10001)->enterCount, 1);
    EXPECT_FALSE(battle->stageBattleId.empty());
}

TEST_F(RemoteModelProxyTest, SettingsAreMarkedForTheMinorDataSaveOnlyWhenTheyChange) {
    // The stored text before the call, to show that setting the present value neither marks the
    // data nor writes it.
    const std::string setting = Stored("usersetting");
    remote->SetMusicOn(hub->MusicOn());
    EXPECT_EQ(common->MinorDataChangedFlag(), 0);
    EXPECT_EQ(Stored("usersetting"), setting);
    remote->SetMusicOn(!hub->MusicOn());
    EXPECT_EQ(common->MinorDataChangedFlag(), RmtUserData::TypeFlag::USERSETTING);
    // Marks add up as bits: the earlier settings mark stays beside the new one.
    remote->SetIsRated(true);
    EXPECT_EQ(common->MinorDataChangedFlag(),
              RmtUserData::TypeFlag::USERSETTING | RmtUserData::TypeFlag::RUNNING);

    // Starts again from an empty mask, so that the later check for RUNNING alone also proves that
    // these calls do not touch the settings mark.
    common->ClearMinorDataChangedFlag();
    // Creates the window's record with a count of 1; the later count of 4 changes that record and
    // leaves the tip switched off.
    remote->SetDailyOpenWinTips("shop", false);
    ASSERT_EQ(hub->DailyOpenWinRecord().size(), 1u);
    EXPECT_EQ(hub->DailyOpenWinRecord()[0].openCount, 1);
    EXPECT_FALSE(remote->GetDailyOpenWinTips("shop"));
    EXPECT_TRUE(remote->GetDailyOpenWinTips("bag")) << "a window without a record asks for its tip";
    remote->SetDailyOpenWinCount("shop", 4);
    EXPECT_EQ(remote->GetDailyOpenWinCount("shop"), 4);
    EXPECT_FALSE(remote->GetDailyOpenWinTips("shop")) << "the count keeps the tip";
    EXPECT_EQ(common->MinorDataChangedFlag(), RmtUserData::TypeFlag::RUNNING);
    remote->ClearDailyOpenWin();
    EXPECT_TRUE(hub->DailyOpenWinRecord().empty());
}

TEST_F(RemoteModelProxyTest, TheSevenDayRewardIsAnnouncedBeforeItsSync) {
    // No real count is -1, so the check below also fails if the event is never raised.
    int32_t diamondsSeen = -1;
    remote->onReceiveSevenDaysRewardEvent().AddListener([&](int32_t, bool,
                                                            const std::vector<QVConfig::ItemDropBundle>&,
                                                            bool) { diamondsSeen = common->DiamondCount(); });
    remote->ClaimSevenDaysLoginReward(1, false);
    ASSERT_TRUE(StepUntilIdle());
    // The listener sees the 100 from before the reward; the 20 diamonds are added after the event.
    EXPECT_EQ(diamondsSeen, 100);
    // Day 1 of the sample table: 20 diamonds.
    EXPECT_EQ(common->DiamondCount(), 120);
    PrstData::SevenDaysLoginRecord record;
    hub->GetSevenDaysLoginRecord(record);
    // Day 1 sits at index 0. Claimed days hold 1, the others 0.
    EXPECT_EQ(record.claimedRewards, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0})) << "one entry per day";
}

}  // namespace
}  // namespace modelstest
