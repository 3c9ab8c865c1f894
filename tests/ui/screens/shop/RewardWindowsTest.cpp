/*
 * Checks what the windows show and ask for against local models. The proxy lists its requests in
 * proxy->calls, and a test plays the server by invoking the proxy's answer events, which separates
 * what a click does at once from what waits for the answer. RewardWindowsTest holds the helpers
 * that set records and open windows; DailyMissionTest and SevenDaysTest build on it. Case loops
 * open and close the window in every round and reset whatever the round before left behind.
 * Towards the end, buttons are pressed by their tree paths and reward cells are fed directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RewardWindowsFixture.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "config/StageConfig.h"
#include "data/DailyMissionModel.h"
#include "engine/core/Transform.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "support/ChannelRecorder.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/screens/shop/DailyMissionVC.h"
#include "ui/screens/shop/PlayerLvUpVC.h"
#include "ui/screens/shop/SevenDaysLoginVC.h"
#include "ui/screens/shop/StageRewardVC.h"
#include "ui/screens/shop/StageUnlockPop.h"

namespace rewards_test {
namespace {

using CellState = SevenDaysRewardCell::CellState;

// A label as the screen left it: a localised label's key with its arguments, a plain label's text.
std::string Says(const engine::Text* text) {
    if (text == nullptr) return "?";
    if (const auto* label = dynamic_cast<const TextLocalization*>(text)) {
        // Working with keys keeps the expectations free of any language: the key stage_reward_tips
        // with the arguments 2 and 3 gives "stage_reward_tips 2 3". TextLocalization is tested
        // first because it is itself a Text.
        std::string out = label->key;
        for (const LocalizationArg& a : label->aP) out += " " + engine::Format("{0}", {a.ToFormatArg()});
        return out;
    }
    return text->text();
}

class RewardWindowsTest : public RewardWindows<modelstest::ModelsTest> {
protected:
    void SetUp() override {
        RewardWindows::SetUp();
        StartModels();
    }
    // The highest wave and the finished flag are set apart, since either one can make a stage
    // reward reachable.
    void FinishStage(int32_t stageId, int32_t waveHighest, bool finished) {
        PrstData::StageRecord record;
        record.stageID = stageId;
        record.isFinished = finished;
        record.waveHighest = waveHighest;
        battle->SetStageRecord(record, false);
    }
    // nextId is the reward to collect next, counted from 1. With three rewards, 4 means that all
    // are collected.
    StageRewardVC* OpenStageReward(int32_t nextId) {
        hub->SetStageRewardId(nextId);
        auto r = std::make_shared<StageRewardProperties>();
        r->stageConfig = GameContext::Retrieve<StageConfig>();
        r->userData = activeProxy;
        r->changeNavigationBarState = [this](bool info, bool nav) {
            return hubRec.ChangeNavigationBarState(info, nav);
        };
        return Open<StageRewardVC>("StageRewardView", r);
    }
    std::shared_ptr<PlayerUpgradeProperties> LevelUp(int32_t oldLv, int32_t newLv) {
        auto r = std::make_shared<PlayerUpgradeProperties>();
        r->oldPlayerLv = oldLv;
        r->newPlayerLv = newLv;
        r->userData = activeProxy;
        r->GetUserLevelTemplate = [](int32_t lv) -> OtherConfig::UserLevelPtr {
            // Only levels 5 and 6 have a row, worth 10 and 20 diamonds; null for the others lets a
            // test cover levels missing from the table.
            if (lv != 5 && lv != 6) return nullptr;
            auto row = std::make_shared<UserLevelDef>();
            row->level = lv;
            row->Rewarddiamond = lv == 5 ? 10 : 20;
            return row;
        };
        return r;
    }
};

// ---------------------------------------------------------------- stage reward

TEST_F(RewardWindowsTest, TheStageRewardShowsItsMilestoneReachedNotReachedOrAllCollected) {
    const auto stages = GameContext::Retrieve<StageConfig>();
    // The table index counts from 0, the number shown to the player from 1.
    const int32_t stage1 = stages->StageTemplateIndexOf(10001) + 1;
    const int32_t stage2 = stages->StageTemplateIndexOf(10002) + 1;
    const int32_t stage3 = stages->StageTemplateIndexOf(10003) + 1;
    // nextId sets the track position; stageId, waveHighest and finished make up the one stage
    // record of the case; the rest is what the window must show.
    struct Case {
        const char* name;
        int32_t nextId;
        int32_t stageId, waveHighest;
        bool finished;
        bool buttons;
        std::string tips;  // empty: hidden
        int32_t selected;  // list position shown
    };
    // Rows two and three stand on both sides of the wave limit: 3 is enough, 2 is not. Row one
    // shows that a finished stage counts even with a highest wave of 0.
    const std::vector<Case> cases = {
        {"reached by the stage's end", 1, 10001, 0, true, true, "", 1},
        {"reached by its wave", 2, 10002, 3, false, true, "", 2},
        {"wave not reached", 2, 10002, 2, false, false, "stage_reward_tips " + std::to_string(stage2) + " 3",
         2},
        {"all collected", 4, 10003, 3, true, false, "stage_reward_max", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Progress from the case before would otherwise still count as reached.
        battle->ClearAllStageRecords();
        FinishStage(c.stageId, c.waveHighest, c.finished);
        StageRewardVC* vc = OpenStageReward(c.nextId);
        ASSERT_NE(vc, nullptr);
        // The empty entries at positions 0 and 4 make a reward's number equal to its list
        // position, so reward 2 is item 2.
        ASSERT_EQ(vc->m_ListView->ItemCount(), 5) << "an empty entry at each end of three rewards";
        EXPECT_EQ(vc->m_ListView->GetItem(0)->Caption(), "0");
        EXPECT_EQ(vc->m_ListView->GetItem(4)->Caption(), "4");
        EXPECT_EQ(Active(vc->m_BtnBox.get()), c.buttons);
        EXPECT_EQ(Active(vc->m_TipsText.get()), !c.tips.empty());
        if (!c.tips.empty()) {
            EXPECT_EQ(Says(vc->m_TipsText.get()), c.tips);
        }
        // When all are collected the next number is 4, but the selection stays on 3, the last real
        // reward and not the empty entry.
        EXPECT_EQ(vc->m_ListView->SelectedIndex(), c.selected);
        const int32_t stage = c.selected == 1 ? stage1 : c.selected == 2 ? stage2 : stage3;
        EXPECT_EQ(Says(vc->m_AchieveText.get()), "achieve_desc " + std::to_string(stage) + " 3");
        EXPECT_EQ(vc->AllCollected(), c.nextId == 4);
        frame->CloseWindow("StageRewardView");
        Step();
    }
}

TEST_F(RewardWindowsTest, ACollectedStageRewardShowsItsRewardsAndMovesOnAfterTheServersAnswer) {
    // All three stages are done, so only the server's answer can hold the track back.
    for (int32_t stage : {10001, 10002, 10003}) FinishStage(stage, 3, true);
    StageRewardVC* vc = OpenStageReward(1);
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->rewardList.size(), 2u);
    EXPECT_EQ(hubRec.calls.front(), "ChangeNavigationBarState 1 0") << "tabs hidden, the info bar kept";
    vc->m_GetBtn->onClick().Invoke();
    // The request names the reward, then 0 for a single or 1 for a doubled claim.
    ASSERT_EQ(proxy->calls, (std::vector<std::string>{"CollectStageReward 1 0"}));
    EXPECT_EQ(vc->curSelectItemIndex, 1) << "nothing moves before the answer";

    QVConfig::ItemDropBundle diamonds;
    diamonds.itemType = 14;
    diamonds.itemCount = 10;
    // Plays the server's answer: the next reward is 2, and the granted bundles are passed on to
    // the reward window. The 10 diamonds come from the answer and not from the config.
    activeProxy->onStageRewardCollected().Invoke(2, {diamonds}, false);
    ASSERT_EQ(hubRec.rewardWindows.size(), 1u);
    EXPECT_EQ(Items(hubRec.rewardWindows[0]), "(14 10)");
    EXPECT_EQ(vc->curSelectItemIndex, 1) << "the track scrolls first";
    Step(30);
    EXPECT_EQ(vc->curSelectItemIndex, 2);
    EXPECT_EQ(vc->m_ListView->SelectedIndex(), 2);

    // The last reward goes straight to the all-collected state.
    vc->curSelectItemIndex = 3;
    activeProxy->onStageRewardCollected().Invoke(4, {diamonds}, false);
    // Checked without stepping a frame: as 4 lies past the last reward there is nothing to scroll
    // to.
    EXPECT_EQ(vc->curSelectItemIndex, 4);
    EXPECT_EQ(Says(vc->m_TipsText.get()), "stage_reward_max");
    EXPECT_FALSE(Active(vc->m_BtnBox.get()));

    // Closed, the window hears no more answers.
    vc->m_BackBtn->onClick().Invoke();
    Step();
    activeProxy->onStageRewardCollected().Invoke(5, {diamonds}, false);
    // Two windows from the two answers before; the third answer, sent after closing, adds none.
    // The window pointer is not used any more from here on.
    EXPECT_EQ(hubRec.rewardWindows.size(), 2u);
    // Closing brings the tabs back, the counterpart of the "1 0" on opening. The list is searched,
    // so the call's place in it does not matter.
    EXPECT_NE(std::find(hubRec.calls.begin(), hubRec.calls.end(), "ChangeNavigationBarState 1 1"),
              hubRec.calls.end());
}

TEST_F(RewardWindowsTest, TheDoubledStageRewardIsAskedOnlyAfterAWatchedVideo) {
    FinishStage(10001, 3, true);
    for (const char* mode : {"reward", "fail"}) {
        SCOPED_TRACE(mode);
        // Set before the window opens, so the video of this round already runs in the wanted mode.
        VideoMode(mode);
        proxy->calls.clear();
        StageRewardVC* vc = OpenStageReward(1);
        ASSERT_NE(vc, nullptr);
        vc->m_DoubleBtn->onClick().Invoke();
        Step(5);
        // A failed video must leave the request list empty, not fall back to a single claim.
        const std::vector<std::string> want = std::string(mode) == "reward"
                                                  ? std::vector<std::string>{"CollectStageReward 1 1"}
                                                  : std::vector<std::string>{};
        EXPECT_EQ(proxy->calls, want);
        EXPECT_TRUE(vc->m_GetBtn->interactable()) << "the buttons come back when the video ends";
        EXPECT_TRUE(vc->m_DoubleBtn->interactable());
        frame->CloseWindow("StageRewardView");
        Step();
        // The next mode starts without the ad manager state of this one.
        platform::ResetAdManager();
    }
}

// ---------------------------------------------------------------- level-up

TEST_F(RewardWindowsTest, LevelUpSumsTheLevelsDiamondsAndRefillsEnergyUndoubled) {
    const auto record = LevelUp(4, 6);
    // The old level is left out and the new one counted: from 4 to 6 adds level 5 with 10 and
    // level 6 with 20.
    EXPECT_EQ(PlayerLvUpVC::DiamondsFor(4, 6, record->GetUserLevelTemplate), 30);
    EXPECT_EQ(PlayerLvUpVC::DiamondsFor(6, 6, record->GetUserLevelTemplate), 0) << "no level gained";
    // From 5 to 9 covers levels 6 to 9, of which only 6 has a row here, hence 20.
    EXPECT_EQ(PlayerLvUpVC::DiamondsFor(5, 9, record->GetUserLevelTemplate), 20)
        << "levels without a row add nothing";

    // Item 2 is the energy. Starting 7 below the limit makes the refill exactly 7.
    common->SetItemCount(2, GameConst::ENERGY_LIMIT - 7);
    PlayerLvUpVC* vc = Open<PlayerLvUpVC>("PlayerLvUpView", record);
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->recoverEnergy, 7);
    // The diamonds come first and the energy second; the amounts are the single, undoubled ones.
    const auto items = vc->ClaimItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].itemType, 14);
    EXPECT_EQ(items[0].itemCount, 30);
    EXPECT_EQ(items[1].itemType, 2);
    EXPECT_EQ(items[1].itemCount, 7);
    EXPECT_EQ(Says(vc->m_TitleText.get()), "player_lv_upgrade 6");

    vc->m_OneGetBtn->onClick().Invoke();
    // The click only sends the request. The window stays open for the answers that follow.
    EXPECT_EQ(proxy->calls, (std::vector<std::string>{"CollectReward 10001"}));
    // Another kind of reward is not this window's.
    activeProxy->onRewardCollected().Invoke(RewardType::ForRate, {{14, 5}}, {});
    EXPECT_TRUE(hubRec.rewardWindows.empty());
    // The answer says 60 where the window worked out 30, so the list shown must come from the
    // answer. Its energy entry is left out.
    activeProxy->onRewardCollected().Invoke(RewardType::PlayerUpgrade, {{14, 60}, {2, 7}}, {4, 6});
    Step();
    ASSERT_EQ(hubRec.rewardWindows.size(), 1u);
    EXPECT_EQ(Items(hubRec.rewardWindows[0]), "(14 60)") << "the energy refill is not shown";
    EXPECT_NE(CurrentWindow(), "PlayerLvUpView");
}

TEST_F(RewardWindowsTest, TheLevelUpOffersTheDoubleOnlyFromItsLevel) {
    struct Case {
        int32_t level;
        bool doubled;
    };
    // One level below the constant and the constant itself: the double is offered from the equal
    // level on.
    for (const Case& c : {Case{GameConst::PLAYER_UPGRADE_DOUBLE_SKIP - 1, false},
                          Case{GameConst::PLAYER_UPGRADE_DOUBLE_SKIP, true}}) {
        SCOPED_TRACE(c.level);
        common->SetCurrLevel(c.level);
        PlayerLvUpVC* vc = Open<PlayerLvUpVC>("PlayerLvUpView", LevelUp(c.level - 1, c.level));
        ASSERT_NE(vc, nullptr);
        // Exactly one of the two boxes is visible, never both.
        EXPECT_EQ(Active(vc->m_DoubleGetBox.get()), c.doubled);
        EXPECT_EQ(Active(vc->m_SingleGetBox.get()), !c.doubled);
        frame->CloseWindow("PlayerLvUpView");
        Step();
    }
}

// ---------------------------------------------------------------- stage unlock

TEST_F(RewardWindowsTest, TheStageUnlockNoticeNamesTheStageAndHidesItselfOnceShown) {
    auto r = std::make_shared<StageUnlockProperties>();
    r->st = GameContext::Retrieve<StageConfig>()->stageDic.at(10002);
    frame->ShowPanel("StageUnlockView", r);
    Step();
    // The notice is a panel, so it is looked up in the panel layer; the Window helper searches the
    // window layer only.
    auto* pop = frame->PanelLayer()
                    ? dynamic_cast<StageUnlockPop*>(frame->PanelLayer()->Find("StageUnlockView"))
                    : nullptr;
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->m_SerialText->text(), TextLocalization::GetLocalization(r->st->serialName));
    EXPECT_EQ(pop->m_NameText->text(), TextLocalization::GetLocalization(r->st->nameS1));
    EXPECT_TRUE(pop->gameObject()->activeSelf());
    // The show time counted in frames, rounded down.
    const int full = static_cast<int>(StageUnlockPop::kShowSec / kFrame);
    Step(full / 2);
    EXPECT_TRUE(pop->gameObject()->activeSelf()) << "still within its time";
    // Shown again meanwhile, it waits its whole time again.
    frame->ShowPanel("StageUnlockView", r);
    // Shows that the second call restarts the time. If full were 100, 50 and then 55 frames would
    // pass: over 100 since the first showing, but only 55 since the second.
    Step(full / 2 + 5);
    EXPECT_TRUE(pop->gameObject()->activeSelf());
    // Now more than the whole time has passed since the second showing, so the notice has to be
    // gone.
    Step(full);
    EXPECT_FALSE(pop->gameObject()->activeSelf());
    // The frame has to know it as closed too, not just have its object switched off.
    EXPECT_FALSE(frame->IsPanelOpen("StageUnlockView"));
}

// ---------------------------------------------------------------- daily missions

class DailyMissionTest : public RewardWindowsTest {
protected:
    DailyMissionVC* OpenMissions() {
        auto r = std::make_shared<DailyMissionProperties>();
        r->dailyMissionConfig = GameContext::Retrieve<Veltrane::Data::DailyMissionConfig>();
        r->userData = activeProxy;
        // The window gets the address of the proxy's own event, so an answer invoked on the proxy
        // reaches it.
        r->onDailyMissionRewardGeted = &activeProxy->onDailyMissionRewardGeted();
        r->ShowRewardWindow = [this](const std::vector<QVConfig::ItemDropBundle>& b, GetRewardSource s) {
            hubRec.ShowRewardWindow(b, s);
        };
        return Open<DailyMissionVC>("DailyMissionView", r);
    }
    // One line per row: the item's caption, the progress part of its text, and a word for each
    // button or mark that is visible.
    std::vector<std::string> Rows(DailyMissionVC* vc) {
        std::vector<std::string> rows;
        for (int32_t i = 0; i < vc->m_ListView->ItemCount(); ++i) {
            auto* view = dynamic_cast<DailyMissionItemView*>(vc->m_ListView->ItemToView(i));
            std::string line = vc->m_ListView->GetItem(i)->Caption();
            // A row without a view gives its caption alone.
            if (view != nullptr) {
                const std::string name = view->m_NameText->text();
                // Cuts the mission's name off at the first bracket, so that the lines depend on
                // the progress and not on the language. The text has to hold a bracket, since
                // substr throws when find comes back empty.
                line += " " + name.substr(name.find('(')) + (Active(view->m_GetBtn.get()) ? " get" : "") +
                        (Active(view->m_CantGet.get()) ? " cant" : "") +
                        (Active(view->m_AlreadyGet.get()) ? " got" : "");
            }
            rows.push_back(line);
        }
        return rows;
    }
};

TEST_F(DailyMissionTest, MissionsSortByTheirUncappedProgressWithCappedTextsAndCollectedRowsLast) {
    // Mission 1: 1 of 1; 2: 30 of 20 (1.5); 3: 0 of 1; 4: collected; 5: 0 of 1.
    activeProxy->SetDailyMissionRecord(1, 1, false);
    activeProxy->SetDailyMissionRecord(2, 30, false);
    activeProxy->SetDailyMissionRecord(4, 1, true);
    DailyMissionVC* vc = OpenMissions();
    ASSERT_NE(vc, nullptr);
    // Mission 2 leads because 30/20 is 1.5 against 1.0 for mission 1, though its text is capped at
    // 20/20. Missions 3 and 5 tie at 0 and keep their number order; mission 4 is complete but
    // collected, so it goes last.
    EXPECT_EQ(Rows(vc), (std::vector<std::string>{"2 (20/20)</color> get", "1 (1/1)</color> get",
                                                  "3 (0/1)</color> cant", "5 (0/1)</color> cant",
                                                  "4 (1/1)</color> got"}));
    auto* top = dynamic_cast<DailyMissionItemView*>(vc->m_ListView->ItemToView(0));
    ASSERT_NE(top, nullptr);
    // The slider is capped like the text, although the progress behind it is 1.5.
    EXPECT_FLOAT_EQ(top->m_ProgressSlider->value(), 1.0f);
    EXPECT_EQ(top->m_PointText->text(), "x10");

    // Collecting moves the row to the end at once, without a rebuild, and counts its points.
    const Kestrum::UI::ListItemPtr collectedItem = vc->m_ListView->GetItem(0);
    top->m_GetBtn->onClick().Invoke();
    Step();
    EXPECT_EQ(Rows(vc).back(), "2 (20/20)</color> got");
    EXPECT_EQ(vc->m_ListView->GetItem(4)->CustomObject().type(), collectedItem->CustomObject().type());
    // Mission 4's 10 points from the start and mission 2's 10 from this click.
    EXPECT_EQ(vc->m_CurMissionPoint, 20);
    EXPECT_EQ(vc->m_MissionPointText->text(), "20");
}

TEST_F(DailyMissionTest, BoxesShowOpenableShakeAndTheirTipsWhenNotReady) {
    activeProxy->SetDailyMissionRecord(1, 1, true);
    activeProxy->SetDailyMissionRecord(2, 20, true);
    activeProxy->SetDailyMissionRecord(3, 1, true);
    activeProxy->SetDailyMissionRecord(4, 1, true);  // 40 points
    product->SetOpenChestRecord(11, 1, 0, 0, false, 0, 0);
    product->SetOpenChestRecord(12, 0, 0, 0, false, 0, 0);  // the big box's chest has no opens left
    DailyMissionVC* vc = OpenMissions();
    ASSERT_NE(vc, nullptr);
    ASSERT_EQ(vc->missionRewardItemViews.size(), 2u);
    DailyMissionBoxView* small = vc->missionRewardItemViews[0].get();
    DailyMissionBoxView* big = vc->missionRewardItemViews[1].get();
    EXPECT_EQ(small->countText->text(), "20");
    // At 40 points the small box is past its 20 and its chest has an open left. The big one is
    // refused, since chest 12 has none left.
    EXPECT_TRUE(vc->OpenableByState(*small));
    EXPECT_FALSE(vc->OpenableByState(*big));
    EXPECT_EQ(small->boxIcon->sprite(), vc->m_ClosedBoxSprite.get());
    EXPECT_EQ(big->boxIcon->sprite(), vc->m_LastOpenedBoxSprite.get())
        << "the last box has sprites of its own";
    // Just the box that can be opened gets a tween; the other one has none at all.
    EXPECT_NE(small->tweener, nullptr) << "a ready box shakes";
    EXPECT_EQ(big->tweener, nullptr);

    // Not ready: its tips, no opening.
    big->btn->onClick().Invoke();
    EXPECT_TRUE(Active(vc->m_TipsWindowObj.get()));
    EXPECT_EQ(Says(vc->m_TipsTitleText.get()), "daily_mission_reward_big");
    EXPECT_EQ(vc->m_RewardPreviewListView->ItemCount(), 2);
    // Showing the tips must leave the box's record untouched.
    EXPECT_FALSE(activeProxy->GetDailyMissionRewardRecord(2).isGeted);
    vc->m_TipsWindowCloseBtn->onClick().Invoke();
    EXPECT_FALSE(Active(vc->m_TipsWindowObj.get()));

    // Ready: marked opened and its chest asked of the scripts' controller.
    testsupport::ChannelRecorder channel;
    small->btn->onClick().Invoke();
    // Marked at the click, before the chest has given any answer.
    EXPECT_TRUE(activeProxy->GetDailyMissionRewardRecord(1).isGeted);
    ASSERT_EQ(channel.Keys(), (std::vector<int32_t>{QVMessage::ProductController::OpenChest}));
    // The pointer form of any_cast gives null for another type, so a wrong payload ends in the
    // check below and not in an exception.
    const auto* open = std::any_cast<std::map<std::string, std::any>>(&channel.messages[0].second);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(std::any_cast<int32_t>(open->at("chestId")), 11);
    EXPECT_FALSE(std::any_cast<bool>(open->at("byRv")));
    EXPECT_FALSE(Active(vc->m_TipsWindowObj.get()));
    // Redraws from the records, so the sprite compared next shows the opened state.
    vc->RefreshBoxes();
    EXPECT_EQ(small->boxIcon->sprite(), vc->m_OpenedBoxSprite.get());

    // The chest's answer shows what it gave.
    activeProxy->onDailyMissionRewardGeted().Invoke(11, {{1, 300}});
    // The wait is bracketed: nothing after 10 frames, the window after 70.
    Step(10);
    EXPECT_TRUE(hubRec.rewardWindows.empty()) << "the box's effect plays first";
    Step(60);
    ASSERT_EQ(hubRec.rewardWindows.size(), 1u);
    EXPECT_EQ(Items(hubRec.rewardWindows[0]), "(1 300)");
    EXPECT_EQ(hubRec.sources[0], GetRewardSource::DailyMissionComplete);
}

TEST_F(DailyMissionTest, NothingIsCollectedOrOpenedWithoutAVerifiedClock) {
    // Mission 1 is complete and waits to be collected. Missions 2 and 3 are collected and give 20
    // points, just what the small box needs, so the clock is the only thing left to stop either
    // press.
    activeProxy->SetDailyMissionRecord(1, 1, false);
    activeProxy->SetDailyMissionRecord(2, 20, true);
    activeProxy->SetDailyMissionRecord(3, 1, true);
    product->SetOpenChestRecord(11, 1, 0, 0, false, 0, 0);
    DailyMissionVC* vc = OpenMissions();
    ASSERT_NE(vc, nullptr);
    // Turned off after opening, so that the presses are refused and not the window itself.
    clock.verified = false;
    auto* row = dynamic_cast<DailyMissionItemView*>(vc->m_ListView->ItemToView(0));
    ASSERT_NE(row, nullptr);
    row->m_GetBtn->onClick().Invoke();
    vc->missionRewardItemViews[0]->btn->onClick().Invoke();
    Step();
    // One check for each of the two presses.
    EXPECT_EQ(clock.checks, 2);
    EXPECT_FALSE(activeProxy->GetDailyMissionRecord(1).isGeted);
    EXPECT_FALSE(activeProxy->GetDailyMissionRewardRecord(1).isGeted);
    // A press refused by the clock does not fall back to the tips of a box that is not ready.
    EXPECT_FALSE(Active(vc->m_TipsWindowObj.get()));
    // The same two buttons work once the clock is verified, so a refusal leaves nothing blocked.
    clock.verified = true;
    row->m_GetBtn->onClick().Invoke();
    vc->missionRewardItemViews[0]->btn->onClick().Invoke();
    EXPECT_TRUE(activeProxy->GetDailyMissionRecord(1).isGeted);
    EXPECT_TRUE(activeProxy->GetDailyMissionRewardRecord(1).isGeted);
}

TEST_F(DailyMissionTest, TheCountdownRunsToLocalMidnightWithTheHoursUncapped) {
    const engine::DateTime at(2026, 3, 14, 23, 59, 30);
    EXPECT_EQ(DailyMissionVC::NextMidnight(at), engine::DateTime(2026, 3, 15));
    // Seconds are dropped, not rounded: 5 h 7 min 59 s gives "05:07" and 30 s gives "00:00".
    // Thirty hours stay "30:00" and do not wrap to 06:00.
    const std::vector<std::pair<engine::TimeSpan, std::string>> cases = {
        {engine::TimeSpan::FromSeconds(30), "00:00"},
        {engine::TimeSpan::FromSeconds(3600 * 5 + 60 * 7 + 59), "05:07"},
        {engine::TimeSpan::FromHours(30), "30:00"},
    };
    for (const auto& [span, text] : cases) EXPECT_EQ(DailyMissionVC::RemainText(span), text);

    // On the window, by the app's local clock and its second tick.
    appData->localOffset = 0;
    // 23:00 as seconds since 1970. With no local offset, one hour is left to midnight.
    appData->utc = static_cast<int32_t>(
        (engine::DateTime(2026, 3, 14, 23, 0, 0) - engine::DateTime(1970, 1, 1)).TotalSeconds());
    DailyMissionVC* vc = OpenMissions();
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(Says(vc->m_RemainResetTimeText.get()), "ui_daily_mission_remaintime 01 00");
    // Adds 3570 seconds, which makes it 23:59:30; the 30 seconds left show as 00 00.
    appData->utc += 59 * 60 + 30;
    MessageDispatcher::Broadcast(QVMessage::Common::OnTick, TransArg(appData->utc));
    EXPECT_EQ(Says(vc->m_RemainResetTimeText.get()), "ui_daily_mission_remaintime 00 00");
    // A new day: the next midnight again and the list rebuilt.
    appData->utc += 60;
    // By now it is 00:00:30 on the next day. The day change comes before the tick, so the tick
    // counts to the new midnight: 23:59:30 are left, shown as 23 59.
    clock.dayChanged.Invoke(1);
    MessageDispatcher::Broadcast(QVMessage::Common::OnTick, TransArg(appData->utc));
    EXPECT_EQ(Says(vc->m_RemainResetTimeText.get()), "ui_daily_mission_remaintime 23 59");
}

// ---------------------------------------------------------------- seven-day login

class SevenDaysTest : public RewardWindowsTest {
protected:
    // Sets the local record as a login would leave it. The day is passed on as it is, also above
    // 7.
    void Record(int32_t currentDay, std::vector<int32_t> claimed) {
        PrstData::SevenDaysLoginRecord r;
        r.currentDay = currentDay;
        r.claimedRewards = std::move(claimed);
        hub->SetSevenDaysLoginRecord(r);
    }
    SevenDaysLoginVC* OpenDays() {
        auto r = std::make_shared<SevenDaysLoginProperties>();
        r->userData = activeProxy;
        r->sevenDaysConfig = GameContext::Retrieve<SevenDaysLoginConfig>();
        return Open<SevenDaysLoginVC>("7DaysLoginView", r);
    }
    static std::string States(const SevenDaysLoginVC& vc) {
        std::string out;
        // Uses the state's number as an index into the letters, so the enum's order must match
        // them. The cases below read N for a day that cannot be claimed, S for the claimable one
        // and C for a claimed one. N stands both for days passed over and for days to come.
        for (const auto& cell : vc.sevenDaysRewardCells) out += "NSC"[static_cast<int>(cell->state)];
        return out;
    }
};

TEST_F(SevenDaysTest, OnlyTheLatestReachedUnclaimedDayIsClaimableAndDaysPastTheSeventhAreTheSeventh) {
    struct Case {
        const char* name;
        int32_t currentDay;
        std::vector<int32_t> claimed;
        std::string states;
        int32_t claimable;
    };
    // On day 3 with nothing claimed, days 1 and 2 are not claimable, only day 3. Once it is
    // claimed the offer steps back to day 2. The index counts from 0, and -1 means that nothing is
    // left.
    const std::vector<Case> cases = {
        {"day 3, nothing claimed", 3, {0, 0, 0, 0, 0, 0, 0}, "NNSNNNN", 2},
        {"day 3 claimed, day 2 next", 3, {0, 0, 1, 0, 0, 0, 0}, "NSCNNNN", 1},
        {"day 10 is day 7", 10, {1, 1, 1, 1, 1, 1, 0}, "CCCCCCS", 6},
        {"all claimed", 7, {1, 1, 1, 1, 1, 1, 1}, "CCCCCCC", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record(c.currentDay, c.claimed);
        SevenDaysLoginVC* vc = OpenDays();
        ASSERT_NE(vc, nullptr);
        EXPECT_EQ(States(*vc), c.states);
        EXPECT_EQ(vc->lastAvaliabeDayIndex, c.claimable);
        // The button can be pressed exactly when there is a claimable day.
        EXPECT_EQ(vc->receiveButton->interactable(), c.claimable >= 0);
        frame->CloseWindow("7DaysLoginView");
        Step();
    }
    // Each of the four openings asks the server for the record once.
    EXPECT_EQ(std::count(proxy->calls.begin(), proxy->calls.end(), "GetSevenDaysLoginInfo"), 4);
}

TEST_F(SevenDaysTest, CellsShowTheirDayRewardAndStateTheSeventhWithALineBreak) {
    // Gives the three states in one window: day 1 claimed, day 2 claimable, day 7 still to come.
    Record(2, {1, 0, 0, 0, 0, 0, 0});
    SevenDaysLoginVC* vc = OpenDays();
    ASSERT_NE(vc, nullptr);
    const auto days = GameContext::Retrieve<SevenDaysLoginConfig>();
    SevenDaysRewardCell* first = vc->sevenDaysRewardCells[0].get();
    SevenDaysRewardCell* second = vc->sevenDaysRewardCells[1].get();
    SevenDaysRewardCell* last = vc->sevenDaysRewardCells[6].get();
    EXPECT_EQ(Says(first->stateLabel.get()), "Have_Receive");
    EXPECT_TRUE(Active(first->clearMask.get()));
    EXPECT_EQ(Says(second->stateLabel.get()), "un_receive");
    EXPECT_TRUE(Active(second->selectedFrame.get()));
    EXPECT_EQ(second->itemNameLabel->color(), second->brownColor);
    EXPECT_EQ(Says(last->stateLabel.get()), "un_opened");
    const auto view = Veltrane::Data::ItemUtil::ToItemViewInfo(days->GetSevenDaysDef(7)->rewards);
    // The seventh cell puts the count on a line of its own; the check on the second cell below
    // makes sure that the break is not used there.
    EXPECT_EQ(last->itemNameLabel->text(),
              TextLocalization::GetLocalization(view.nameKey) + "\nx" + std::to_string(view.count));
    EXPECT_EQ(second->itemNameLabel->text().find('\n'), std::string::npos);
    EXPECT_NE(last->itemNameLabel->color(), last->greyWhiteColor) << "its own colour kept";
    EXPECT_EQ(first->titleLabel->text(),
              TextLocalization::FormatLocalization("seven_days_day_1", {LocalizationArg(1)}));
}

TEST_F(SevenDaysTest, TheExtraWindowClaimsTheDayAloneOrWithItsExtraAfterAVideoOnAVerifiedClock) {
    struct Case {
        const char* name;
        const char* button;
        const char* video;
        bool verified;
        std::vector<std::string> calls;
    };
    // The recorded call names the day only, so the single claim and the one with the extra read
    // alike here. A failed video or an unverified clock must leave no claim at all.
    const std::vector<Case> cases = {
        {"single", "GetSingleBtn", "reward", true, {"ClaimSevenDaysLoginReward 3"}},
        {"with the video", "GetAllBtn", "reward", true, {"ClaimSevenDaysLoginReward 3"}},
        {"video failed", "GetAllBtn", "fail", true, {}},
        {"single, unverified clock", "GetSingleBtn", "reward", false, {}},
        {"video, unverified clock", "GetAllBtn", "reward", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoMode(c.video);
        clock.verified = c.verified;
        Record(3, {0, 0, 0, 0, 0, 0, 0});
        SevenDaysLoginVC* vc = OpenDays();
        ASSERT_NE(vc, nullptr);
        // Cleared after opening, which sends a request of its own.
        proxy->calls.clear();
        vc->receiveButton->onClick().Invoke();
        Step();
        auto* extra = Window<ExtraRewardVC>("ExtraRewardView");
        ASSERT_NE(extra, nullptr);
        ASSERT_EQ(CurrentWindow(), "ExtraRewardView");
        const auto row = GameContext::Retrieve<SevenDaysLoginConfig>()->GetSevenDaysDef(3);
        // The extra window gets its pictures and its count from day 3's row, the day that is
        // claimable.
        EXPECT_EQ(extra->Properties()->oriItemVI.spriteFullPath, row->icon);
        EXPECT_EQ(extra->Properties()->extraItemVI.spriteFullPath, row->extraicon);
        EXPECT_EQ(extra->Properties()->extraItemVI.count, row->extraRewards.itemCount);
        (std::string(c.button) == "GetAllBtn" ? extra->getAllBtn : extra->getSingleBtn)->onClick().Invoke();
        Step(5);
        EXPECT_NE(CurrentWindow(), "ExtraRewardView") << "the extra window closes before the claim";
        std::vector<std::string> claims;
        // Keeps the calls that begin with "Claim": rfind from position 0 can match at the start
        // only. Other requests sent meanwhile do not count.
        for (const std::string& call : proxy->calls)
            if (call.rfind("Claim", 0) == 0) claims.push_back(call);
        EXPECT_EQ(claims, c.calls);
        frame->CloseWindow("7DaysLoginView");
        Step();
        platform::ResetAdManager();
    }
}

TEST_F(SevenDaysTest, TheWindowReplacesOnlyItsOwnHandlerOfTheClaimAnswer) {
    int32_t others = 0;
    activeProxy->onReceiveSevenDaysRewardEvent().AddListener(
        [&](int32_t, bool, const std::vector<QVConfig::ItemDropBundle>&, bool) { ++others; });
    Record(1, {0, 0, 0, 0, 0, 0, 0});
    // Three openings and a fourth below. If closing or reopening left a handler behind, one answer
    // would open several reward windows.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(OpenDays(), nullptr);
        frame->CloseWindow("7DaysLoginView");
        Step();
    }
    ASSERT_NE(OpenDays(), nullptr);
    QVConfig::ItemDropBundle diamonds;
    diamonds.itemType = 14;
    diamonds.itemCount = 30;
    activeProxy->onReceiveSevenDaysRewardEvent().Invoke(1, true, {diamonds}, true);
    EXPECT_EQ(others, 1) << "another listener stays";
    ASSERT_EQ(hubRec.rewardWindows.size(), 1u) << "the window's own handler is held once";
    EXPECT_EQ(hubRec.sources[0], GetRewardSource::SevenDayLogin);
    // Same listeners, but the success flag is false: the bundles it carries must not be shown.
    activeProxy->onReceiveSevenDaysRewardEvent().Invoke(1, false, {diamonds}, false);
    EXPECT_EQ(hubRec.rewardWindows.size(), 1u) << "an unsuccessful answer opens nothing";
}

}  // namespace
}  // namespace rewards_test

namespace rewards_test {
namespace {

// The buttons the bot, the tester and a player press, each reached by its path in the screen tree: none
// is covered by another control or hidden.
TEST_F(SevenDaysTest, EveryWindowsButtonsArePressedByTheirPaths) {
    using Ombrel::UIFramework::ScreenDump;
    // Goes through the frame's own press check, unlike the direct onClick calls of the other
    // tests. A refused press fails with its path and reason, and three frames let the windows
    // follow.
    auto press = [this](const std::string& path) {
        const ScreenDump::PressResult r = ScreenDump::Press(*frame, path);
        EXPECT_TRUE(r.accepted) << path << ": " << r.message;
        Step(3);
    };
    auto lastCall = [this] { return proxy->calls.empty() ? std::string() : proxy->calls.back(); };
    FinishStage(10001, 3, true);
    ASSERT_NE(OpenStageReward(1), nullptr);
    press("StageRewardView/BtnBox/GetGroup/GetBtn");
    EXPECT_EQ(lastCall(), "CollectStageReward 1 0");
    press("StageRewardView/BackBtn");
    EXPECT_NE(CurrentWindow(), "StageRewardView");

    // Levels 1 and 2 lie outside the helper's table; the press and its request are what counts
    // here, not the reward.
    ASSERT_NE((Open<PlayerLvUpVC>("PlayerLvUpView", LevelUp(1, 2))), nullptr);
    press("PlayerLvUpView/SingleGetBox/OneGetBtn");
    EXPECT_EQ(lastCall(), "CollectReward 10001");
    // No answer is played, so the window stays open and has to be closed by hand before the next
    // one.
    frame->CloseWindow("PlayerLvUpView");
    Step();

    Record(2, {0, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(OpenDays(), nullptr);
    press("7DaysLoginView/ReceiveButton");
    ASSERT_EQ(CurrentWindow(), "ExtraRewardView");
    press("ExtraRewardView/GetSingleBtn");
    EXPECT_EQ(lastCall(), "ClaimSevenDaysLoginReward 2");
    // The extra window has closed itself, so the seven-day window can be pressed again.
    press("7DaysLoginView/CloseButton");
    EXPECT_NE(CurrentWindow(), "7DaysLoginView");

    auto missions = std::make_shared<DailyMissionProperties>();
    missions->dailyMissionConfig = GameContext::Retrieve<Veltrane::Data::DailyMissionConfig>();
    missions->userData = activeProxy;
    // Complete but not collected, so the row shows its button.
    activeProxy->SetDailyMissionRecord(1, 1, false);
    ASSERT_NE((Open<DailyMissionVC>("DailyMissionView", missions)), nullptr);
    // A row's button by its place under the window (the tree lists the rows by index only).
    auto* vcMissions = Window<DailyMissionVC>("DailyMissionView");
    auto* row = dynamic_cast<DailyMissionItemView*>(vcMissions->m_ListView->ItemToView(0));
    ASSERT_NE(row, nullptr);
    std::string rowButton = "GetBtn";
    // Climbs from the row to the window and puts each parent's name in front, which turns "GetBtn"
    // into the row's name, a slash and "GetBtn", and so on upwards. It stops short of the window
    // itself, whose screen id is added below as the start of the path.
    for (engine::Transform* t = row->transform(); t != nullptr && t != vcMissions->transform();
         t = t->parent())
        rowButton = t->gameObject()->name() + "/" + rowButton;
    rowButton = "DailyMissionView/" + rowButton;
    press(rowButton);
    EXPECT_TRUE(activeProxy->GetDailyMissionRecord(1).isGeted);
    // Mission 1 alone gives too few points for the box, so the press opens the tips and not the
    // chest.
    press("DailyMissionView/PointBar/Box1");
    EXPECT_TRUE(Active(Window<DailyMissionVC>("DailyMissionView")->m_TipsWindowObj.get()));
    press("DailyMissionView/TipsWindow/CloseButton");
    press("DailyMissionView/CloseButton");
    EXPECT_NE(CurrentWindow(), "DailyMissionView");
}

}  // namespace
}  // namespace rewards_test

#include "ui/screens/shop/StageRewardCells.h"

namespace rewards_test {
namespace {

// The reward previews' cells read their bundle by its kind; the gained-reward cell takes a drop bundle
// by its tag 1 and a plain item bundle otherwise.
TEST_F(RewardWindowsTest, TheRewardCellsShowEachKindOfBundle) {
    // Gives a cell the icon and count text it writes to, as new children of its object, so it
    // works without a prefab.
    auto make = [](auto* cell) {
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->transform()->SetParent(cell->transform());
        engine::GameObject* count = engine::GameObject::Create("Count");
        count->transform()->SetParent(cell->transform());
        cell->m_Icon = engine::Ptr<engine::Image>(icon->AddComponent<engine::Image>());
        cell->m_CountText = engine::Ptr<engine::Text>(count->AddComponent<engine::Text>());
    };
    // Wraps a bundle as a list item with an id of its own; the tag is 0 unless given.
    auto itemOf = [](std::any object, int32_t tag = 0) {
        auto item = std::make_shared<Kestrum::UI::ListItem>(++Kestrum::UI::ListItem::lastUniqueId);
        item->SetCustomObject(std::move(object));
        item->SetIntTag(tag);
        return item;
    };
    engine::GameObject* root = engine::GameObject::Create("Cells");
    auto* conf = root->AddComponent<RewardConfItemView>();
    make(conf);
    QVConfig::ItemDropBundle diamonds;
    diamonds.itemId = 1003;
    diamonds.itemCount = 30;
    conf->OnCommitData(itemOf(diamonds));
    EXPECT_EQ(conf->m_CountText->text(), "x30");
    // Equipment has its own id and count fields, and the cell has to take the count from there.
    QVConfig::ItemDropBundle part;
    part.equipId = 101;
    part.equipCount = 2;
    conf->OnCommitData(itemOf(part));
    EXPECT_EQ(conf->m_CountText->text(), "x2");
    // Neither an item nor equipment is set, so the cell keeps what the bundle before left in it.
    QVConfig::ItemDropBundle nothing;
    conf->OnCommitData(itemOf(nothing));
    EXPECT_EQ(conf->m_CountText->text(), "x2") << "an unknown kind changes nothing";

    auto* gained = root->AddComponent<RewardViewItemInfo>();
    make(gained);
    gained->OnCommitData(itemOf(diamonds, 1));
    EXPECT_EQ(gained->m_CountText->text(), "+30");
    // Tag 0 here, so the cell looks for a plain item bundle and not a drop bundle.
    gained->OnCommitData(itemOf(QVConfig::ItemBundle(1, 500)));
    EXPECT_EQ(gained->m_CountText->text(), "+500");
    // A tag that does not fit the object gives an empty result and does not throw.
    EXPECT_FALSE(RewardViewItemInfo::BundleOf(*itemOf(QVConfig::ItemBundle(1, 5), 1)).has_value())
        << "tag 1 holds a drop bundle";
    // The root is not part of the frame, so TearDown would not remove it. The icons and texts are
    // its children and go with it.
    engine::Object::DestroyImmediate(root);
}

}  // namespace
}  // namespace rewards_test
