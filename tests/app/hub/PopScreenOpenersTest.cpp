/*
 * Runs the code that decides which popups a player meets over the level window and reads the
 * outcome from the queue, not from a screen. The sample models supply the guide step, idle reward,
 * login record and unfinished battle, while two callbacks set in SetUp record tutorial entries and
 * continue checks. Waiting lists the queued ids in order, and the later tests also look into the
 * property records behind them. The queue is reached through its Instance, so a test that needs it
 * empty midway clears triggerScreenDic itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/hub/GuideManager.h"
#include "app/hub/PopScreenController.h"
#include "app/hub/PopScreenOpeners.h"
#include "config/BaseConfig.h"
#include "config/EquipConfig.h"
#include "config/GameConst.h"
#include "config/SevenDaysLoginConfig.h"
#include "data/ModelsFixture.h"
#include "foundation/GameContext.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/PopupProperties.h"

namespace hub_test {
namespace {

const std::string kLevel(ViewConst::VIEW_LEVEL);

// The sample models; the queue runs without a frame, so what waits over the level window is its queue.
class PopScreenOpenersTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        openers = std::make_unique<PopScreenOpeners>();
        openers->enterTutorialBattle = [this](const StageConfig::ConfPtr& stage) {
            entered.push_back(stage->id);
        };
        // Joins both ids with a slash, so one string comparison covers the trigger and the current
        // screen.
        openers->checkBattlingStage = [this](const std::string& trigger, const std::string& current) {
            checks.push_back(trigger + "/" + current);
        };
    }
    void TearDown() override {
        // The openers hold callbacks that capture this fixture, so they go before the base
        // teardown runs.
        openers.reset();
        ModelsTest::TearDown();
    }
    // Returns the ids in queue order; with no entry for the level window the list is empty, just
    // as with an empty queue.
    std::vector<std::string> Waiting() const {
        std::vector<std::string> ids;
        const auto& dic = PopScreenController::Instance()->triggerScreenDic;
        if (auto it = dic.find(kLevel); it != dic.end())
            for (const PopScreenInfo& info : it->second) ids.push_back(info.screenId);
        return ids;
    }
    // Stores a battle record for the selected stage and confirms that the model now reports a
    // battle in progress, which the tests using it rely on.
    void Unfinished() {
        PrstData::BattlingPrstData record;
        record.stageId = battle->SelectedStageID();
        battle->SetBattlingData(record);
        ASSERT_TRUE(battle->HasBattlingStage());
    }

    std::unique_ptr<PopScreenOpeners> openers;
    std::vector<int32_t> entered;
    std::vector<std::string> checks;
};

TEST_F(PopScreenOpenersTest, TheFirstTutorialStepGoesStraightIntoItsBattle) {
    common->SetGuideId(GameConst::GUIDE_0);
    // Gives the queue something it could show. Without a waiting reward the empty list below would
    // not prove that the tutorial battle takes the place of the popups.
    common->haveIdleReward = true;
    openers->StartGameProgress();
    EXPECT_EQ(entered, (std::vector<int32_t>{battle->SelectedStageID()}));
    EXPECT_TRUE(Waiting().empty());
    EXPECT_TRUE(checks.empty());
}

TEST_F(PopScreenOpenersTest, AReturningPlayerGetsTheDaysWindowsOnceAndTheContinueCheckLast) {
    common->SetGuideId(GameConst::GUIDE_2);
    common->haveIdleReward = true;
    GameConst::IS_AUTO_POP_SEVEN_DAYS_LOGIN = true;
    PrstData::SevenDaysLoginRecord days;
    days.currentDay = 1;
    days.claimedRewards = {0, 0, 0, 0, 0, 0, 0};
    proxy->SetSevenDaysLoginRecord(days);
    // The poster is expected for a player who lacks its fighter. If the sample data came to
    // include that fighter, the test would stop here instead of at a puzzling list.
    ASSERT_FALSE(fighter->IsOwnedFighter(PopScreenOpeners::kPosterFighterId));
    openers->StartGameProgress();
    EXPECT_TRUE(entered.empty());
    // Compares order as well as content: idle reward, then login window, then poster.
    EXPECT_EQ(Waiting(), (std::vector<std::string>{std::string(ViewConst::VIEW_COLLECT_IDLE_REWARD),
                                                   std::string(ViewConst::VIEW_SEVEN_DAYS_LOGIN),
                                                   std::string(ViewConst::VIEW_FIGHTER_POSTER)}));
    EXPECT_EQ(checks, (std::vector<std::string>{kLevel + "/" + kLevel}));
    EXPECT_TRUE(proxy->IsPoppedViewToday(std::string(ViewConst::VIEW_FIGHTER_POSTER)));

    // The same day again: only the idle reward comes back.
    PopScreenController::Instance()->triggerScreenDic.clear();
    // Clearing the queue leaves the models as they are. The idle reward flag is still true, so
    // that window returns, while the poster is already marked as popped today and stays away.
    openers->StartGameProgress();
    EXPECT_EQ(Waiting(), (std::vector<std::string>{std::string(ViewConst::VIEW_COLLECT_IDLE_REWARD)}));
}

TEST_F(PopScreenOpenersTest, WithAnUnfinishedBattleOnlyTheIdleRewardAndTheContinueCheckRemain) {
    Unfinished();
    common->SetGuideId(GameConst::GUIDE_0);  // the tutorial start waits for the unfinished battle
    common->haveIdleReward = true;
    openers->StartGameProgress();
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(Waiting(), (std::vector<std::string>{std::string(ViewConst::VIEW_COLLECT_IDLE_REWARD)}));
    // The check still runs once although the tutorial entry was held back.
    EXPECT_EQ(checks.size(), 1u);
}

TEST_F(PopScreenOpenersTest, TheAchievementWindowDependsOnWhereItIsShownFrom) {
    // The last argument picks the window: 1 queues BATTLE_STAGE_REWARD_VIEW and 0 queues
    // VIEW_STAGEREWARD. All three calls share one trigger, so their records sit at indexes 0, 1
    // and 2.
    openers->ShowAchieveRewardView(kLevel, kLevel, 1);
    openers->ShowAchieveRewardView(kLevel, kLevel, 0);
    openers->ShowPlayerUpgradeView(3, 4, kLevel, kLevel);
    EXPECT_EQ(Waiting(), (std::vector<std::string>{std::string(ViewConst::BATTLE_STAGE_REWARD_VIEW),
                                                   std::string(ViewConst::VIEW_STAGEREWARD),
                                                   std::string(ViewConst::VIEW_PLAYERUPGRADE)}));
    const auto& queue = PopScreenController::Instance()->triggerScreenDic.at(kLevel);
    // The cast gives null for a record of another type, hence the assertion before its fields are
    // read.
    const auto reward = std::dynamic_pointer_cast<StageRewardProperties>(queue[0].screenProperties);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->displayScene, 1);
    const auto upgrade = std::dynamic_pointer_cast<PlayerUpgradeProperties>(queue[2].screenProperties);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->oldPlayerLv, 3);
    EXPECT_EQ(upgrade->newPlayerLv, 4);
}

// The records the binder fills are bound before they are queued, and keep the opener's own values.
TEST_F(PopScreenOpenersTest, TheBoundRecordsAreFilledByTheBinderAndKeepTheOccasionsValues) {
    using Record = std::shared_ptr<Ombrel::UIFramework::IScreenProperties>;
    // One row per opener: the id it must queue, the call that queues it, and a test of the record
    // it leaves. A new opener is covered by adding a row.
    struct Case {
        std::string_view id;
        std::function<void(PopScreenOpeners&)> open;
        std::function<bool(const Record&)> check;
    };
    // The rows capture this by reference and compare pointers, so a record passes only if it holds
    // the very object registered in the context, not an equal copy.
    const auto base = GameContext::Retrieve<BaseConfig>();
    const Case cases[] = {
        {ViewConst::VIEW_SEVEN_DAYS_LOGIN,
         [](PopScreenOpeners& o) { o.OpenSevenDaysLoginView(kLevel, kLevel); },
         [&](const Record& p) {
             auto r = std::dynamic_pointer_cast<SevenDaysLoginProperties>(p);
             return r && r->userData == proxy &&
                    r->sevenDaysConfig == GameContext::Retrieve<SevenDaysLoginConfig>();
         }},
        {ViewConst::VIEW_PLAYERUPGRADE,
         [](PopScreenOpeners& o) { o.ShowPlayerUpgradeView(3, 4, kLevel, kLevel); },
         [&](const Record& p) {
             auto r = std::dynamic_pointer_cast<PlayerUpgradeProperties>(p);
             // GetUserLevelTemplate is tested for being set, not called; the levels 3 and 4 show
             // that binding left the opener's values in place.
             return r && r->userData == proxy && r->baseConfig == base && r->GetUserLevelTemplate &&
                    r->oldPlayerLv == 3 && r->newPlayerLv == 4;
         }},
        {ViewConst::BATTLE_STAGE_REWARD_VIEW,
         [](PopScreenOpeners& o) { o.ShowAchieveRewardView(kLevel, kLevel, 1); },
         [&](const Record& p) {
             auto r = std::dynamic_pointer_cast<StageRewardProperties>(p);
             return r && r->userData == proxy && r->baseConfig == base &&
                    r->stageConfig == GameContext::Retrieve<StageConfig>() && r->displayScene == 1;
         }},
        {ViewConst::VIEW_STAGEREWARD, [](PopScreenOpeners& o) { o.ShowAchieveRewardView(kLevel, kLevel, 0); },
         [&](const Record& p) {
             auto r = std::dynamic_pointer_cast<StageRewardProperties>(p);
             return r && r->userData == proxy && r->displayScene == 0;
         }},
        {ViewConst::VIEW_RATEME, [](PopScreenOpeners& o) { o.CreateRateView(kLevel, kLevel); },
         [&](const Record& p) {
             auto r = std::dynamic_pointer_cast<RateMeProperties>(p);
             return r && r->userData == proxy && r->baseConfig == base &&
                    r->equipConfig == GameContext::Retrieve<Veltrane::Data::EquipConfig>();
         }},
        // Not bound: the poster takes nothing, the rate-up window its record.
        {ViewConst::VIEW_FIGHTER_POSTER, [](PopScreenOpeners& o) { o.ShowFighterPosterView(); },
         [](const Record& p) { return std::dynamic_pointer_cast<FighterPosterVCProperties>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id));
        // Each row starts with an empty queue, so the single id expected below and the front
        // record both belong to this row's call.
        PopScreenController::Instance()->triggerScreenDic.clear();
        c.open(*openers);
        // Must hold before the record is read: at() throws for a missing trigger, and front()
        // needs a filled list.
        ASSERT_EQ(Waiting(), std::vector<std::string>{std::string(c.id)});
        EXPECT_TRUE(
            c.check(PopScreenController::Instance()->triggerScreenDic.at(kLevel).front().screenProperties));
    }
}

}  // namespace
}  // namespace hub_test
