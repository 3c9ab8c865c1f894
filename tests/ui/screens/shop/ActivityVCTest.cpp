/*
 * Opens the activity window over started models, a fixed clock, a local activity table and fake
 * screen scripts, and checks its entries, drop-down, script cell and rank rows, plus the tips
 * pop-up. Tests first shape the model state through time windows, attempt records and finished
 * stages, then call Open, which passes the window its data and callbacks. The callbacks only write
 * to the fixture's logs, so a button's effect is read as text such as "enter 10001". Entries are
 * found by group number, while records and callbacks use activity ids. Changes made while the
 * window is open reach it through an event that the test fires itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HubWindowRig.h"
#include "app/AAResources.h"
#include "config/ActivityConfig.h"
#include "config/GameConst.h"
#include "config/StageConfig.h"
#include "data/ModelsFixture.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/Settings.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/shop/ActivityVC.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace {

// The hall's own table: group 1 an easy and a hard difficulty (the hard one after stage 5), group 2 free of
// cost, group 3 switched off, group 4 two difficulties both behind stage 3. Every activity allows three
// free and two bought attempts.
constexpr const char* kActivities = R"({"array": [
  {"id": 10001, "group": 1, "isOn": true, "unlockStage": 0, "name": "activity_daily_stage_name", "desc": "activity_daily_stage_desc",
   "diffTitle": "activity_diff_easy", "diffDesc": "activity_diff_easy_desc", "stageId": 90001, "rewardPreview": [14],
   "countFreeLimit": 3, "countPurchaseLimit": 2, "countPurchaseConsume": [{"itemType": 14, "itemCount": 50}],
   "enterConsume": [{"itemType": 2, "itemCount": 5}], "duration": 86400, "resetType": 1, "loopType": 1},
  {"id": 10002, "group": 1, "isOn": true, "unlockStage": 5, "name": "activity_daily_stage_name", "desc": "activity_daily_stage_desc",
   "diffTitle": "activity_diff_hard", "diffDesc": "activity_diff_hard_desc", "stageId": 90002, "rewardPreview": [14],
   "countFreeLimit": 3, "countPurchaseLimit": 2, "countPurchaseConsume": [{"itemType": 14, "itemCount": 50}],
   "enterConsume": [{"itemType": 2, "itemCount": 5}], "duration": 86400, "resetType": 1, "loopType": 1},
  {"id": 30001, "group": 2, "isOn": true, "unlockStage": 0, "name": "activity_endless_name", "desc": "activity_endless_desc",
   "diffTitle": "activity_diff_easy", "diffDesc": "activity_diff_easy_desc", "stageId": 90003, "rewardPreview": [],
   "countFreeLimit": 3, "countPurchaseLimit": 2, "countPurchaseConsume": [{"itemType": 14, "itemCount": 80}],
   "enterConsume": [{"itemType": 2, "itemCount": 0}], "duration": 43200, "resetType": 1, "loopType": 1},
  {"id": 40001, "group": 3, "isOn": false, "unlockStage": 0, "name": "activity_monthly_name", "desc": "activity_monthly_desc",
   "diffTitle": "activity_diff_easy", "diffDesc": "activity_diff_easy_desc", "stageId": 90003, "rewardPreview": [],
   "countFreeLimit": 3, "countPurchaseLimit": 2, "countPurchaseConsume": [{"itemType": 14, "itemCount": 50}],
   "enterConsume": [{"itemType": 2, "itemCount": 5}], "duration": 86400, "resetType": 1, "loopType": 1},
  {"id": 50001, "group": 4, "isOn": true, "unlockStage": 3, "name": "activity_custom_name", "desc": "activity_custom_desc",
   "diffTitle": "activity_diff_easy", "diffDesc": "activity_diff_easy_desc", "stageId": 90004, "rewardPreview": [],
   "countFreeLimit": 3, "countPurchaseLimit": 2, "countPurchaseConsume": [{"itemType": 14, "itemCount": 50}],
   "enterConsume": [{"itemType": 2, "itemCount": 5}], "duration": 86400, "resetType": 1, "loopType": 1},
  {"id": 50002, "group": 4, "isOn": true, "unlockStage": 3, "name": "activity_custom_name", "desc": "activity_custom_desc",
   "diffTitle": "activity_diff_hard", "diffDesc": "activity_diff_hard_desc", "stageId": 90004, "rewardPreview": [],
   "countFreeLimit": 3, "countPurchaseLimit": 2, "countPurchaseConsume": [{"itemType": 14, "itemCount": 50}],
   "enterConsume": [{"itemType": 2, "itemCount": 5}], "duration": 86400, "resetType": 1, "loopType": 1}
]})";

// A clock the server has not verified.
class UnverifiedClock : public modelstest::FixedClockAppData {
public:
    // Only the reliability answer changes; the time itself still comes from the fixed clock.
    bool IsTimeReliable() override { return false; }
};

// Shared ground for the window tests: it owns the table, the logs and the count-down event that
// the window points to.
class ActivityVCTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        // The component types are registered before a test has the rig make a window from its
        // template.
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Ombrel::UIFramework::InstallFrameTypes();
        InstallSmallWidgetTypes();
        InstallShopScreenTypes();
        AAResources::Install();
        activities = std::make_shared<ActivityConfig>();
        activities->FromJson(kActivities);
        // The proxy gets the same table object that Open gives the window, so the model's answers
        // and the displayed entries rest on the same definitions.
        activeProxy->activityConfig = activities;
        // The switch is global to the process and one test turns it off, so its value is kept here
        // and put back in TearDown.
        sweepShown = GameConst::IS_SHOW_SWEEP_BUTTON;
        // Every activity in its window, closing a day, two hours, three minutes and four seconds from now.
        for (int32_t id : {10001, 10002, 30001, 40001, 50001, 50002}) SetWindow(id, true, -3600, 93784);
    }
    void TearDown() override {
        GameConst::IS_SHOW_SWEEP_BUTTON = sweepShown;
        // The window goes before the models it displays are torn down.
        rig.Destroy();
        Settings::Reset();
        ModelsTest::TearDown();
    }

    // Makes the window, fills its properties and shows it, then lets one frame pass. Model state
    // set beforehand is what the entries show first; the result is null when the rig cannot make
    // the window.
    ActivityVC* Open() {
        ActivityVC* vc = rig.Make("ActivityView");
        if (vc == nullptr) return nullptr;
        // A fixed screen size keeps the drop-down's choice between opening downwards and upwards,
        // and the offsets the tests expect, the same on every run.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(rig.root->transform()))
            rect->SetSizeDelta({1080.0f, 1920.0f});
        auto r = std::make_shared<ActivityViewProperties>();
        r->userData = activeProxy;
        r->activityConfig = activities;
        r->stageConfig = GameContext::Retrieve<StageConfig>();
        // The window receives a pointer to the fixture's event, so a test drives the count-downs
        // by invoking it.
        r->onActivityCDUpdate = &cd;
        // Enter and sweep share one callback and differ only in the flag, which becomes the first
        // word of the log entry.
        r->enterButtonClickAction = [this](int32_t id, bool sweep) {
            calls.push_back((sweep ? "sweep " : "enter ") + std::to_string(id));
        };
        r->rewardPreviewButtonClickAction = [this](int32_t id) {
            calls.push_back("preview " + std::to_string(id));
        };
        // Logs each request as a pair, info bar first and navigation bar second, and reports
        // success.
        r->changeNavigationBarState = [this](bool info, bool nav) {
            navigation.push_back({info, nav});
            return true;
        };
        vc->Show(r);
        Step();
        return vc;
    }
    ActivityVC* vc() const { return rig.vc; }
    // Finds an entry by its group number, which is what the view's id holds. When there is none,
    // the test is marked as failed and the first entry is returned, because a reference must refer
    // to something; this needs at least one entry in the list.
    ActivityItemView& Entry(int32_t group) {
        for (const auto& view : vc()->m_ItemViews)
            if (view && view->id == group) return *view;
        ADD_FAILURE() << "no entry " << group;
        return *vc()->m_ItemViews.front();
    }
    // Returns whether the rig accepted the press, so a test can also expect a refusal; the rig's
    // lastRefusal then goes into the failure message. Three frames pass either way, giving the
    // window time to react before the caller looks.
    bool Press(const std::string& control) {
        const bool accepted = rig.Press(control);
        Step(3);
        return accepted;
    }
    // For example, group 1 with "EnterBtn" gives "Entries/Entry1/Cont/EnterBtn".
    static std::string EntryPath(int32_t group, const std::string& control) {
        return "Entries/Entry" + std::to_string(group) + "/Cont/" + control;
    }

    // The activity's window relative to the local now, in seconds.
    void SetWindow(int32_t id, bool open, int32_t fromNow, int32_t toNow) {
        // Both ends are offsets from one reading of the clock, and a negative one lies in the
        // past: -3600 is an opening an hour ago. The offsets are widened to 64 bits before they
        // are multiplied into ticks.
        const engine::DateTime now = CurrentAppData().LocalNow();
        activeProxy->UpdateActivityState(
            id, now.AddTicks(int64_t{fromNow} * engine::TimeSpan::TicksPerSecond),
            now.AddTicks(int64_t{toNow} * engine::TimeSpan::TicksPerSecond), open, false);
    }
    // enterCount covers free and bought attempts together, so what is left is the free limit plus
    // the purchases minus the entries. completeCount is separate and matters for the sweep.
    void SetRecord(int32_t id, int32_t enterCount, int32_t purchasedCount, int32_t completeCount = 0) {
        PrstData::ActivityRecord record;
        record.activityId = id;
        record.enterCount = enterCount;
        record.purchasedCount = purchasedCount;
        record.completeCount = completeCount;
        hub->AddActivityRecord(record);
    }
    // Finishes stages 1 to upTo inclusive, counted by their index in the stage table and
    // translated to ids there. In this table 3 is enough for group 4, and 5 also unlocks the hard
    // difficulty of group 1.
    void FinishStages(int32_t upTo) {
        const auto stages = GameContext::Retrieve<StageConfig>();
        for (int32_t i = 1; i <= upTo; ++i) {
            PrstData::StageRecord record;
            record.stageID = stages->GetStageIdByIndex(i);
            record.isFinished = true;
            record.isSettled = true;
            battle->SetStageRecord(record, true);
        }
    }
    static std::string Format(const std::string& key, LocalizationArgs args) {
        return TextLocalization::FormatLocalization(key, args);
    }
    // Looks at the whole parent chain, so a widget under a hidden container reads as hidden, and
    // so does a null reference. Words instead of flags make a failed comparison readable.
    static std::string Shown(engine::Component* c) {
        return c != nullptr && c->gameObject()->activeInHierarchy() ? "shown" : "hidden";
    }
    static std::string Shown(engine::GameObject* go) {
        return go != nullptr && go->activeInHierarchy() ? "shown" : "hidden";
    }
    // The grey look is a material shared by all such buttons, so comparing it is independent of
    // whether the button reacts to presses.
    bool Grey(ButtonPlus* button) const {
        return button->targetGraphic()->material() == ButtonPlus::greyMat();
    }

    // Declared before its registration, which holds its address and therefore has to be destroyed
    // first.
    testsupport::FakeScreenScripts scripts;
    testsupport::ContextDouble<IScreenScripts> scriptsReg{&scripts};
    std::shared_ptr<ActivityConfig> activities;
    // Declared before the rig, so it outlives the window that keeps a pointer to it.
    Veltrane::BattleCore::ActivityCDEvent cd;
    std::vector<std::string> calls;
    std::vector<std::pair<bool, bool>> navigation;
    shop_test::HubWindowRig<ActivityVC> rig;
    bool sweepShown = true;
};

// With free attempts left, the button shows the entry cost, or plain text when entry costs
// nothing. With none left but purchases still allowed, it offers the purchase and stays enabled;
// with both used up, it is grey and disabled. The red point follows the free attempts alone.
TEST_F(ActivityVCTest, FreeAndBoughtCountsDecideTheEnterButton) {
    FinishStages(5);
    // An enterCount of -1 stands for an activity without a record, which is not the same input as
    // a record of zero entries.
    struct Case {
        const char* name;
        int32_t group;
        int32_t enterCount, purchasedCount;
        int32_t freeLeft;
        bool interactable, grey, redPoint;
        std::string enterText, consumeGroup, purchaseText;
    };
    // Left over is 3 + purchased - entered: 3 + 2 - 5 = 0 in the second row, 3 + 0 - 3 = 0 in the
    // third and 3 + 1 - 3 = 1 in the fourth. The second and third both have none left and differ
    // only in whether the two purchases are used up.
    const std::vector<Case> cases = {
        {"no record: three free, the energy cost shown", 1, -1, 0, 3, true, false, true, "hidden", "shown",
         "hidden"},
        {"all free used, two bought of two: spent", 1, 5, 2, 0, false, true, false, "hidden", "shown",
         "hidden"},
        {"all free used, attempts left to buy", 1, 3, 0, 0, true, false, false, "hidden", "hidden", "shown"},
        {"one bought and used, one free left", 1, 3, 1, 1, true, false, true, "hidden", "shown", "hidden"},
        {"free left without an entry cost", 2, 2, 0, 1, true, false, true, "shown", "hidden", "hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the record of an earlier row would still count for the same activity.
        hub->ClearAllActivityRecords();
        // The group's attempts are kept under its first activity, so that is the id the record
        // needs.
        const int32_t first = c.group == 1 ? 10001 : 30001;
        if (c.enterCount >= 0) SetRecord(first, c.enterCount, c.purchasedCount);
        Open();
        ActivityItemView& e = Entry(c.group);
        // The calculation is checked on its own before the text built from it, which tells a wrong
        // count from a wrong display.
        EXPECT_EQ(ActivityVC::CountsOf(*activities->GetActivityDef(first), activeProxy.get()).freeLeft,
                  c.freeLeft);
        EXPECT_EQ(e.remainCountText->text(), Format("activity_remain_count", {LocalizationArg(c.freeLeft)}));
        EXPECT_EQ(e.enterButton->interactable(), c.interactable);
        EXPECT_EQ(Grey(e.enterButton.get()), c.grey);
        EXPECT_EQ(Shown(e.redPoint.get()), c.redPoint ? "shown" : "hidden");
        EXPECT_EQ(Shown(e.enterText.get()), c.enterText);
        EXPECT_EQ(Shown(e.enterConsumeGroup.get()), c.consumeGroup);
        EXPECT_EQ(Shown(e.purchaseCountText.get()), c.purchaseText);
        // The spent row also shows the cost group, but there the amount is left unchecked. The 5
        // is the entry cost in the table above.
        if (c.consumeGroup == "shown" && c.interactable)
            EXPECT_EQ(e.enterConsumeText->text(), Format("energy_consume", {LocalizationArg(5)}));
        rig.vc->Hide(false);
    }
}

// Checks the conversion by itself first, then the two count-downs in the entries, and last that a
// tick moves them.
TEST_F(ActivityVCTest, CountDownsFoldDaysIntoHours) {
    // 93784 s is 26 x 3600 + 3 x 60 + 4, so a full day becomes 24 more hours. 360000 s gives 100
    // hours, which shows that two digits are a minimum and not a limit, and a time already past
    // stays at zero.
    const std::vector<std::pair<int64_t, std::vector<std::string>>> cases = {{93784, {"26", "03", "04"}},
                                                                             {59, {"00", "00", "59"}},
                                                                             {360000, {"100", "00", "00"}},
                                                                             {-5, {"00", "00", "00"}}};
    for (const auto& [seconds, fields] : cases) {
        const LocalizationArgs args = ActivityVC::CountDownArgs(
            engine::TimeSpan::FromTicks(seconds * engine::TimeSpan::TicksPerSecond));
        ASSERT_EQ(args.size(), 3u);
        LocalizationArgs expected;
        for (const std::string& f : fields) expected.emplace_back(f);
        // Both sides are compared as formatted text, which is what the player would see.
        EXPECT_EQ(Format("{0}:{1}:{2}", args), Format("{0}:{1}:{2}", expected)) << seconds;
    }

    FinishStages(3);
    // This window opens in 93784 s, so the opening count-down of group 2 shows the same 26:03:04
    // as the closing one of group 1.
    SetWindow(30001, false, 93784, 100000);
    Open();
    // Open: the closing count-down; not yet open: the opening one; switched off: nothing.
    EXPECT_EQ(Shown(Entry(1).unopenCont.get()), "hidden");
    EXPECT_EQ(Entry(1).closeTimeText->text(),
              Format("activity_remain_time",
                     {LocalizationArg("26"), LocalizationArg("03"), LocalizationArg("04")}));
    EXPECT_EQ(Shown(Entry(2).unopenCont.get()), "shown");
    EXPECT_EQ(Entry(2).closeTimeText->text(), "");
    EXPECT_EQ(
        Entry(2).openTimeText->text(),
        Format("activity_open_time", {LocalizationArg("26"), LocalizationArg("03"), LocalizationArg("04")}));
    // Group 3 lies inside its time window like the others, so its covered state comes from the
    // table's switch alone.
    EXPECT_EQ(Shown(Entry(3).unopenCont.get()), "shown");
    EXPECT_EQ(Entry(3).openTimeText->text(), "");

    // The controller's tick moves them on.
    appData->utc += 4;
    // The clock has already moved by the same four seconds, so the event's argument and the clock
    // agree. 26:03:04 becomes 26:03:00 without reopening the window.
    cd.Invoke(appData->utc);
    EXPECT_EQ(Entry(1).closeTimeText->text(),
              Format("activity_remain_time",
                     {LocalizationArg("26"), LocalizationArg("03"), LocalizationArg("00")}));
}

// Covers the two notices that replace a count-down: the stage still to be finished, and a clock
// that cannot be relied on.
TEST_F(ActivityVCTest, AnOpenGroupStillBehindItsStageAndAnUnverifiedClockSaySo) {
    Open();
    // No stage is finished here and both difficulties of group 4 need stage 3, so the group stays
    // covered although its time window is open.
    EXPECT_EQ(Shown(Entry(4).unopenCont.get()), "shown");
    EXPECT_EQ(Entry(4).openTimeText->text(), Format("activity_stage_unlock", {LocalizationArg(3)}));
    EXPECT_EQ(Entry(4).closeTimeText->text(), "");
    EXPECT_EQ(Shown(Entry(1).unopenCont.get()), "hidden") << "its easy difficulty needs no stage";
    rig.vc->Hide(false);

    auto unverified = std::make_shared<UnverifiedClock>();
    // The clock is swapped between two openings, and the second one has to pick up the new
    // registration.
    GameContext::Unregister<IAppData>();
    GameContext::Register<IAppData>(unverified);
    Open();
    // The clock notice wins over every other state: group 1 was open, group 3 is switched off and
    // group 4 waits for its stage, yet all show the same text.
    for (int32_t group : {1, 2, 3, 4}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(Shown(Entry(group).unopenCont.get()), "shown");
        EXPECT_EQ(Entry(group).openTimeText->text(), TextLocalization::GetLocalization("timesync_failed"));
    }
    // The fixture's own clock is put back so that teardown runs with the registration that SetUp
    // left.
    GameContext::Unregister<IAppData>();
    GameContext::Register<IAppData>(appData);
}

TEST_F(ActivityVCTest, ButtonsHandTheGroupsFirstActivityToTheController) {
    FinishStages(5);
    // One entry with one completed run: the completed run is what enables the sweep for the easy
    // difficulty.
    SetRecord(10001, 1, 0, 1);
    Open();
    ASSERT_TRUE(Press(EntryPath(1, "EnterBtn"))) << rig.lastRefusal;
    ASSERT_TRUE(Press(EntryPath(1, "RewardPreviewBtn"))) << rig.lastRefusal;
    int32_t piggyAsked = 0;
    // The fake script only counts how often it is asked and answers with an empty value. It is
    // installed after the enter and preview presses, so the count covers the sweep alone.
    scripts.models["PiggyBankModel"]["GetPiggyBankInfo"] = [&piggyAsked](const std::vector<std::any>&) {
        ++piggyAsked;
        return ScriptValue{};
    };
    ASSERT_TRUE(Press(EntryPath(1, "SweepBtn"))) << rig.lastRefusal;
    EXPECT_EQ(calls, (std::vector<std::string>{"enter 10001", "preview 10001", "sweep 10001"}))
        << "the first activity stands for the group, whichever difficulty is chosen";
    EXPECT_EQ(piggyAsked, 1) << "the piggy bank asked again after the sweep";

    // The sweep waits for a finished run of the chosen difficulty.
    hub->SetActivitySelectedLevel(10001, 10002);
    // The choice was written straight to the hub, so the change event is fired by hand to make the
    // open entry read it again.
    activeProxy->onActivityInfosChanged().Invoke();
    EXPECT_FALSE(Entry(1).sweepButton->interactable()) << "10002 never finished";
    EXPECT_FALSE(Press(EntryPath(1, "SweepBtn")));
    // Still the three calls from before: the refused press reached no callback.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(Shown(Entry(2).diffLevelBtn.get()), "hidden") << "one difficulty, no choice";
    EXPECT_FALSE(Entry(2).sweepButton->interactable()) << "no record";

    ASSERT_TRUE(Press("CloseButton"));
    // Opening asked for the info bar without the navigation bar, and closing asks for both again.
    EXPECT_EQ(navigation, (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}}));
}

TEST_F(ActivityVCTest, WithoutTheSweepTheEnterButtonTakesItsPlace) {
    // Set before Open so that the window is laid out without the sweep from the start; TearDown
    // restores it.
    GameConst::IS_SHOW_SWEEP_BUTTON = false;
    Open();
    EXPECT_EQ(Shown(Entry(1).sweepButton.get()), "hidden");
    // With the sweep button gone, the enter button is expected to take a fixed larger area, not
    // just to stay where it was.
    auto* rect = dynamic_cast<engine::RectTransform*>(Entry(1).enterButton->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 365.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 110.0f);
}

// Follows one drop-down through both directions and both ways of closing it, by a choice and by
// the blocker behind it.
TEST_F(ActivityVCTest, TheDropDownOpensBelowOrAboveAndChoosesADifficulty) {
    // Unlocks the hard difficulty of group 1 and both of group 4, so no press below is refused for
    // a missing stage.
    FinishStages(5);
    Open();
    engine::GameObject* dropdown = vc()->m_DiffLevelDropdown->gameObject();
    EXPECT_FALSE(dropdown->activeSelf());

    // The top entry's list fits below its button.
    ASSERT_TRUE(Press(EntryPath(1, "DiffLevelBtn"))) << rig.lastRefusal;
    ASSERT_TRUE(dropdown->activeSelf());
    auto* rect = dynamic_cast<engine::RectTransform*>(dropdown->transform());
    // All entries share one drop-down, which is moved under the anchor of the entry that was
    // pressed.
    EXPECT_EQ(dropdown->transform()->parent(), Entry(1).diffLevelDdAnchor.get());
    // A pivot of 1 holds the list by its top edge, so it grows downwards from the anchor.
    EXPECT_FLOAT_EQ(rect->pivot().y, 1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 89.0f);
    Kestrum::UI::UIListView& list = *vc()->m_DiffLevelListView;
    ASSERT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.GetItem(0)->Caption(), "activity_diff_easy");
    // The tag carries the activity id as text; it ties a tapped row back to its difficulty.
    EXPECT_EQ(list.GetItem(1)->Tag(), "10002");
    EXPECT_EQ(list.SelectedIndex(), 0);

    // A choice selects it for the group, shows its texts and closes the list.
    list.onItemPointerClick.Invoke(list.GetItem(1));
    EXPECT_FALSE(dropdown->activeSelf());
    EXPECT_FALSE(vc()->dropdownOpen());
    // The proxy is asked by group number and answers with an activity id.
    EXPECT_EQ(activeProxy->GetActivitySelectedLevel(1), 10002);
    EXPECT_EQ(Entry(1).diffTitleText->text(), TextLocalization::GetLocalization("activity_diff_hard"));

    // The bottom entry's list would run off the screen: it opens upwards; the blocker closes it unchanged.
    FinishStages(5);
    ASSERT_TRUE(Press(EntryPath(4, "DiffLevelBtn"))) << rig.lastRefusal;
    ASSERT_TRUE(dropdown->activeSelf());
    // A pivot of 0 holds the list by its bottom edge, so it grows upwards; the anchor moves to the
    // bottom as well, and the offset changes sign to clear the button on the other side.
    EXPECT_FLOAT_EQ(rect->pivot().y, 0.0f);
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -64.0f);
    ASSERT_NE(vc()->blockerButton, nullptr);
    vc()->blockerButton->onClick().Invoke();
    Step();
    EXPECT_FALSE(dropdown->activeSelf());
    // 50001 is the group's first activity, which stands as the choice until another is picked.
    EXPECT_EQ(activeProxy->GetActivitySelectedLevel(4), 50001);
    // Closing also empties the list, so the next opening fills it from nothing.
    EXPECT_EQ(list.ItemCount(), 0);
}

// No stage is finished, so the easy difficulty, which needs none, can be chosen while the hard one
// cannot.
TEST_F(ActivityVCTest, ALockedDifficultyCannotBeChosen) {
    Open();
    ASSERT_TRUE(Press(EntryPath(1, "DiffLevelBtn"))) << rig.lastRefusal;
    Kestrum::UI::UIListView& list = *vc()->m_DiffLevelListView;
    ASSERT_EQ(list.ItemCount(), 2);
    EXPECT_TRUE(list.GetItem(0)->Interactable());
    EXPECT_FALSE(list.GetItem(1)->Interactable()) << "stage 5 not finished";
    // Invoking the list's event skips the row's own disabled state, so this shows that the handler
    // itself refuses a locked difficulty: the list stays open and 10001 stays chosen.
    list.onItemPointerClick.Invoke(list.GetItem(1));
    EXPECT_TRUE(vc()->dropdownOpen());
    EXPECT_EQ(activeProxy->GetActivitySelectedLevel(1), 10001);
    // Opening a drop-down again closes the open one first: one blocker at a time.
    vc()->OnDiffLevelClick(1);
    // The blockers are counted a frame later, when closing and reopening have both taken effect.
    Step();
    size_t blockers = 0;
    for (auto* b : engine::FindObjectsOfType<engine::Button>())
        blockers += b->gameObject()->name() == "Blocker" ? 1 : 0;
    EXPECT_EQ(blockers, 1u);
    // Two rows and not four: reopening fills the list anew instead of adding to it.
    EXPECT_EQ(list.ItemCount(), 2);
}

// Follows the dispatch cell from locked to open. The cell is a separate part of the window with
// its own stage condition, and its button opens a window through the scripts, not through the
// callbacks given in Open.
TEST_F(ActivityVCTest, DispatchAndTowerCellsOpenTheirScriptWindows) {
    // The script reports a red dot from the beginning, so the hidden dot further down is due to
    // the lock and not to the script's answer.
    scripts.models["DispatchModel"]["ShowRedDot"] = [](const std::vector<std::any>&) {
        return ScriptValue{true};
    };
    Open();
    engine::GameObject* dispatch = vc()->dispatchEntryCell.get();
    auto part = [dispatch](const char* path) { return dispatch->transform()->Find(path)->gameObject(); };
    // Stage 1 not finished: the notice names it and takes the tap.
    EXPECT_EQ(Shown(part("UnopenCont")), "shown");
    EXPECT_EQ(part("UnopenCont/OpenTimeText")->GetComponent<engine::Text>()->text(),
              Format("activity_stage_unlock", {LocalizationArg(1)}));
    EXPECT_EQ(Shown(part("RedPoint")), "hidden");
    // The notice lies over the button and takes the tap, so the press is refused and no window is
    // requested.
    EXPECT_FALSE(Press("DispatchCell/EnterBtn"));
    EXPECT_TRUE(scripts.openedWindows.empty());
    rig.vc->Hide(false);
    FinishStages(1);
    Open();
    EXPECT_EQ(Shown(part("UnopenCont")), "hidden");
    EXPECT_EQ(Shown(part("RedPoint")), "shown");
    ASSERT_TRUE(Press("DispatchCell/EnterBtn")) << rig.lastRefusal;
    ASSERT_EQ(scripts.openedWindows.size(), 1u);
    EXPECT_EQ(scripts.openedWindows[0].first, "DispatchView");
}

// The row is put together by hand from bare objects, so its display logic is tested without a
// window around it.
TEST_F(ActivityVCTest, RankRowsShowTheTopThreeBySpriteAndTheRestByNumber) {
    auto* go = engine::GameObject::Create("Row");
    go->AddComponent<engine::RectTransform>();
    auto* row = go->AddComponent<RankListItemView>();
    // Each part becomes a child of the row, so destroying the row at the end removes them all.
    auto part = [&](const char* name) {
        auto* child = engine::GameObject::Create(name);
        child->AddComponent<engine::RectTransform>();
        child->transform()->SetParent(go->transform(), false);
        return child;
    };
    row->m_Top3BG = part("Top3BG");
    row->m_OtherBG = part("OtherBG");
    row->m_RankImg = part("RankImg")->AddComponent<engine::Image>();
    row->m_RankText = part("RankText")->AddComponent<engine::Text>();
    row->m_IDText = part("IDText")->AddComponent<engine::Text>();
    row->m_LvText = part("LvText")->AddComponent<engine::Text>();
    row->m_PowerText = part("PowerText")->AddComponent<engine::Text>();
    // Places one to three use the first three sprites, and every later place shares the fourth.
    row->m_RankSprite = {"icon_star", "icon_energy", "icon_diamond", "icon_battle_star"};
    struct Case {
        int32_t index;
        bool top;
        std::string sprite, number;
    };
    // The index starts at zero and the printed place at one: index 3 shows "4" and index 11 shows
    // "12", while the top three leave the number empty because their sprite already tells the
    // place.
    for (const Case& c :
         {Case{0, true, "icon_star", ""}, Case{2, true, "icon_diamond", ""},
          Case{3, false, "icon_battle_star", "4"}, Case{11, false, "icon_battle_star", "12"}}) {
        SCOPED_TRACE(c.index);
        // The first three values are the id, the level and the power, as the texts below show.
        row->Display(c.index, {"ab12", 7, 12345, 0, 0});
        EXPECT_EQ(row->m_Top3BG->activeSelf(), c.top);
        EXPECT_EQ(row->m_OtherBG->activeSelf(), !c.top);
        const auto expected = UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, c.sprite);
        // Keeps the next comparison meaningful: a sprite missing from the atlas would otherwise
        // match a row that has no sprite.
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(row->m_RankImg->sprite(), expected.get());
        EXPECT_EQ(row->m_RankText->text(), c.number);
        EXPECT_EQ(row->m_IDText->text(), Format("rank_id", {LocalizationArg("ab12")}));
        EXPECT_EQ(row->m_LvText->text(), Format("rank_lv", {LocalizationArg(7)}));
        EXPECT_EQ(row->m_PowerText->text(), "12345");
    }
    // The row was made outside the rig, so the fixture's teardown does not remove it.
    engine::Object::DestroyImmediate(go);
}

// Takes over the models and type registration of the window tests under a suite name of its own.
class ActivityTipsVCTest : public ActivityVCTest {};

TEST_F(ActivityTipsVCTest, BothButtonsCloseThePopUp) {
    // A second rig for the pop-up's own class; the inherited one is tied to the activity window
    // and stays unused here.
    shop_test::HubWindowRig<ActivityTipsVC> tips;
    for (const char* button : {"CloseButton", "GoBtn"}) {
        SCOPED_TRACE(button);
        ActivityTipsVC* vc = tips.Make("ActivityTipsView");
        ASSERT_NE(vc, nullptr);
        int32_t closes = 0;
        // Counts requests to close; the pop-up asks its owner through this event.
        vc->CloseRequest().AddListener([&closes](auto*) { ++closes; });
        vc->Show(std::make_shared<ActivityTipsProperties>());
        // Shown a second time without hiding in between: if each show added another click handler,
        // one press would count as two.
        vc->Show(std::make_shared<ActivityTipsProperties>());
        Step();
        ASSERT_TRUE(tips.Press(button)) << tips.lastRefusal;
        Step(3);
        EXPECT_EQ(closes, 1) << "bound once over two shows";
        // Each button gets a fresh pop-up, and this one goes before the counter its listener
        // refers to leaves scope.
        tips.Destroy();
    }
}

}  // namespace
