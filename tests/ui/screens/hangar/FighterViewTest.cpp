#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "EquipCompPanelFixture.h"
#include "config/GameConst.h"
#include "data/IActorModel.h"
#include "data/ModelEvents.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "ui/screens/hangar/FighterView.h"

namespace hangartest {
namespace {

// The proxy with the hangar's four tab locks set by the test.
class HangarProxy : public modelstest::TestModelProxy {
public:
    bool equipLocked = false, fighterLocked = false, gemLocked = false, actorLocked = false;
    bool EquipNavToggleLocked() override { return equipLocked; }
    bool FighterNavToggleLocked() override { return fighterLocked; }
    bool GemSystemLocked() override { return gemLocked; }
    bool ActorNavToggleLocked() override { return actorLocked; }
};

// The scripts' pilots: pilot 1 in use, upgradable when the test says so.
class ActorDouble : public IActorModel {
public:
    bool upgradable = false;
    int32_t GetUsedActorId() override { return 1; }
    bool IsUpgradableEntity(int32_t aid) override { return upgradable && aid == 1; }
    void AddToUnitBattleAttr(int32_t, const UserEquippedData&, BattleAttr&) override {}
    void AddToESAttrs(int32_t, EmittingPartType, const UserEquippedData&, BattleAttr&, EmitAttr&) override {}
    void GetActivatedExtraSkill(int32_t, std::vector<BattleExtraSkill>&) override {}
    void AddToUnitSpecialAttr(int32_t, const UserEquippedData&, SpecialAttr&) override {}
};

class FighterViewTest : public EquipPanelTest {
protected:
    static constexpr const char* kWindow = "FighterView/";
    static constexpr const char* kTabs[] = {"EquipTab", "FighterTab", "GemTab", "ActorTab"};

    void SetUp() override {
        makeProxy = [this] {
            hangarProxy = std::make_shared<HangarProxy>();
            return hangarProxy;
        };
        EquipPanelTest::SetUp();
        actorsReg = std::make_unique<testsupport::ContextDouble<IActorModel>>(&actors);
        guide.show.AddListener(Veltrane::BattleCore::ShowGuideEvent::Listener::FromLambda(
            this, [this](engine::Vector3 position, engine::Vector3) { pointerAt = position; }));
    }
    void TearDown() override {
        actorsReg.reset();
        EquipPanelTest::TearDown();
    }

    FighterView* Open() {
        frame->OpenWindow("FighterView", std::make_shared<FighterViewProperties>());
        Step(2);
        view = dynamic_cast<FighterView*>(frame->WindowLayer()->Find("FighterView"));
        return view;
    }
    void Close() {
        frame->CloseWindow("FighterView");
        Step(2);
    }
    // A tap on the tab by its path in the screen dump, then the frames it takes to land.
    void PressTab(int32_t index) {
        const auto result =
            Ombrel::UIFramework::ScreenDump::Press(*frame, std::string(kWindow) + "TabBar/" + kTabs[index]);
        ASSERT_TRUE(result.accepted) << result.message;
        Step(3);
    }
    // A finger's tap on a locked tab: the dump's press refuses a control that is not interactable, but the
    // player's finger lands on it all the same.
    void TapLockedTab(int32_t index) {
        const auto* tab = dynamic_cast<const engine::RectTransform*>(view->GetNavToggle(index)->transform());
        const engine::EventSystem::ControlTap tap = engine::EventSystem::current()->CheckTap(tab);
        ASSERT_FALSE(tap.accepted);
        ASSERT_NE(tap.problem.find("not interactable"), std::string::npos) << tap.problem;
        engine::InputQueue::Tap(engine::EventSystem::kTapFingerId, tap.screenPoint);
        Step(3);
    }
    // Whether the dump shows the control at `path` below the window.
    bool Shown(const std::string& path) const {
        for (const auto& screen : Ombrel::UIFramework::ScreenDump::Collect(*frame))
            for (const auto& c : screen.controls)
                if (c.path == kWindow + path) return c.active;
        return false;
    }
    // The panel objects that are active, by tab index.
    std::vector<int32_t> ShownPanels() const {
        std::vector<int32_t> shown;
        const engine::GameObject* panels[] = {view->m_EquipmentsPanel.get(), view->m_FightersPanel.get(),
                                              view->m_GemsPanel.get(), view->m_ActorsPanel.get()};
        for (int32_t i = 0; i < 4; ++i)
            if (panels[i] != nullptr && panels[i]->activeInHierarchy()) shown.push_back(i);
        return shown;
    }
    testsupport::FakeScriptObject* ActorPanelScript() const {
        for (const auto& o : scripts.objects)
            if (o->constructor == FighterView::kActorSelectPanel) return o.get();
        return nullptr;
    }

    std::shared_ptr<HangarProxy> hangarProxy;
    ActorDouble actors;
    std::unique_ptr<testsupport::ContextDouble<IActorModel>> actorsReg;
    engine::Vector3 pointerAt;
    FighterView* view = nullptr;
};

TEST_F(FighterViewTest, EachTabShowsItsPanelAloneAndTheWindowObjectKeepsTheTabThePlayerLeft) {
    ASSERT_NE(Open(), nullptr);
    // The first opening shows the equipment tab, shown once by the window.
    EXPECT_EQ(view->lastOpenPanelIndex(), FighterView::Equipments);
    EXPECT_EQ(ShownPanels(), (std::vector<int32_t>{0}));
    EXPECT_EQ(view->equipCompPanel()->showCount(), 1);

    for (int32_t tab : {1, 3, 2, 0, 2}) {
        SCOPED_TRACE(kTabs[tab]);
        PressTab(tab);
        EXPECT_EQ(view->lastOpenPanelIndex(), tab);
        EXPECT_EQ(ShownPanels(), (std::vector<int32_t>{tab}));
        EXPECT_EQ(view->navToggleGroup->selectedIndex(), tab);
        EXPECT_TRUE(view->GetNavToggle(tab)->selected());
        if (tab == FighterView::Fighters) EXPECT_NE(view->fighterSelectPanel()->currFighterEntity, nullptr);
    }
    // The pilots' script panel is made on the pilot tab's object and shown with the proxy and the window.
    testsupport::FakeScriptObject* pilots = ActorPanelScript();
    ASSERT_NE(pilots, nullptr);
    ASSERT_EQ(pilots->args.size(), 1u);
    EXPECT_EQ(std::any_cast<engine::Transform*>(pilots->args[0]), view->m_ActorsPanel->transform());
    ASSERT_EQ(pilots->calls.size(), 1u);
    EXPECT_EQ(pilots->calls[0].first, "OnShow");
    ASSERT_EQ(pilots->calls[0].second.size(), 2u);
    EXPECT_EQ(std::any_cast<std::shared_ptr<IModelProxy>>(pilots->calls[0].second[0]).get(),
              activeProxy.get());
    EXPECT_EQ(std::any_cast<FighterView*>(pilots->calls[0].second[1]), view);

    // Left on the gem tab, the same window object opens on it again, with the bar showing it.
    Close();
    ASSERT_EQ(Open(), view);
    EXPECT_EQ(view->lastOpenPanelIndex(), FighterView::Gems);
    EXPECT_EQ(ShownPanels(), (std::vector<int32_t>{2}));
    EXPECT_EQ(view->navToggleGroup->selectedIndex(), FighterView::Gems);
    EXPECT_TRUE(view->GetNavToggle(FighterView::Gems)->selected());
    EXPECT_FALSE(view->GetNavToggle(FighterView::Equipments)->selected());
    EXPECT_TRUE(Shown("TabBar/GemTab/Selected"));
    EXPECT_FALSE(Shown("TabBar/EquipTab/Selected"));
    // The bar's own way back to the equipment tab works from there.
    PressTab(FighterView::Equipments);
    EXPECT_EQ(ShownPanels(), (std::vector<int32_t>{0}));
}

TEST_F(FighterViewTest, ALockedTabTipsItsUnlockStageAndOpensWithTheProgressThatUnlocksIt) {
    hangarProxy->fighterLocked = hangarProxy->gemLocked = hangarProxy->actorLocked = true;
    ASSERT_NE(Open(), nullptr);
    const int32_t stages[] = {GameConst::FIGHTER_UPGRADE_UNLOCK_STAGE, GameConst::GEM_UNLOCK_STAGE,
                              GameConst::ACTOR_UNLOCK_STAGE};
    for (int32_t tab = 1; tab <= 3; ++tab) {
        SCOPED_TRACE(kTabs[tab]);
        EXPECT_TRUE(view->GetNavToggle(tab)->locked());
        EXPECT_TRUE(Shown(std::string("TabBar/") + kTabs[tab] + "/Lock"));
        hub.tips.clear();
        TapLockedTab(tab);
        EXPECT_EQ(hub.tips,
                  (std::vector<std::string>{"Main_StartgameLimited " + std::to_string(stages[tab - 1])}));
        EXPECT_EQ(view->lastOpenPanelIndex(), FighterView::Equipments);
        EXPECT_EQ(ShownPanels(), (std::vector<int32_t>{0}));
    }
    // An open tab asks nothing.
    hub.tips.clear();
    PressTab(FighterView::Equipments);
    EXPECT_TRUE(hub.tips.empty());
    EXPECT_EQ(FighterView::GetToggleUnlockStage(FighterView::Equipments), GameConst::EQUIP_UNLOCK_STAGE);
    for (int32_t outside : {-1, 4, 99}) EXPECT_EQ(FighterView::GetToggleUnlockStage(outside), 99) << outside;

    // Progress other than a finished stage or a new fighter leaves the locks; those two open the tabs.
    hangarProxy->gemLocked = false;
    activeProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::PlayerExp | CoreDataChangeFlag::FighterUsed);
    EXPECT_TRUE(view->GetNavToggle(FighterView::Gems)->locked());
    activeProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::StageProcess);
    EXPECT_FALSE(view->GetNavToggle(FighterView::Gems)->locked());
    hangarProxy->fighterLocked = false;
    activeProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::NewFighter);
    EXPECT_FALSE(view->GetNavToggle(FighterView::Fighters)->locked());
    EXPECT_TRUE(view->GetNavToggle(FighterView::Actors)->locked());
    PressTab(FighterView::Gems);
    EXPECT_EQ(ShownPanels(), (std::vector<int32_t>{2}));
}

// The hangar refreshes its tabs on the badge groups it shows (compose, fighters, gems, pilots); a part to
// upgrade alone, or another screen's group, leaves them as they are.
TEST_F(FighterViewTest, BadgeEventsRefreshTheTabsOnlyForTheHangarsGroups) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_FALSE(Shown("TabBar/ActorTab/RedDot"));
    struct Case {
        int32_t flag;
        bool refreshes;
    };
    const Case cases[] = {{1, false},   {2, true},    {1, false},   {512, true}, {4 | 8 | 256, false},
                          {1024, true}, {128, false}, {2048, true}, {255, true}, {2048 | 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        const bool before = Shown("TabBar/ActorTab/RedDot");
        const bool lockedBefore = view->GetNavToggle(FighterView::Gems)->locked();
        actors.upgradable = !before;
        hangarProxy->gemLocked = !lockedBefore;
        hub.badge.Invoke(c.flag);
        EXPECT_EQ(Shown("TabBar/ActorTab/RedDot"), c.refreshes ? !before : before);
        EXPECT_EQ(view->GetNavToggle(FighterView::Gems)->locked(),
                  c.refreshes ? !lockedBefore : lockedBefore);
    }
    // A locked tab shows no badge even when its group has one.
    hangarProxy->actorLocked = true;
    actors.upgradable = true;
    hub.badge.Invoke(2048);
    EXPECT_FALSE(Shown("TabBar/ActorTab/RedDot"));
}

TEST_F(FighterViewTest, TheEquipmentTabTakesTheTutorialStepAndThePointerWaitsAFrameOnAnotherTab) {
    // Opened on the equipment tab, the step moves on at once and no pointer is shown on the tab.
    common->SetGuideId(GameConst::GUIDE_5);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(common->GuideId(), GameConst::GUIDE_6);
    EXPECT_EQ(guide.lines, (std::vector<std::string>{"hide"}));

    // Opened again on the gem tab during the step: the pointer comes one frame later, on the equipment tab.
    PressTab(FighterView::Gems);
    Close();
    common->SetGuideId(GameConst::GUIDE_5);
    guide.lines.clear();
    frame->OpenWindow("FighterView", std::make_shared<FighterViewProperties>());
    EXPECT_TRUE(guide.lines.empty());
    Step(1);
    EXPECT_EQ(guide.lines, (std::vector<std::string>{"show 180"}));
    // The tab's own selected-state object, in the window, not the template's.
    engine::Transform* marker =
        view->GetNavToggle(FighterView::Equipments)->selectedGraphicState().activeTarget();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->parent(), view->GetNavToggle(FighterView::Equipments)->transform());
    const engine::Vector3 tab = marker->position();
    EXPECT_FLOAT_EQ(pointerAt.x, tab.x);
    EXPECT_FLOAT_EQ(pointerAt.y, tab.y);
    EXPECT_EQ(common->GuideId(), GameConst::GUIDE_5);

    // Choosing the equipment tab moves the step on and hides the pointer; the panel takes over.
    PressTab(FighterView::Equipments);
    EXPECT_EQ(common->GuideId(), GameConst::GUIDE_6);
    ASSERT_GE(guide.lines.size(), 2u);
    EXPECT_EQ(guide.lines[1], "hide");

    // Another step, or the equipment tab itself, brings no pointer to the tab.
    for (int32_t step : {GameConst::GUIDE_4, GameConst::GUIDE_7}) {
        SCOPED_TRACE(step);
        PressTab(FighterView::Gems);
        Close();
        common->SetGuideId(step);
        guide.lines.clear();
        Open();
        EXPECT_TRUE(std::none_of(guide.lines.begin(), guide.lines.end(),
                                 [](const std::string& l) { return l == "show 180"; }));
        EXPECT_EQ(common->GuideId(), step);
    }
}

TEST_F(FighterViewTest, WithoutTheScriptsPilotPanelThePilotTabStaysEmpty) {
    scripts.missingConstructors.insert(FighterView::kActorSelectPanel);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(view->actorSelectPanel(), nullptr);
    PressTab(FighterView::Actors);
    PressTab(FighterView::Equipments);
    PressTab(FighterView::Actors);
    EXPECT_EQ(ShownPanels(), (std::vector<int32_t>{3}));
    EXPECT_EQ(view->m_ActorsPanel->transform()->childCount(), 2);
    EXPECT_EQ(std::count(scripts.absent.begin(), scripts.absent.end(), FighterView::kActorSelectPanel), 1);
    EXPECT_EQ(ActorPanelScript(), nullptr);
}

}  // namespace
}  // namespace hangartest
