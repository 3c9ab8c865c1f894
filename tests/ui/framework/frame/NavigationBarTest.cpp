/*
 * Tests the navigation bar as it comes from its screen template, with one double standing for the
 * hub, the guide, the pop-up queue and the power controller. SetUp registers that double before
 * the bar is made and fills a record whose events and callbacks belong to the fixture. Show hands
 * the record to the bar and lets a step pass. A test then raises the events or clicks, and reads
 * the bar's widgets, the hub's tips or the lists that the callbacks fill.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "config/GameConst.h"
#include "data/ModelsFixture.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "support/HubRecorder.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/IPopScreenController.h"
#include "ui/framework/frame/MainNavToggle.h"
#include "ui/framework/frame/NavigationBar.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/screens/common/ScreenCommonTypes.h"

namespace {

using Ombrel::UIFramework::MainNavToggle;
using Tab = NavigationBar::ToggleType;

// The proxy with the three tab locks set by the test.
class NavProxy : public modelstest::TestModelProxy {
public:
    // Changing a flag tells the bar nothing by itself. A test sets it before Show, or raises
    // onCoreDataChanged with StageProcess afterwards to have the locks checked again.
    bool shopLocked = false, equipLocked = false, guildLocked = false;
    bool ShopNavToggleLocked() override { return shopLocked; }
    bool EquipNavToggleLocked() override { return equipLocked; }
    bool GuildNavToggleLocked() override { return guildLocked; }
};

class PilotsDouble : public NoActorModel {
public:
    // One answer for every entity id. With true the Equip tab has a reason to show its badge.
    bool upgradable = false;
    bool IsUpgradableEntity(int32_t) override { return upgradable; }
};

// The hub as the bar reaches it: the tips it is asked for, the pop-up queue's answer, the registered
// power views and the guide's events.
class HubDouble : public testsupport::HubRecorder,
                  public testsupport::PopQueueRecorder,
                  public ICombatPowerController,
                  public IGuideManager {
public:
    // Not owned, and duplicates are kept, so a bar that registered twice would show up as two
    // entries. UnregisterView removes every match.
    std::vector<ICombatPowerView*> views;
    // These events are handed out by reference, so the listeners added in SetUp and the bar's
    // calls meet on the same objects.
    Veltrane::BattleCore::CheckGuide check;
    Veltrane::BattleCore::ShowGuideEvent show;
    engine::Event<> hide;

    void RegisterView(ICombatPowerView* v) override { views.push_back(v); }
    void UnregisterView(ICombatPowerView* v) override { std::erase(views, v); }
    Veltrane::BattleCore::CheckGuide& checkGuide() override { return check; }
    Veltrane::BattleCore::ShowGuideEvent& ShowGuide() override { return show; }
    engine::Event<>& HideGuide() override { return hide; }
    void Init() override {}
    void ShowGuideView() override {}
};

// The sample models, the bar made from its template and shown with a record of the test's events.
class NavigationBarTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        // Set before the base SetUp and StartModels, because nav is filled when this factory runs
        // and the record below needs it.
        makeProxy = [this] {
            nav = std::make_shared<NavProxy>();
            return nav;
        };
        ModelsTest::SetUp();
        StartModels();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Ombrel::UIFramework::InstallFrameTypes();
        InstallScreenCommonTypes();
        // The same member object is registered under four interfaces without passing ownership, so
        // TearDown has to remove all four before the fixture is destroyed.
        GameContext::Register<IHubGameController>(GameContext::Unowned<IHubGameController>(&hubDouble));
        GameContext::Register<ICombatPowerController>(
            GameContext::Unowned<ICombatPowerController>(&hubDouble));
        GameContext::Register<IGuideManager>(GameContext::Unowned<IGuideManager>(&hubDouble));
        GameContext::Register<Veltrane::IPopScreenController>(
            GameContext::Unowned<Veltrane::IPopScreenController>(&hubDouble));
        // Only the first vector, the position pointed at, is kept.
        hubDouble.show.AddListener([this](engine::Vector3 p, engine::Vector3) { pointedAt.push_back(p); });
        hubDouble.hide.AddListener([this] { ++hidden; });
        engine::GameObject* go = Ombrel::UIFramework::UISettings::InstantiateScreen("NavigationBar");
        // A fatal failure here ends SetUp and gtest skips the test's body, though TearDown still
        // runs.
        ASSERT_NE(go, nullptr);
        bar = go->GetComponent<NavigationBar>();
        ASSERT_NE(bar, nullptr);
        record = std::make_shared<NavigationProperties>();
        record->usrData = nav;
        record->actorModel = pilots;
        record->tabValueChangedAction = [this](int32_t i) { chosen.push_back(i); };
        // The record holds plain pointers to the fixture's events, so it must not be used after
        // the fixture is gone.
        record->onEnergyRcvrTimeUpdate = &energy;
        record->onViewStateChanged = &viewState;
        record->onViewBadgeStateChanged = &badges;
        // This is the fixture's own event, not the one returned by hubDouble.checkGuide(); the
        // guide test raises this one.
        record->checkGuide = &checkGuide;
        record->changeNavigationByEvent = &changeTab;
        record->starPlusBtnAction = [this] { ++starPlus; };
    }

    void TearDown() override {
        GameContext::Unregister<IHubGameController>();
        GameContext::Unregister<ICombatPowerController>();
        GameContext::Unregister<IGuideManager>();
        GameContext::Unregister<Veltrane::IPopScreenController>();
        ModelsTest::TearDown();
    }

    // Passes the same record each time, which lets a test show the bar twice and look for doubled
    // subscriptions.
    void Show() {
        bar->Show(record);
        Step();
    }
    MainNavToggle* TabOf(Tab t) const { return bar->GetNavToggle(t); }
    // Reads the first of the gathered graphics; at() throws if none were gathered.
    bool BadgeShown(Tab t) const { return TabOf(t)->badgeSymbolGraphics.at(0)->enabled(); }

    std::shared_ptr<NavProxy> nav;
    std::shared_ptr<PilotsDouble> pilots = std::make_shared<PilotsDouble>();
    HubDouble hubDouble;
    NavigationBar* bar = nullptr;
    std::shared_ptr<NavigationProperties> record;
    Veltrane::BattleCore::EnergyEvent energy;
    Veltrane::BattleCore::NavigateViewStateEvent viewState;
    Veltrane::BattleCore::ViewBadgeStateEvent badges;
    Veltrane::BattleCore::CheckGuide checkGuide;
    Veltrane::BattleCore::ChangeNavigationByEvent changeTab;
    std::vector<engine::Vector3> pointedAt;
    std::vector<int32_t> chosen;
    int hidden = 0;
    int starPlus = 0;
};

// 125 seconds are 2 minutes and 5 seconds, each padded to two digits. There is no hours field, so
// 7200 gives 120 minutes.
TEST(NavigationBarTimer, MinutesAndSecondsTakeTwoDigitsAtLeast) {
    const std::pair<int32_t, const char*> cases[] = {
        {125, "02:05"}, {7200, "120:00"}, {0, "00:00"}, {59, "00:59"}};
    for (const auto& [sec, text] : cases) EXPECT_EQ(NavigationBar::FormatEnergyTimer(sec), text) << sec;
}

TEST_F(NavigationBarTest, TheTopBarShowsThePlayersFiguresAndFollowsTheHubsEvents) {
    common->SetStarCount(321);
    common->SetDiamondCount(45);
    // Taken before the bar subscribes, as others may listen to the same event; the end of the test
    // compares with this count and not with zero.
    const size_t itemListeners = nav->onItemDataChanged().Count();
    Show();
    EXPECT_EQ(bar->starText->text(), "321");
    EXPECT_EQ(bar->diamondText->text(), "45");
    EXPECT_EQ(bar->usrLevelText->text(), std::to_string(common->CurrLevel()));
    EXPECT_EQ(bar->powerText->text(), std::to_string(power->GetTotalPower()));
    // The recovery time stays empty until the first energy event arrives.
    EXPECT_EQ(bar->energyRcvrText->text(), "");
    EXPECT_EQ(hubDouble.views, (std::vector<ICombatPowerView*>{bar}));

    energy.Invoke(125);
    EXPECT_EQ(bar->energyRcvrText->text(), "02:05");
    // The first value switches the info part, the second the tabs.
    viewState.Invoke(false, true);
    EXPECT_FALSE(bar->infoRoot->activeSelf());
    EXPECT_TRUE(bar->navRoot->activeSelf());

    common->SetDiamondCount(46);
    nav->onItemDataChanged().Invoke(2);
    EXPECT_EQ(bar->diamondText->text(), "46");
    bar->starPlusBtn->onClick().Invoke();
    EXPECT_EQ(starPlus, 1);

    // Shown again: every subscription is made once, not twice.
    Show();
    energy.Invoke(61);
    EXPECT_EQ(energy.Count(), 1u);
    bar->starPlusBtn->onClick().Invoke();
    EXPECT_EQ(starPlus, 2);
    // Talent is index 3, and the event reaches the same callback that a chosen tab does.
    changeTab.Invoke(Tab::Talent);
    EXPECT_EQ(chosen, (std::vector<int32_t>{3}));

    // A bar that goes away leaves the hub's events and the power views behind it.
    engine::Object::DestroyImmediate(bar->gameObject());
    // Checked with no step in between, so the bar has to let go while it is being destroyed.
    EXPECT_TRUE(hubDouble.views.empty());
    EXPECT_EQ(energy.Count(), 0u);
    EXPECT_EQ(nav->onItemDataChanged().Count(), itemListeners);
}

TEST_F(NavigationBarTest, LockedTabsExplainTheirUnlockAndOnlyTheIconGreys) {
    nav->equipLocked = true;
    nav->guildLocked = true;
    Show();
    MainNavToggle* equip = TabOf(Tab::Equip);
    EXPECT_TRUE(equip->locked());
    EXPECT_FALSE(TabOf(Tab::Level)->locked());
    EXPECT_EQ(equip->m_Icon->color(), equip->m_IconDisableColor);
    // The label must keep a colour other than the disabled one; only the icon takes it.
    EXPECT_NE(equip->m_Text->color(), equip->m_IconDisableColor);
    EXPECT_TRUE(equip->m_LockIcon->enabled());
    EXPECT_FALSE(equip->m_Icon->enabled());
    // The reward animations fly to the tab as the last lock check laid it out.
    nav->onCoreDataChanged().Invoke(CoreDataChangeFlag::StageProcess);
    EXPECT_EQ(common->posNavEquipBtn, equip->IconPos());

    // Three clicks leave two tips: Equip, index 1, names the stage that unlocks it, Guild, index
    // 4, says "unopened", and the click on index 2 with true adds none.
    bar->OnToggleClick(1, false);
    bar->OnToggleClick(4, false);
    bar->OnToggleClick(2, true);
    EXPECT_EQ(hubDouble.tips,
              (std::vector<std::string>{
                  "Main_StartgameLimited " + std::to_string(GameConst::EQUIP_UNLOCK_STAGE), "unopened"}));
    EXPECT_EQ(NavigationBar::GetToggleUnlockStage(0), GameConst::SHOP_UNLOCK_STAGE);
    EXPECT_EQ(NavigationBar::GetToggleUnlockStage(3), 99);
}

TEST_F(NavigationBarTest, ABadgeOfALockedTabWaitsForTheNextCheckAfterTheUnlock) {
    // Both are set before Show, so the badge has a reason to appear and only the lock holds it
    // back.
    nav->equipLocked = true;
    pilots->upgradable = true;
    Show();
    EXPECT_FALSE(BadgeShown(Tab::Equip));
    nav->equipLocked = false;
    // This event rechecks the locks but does not bring up the badge that was held back; a badge
    // event has to follow.
    nav->onCoreDataChanged().Invoke(CoreDataChangeFlag::StageProcess);
    EXPECT_FALSE(TabOf(Tab::Equip)->locked());
    EXPECT_FALSE(BadgeShown(Tab::Equip));
    // Only the flags of the equipment groups recheck its tab.
    badges.Invoke(Veltrane::BattleCore::ViewBadgeFlag::TalentSkillUpgrade);
    EXPECT_FALSE(BadgeShown(Tab::Equip));
    badges.Invoke(Veltrane::BattleCore::ViewBadgeFlag::Gem);
    EXPECT_TRUE(BadgeShown(Tab::Equip));
}

TEST_F(NavigationBarTest, TheGuidePointsAtTheTabOfItsStepUnlessAPopupWaits) {
    // At this step the guide points at the Equip tab. The waiting pop-up stops it during Show, and
    // once the pop-up is gone the guide has to be checked again.
    common->SetGuideId(GameConst::GUIDE_4);
    hubDouble.pending = true;
    Show();
    EXPECT_TRUE(pointedAt.empty());
    hubDouble.pending = false;
    checkGuide.Invoke();
    // Fatal, since the next line reads the first element.
    ASSERT_EQ(pointedAt.size(), 1u);
    EXPECT_EQ(pointedAt[0], TabOf(Tab::Equip)->IconPos());

    // Choosing a tab at the step moves it on and hides the pointer.
    bar->OnToggleChanged(1);
    // One choice does three things: it moves the guide on, hides the pointer once and still
    // reports the tab.
    EXPECT_EQ(common->GuideId(), GameConst::GUIDE_5);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(chosen, (std::vector<int32_t>{1}));
}

TEST_F(NavigationBarTest, AtTheTalentStepSeveralUpgradesSkipThePointer) {
    common->SetGuideId(GameConst::GUIDE_1);
    // Plenty of stars, a high level and two upgrades already counted make up the case to be
    // skipped.
    common->SetStarCount(1000000);
    common->SetCurrLevel(99);
    talent->SetTalentSkillUpgradeCount(2);
    // Guards the test's own setup: without an upgradeable talent the empty pointer list below
    // would prove nothing. The step must advance although no tab was chosen.
    ASSERT_TRUE(talent->HaveUpgradeableTalent());
    Show();
    EXPECT_TRUE(pointedAt.empty());
    EXPECT_EQ(common->GuideId(), GameConst::GUIDE_2);
}

TEST_F(NavigationBarTest, TheFaceButtonMarksTheProfileShownAndTheMailBadgeFollowsItsMessage) {
    Show();
    EXPECT_TRUE(bar->playerRedDot->activeSelf());
    // The click has to change two things, the mark kept by the proxy and the dot on the bar.
    bar->playerFaceBtn->onClick().Invoke();
    EXPECT_TRUE(nav->HasShowedUserProfileView());
    EXPECT_FALSE(bar->playerRedDot->activeSelf());

    EXPECT_FALSE(bar->mailBtnRedDot->activeSelf());
    // The broadcast carries no value, so the flag has to be set before it is sent.
    common->haveMail = true;
    MessageDispatcher::Broadcast(QVMessage::ProductController::CheckMailRedDot);
    EXPECT_TRUE(bar->mailBtnRedDot->activeSelf());
}

TEST(NavigationBarEvent, TheNavigationEventCarriesItsTab) {
    Veltrane::BattleCore::ChangeNavigationByEvent event;
    std::vector<Tab> heard;
    // An event raised without listeners is not kept for later ones, so heard starts with Talent
    // and has no Shop.
    event.Invoke(Tab::Shop);  // nobody listens yet: nothing happens
    event.AddListener([&](Tab tab) { heard.push_back(tab); });
    event.Invoke(Tab::Talent);
    event.Invoke(Tab::Guild);
    EXPECT_EQ(heard, (std::vector<Tab>{Tab::Talent, Tab::Guild}));
    // The numbers matter because the bar's click and change methods take tabs as plain indexes.
    EXPECT_EQ(static_cast<int32_t>(Tab::Shop), 0);
    EXPECT_EQ(static_cast<int32_t>(Tab::Level), 2);
    EXPECT_EQ(static_cast<int32_t>(Tab::Guild), 4);
}

}  // namespace
