/*
 * Drives the level window through its buttons, messages and events, and compares what it shows and
 * what it asked of the hub with expected values. Each test first sets proxy fields, stage records
 * or script results, then calls Open, because the window takes up that state when it is shown.
 * Requests to the hub and the record's callbacks land in one list, hub.calls, so both their order
 * and their absence can be checked. The window object is reused within a test, so a second Open
 * also shows what a reopening resets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelWindowFixture.h"
#include "config/GameConst.h"
#include "engine/core/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "ui/framework/TextLocalization.h"
#include "ui/screens/stage/LevelMapView.h"

namespace {

using leveltest::LevelWindowTest;

// Reads the object's own active flag, not that of its parents, and counts a null pointer as off.
bool On(const engine::Ptr<engine::GameObject>& go) { return go && go->activeSelf(); }
template <class T>
bool On(const engine::Ptr<T>& c) {
    return c && c->gameObject()->activeSelf();
}
// A missing image and an image without a sprite both give an empty name, so a failed lookup shows
// up as a mismatch rather than a crash.
std::string SpriteOf(const engine::Image* image) {
    return image != nullptr && image->sprite() != nullptr ? image->sprite()->name() : "";
}

// The rows pin the order: player level, previous stage, energy, then hidden attempts. Each failing
// row expects the message of the earliest failing check and neither a select nor an enter line.
TEST_F(LevelWindowTest, TheStartChecksRunInOrderAndTheFirstFailureEndsTheAttempt) {
    struct Case {
        const char* what;
        int32_t stage;
        int32_t level;         // the player's
        bool prevFinished;     // 10001 (the previous stage of 10002 and of the hidden stage's row)
        int32_t energy;
        int32_t hiddenAttempts;
        bool prevInTemplates;
        std::vector<std::string> calls;
    };
    // The rows share one set of records, and 10001 moves only from unfinished to finished, so rows
    // that need it unfinished come first. The fourth row has 4 energy against a cost of 5, which
    // gives two lines: the purchase, then the tip.
    const std::vector<Case> cases = {
        {"every check fails: the level's tip only", 10002, 1, false, 0, 3, true,
         {"bag check", "tip Main_Startgamelv 5"}},
        {"level enough, previous unfinished: names it", 10002, 5, false, 0, 3, true,
         {"bag check", "tip Main_StartgameLimited 第1关 前哨"}},
        {"a previous stage the window's rows lack does not block", 10002, 5, false, 30, 3, false,
         {"bag check", "select 10002 0", "enter"}},
        {"energy short: the purchase opens, then the tip", 10002, 5, true, 4, 3, true,
         {"bag check", "buy energy", "tip Energy_insufficient"}},
        {"a hidden stage without attempts, after the other checks", 20001, 5, true, 30, 0, true,
         {"bag check", "tip Hidden_Level_On_Limit"}},
        {"all pass: the stage, then the battle, as a normal stage", 20001, 5, true, 30, 1, true,
         {"bag check", "select 20001 0", "enter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub.calls.clear();
        // Gives 10002 a level requirement of 5 and makes 10001 the previous stage of 20001, before
        // Record collects the rows below.
        EditRow(10002, [](StageData::Conf& r) { r.unlockPlayerLevel = 5; });
        EditRow(20001, [](StageData::Conf& r) { r.prevID = 10001; });
        common->SetCurrLevel(c.level);
        common->SetEnergyCount(c.energy);
        levelProxy->hiddenCount = c.hiddenAttempts;
        // Settled keeps its default of true, so an unfinished 10001 here is a lost stage, and
        // losing it does not satisfy the check.
        Finish(10001, c.prevFinished);
        auto record = Record();
        // Drops 10001 from the window's row list only; the stage table in the same record still
        // has it.
        if (!c.prevInTemplates)
            std::erase_if(record->stageTemplates, [](const auto& r) { return r->id == 10001; });
        // Open runs just once, to create the window; each case then shows the same window with its
        // own record.
        if (vc == nullptr) Open();
        vc->Show(record);
        // Choosing a stage adds nothing to hub.calls: the failing cases list no select line, which
        // comes only with a start that passes.
        vc->OnStageSelected(c.stage, false);
        vc->stageStartBtn->onClick().Invoke();
        EXPECT_EQ(hub.calls, c.calls);
    }
    // The last case's hidden stage with attempts left: the button looks enabled, the attempt text green.
    EXPECT_TRUE(vc->startBtnLooksEnabled());
    // Only the look changes with no attempts left: in the fifth case the button was pressed in
    // this state and still answered with the tip.
    levelProxy->hiddenCount = 0;
    vc->OnStageSelected(20001, false);
    EXPECT_FALSE(vc->startBtnLooksEnabled());
    auto* count = dynamic_cast<TextLocalization*>(vc->hiddenLevelCountLabel.get());
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->key, "ui_remain_hidden_level_count");
    ASSERT_EQ(count->aP.size(), 1u);
    // The colour markup is part of the argument, so the number and its colour are checked
    // together.
    EXPECT_EQ(count->aP[0], LocalizationArg("<color=red>0</color>"));
    EXPECT_EQ(vc->consumeTex->text(), "-5");
}

TEST_F(LevelWindowTest, EachModeKeepsItsSelectionAndTheToggleSelectsTheStageAfterTheTopFinished) {
    Finish(10000);
    Finish(10001);
    // Set before the window opens, so the first assert shows that a stored selection wins over the
    // stage after the top finished one.
    battle->SetSelectedStageID(10001);
    Open();
    EXPECT_EQ(vc->selectedStageId, 10001);
    EXPECT_EQ(vc->levelMapView(), vc->normalLevelMapView.get());
    EXPECT_EQ(dynamic_cast<TextLocalization*>(vc->stageNameText.get())->key, "stage_10001_name");

    vc->levelModeSwitchBtn->onClick().Invoke();
    EXPECT_EQ(levelProxy->levelMode(), StageMode::Elite);
    EXPECT_EQ(vc->levelMapView(), vc->eliteLevelMapView.get());
    EXPECT_FALSE(vc->normalLevelMapView->gameObject()->activeSelf());
    EXPECT_EQ(SpriteOf(vc->levelModeSwitchBtn->gameObject()->GetComponent<engine::Image>()), "level_model_btn2");
    // The flag includes inactive children. The pointer is read again after the second toggle, so
    // both modes are expected to write to the same label.
    auto* label = vc->levelModeSwitchBtn->gameObject()->GetComponentInChildren<TextLocalization>(true);
    EXPECT_EQ(label->key, "elite_level");
    EXPECT_EQ(vc->stageNameText->color(), engine::Color(237.0f / 255, 32.0f / 255, 0, 1));
    // Elite mode has no stored choice in this test, so the toggle picks its last unlocked stage
    // and stores it separately; the normal choice stays 10001.
    EXPECT_EQ(vc->selectedStageId, battle->GetLastUnlockStageId(StageMode::Elite));
    EXPECT_EQ(battle->SelectedEliteStageID(), vc->selectedStageId);
    EXPECT_EQ(battle->SelectedStageID(), 10001);

    // Back in normal mode: the stage after the top finished one, not the one selected before.
    vc->levelModeSwitchBtn->onClick().Invoke();
    EXPECT_EQ(levelProxy->levelMode(), StageMode::Normal);
    // With 10001 the top finished stage the next one is 10002, and the toggle also writes it back
    // to the battle model.
    EXPECT_EQ(vc->selectedStageId, 10002);
    EXPECT_EQ(battle->SelectedStageID(), 10002);
    EXPECT_EQ(label->key, "normal_level");
    // An id the table lacks is replaced by the first stage of its mode on the next opening.
    battle->SetSelectedStageID(12345);
    Open();
    EXPECT_EQ(vc->selectedStageId, stages->GetFirstStageId());
}

TEST_F(LevelWindowTest, FeatureButtonsFollowTheirLocksAndRedDotsTheirBitsAndMessages) {
    // Locks are set before Open. Chat and community are expected off although the test sets no
    // lock for them.
    levelProxy->dailyGiftLocked = true;
    levelProxy->rankLocked = true;
    levelProxy->tugLocked = true;
    Open();
    struct Shown {
        const char* what;
        engine::Ptr<engine::Button> button;
        bool on;
    };
    for (const Shown& s : std::vector<Shown>{{"daily gift (locked)", vc->dailyGiftBtn, false},
                                              {"lucky wheel", vc->luckyLotteryBtn, true},
                                              {"ranking (locked)", vc->rankingListBtn, false},
                                              {"box transport (locked)", vc->gatherCenterBtn, false},
                                              {"chat", vc->chatBtn, false},
                                              {"community", vc->discordBtn, false}})
        EXPECT_EQ(On(s.button), s.on) << s.what;

    // Bits: only the stage-achievement bit refreshes the achievement's red dot.
    levelProxy->achieveReward = true;
    // A reward is already waiting, yet these bits leave the dot off: the window looks again only
    // when bit 8 is among those sent.
    badges.Invoke(4 | 16);
    EXPECT_FALSE(On(vc->achieveRedDot));
    badges.Invoke(8);
    EXPECT_TRUE(On(vc->achieveRedDot));
    EXPECT_TRUE(vc->achieveShaking());
    levelProxy->achieveReward = false;
    // With the reward gone, the same bit has to stop the shaking as well as start it.
    badges.Invoke(8);
    EXPECT_FALSE(vc->achieveShaking());

    // The scripts' messages light one red dot each.
    struct Message {
        int32_t id;
        engine::Ptr<engine::GameObject> dot;
    };
    const std::vector<Message> messages = {
        {QVMessage::ProductController::SetPurchaseIdleRewardDot, vc->purchaseIdleRewardRedDot},
        {QVMessage::ProductController::SetCollectIdleReward, vc->collectIdleRewardRedDot},
        {QVMessage::ProductController::SetGatherCenterTugFuelFull, vc->gatherCenterRedDot}};
    for (const Message& m : messages) {
        // Reopening clears the dot lit by the previous message, so exactly one may be on after
        // each broadcast.
        Open();
        MessageDispatcher::Broadcast(m.id);
        for (const Message& other : messages) EXPECT_EQ(On(other.dot), other.id == m.id) << m.id << " " << other.id;
    }
    // Pressing the idle-reward purchase hides its dot and opens the script window.
    vc->purchaseIdleRewardBtn->onClick().Invoke();
    EXPECT_EQ(scripts.openedWindows.back().first, "PurchaseIdleRewardView");
}

TEST_F(LevelWindowTest, CountdownsShowMinutesPastAnHourAndHoursPastADay) {
    // The wheel: a cool-down of 1 d 2 h 3 min 4 s left.
    const int32_t now = modelstest::kNowSec;
    const int32_t openCD = GameContext::Retrieve<Veltrane::Data::OpenChestConfig>()->GetOpenChestDef(8)->openCD;
    // Shifts the recorded time so that adding openCD lands 93784 seconds after now: 86400 + 7200 +
    // 180 + 4.
    product->SetLuckyLotteryRecord(8, 1, now + 93784 - openCD, true);
    Open();
    MessageDispatcher::Broadcast(QVMessage::ProductController::OnDailyGiftCDUpdate, TransArg(now));
    // Minutes are not folded into hours: 93784 / 60 is 1563 with 4 seconds over. While the
    // countdown shows, the wheel's name gives way to it.
    EXPECT_EQ(vc->luckyLotteryCD->text(), "1563:04");
    EXPECT_TRUE(On(vc->luckyLotteryCD));
    EXPECT_FALSE(On(vc->luckyLotteryName));

    // The piggy bank, full, with 1 d 1 h 1 min 3 s to buy: 25:01:02 after the next second.
    scripts.piggyBank = PiggyBankResult{true, 2, 90063, 50};
    scripts.SetModelFunction("PiggyBankModel", "GetMaxGemNum", [](const std::vector<std::any>&) {
        return ScriptValue{int64_t{50}};
    });
    Open();
    EXPECT_TRUE(On(vc->piggyBankBtn));
    EXPECT_TRUE(On(vc->piggyBankGemRedDot));
    EXPECT_FALSE(On(vc->piggyBankGem));
    // One tick takes 90063 to 90062 seconds, which is 25 h 1 min 2 s; hours run past 24 and no day
    // is split off.
    MessageDispatcher::Broadcast(QVMessage::Common::OnTick, TransArg(now));
    EXPECT_EQ(vc->piggyBankLeftTimeText->text(), "25:01:02");
}

TEST_F(LevelWindowTest, MissingScriptDataKeepsItsButtonsHiddenAndTheWindowWorking) {
    // Cleared before the window is opened, so its script lookups find nothing from the start.
    scripts.globals.clear();
    Open();
    EXPECT_FALSE(On(vc->piggyBankBtn));
    EXPECT_FALSE(On(vc->titanChallengeBtn));
    EXPECT_TRUE(scripts.Absent("PiggyBankModel.GetPiggyBankResult"));
    EXPECT_TRUE(scripts.Absent(ScreenScripts::kTitanStateClose));
    // The half the bank answers: a result without its maximum keeps the button hidden as well.
    scripts.piggyBank = PiggyBankResult{true, 1, 60, 5};
    // The model now exists but has no GetMaxGemNum, so the bank's result alone must not be enough
    // to show the button.
    scripts.AddModel("PiggyBankModel");
    Open();
    EXPECT_FALSE(On(vc->piggyBankBtn));
    MessageDispatcher::Broadcast(QVMessage::Common::OnTick, TransArg(modelstest::kNowSec));
    // A tick without a running countdown must leave the window usable, its selection included.
    EXPECT_EQ(vc->selectedStageId, battle->SelectedStageID());
}

TEST_F(LevelWindowTest, ReopeningHoldsEveryHandlerOnce) {
    // Counted before the window exists, since other listeners may already be there; the window may
    // add exactly one.
    const size_t itemListeners = levelProxy->onItemDataChanged().Count();
    scripts.piggyBank = PiggyBankResult{true, 1, 100, 9};
    scripts.SetModelFunction("PiggyBankModel", "GetMaxGemNum", [](const std::vector<std::any>&) {
        return ScriptValue{int64_t{9}};
    });
    for (int i = 0; i < 3; ++i) Open();
    EXPECT_EQ(levelProxy->onItemDataChanged().Count(), itemListeners + 1);
    EXPECT_EQ(badges.Count(), 1u);
    MessageDispatcher::Broadcast(QVMessage::Common::OnTick, TransArg(modelstest::kNowSec));
    // Each opening starts again from 100, so one tick gives 99; three handlers would have taken it
    // to 97.
    EXPECT_EQ(vc->piggyBankCountime, 99);
    vc->dailyMissionBtn->onClick().Invoke();
    vc->stageStartBtn->onClick().Invoke();
    EXPECT_EQ(std::count(hub.calls.begin(), hub.calls.end(), "daily missions"), 1);
    EXPECT_EQ(std::count(hub.calls.begin(), hub.calls.end(), "bag check"), 1);
    // Gone: the model's event and the bus lose its handlers.
    engine::Object::DestroyImmediate(vc->gameObject());
    // Cleared by hand because TearDown destroys whatever window this pointer still names.
    vc = nullptr;
    EXPECT_EQ(levelProxy->onItemDataChanged().Count(), itemListeners);
    // Nothing is asserted here: a handler left on the bus would run against the destroyed window.
    MessageDispatcher::Broadcast(QVMessage::Common::OnTick, TransArg(modelstest::kNowSec));
}

TEST_F(LevelWindowTest, TheCommunityButtonRewardsTheFirstVisitOnceAndAlwaysOpensTheLink) {
    Open();
    EXPECT_FALSE(On(vc->discordBtn));
    EXPECT_TRUE(On(vc->discordRedDot));
    // The button is hidden, so its handler is called directly. The dialog opens first, and neither
    // link nor reward follows until its confirm is pressed.
    vc->OnClickDiscordBtn();
    ASSERT_TRUE(hub.dialogConfirm);
    // rfind from position 0 matches only at the start, so this tests the prefix and leaves the
    // dialog's text open.
    EXPECT_EQ(hub.calls.back().rfind("dialog ", 0), 0u);
    hub.dialogConfirm();
    EXPECT_EQ(engine::Application::openedURLs().size(), 1u);
    EXPECT_EQ(levelProxy->calls, (std::vector<std::string>{"CollectReward 99003"}));
    EXPECT_TRUE(levelProxy->IsOpenedDiscord());
    EXPECT_FALSE(On(vc->discordRedDot));

    // Known already: the dialog only opens the link again.
    hub.dialogConfirm = nullptr;
    vc->OnClickDiscordBtn();
    EXPECT_TRUE(hub.dialogCells.empty());
    ASSERT_TRUE(hub.dialogConfirm);
    hub.dialogConfirm();
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>(2, Settings::Get(LevelSelectVC::DiscordInviteUrlSetting))));
    // Still the single call from the first visit: the second confirm opened the link without
    // collecting again.
    EXPECT_EQ(levelProxy->calls.size(), 1u);
}

}  // namespace
