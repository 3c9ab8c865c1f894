/*
 * Runs button presses end to end: a click goes through RemoteModelProxy to the server, and the
 * answer comes back into the local models and the recorded hub. The window tests seed the player,
 * bring the local models to the state the window reads, open, press, wait with StepUntilIdle, and
 * then compare the request or the shown rewards with the server's own counts. LocalEqualsServer
 * closes them by comparing both sides. The last test uses no window: it takes the server's
 * seven-day record through a run of login times.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RewardWindowsFixture.h"
#include "config/OtherConfig.h"
#include "config/StageConfig.h"
#include "data/ProductServiceRmt.h"
#include "data/RemoteModelProxy.h"
#include "data/RmtServiceFixture.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "support/ChannelRecorder.h"
#include "ui/screens/shop/DailyMissionVC.h"
#include "ui/screens/shop/PlayerLvUpVC.h"
#include "ui/screens/shop/SevenDaysLoginVC.h"
#include "ui/screens/shop/StageRewardVC.h"

namespace rewards_test {
namespace {

namespace bj = boost::json;

// The windows against the reference game server in this process, through the real model proxy.
class RewardWindowsServerTest : public RewardWindows<modelstest::RmtServiceTest> {
protected:
    void SetUp() override {
        // Chosen before RewardWindows::SetUp, which runs the model fixture's SetUp, so the fixture
        // finds the choice already made.
        makeProxy = [] { return std::make_shared<RemoteModelProxy>(); };
        RewardWindows::SetUp();
    }
    // Reads the count held by the server, not the local model, so a local change that never
    // reached the server shows up as a difference.
    int32_t ServerItem(const char* key) { return ServerAir().airItemData.Item(key); }
    // Returns a copy, so it has to be called again after each claim to see the new state.
    bj::object ServerSevenDays() { return ServerData().at("seven_days_login_info").as_object(); }
};

TEST_F(RewardWindowsServerTest, TheLevelUpGrantsItsDiamondsDoubledByAVideoAndTheEnergyRefillOnce) {
    Seed(R"({"airItemData": {"item_diamond": 100, "item_energy": 5}, "airCoreData": {"curr_level": 6}})");
    // The local level is set to the seeded one by hand; the window reads the local models.
    common->SetCurrLevel(6);
    auto r = std::make_shared<PlayerUpgradeProperties>();
    r->oldPlayerLv = 4;
    r->newPlayerLv = 6;
    r->userData = activeProxy;
    const auto levels = GameContext::Retrieve<OtherConfig>();
    r->GetUserLevelTemplate = [levels](int32_t lv) { return levels->GetUserLevelTemplate(lv); };
    // Taken from the loaded level table, so the expectations follow the table. The sum must be
    // above zero, or a doubled and a single grant would look the same.
    const int32_t diamonds = PlayerLvUpVC::DiamondsFor(4, 6, r->GetUserLevelTemplate);
    ASSERT_GT(diamonds, 0);
    PlayerLvUpVC* vc = Open<PlayerLvUpVC>("PlayerLvUpView", r);
    ASSERT_NE(vc, nullptr);
    // Read before the press, because the window is gone once the claim is answered.
    const int32_t refill = vc->recoverEnergy;
    ASSERT_GT(refill, 0);
    vc->m_DoubleBtn->onClick().Invoke();
    // Gives the video time to end and the claim to be sent; waiting for idle right after the press
    // could find no request under way.
    Step(5);
    ASSERT_TRUE(StepUntilIdle());
    const bj::object sent = LastBody("GET_REWARD");
    EXPECT_EQ(sent.at("reward_id"), 10001);
    EXPECT_EQ(sent.at("collect_by_rv"), 1);
    ASSERT_EQ(hubRec.rewardWindows.size(), 1u);
    // Only the diamonds are listed: with a table sum of 30 this reads "(14 60)". The energy is
    // checked by the server's count below.
    EXPECT_EQ(Items(hubRec.rewardWindows[0]), "(14 " + std::to_string(2 * diamonds) + ")");
    EXPECT_EQ(ServerItem("item_diamond"), 100 + 2 * diamonds);
    EXPECT_EQ(ServerItem("item_energy"), 5 + refill) << "the refill is not doubled";
    EXPECT_TRUE(LocalEqualsServer());
    EXPECT_NE(CurrentWindow(), "PlayerLvUpView");
}

TEST_F(RewardWindowsServerTest, TheStageRewardIsCollectedDoubledAndTheTrackMovesOn) {
    Seed(
        R"({"airItemData": {"item_star": 0, "item_diamond": 0}, "airCoreData": {"curr_stage_reward_id": 1}})");
    // The local track position has to match the seeded curr_stage_reward_id.
    hub->SetStageRewardId(1);
    PrstData::StageRecord stage;
    stage.stageID = 10001;
    // A finished stage 10001 is what makes reward 1 collectable.
    stage.isFinished = true;
    stage.waveHighest = 3;
    battle->SetStageRecord(stage, false);
    auto r = std::make_shared<StageRewardProperties>();
    r->stageConfig = GameContext::Retrieve<StageConfig>();
    r->userData = activeProxy;
    StageRewardVC* vc = Open<StageRewardVC>("StageRewardView", r);
    ASSERT_NE(vc, nullptr);
    vc->m_DoubleBtn->onClick().Invoke();
    Step(5);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(LastBody("GET_STAGE_REWARD").at("collect_by_rv"), 1);
    ASSERT_EQ(hubRec.rewardWindows.size(), 1u);
    // Reward 1: 300 stars and 50 of item 1006, both doubled.
    EXPECT_EQ(ServerItem("item_star"), 600);
    EXPECT_EQ(activeProxy->StageRewardId(), 2);
    // The window moves its selection only after the track has scrolled, so the new index is
    // checked some frames after the model already holds reward 2.
    Step(30);
    EXPECT_EQ(vc->curSelectItemIndex, 2);
    EXPECT_FALSE(Active(vc->m_BtnBox.get())) << "stage 10002 is not reached yet";
    EXPECT_TRUE(LocalEqualsServer());
    // The same reward again is refused by the server and changes nothing.
    activeProxy->CollectStageReward(1, false);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(ServerItem("item_star"), 600);
    // Still the one window from the first claim: a refusal opens none.
    EXPECT_EQ(hubRec.rewardWindows.size(), 1u);
}

TEST_F(RewardWindowsServerTest, TheSevenDayClaimsGrantTheDayAndByVideoItsExtraOnePerDay) {
    // Puts the player on day 3 with seven unclaimed days directly in the server's data; the local
    // record below is given the same values.
    server.Update([](testsupport::ServerState& s) {
        s.players.at(kRmtPlayer).data["seven_days_login_info"] =
            bj::object{{"current_day", 3}, {"claimed_rewards", bj::array{0, 0, 0, 0, 0, 0, 0}}};
    });
    Seed(R"({"airItemData": {"item_star": 0, "item_diamond": 0, "item_energy": 0}})");
    // As the login left it.
    PrstData::SevenDaysLoginRecord login;
    login.currentDay = 3;
    login.claimedRewards.assign(7, 0);
    hub->SetSevenDaysLoginRecord(login);
    const auto days = GameContext::Retrieve<SevenDaysLoginConfig>();
    auto r = std::make_shared<SevenDaysLoginProperties>();
    r->userData = activeProxy;
    r->sevenDaysConfig = days;
    SevenDaysLoginVC* vc = Open<SevenDaysLoginVC>("7DaysLoginView", r);
    ASSERT_NE(vc, nullptr);
    ASSERT_TRUE(StepUntilIdle());
    // The index counts from 0 while days count from 1, so day 3 is index 2.
    EXPECT_EQ(vc->lastAvaliabeDayIndex, 2);

    // Claims day 3 together with its extra, without going through the extra window's buttons.
    vc->ClaimAll();
    Step(5);
    ASSERT_TRUE(StepUntilIdle());
    const auto day3 = days->GetSevenDaysDef(3);
    ASSERT_EQ(hubRec.rewardWindows.size(), 1u);
    const std::string got = Items(hubRec.rewardWindows[0]);
    // Searched for and not compared whole, so the order of the two bundles in the list does not
    // matter.
    EXPECT_NE(got.find(Items({day3->rewards})), std::string::npos) << got;
    EXPECT_NE(got.find(Items({day3->extraRewards})), std::string::npos) << got;
    EXPECT_EQ(ServerSevenDays().at("claimed_rewards"), (bj::array{0, 0, 1, 0, 0, 0, 0}));
    PrstData::SevenDaysLoginRecord local;
    activeProxy->GetSevenDaysLoginRecord(local);
    EXPECT_EQ(local.claimedRewards, (std::vector<int32_t>{0, 0, 1, 0, 0, 0, 0}));
    // The extra is counted as diamonds outright, the day's own reward only if its type is 14; the
    // seed starts the count at 0.
    EXPECT_EQ(ServerItem("item_diamond"),
              day3->extraRewards.itemCount + (day3->rewards.itemType == 14 ? day3->rewards.itemCount : 0));

    // Reopened, day 2 is the claimable one; claimed alone it gives its own reward only.
    frame->CloseWindow("7DaysLoginView");
    Step();
    vc = Open<SevenDaysLoginVC>("7DaysLoginView", r);
    ASSERT_TRUE(StepUntilIdle());
    // With day 3 claimed, the latest reached day still open is day 2, at index 1.
    EXPECT_EQ(vc->lastAvaliabeDayIndex, 1);
    vc->ClaimSingle();
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(hubRec.rewardWindows.size(), 2u);
    // Compared whole this time, so an extra slipped into a single claim would fail here.
    EXPECT_EQ(Items(hubRec.rewardWindows[1]), Items({days->GetSevenDaysDef(2)->rewards}));
    EXPECT_EQ(ServerSevenDays().at("claimed_rewards"), (bj::array{0, 1, 1, 0, 0, 0, 0}));
    // A day claimed again is refused.
    activeProxy->ClaimSevenDaysLoginReward(2, false);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(hubRec.rewardWindows.size(), 2u);
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(RewardWindowsServerTest, ADailyMissionBoxOpensItsChestOnTheServerAndShowsWhatItGave) {
    Seed(R"({"airItemData": {"item_star": 0}})");
    auto service = std::make_shared<ProductServiceRmt>(
        ProductServiceRmt::Models{product, activeProxy, common, equip, fighter, gem, daily});
    // Installed as the shared instance for this test only; the last line takes it out again, since
    // the service holds this fixture's models.
    ProductService::SetInstance(service);
    testsupport::ChannelRecorder channel;
    // Three collected missions give 30 points, past the first box's 20.
    for (int32_t id : {1, 2, 3}) activeProxy->SetDailyMissionRecord(id, 20, true);
    // Chest 11 has one open left, without which the box could not be opened.
    product->SetOpenChestRecord(11, 1, 0, 0, false, 0, 0);
    auto r = std::make_shared<DailyMissionProperties>();
    r->dailyMissionConfig = GameContext::Retrieve<Veltrane::Data::DailyMissionConfig>();
    r->userData = activeProxy;
    r->onDailyMissionRewardGeted = &activeProxy->onDailyMissionRewardGeted();
    r->ShowRewardWindow = [this](const std::vector<QVConfig::ItemDropBundle>& b, GetRewardSource s) {
        hubRec.ShowRewardWindow(b, s);
    };
    DailyMissionVC* vc = Open<DailyMissionVC>("DailyMissionView", r);
    ASSERT_NE(vc, nullptr);
    vc->missionRewardItemViews[0]->btn->onClick().Invoke();
    // In the scripts' place: the product controller opens the chest the box asked for.
    ASSERT_EQ(channel.Keys(), (std::vector<int32_t>{QVMessage::ProductController::OpenChest}));
    // A reference into the recorder's message, not a copy. The cast throws if the payload is of
    // another type, which fails the test.
    const auto& m = std::any_cast<const std::map<std::string, std::any>&>(channel.messages[0].second);
    service->OpenChest(std::any_cast<int32_t>(m.at("chestId")), std::any_cast<bool>(m.at("byRv")),
                       std::any_cast<int32_t>(m.at("continuousCount")));
    ASSERT_TRUE(StepUntilIdle());
    // The box's effect plays before the reward window opens, so the answer alone is not enough.
    Step(90);
    EXPECT_EQ(LastBody("OPEN_BOX").at("chest_id"), 11);
    ASSERT_EQ(hubRec.rewardWindows.size(), 1u);
    EXPECT_EQ(Items(hubRec.rewardWindows[0]), "(1 300)");
    EXPECT_EQ(ServerItem("item_star"), 300);
    EXPECT_TRUE(activeProxy->GetDailyMissionRewardRecord(1).isGeted);
    ProductService::SetInstance(nullptr);
}

}  // namespace
}  // namespace rewards_test

#include "server/GameServer.h"
#include "server/PlayerParts.h"

namespace rewards_test {
namespace {

// A returning player's login on a later UTC day moves the seven-day login on by one day, never past the
// seventh; a login on the same day, or a record of another shape, does not lose what was claimed.
TEST(SevenDaysLoginServerTest, ALaterDaysLoginMovesTheDayOnWithinTheWeek) {
    constexpr int32_t kDay = 86400;
    // One hour into a UTC day, which leaves room for a second login on the same day. The largest
    // time used, ten days later, is about 1.73 billion and still fits in int32_t.
    const int32_t start = 20000 * kDay + 3600;
    testsupport::ServerPlayer player;
    player.playerID = "P";
    testsupport::PlayerSeed seed;
    ASSERT_TRUE(testsupport::EnsureParts(player, seed, start));
    RmtUserData::VerifiedData parts = testsupport::ReadParts(player);
    EXPECT_EQ(parts.seven_days_login_info.current_day, 1);
    EXPECT_EQ(parts.seven_days_login_info.claimed_rewards, (std::vector<int32_t>(7, 0)));
    // A login time and the day the record must show after it.
    struct Step {
        int32_t at;
        int32_t day;
    };
    // The day moves by one per login on a later date, not by the days elapsed: the login five days
    // after the start goes from 2 to 3, not to 6. The same date again keeps the day, and 7 is the
    // end.
    const std::vector<Step> logins = {{start + 600, 1},      {start + kDay, 2},     {start + kDay + 5, 2},
                                      {start + 5 * kDay, 3}, {start + 6 * kDay, 4}, {start + 7 * kDay, 5},
                                      {start + 8 * kDay, 6}, {start + 9 * kDay, 7}, {start + 10 * kDay, 7}};
    parts.seven_days_login_info.claimed_rewards = {1, 0, 1};  // a shorter record keeps its claims
    // The record carries over from one login to the next, so the order of the rows matters.
    for (const Step& s : logins) {
        testsupport::AdvanceSevenDays(player, parts, s.at);
        EXPECT_EQ(parts.seven_days_login_info.current_day, s.day) << s.at - start;
    }
    // The three claims keep their places and the missing four days are filled up as unclaimed.
    EXPECT_EQ(parts.seven_days_login_info.claimed_rewards, (std::vector<int32_t>{1, 0, 1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace rewards_test
