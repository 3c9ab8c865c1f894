/*
 * Binds screen records through ViewConst and checks which fields get filled and from where. Bind
 * takes window records and BindForPanel takes panel records; both draw on the services the fixture
 * sets up, such as the hub, the stage and the user data proxy. Bound callbacks are then called,
 * and the recording hub's list of calls shows what they reached. Several tests change the hub, the
 * guide or the battle data between two binds, so the order of those steps is part of what is
 * tested. The last test reads the screen ids through a Lua environment of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HubBindingFixture.h"
#include "config/StageConfig.h"
#include "config/TalentConfig.h"
#include "engine/core/GameObject.h"
#include "foundation/EventCenter.h"
#include "foundation/GameContext.h"
#include "lua/LuaEnv.h"
#include "stage/BattleData.h"
#include "stage/StageController.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/NavigationProperties.h"
#include "ui/framework/frame/ViewConst.h"

namespace {

using namespace Ombrel::UIFramework;
using testsupport::HubRecorder;

using ViewConstTest = hubtest::HubBindingTest;

// A subclass is another screen's record: the binder leaves it as made.
class OtherBattleVCProperties : public BattleVCProperties {};
// Unlike the battle subclass above, this one is bound as if it were the base record, because the
// panel binder does not ask for the exact type.
class OtherNavigationProperties : public NavigationProperties {};

// Each row pairs a record factory with a predicate that casts to the type the factory makes. The
// static_cast has no run-time check, so the two must be changed together.
TEST_F(ViewConstTest, WindowRecordsAreFilledByTheirExactType) {
    struct Case {
        std::string name;
        // Makes a fresh record for its row, so no field can be left over from another case.
        std::function<std::shared_ptr<WindowProperties>()> make;
        // Answers one bool for all the fields of a record; a failure therefore names the case but
        // not the field.
        std::function<bool(WindowProperties&)> filled;
    };
    auto proxy = ViewConst::userDataProxy();
    // With a null proxy the comparisons below would also hold for a record nobody had filled, so
    // the test stops here in that case.
    ASSERT_NE(proxy, nullptr);
    const std::vector<Case> cases = {
        {"battle window", [] { return std::make_shared<BattleVCProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<BattleVCProperties&>(p);
             // battleState is compared by address: the record must point at the stage's own event,
             // since a listener added to a copy would not hear it.
             return r.userDataProxy == proxy && r.battleData == stage->battleData &&
                    r.battleState == &stage->battleEvent && r.menuEvent && r.enterBattleAction;
         }},
        {"pause menu", [] { return std::make_shared<BattleMenuProperties>(); },
         [](WindowProperties& p) {
             auto& r = static_cast<BattleMenuProperties&>(p);
             return r.setPause && r.exit && r.getReward && r.getMusic && r.setShowDmg;
         }},
        {"settlement", [] { return std::make_shared<BattleSettleProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<BattleSettleProperties&>(p);
             // stageRewardItems is expected to stay empty after binding, while the four settlement
             // rows are already built.
             return r.userData == proxy && r.settleItems.size() == 4 && r.returnAction && r.restartAction &&
                    r.GetUserLevelTemplate && !r.stageRewardItems;
         }},
        {"revival", [] { return std::make_shared<BattleRevivalProperties>(); },
         [](WindowProperties& p) {
             auto& r = static_cast<BattleRevivalProperties&>(p);
             return r.ShowGameOverView && r.FreeRevivalPlayer && r.DiamondRevivalPlayer;
         }},
        {"level window", [] { return std::make_shared<LevelSelectWindowProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<LevelSelectWindowProperties&>(p);
             return r.userData == proxy && r.stageConfig && !r.stageTemplates.empty() && r.SelectedStage &&
                    r.EnterBattle && r.EnergyNotEnough && r.onViewBadgeStateChaged == &hub->badge &&
                    r.openChestConfig;
         }},
        {"talents", [] { return std::make_shared<TalentProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<TalentProperties&>(p);
             // The record points at the config's own dictionary. The navigation record, by
             // contrast, is compared with that dictionary by size.
             return r.userData == proxy && r.talentSkillDic != nullptr &&
                    r.talentDefDic == &GameContext::Retrieve<TalentConfig>()->talentDefDic;
         }},
        {"shop", [] { return std::make_shared<ShopViewProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<ShopViewProperties&>(p);
             return r.userData == proxy && r.openChestConfig && r.storeConfig && r.baseConfig &&
                    r.purchaseConfig;
         }},
        {"activity hall", [] { return std::make_shared<ActivityViewProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<ActivityViewProperties&>(p);
             // No activity controller registered: its fields stay unset.
             return r.userData == proxy && r.activityConfig && r.stageConfig && r.changeNavigationBarState &&
                    r.onActivityCDUpdate == nullptr && !r.enterButtonClickAction;
         }},
        {"equipment detail", [] { return std::make_shared<BattleEquipDetailProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<BattleEquipDetailProperties&>(p);
             return r.userData == proxy && r.equipConfig && r.skillConfig;
         }},
        {"settings", [] { return std::make_shared<SettingProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<SettingProperties&>(p);
             // Ids and names are parallel lists, so a length mismatch would pair a language with
             // the wrong name. The event is a shared one, compared by address.
             return r.getMusic && r.getLanguage && r.setLanguage && r.backdoorOpenAction &&
                    !r.languageIds.empty() && r.languageIds.size() == r.languageNames.size() &&
                    r.onChangeLanguage == &Common::EventCenter::OnChangeLanguage;
         }},
        {"rate prompt", [] { return std::make_shared<RateMeProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<RateMeProperties&>(p);
             return r.userData == proxy && r.equipConfig && r.baseConfig;
         }},
        {"stage reward", [] { return std::make_shared<StageRewardProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<StageRewardProperties&>(p);
             return r.userData == proxy && r.baseConfig && r.stageConfig && r.changeNavigationBarState;
         }},
        {"level-up", [] { return std::make_shared<PlayerUpgradeProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<PlayerUpgradeProperties&>(p);
             return r.userData == proxy && r.baseConfig && r.GetUserLevelTemplate;
         }},
        {"daily gift", [] { return std::make_shared<DailyGiftProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<DailyGiftProperties&>(p);
             return r.userData == proxy && r.dailyGiftConfig;
         }},
        {"feedback", [] { return std::make_shared<UserFeedbackViewProperties>(); },
         [&](WindowProperties& p) {
             return static_cast<UserFeedbackViewProperties&>(p).userDataProxy == proxy;
         }},
        {"lucky wheel", [] { return std::make_shared<LuckyLotteryProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<LuckyLotteryProperties&>(p);
             return r.userData == proxy && r.baseConfig && r.openChestConfig && r.openChestChanceConfig &&
                    r.changeNavigationBarState && r.ShowRewardWindow;
         }},
        {"seven-day login", [] { return std::make_shared<SevenDaysLoginProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<SevenDaysLoginProperties&>(p);
             return r.userData == proxy && r.sevenDaysConfig;
         }},
        {"daily missions", [] { return std::make_shared<DailyMissionProperties>(); },
         [&](WindowProperties& p) {
             auto& r = static_cast<DailyMissionProperties&>(p);
             // This event comes from the user data proxy and not from the hub, and again its
             // address is what counts.
             return r.userData == proxy && r.dailyMissionConfig &&
                    r.onDailyMissionRewardGeted == &proxy->onDailyMissionRewardGeted() &&
                    r.changeNavigationBarState && r.ShowRewardWindow;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<WindowProperties> record = c.make();
        // The record is passed as its base type, so the binder has to find the concrete type at
        // run time.
        ViewConst::Bind(nullptr, *record);
        EXPECT_TRUE(c.filled(*record));
    }
}

// The two binders treat inheritance differently: Bind leaves a derived battle record untouched,
// while BindForPanel fills a derived navigation record through its base.
TEST_F(ViewConstTest, ASubclassOfAWindowRecordStaysUnfilledWhileANavigationSubclassIsFilled) {
    OtherBattleVCProperties battle;
    ViewConst::Bind(nullptr, battle);
    EXPECT_EQ(battle.userDataProxy, nullptr);
    EXPECT_FALSE(battle.menuEvent);

    OtherNavigationProperties nav;
    ViewConst::BindForPanel(nav);
    EXPECT_EQ(nav.usrData, ViewConst::userDataProxy());
    // These four fields hold addresses of the hub's events, so whatever the hub raises later
    // reaches the bar without another bind.
    EXPECT_EQ(nav.onViewBadgeStateChanged, &hub->badge);
    EXPECT_EQ(nav.onEnergyRcvrTimeUpdate, &hub->energyTime);
    EXPECT_EQ(nav.onViewStateChanged, &hub->navState);
    EXPECT_EQ(nav.changeNavigationByEvent, &hub->changeNav);
    EXPECT_EQ(nav.talentDefDic.size(), GameContext::Retrieve<TalentConfig>()->talentDefDic.size());
    EXPECT_FALSE(nav.talentDefDic.empty());
    // The action is called right below, and calling an empty one would end the test with an
    // exception instead of a plain failure.
    ASSERT_TRUE(nav.tabValueChangedAction);
    nav.tabValueChangedAction(3);
    nav.energyPlusBtnAction();
    nav.settingBtnAction();
    nav.mailBtnAction();
    // The whole list is compared, so a missing, extra or reordered call fails. The tab index
    // travels with the first entry.
    EXPECT_EQ(hub->calls,
              (std::vector<std::string>{"HandleNavigateTabValueChanged 3", "HandleEnergyPlusBtnClick",
                                        "HandleSettingBtnClick", "HandleMailBtnClick"}));
}

// The tutorial's meeting point as the navigation bar's record takes it.
class GuideDouble : public IGuideManager {
public:
    Veltrane::BattleCore::CheckGuide check;
    Veltrane::BattleCore::ShowGuideEvent show;
    engine::Event<> hide;
    void ShowGuideView() override {}
    // Returns the member by reference so that the test can compare the address a record received
    // with &guide.check.
    Veltrane::BattleCore::CheckGuide& checkGuide() override { return check; }
    Veltrane::BattleCore::ShowGuideEvent& ShowGuide() override { return show; }
    engine::Event<>& HideGuide() override { return hide; }
};

TEST_F(ViewConstTest, TheNavigationRecordTakesTheGuidesCheckOnlyOnceAGuideRegisters) {
    NavigationProperties before;
    // Bound while no guide is registered: the lookup finds nothing and the field stays null
    // instead of failing.
    ViewConst::BindForPanel(before);
    EXPECT_EQ(before.checkGuide, nullptr);
    GuideDouble guide;
    // The guide lives on the stack, so it is registered without ownership; the context must not
    // delete it.
    GameContext::Register<IGuideManager>(GameContext::Unowned<IGuideManager>(&guide));
    NavigationProperties after;
    ViewConst::BindForPanel(after);
    // Unregistered before the check, so the context no longer refers to the guide when it goes out
    // of scope. The address in the record is still valid for the comparison.
    GameContext::Unregister<IGuideManager>();
    EXPECT_EQ(after.checkGuide, &guide.check);
}

TEST_F(ViewConstTest, SwitchGettersAndTheSettlementActionsReachTheHubWhenCalled) {
    SettingProperties settings;
    ViewConst::Bind(nullptr, settings);
    hub->music = false;
    // The getter reads the hub without adding to its list of calls, which is why the list checked
    // below holds three entries and none for the music.
    EXPECT_FALSE(settings.getMusic());
    hub->music = true;  // read at call time, not at bind time
    EXPECT_TRUE(settings.getMusic());
    // The bool arrives at the hub as false and is recorded as the trailing 0.
    settings.setShowDmg(false);

    BattleSettleProperties settle;
    ViewConst::Bind(nullptr, settle);
    settle.returnAction();
    settle.restartAction();
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"SetShowDmgState 0", "ReturnFromSettleView",
                                                    "RestartFromSettleView"}));
}

TEST_F(ViewConstTest, WithoutAHubItsFieldsStayUnsetAndAKeptCallbackOutlivingItDoesNothing) {
    BattleSettleProperties kept;
    ViewConst::Bind(nullptr, kept);
    // Takes the hub out of the context only. The recorder itself lives on in the fixture, so its
    // list of calls can still be read.
    HubRecorder::Unregister();
    kept.returnAction();  // the hub is gone: nothing is reached
    EXPECT_TRUE(hub->calls.empty());

    BattleSettleProperties unbound;
    // Bound with the hub absent: its callbacks stay empty, unlike those of the record above, which
    // are set but do nothing.
    ViewConst::Bind(nullptr, unbound);
    EXPECT_FALSE(unbound.returnAction);
    EXPECT_FALSE(unbound.restartAction);
    EXPECT_EQ(unbound.settleItems.size(), 4u);  // what does not need the hub is still bound
    // Puts the hub back so that the fixture ends in the state it was set up in.
    hub->Register();
}

TEST_F(ViewConstTest, SettlementRowsCarryTheKillRatioTwiceAndNeverNaN) {
    auto& data = *stage->battleData;
    struct Case {
        int32_t killed, totals;
        float expected;
    };
    // A resumed battle restores its kills but counts only the waves from its own on: held to a whole.
    for (const Case& c : {Case{3, 4, 0.75f}, Case{0, 0, 0.0f}, Case{7, 4, 1.0f}}) {
        // Worked values: 3 of 4 gives 0.75; 0 of 0 would divide zero by zero and is answered with
        // 0; 7 of 4 would be 1.75 and is held at 1.
        data.enemyKilled = c.killed;
        data.enemyTotals = c.totals;
        BattleSettleProperties settle;
        ViewConst::Bind(nullptr, settle);
        // Stops the test before the rows are indexed, because an index past the end of a vector is
        // undefined.
        ASSERT_EQ(settle.settleItems.size(), 4u);
        EXPECT_FLOAT_EQ(settle.settleItems[0].pctValue, c.expected);
        EXPECT_FLOAT_EQ(settle.settleItems[1].pctValue, c.expected);
        EXPECT_EQ(settle.settleItems[0].fmt, 0);
        // No fighter in this battle: nothing of its HP was lost.
        EXPECT_FALSE(std::isnan(settle.settleItems[2].pctValue));
        EXPECT_EQ(settle.settleItems[2].pctValue, 0.0f);
        // The last row differs from the first in fmt and carries counts; with nothing to count,
        // its ratio is 0 and not a division by zero.
        EXPECT_EQ(settle.settleItems[3].fmt, 1);
        EXPECT_EQ(settle.settleItems[3].pctValue, 0.0f);
        EXPECT_EQ(settle.settleItems[3].goalCount, 0);
        EXPECT_EQ(settle.settleItems[3].completedCount, 0);
    }
    // The index counts from zero and the settlement shows a number of waves, so index 2 is
    // reported as 3.
    data.currWaveIndex = 2;
    BattleSettleProperties settle;
    ViewConst::Bind(nullptr, settle);
    EXPECT_EQ(settle.waveCount(), 3);
}

TEST_F(ViewConstTest, TheTopWaveComesFromTheStageRecordAndIsZeroWithout) {
    stage->battleData->currStageId = 10003;
    BattleVCProperties without;
    // No record exists yet for the stage, so the top wave falls back to 0.
    ViewConst::Bind(nullptr, without);
    EXPECT_EQ(without.userTopWave, 0);

    PrstData::StageRecord record;
    // Must equal the currStageId set above, because the top wave is looked up for the current
    // stage.
    record.stageID = 10003;
    record.waveHighest = 7;
    // Stored between the two binds: the first record keeps its 0 and only the one bound afterwards
    // sees 7.
    battle->SetStageRecord(record, false);
    BattleVCProperties with;
    ViewConst::Bind(nullptr, with);
    EXPECT_EQ(with.userTopWave, 7);
    // The pause-menu action is made once and shared.
    EXPECT_EQ(with.menuEvent.target_type(), without.menuEvent.target_type());
}

TEST_F(ViewConstTest, TheRewardPanelsLevelIsReadAtCallTime) {
    BattleRewardProperties reward;
    // Set before binding, since currWave is a plain number in the record. It takes the index as it
    // is, 4, while the settlement's waveCount() adds one.
    stage->battleData->currWaveIndex = 4;
    ViewConst::BindForPanel(reward);
    EXPECT_EQ(reward.currWave, 4);
    EXPECT_EQ(reward.battleData, stage->battleData);
    ASSERT_TRUE(reward.LEVEL);
    stage->battleData->SetLevel(2);
    // LEVEL is a callback, so one bound record answers 2 and then 5 as the battle data changes.
    EXPECT_EQ(reward.LEVEL(), 2);
    stage->battleData->SetLevel(5);
    EXPECT_EQ(reward.LEVEL(), 5);

    InfiniteBattleShopProperties shop;
    ViewConst::BindForPanel(shop);
    EXPECT_TRUE(shop.SelectBattleSkills && shop.UseEquipEntity && shop.FinishBattleShop &&
                shop.battleShopConfig);
    EXPECT_EQ(shop.userDataProxy, ViewConst::userDataProxy());

    // A panel record of no listed type stays as made.
    ExitGameProperties exit;
    // Binding an unknown panel type is not an error: the record simply keeps its empty action.
    ViewConst::BindForPanel(exit);
    EXPECT_FALSE(exit.ExitGame);
}

}  // namespace

namespace {

TEST(ViewConstIdsTest, TheScriptsReadTheSameIdsAndTheGuildHasItsOwn) {
    QVLua::LuaEnv env;
    // Registration has to come first; it is what makes the ViewConst table known to this fresh
    // environment.
    Ombrel::UIFramework::RegisterFrameScriptTypes(env);
    auto r =
        env.DoString("return ViewConst.VIEW_LEVEL, ViewConst.VIEW_SEVEN_DAYS_LOGIN, ViewConst.VIEW_GUILD");
    // Checked before the results are indexed.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].string(), "LevelView");
    // The id is not derived from the constant's name: VIEW_SEVEN_DAYS_LOGIN reads
    // "7DaysLoginView". Scripts and C++ must therefore share the value itself.
    EXPECT_EQ(r[1].string(), "7DaysLoginView");
    EXPECT_EQ(r[2].string(), "GuildView");
    EXPECT_NE(ViewConst::VIEW_GUILD, ViewConst::VIEW_MAIL_DETAIL);
    // No two constants share an id.
    std::set<std::string_view> ids;
    // insert reports false in second when the id is already in the set, so the failure message
    // names the duplicate.
    for (const ViewConst::ScreenId& screen : ViewConst::AllScreenIds())
        EXPECT_TRUE(ids.insert(screen.id).second) << screen.id;
    EXPECT_EQ(ids.size(), ViewConst::AllScreenIds().size());
}

}  // namespace
