/*
 * Checks HubScreenOpeners, which answers the hub's button presses and requests by opening windows
 * and panels, each with a record of data and callbacks. The fixture builds a small UI frame in
 * code, connects the openers' function fields to the recording hub, and offers bare windows and
 * panels that keep the record they were given. A test registers a screen under its id, calls the
 * opener, then looks at the ids the frame reported and casts the kept record to the expected type.
 * Openers that do more than show one screen, such as the guild tab, the fighter rewards and the
 * reset window, have tests of their own.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../ui/framework/frame/HubBindingFixture.h"
#include "HubFixture.h"
#include "app/hub/HubScreenOpeners.h"
#include "config/ActivityConfig.h"
#include "data/IScriptCall.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "stage/BattleData.h"
#include "stage/StageController.h"
#include "stage/StageControllerBase.h"
#include "support/HostEventsDouble.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/NavigationProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/ViewBase.h"
#include "ui/framework/frame/ViewConst.h"

namespace hub_test {
namespace {

using namespace Ombrel::UIFramework;

// Windows and panels that take any record of their kind and keep the last one.
using AnyWindow = LastRecordWindow;
using AnyPanel = LastRecordPanel;

// The scripts as the player data calls them: each method call is kept.
class RecordingScripts : public IScriptCall {
public:
    // The arguments stay as std::any, so a test must cast to the exact type the caller stored: a
    // cast by value to another type throws. An empty any is an argument without a value.
    struct Call {
        std::string table, method;
        std::vector<std::any> args;
    };
    std::vector<Call> calls;
    // Plain function calls are dropped, so a test that finds calls empty has shown only that no
    // method was called.
    void CallFunction(const std::string&, const std::vector<std::any>&) override {}
    void CallMethod(const std::string& table, const std::string& method,
                    const std::vector<std::any>& args) override {
        calls.push_back({table, method, args});
    }
};

class HubScreenOpenersTest : public hubtest::HubBindingTest {
protected:
    testsupport::HostEventsRegistration host;
    // The frame has to exist before the viewShow listener can be attached at the end, so
    // BuildFrame() runs ahead of the wiring.
    void SetUp() override {
        HubBindingTest::SetUp();
        BuildFrame();
        // Reads the member on each call instead of keeping the pointer's present value, so the
        // openers follow the fixture if frame changes.
        openers.frame = [this] { return frame; };
        // There is no UI manager in these tests, so the openers get null here and do their work
        // through the frame.
        openers.front = [] { return nullptr; };
        openers.changeNavigationBarState = [this](bool a, bool b) {
            return hub->ChangeNavigationBarState(a, b);
        };
        // The address of the hub's own event, not a copy. The energy case compares addresses, so a
        // record with an event of its own would fail.
        openers.onEnergyRcvrTimeUpdate = &hub->energyTime;
        // A fixed answer to recognise: the energy case calls the function in the record and
        // expects 42, which shows that this one was passed on.
        openers.getEnergyRcvrRemaining = [] { return 42; };
        frame->viewShow.AddListener([this](const std::string& id) { shown.push_back(id); });
    }
    void TearDown() override {
        // Runs after every test, so the script recorder of the guild tab's test does not stay in
        // the context for the next one.
        GameContext::Unregister<IScriptCall>();
        HubBindingTest::TearDown();
    }

    // Builds the layers by hand: a window layer with the priority layer beneath it, and a panel
    // layer beside it. UIFrame is added last, so the layers are already there when it looks for
    // them.
    void BuildFrame() {
        auto* root = engine::GameObject::Create("UIRoot");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        auto* windowGo = Child("WindowLayer", root);
        auto* windows = windowGo->AddComponent<WindowUILayer>();
        auto* paraGo = Child("PriorityWindowLayer", windowGo);
        // Linked in code because no template is loaded here that could fill the field.
        windows->priorityParaLayer = paraGo->AddComponent<WindowParaLayer>();
        Child("PanelLayer", root)->AddComponent<PanelUILayer>();
        frame = root->AddComponent<UIFrame>();
    }
    static engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Registers a bare window under the id and returns it, so the test can read its record later.
    // The object is made inactive first, so the window counts as hidden until an opener shows it.
    AnyWindow* Window(std::string_view id) {
        auto* go = engine::GameObject::Create(std::string(id));
        go->AddComponent<engine::RectTransform>();
        auto* w = go->AddComponent<AnyWindow>();
        go->SetActive(false);
        frame->RegisterScreen(std::string(id), go->transform());
        return w;
    }
    // The same steps as Window(), but with a panel controller, because panels take PanelProperties
    // and windows take WindowProperties.
    AnyPanel* Panel(std::string_view id) {
        auto* go = engine::GameObject::Create(std::string(id));
        go->AddComponent<engine::RectTransform>();
        auto* p = go->AddComponent<AnyPanel>();
        go->SetActive(false);
        frame->RegisterScreen(std::string(id), go->transform());
        return p;
    }

    UIFrame* frame = nullptr;
    HubScreenOpeners openers;
    // Ids in the order in which the frame reported them. Tests clear the list between steps to see
    // only what the next call opens.
    std::vector<std::string> shown;
};

TEST_F(HubScreenOpenersTest, EachWindowOpenerOpensItsIdWithItsRecordBoundThenSet) {
    struct Case {
        std::string name;
        std::string_view id;
        std::function<void(HubScreenOpeners&)> open;
        // Gets the record the window kept. If the opener set none or one of another type, the
        // dynamic cast gives null and the check answers false instead of crashing.
        std::function<bool(const std::shared_ptr<WindowProperties>&)> check;
    };
    auto proxy = ViewConst::userDataProxy();
    // Takes the first configured activity, so the test depends on no particular id. The table must
    // hold at least one, as begin() is dereferenced.
    const int32_t activityId = GameContext::Retrieve<ActivityConfig>()->activityDefDic.begin()->first;
    // Answers true to just one command, so the console case can tell that the function in the
    // record leads here.
    openers.executeBackdoorCmd = [](const std::string& cmd) { return cmd == "fps 1"; };
    // Tabs 0 to 3 open a window each and are listed here; tab 4 goes to the scripts and is tested
    // separately. The lambdas capture locals by reference, so the list must not outlive this test.
    const std::vector<Case> cases = {
        {"tab 0", ViewConst::VIEW_SHOP, [](HubScreenOpeners& o) { o.HandleNavigateTabValueChanged(0); },
         [&](const auto& p) {
             // Comparing with proxy asks for the same shared object, not an equal copy, so the
             // window sees later changes to the player's data.
             auto r = std::dynamic_pointer_cast<ShopViewProperties>(p);
             return r && r->userData == proxy && r->storeConfig;
         }},
        {"tab 1", ViewConst::VIEW_FIGHTER_VIEW,
         [](HubScreenOpeners& o) { o.HandleNavigateTabValueChanged(1); },
         [](const auto& p) { return std::dynamic_pointer_cast<FighterViewProperties>(p) != nullptr; }},
        {"tab 2", ViewConst::VIEW_LEVEL, [](HubScreenOpeners& o) { o.HandleNavigateTabValueChanged(2); },
         [&](const auto& p) {
             auto r = std::dynamic_pointer_cast<LevelSelectWindowProperties>(p);
             return r && r->EnterBattle && !r->stageTemplates.empty();
         }},
        {"tab 3", ViewConst::VIEW_TALENT, [](HubScreenOpeners& o) { o.HandleNavigateTabValueChanged(3); },
         [](const auto& p) {
             auto r = std::dynamic_pointer_cast<TalentProperties>(p);
             return r && r->talentDefDic != nullptr;
         }},
        {"energy plus", ViewConst::VIEW_BUY_ENERGY, [](HubScreenOpeners& o) { o.HandleEnergyPlusBtnClick(); },
         [&](const auto& p) {
             auto r = std::dynamic_pointer_cast<BuyEnergyProperties>(p);
             return r && r->userData == proxy && r->onEnergyRcvrTimeUpdate == &hub->energyTime &&
                    r->GetEnergyRcvrRemaining && r->GetEnergyRcvrRemaining() == 42;
         }},
        {"settings", ViewConst::VIEW_SETTING, [](HubScreenOpeners& o) { o.HandleSettingBtnClick(); },
         [](const auto& p) {
             // The two functions are only tested for being set; neither is called here.
             auto r = std::dynamic_pointer_cast<SettingProperties>(p);
             return r && r->getMusic && r->backdoorOpenAction;
         }},
        {"equipment compose", ViewConst::VIEW_EQUIP_COMPOSE,
         [](HubScreenOpeners& o) { o.HandleEquipComposeBtnClick(); },
         [](const auto& p) { return std::dynamic_pointer_cast<EquipComposeProperties>(p) != nullptr; }},
        {"fighter upgrade", ViewConst::VIEW_FIGHTER_DETAIL,
         [](HubScreenOpeners& o) { o.HandleFighterUpgradeBtnClick(7); },
         [](const auto& p) {
             auto r = std::dynamic_pointer_cast<FighterDetailProperties>(p);
             // The id given to the button has to arrive unchanged in the record.
             return r && r->fighterId == 7;
         }},
        {"daily gift", ViewConst::VIEW_DAILYGIFT, [](HubScreenOpeners& o) { o.OpenDailyGiftView(); },
         [](const auto& p) {
             auto r = std::dynamic_pointer_cast<DailyGiftProperties>(p);
             return r && r->dailyGiftConfig;
         }},
        {"lucky wheel", ViewConst::VIEW_LUCKY_LOTTERY, [](HubScreenOpeners& o) { o.OpenLuckyLotteryView(); },
         [](const auto& p) {
             auto r = std::dynamic_pointer_cast<LuckyLotteryProperties>(p);
             return r && r->ShowRewardWindow;
         }},
        {"daily missions", ViewConst::VIEW_DAILY_MISSION,
         [](HubScreenOpeners& o) { o.OpenDailyMissionView(); },
         [](const auto& p) { return std::dynamic_pointer_cast<DailyMissionProperties>(p) != nullptr; }},
        {"activity hall", ViewConst::VIEW_ACTIVITY, [](HubScreenOpeners& o) { o.ShowActivityView(); },
         [](const auto& p) {
             auto r = std::dynamic_pointer_cast<ActivityViewProperties>(p);
             return r && r->activityConfig;
         }},
        {"attempt purchase", ViewConst::VIEW_BUY_ACTIVITY_COUNT,
         [&](HubScreenOpeners& o) { o.ShowBuyActivityCountView(activityId); },
         [&](const auto& p) {
             // The opener is given only an id and has to find the definition itself, so the test
             // checks that the definition in the record carries that id.
             auto r = std::dynamic_pointer_cast<BuyActivityCountProperties>(p);
             return r && r->userData == proxy && r->activityDef && r->activityDef->id == activityId;
         }},
        {"gem merge", ViewConst::VIEW_GEM_MERGE_VIEW, [](HubScreenOpeners& o) { o.ShowGemMergeView(); },
         [&](const auto& p) {
             auto r = std::dynamic_pointer_cast<GemMergeProperties>(p);
             return r && r->gemModel == gem && r->userDataProxy == proxy;
         }},
        {"gem detail with no entity", ViewConst::VIEW_GEM_DETAIL_VIEW,
         [](HubScreenOpeners& o) { o.ShowGemDetailView(nullptr, nullptr); },
         [&](const auto& p) {
             // A missing entity does not stop the window from opening: the null is passed on and
             // the player's data is bound as usual.
             auto r = std::dynamic_pointer_cast<GemDetailProperties>(p);
             return r && r->gemEntity == nullptr && r->userData == proxy;
         }},
        {"console", ViewConst::VIEW_BACKDOOR, [](HubScreenOpeners& o) { o.ShowBackdoorView(); },
         [](const auto& p) {
             auto r = std::dynamic_pointer_cast<BackdoorProperties>(p);
             return r && r->executeCmdFunc && r->executeCmdFunc("fps 1");
         }},
        {"revival", ViewConst::BATTLE_REVIVAL, [](HubScreenOpeners& o) { o.ShowBattleRevivalView(1, 0.5f); },
         [](const auto& p) {
             // 0.5 has an exact binary form and is only passed along, so comparing the floats with
             // == is reliable here.
             auto r = std::dynamic_pointer_cast<BattleRevivalProperties>(p);
             return r && r->flag == 1 && r->revivalHpPct == 0.5f && r->FreeRevivalPlayer;
         }},
        {"victory", ViewConst::BATTLE_VICTORY,
         [](HubScreenOpeners& o) { o.ShowBattleVictoryView({QVConfig::ItemDropBundle{}}); },
         [](const auto& p) {
             // One bundle in must give one item in the record, with both ways out of the window,
             // returning and restarting, filled in.
             auto r = std::dynamic_pointer_cast<BattleSettleProperties>(p);
             return r && r->stageRewardItems && r->stageRewardItems->size() == 1 && r->returnAction &&
                    r->restartAction;
         }},
        {"failure", ViewConst::BATTLE_FAILED, [](HubScreenOpeners& o) { o.ShowBattleFailedView(); },
         [](const auto& p) {
             // A defeat uses the same record type as a victory. The reward list is null here, not
             // merely empty, and that is how a window can tell the two apart.
             auto r = std::dynamic_pointer_cast<BattleSettleProperties>(p);
             return r && !r->stageRewardItems && r->returnAction;
         }},
        {"equipment detail", ViewConst::VIEW_BATTLE_EQUIP_DETAIL,
         [](HubScreenOpeners& o) {
             QVConfig::EquipData::CompEntity part;
             // An arbitrary id to look for in the record; the other fields keep their defaults.
             part.id = 31;
             o.ShowBattleEquipDetailWindow(part);
         },
         [](const auto& p) {
             auto r = std::dynamic_pointer_cast<BattleEquipDetailProperties>(p);
             return r && r->compEntity.id == 31 && r->equipConfig;
         }},
        {"single reward keeps its source", ViewConst::VIEW_GETREWARD,
         [](HubScreenOpeners& o) {
             // A single bundle has to come out as a list of one, so the reward window deals with
             // one form of record only.
             o.ShowRewardWindow(QVConfig::ItemDropBundle{}, GetRewardSource::SevenDayLogin);
         },
         [](const auto& p) {
             auto r = std::dynamic_pointer_cast<GetRewardProperties>(p);
             return r && r->getRewardSource == GetRewardSource::SevenDayLogin &&
                    r->itemDropBundles.size() == 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No id comes up twice in the list, so each window can be registered as its case begins.
        AnyWindow* window = Window(c.id);
        shown.clear();
        c.open(openers);
        // Compares the whole list, so an opener that showed a second screen or the same one twice
        // fails as well.
        EXPECT_EQ(shown, (std::vector<std::string>{std::string(c.id)}));
        EXPECT_TRUE(c.check(window->last));
        // Leaves no window open that could cover or hold back the one of the next case.
        frame->CloseAllWindows(false);
    }
    // The compose window hides the navigation tabs first.
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"ChangeNavigationBarState 1 0"}));
}

TEST_F(HubScreenOpenersTest, TheGuildTabCallsTheScriptsAndOtherTabsOpenNothing) {
    auto scripts = std::make_shared<RecordingScripts>();
    GameContext::Replace<IScriptCall>(scripts);
    openers.HandleNavigateTabValueChanged(4);
    // The values 5 and -1 lie just outside the handled tabs 0 to 4. They must be ignored without
    // an error and without a call to the scripts.
    openers.HandleNavigateTabValueChanged(5);
    openers.HandleNavigateTabValueChanged(-1);
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(scripts->calls.size(), 1u);
    EXPECT_EQ(scripts->calls[0].table, "GuildModel");
    EXPECT_EQ(scripts->calls[0].method, "OpenGuild");
    ASSERT_EQ(scripts->calls[0].args.size(), 2u);
    EXPECT_TRUE(std::any_cast<bool>(scripts->calls[0].args[0]));
    // The second argument is an empty any. It has no type to cast to, so the test asks has_value()
    // instead.
    EXPECT_FALSE(scripts->calls[0].args[1].has_value());
}

TEST_F(HubScreenOpenersTest, PanelsOpenWithTheirRecordsAndTheSkillPanelFollowsItsSource) {
    AnyPanel* nav = Panel(ViewConst::VIEW_NAVIGATION);
    openers.OpenNavigate();
    auto navRecord = std::dynamic_pointer_cast<NavigationProperties>(nav->last);
    ASSERT_NE(navRecord, nullptr);
    // The panel has to share the player's data proxy and, checked on the next line by address, the
    // hub's own badge event.
    EXPECT_EQ(navRecord->usrData, ViewConst::userDataProxy());
    EXPECT_EQ(navRecord->onViewBadgeStateChanged, &hub->badge);

    // Set before the panel opens, because the record's ExitGame is expected to be filled when the
    // record is made.
    openers.exitGame = [] {};
    AnyPanel* exit = Panel(ViewConst::VIEW_EXIT_GAME_VIEW);
    openers.OpenExitGameView(true);
    auto exitRecord = std::dynamic_pointer_cast<ExitGameProperties>(exit->last);
    ASSERT_NE(exitRecord, nullptr);
    EXPECT_TRUE(exitRecord->isForce);
    EXPECT_TRUE(exitRecord->ExitGame);

    struct Case {
        RewardSource source;
        std::string_view id;
    };
    // Six sources share three panels: Normal, Drop and Store use the plain one, Surprise has its
    // own, and MultiChoose and ReadyMultiChoose use the third.
    const std::vector<Case> cases = {{RewardSource::Normal, ViewConst::BATTLE_REWARD_POP},
                                     {RewardSource::Drop, ViewConst::BATTLE_REWARD_POP},
                                     {RewardSource::Surprise, ViewConst::BATTLE_REWARD_SURP_POP},
                                     {RewardSource::MultiChoose, ViewConst::BATTLE_MULTI_REWARD_POP},
                                     {RewardSource::ReadyMultiChoose, ViewConst::BATTLE_MULTI_REWARD_POP},
                                     {RewardSource::Store, ViewConst::BATTLE_REWARD_POP}};
    // Read before the loop, so the check holds wherever the count starts: from 0, the six openings
    // must give 1 to 6 in turn.
    int32_t count = stage->battleData->showRefreshBtnCount;
    std::map<std::string_view, AnyPanel*> panels;
    // Registers a panel only for the first source that names it, since several sources lead to the
    // same id.
    for (const Case& c : cases)
        if (!panels.count(c.id)) panels[c.id] = Panel(c.id);
    for (const Case& c : cases) {
        AnyPanel* panel = panels[c.id];
        // A shared panel still holds the record of the previous source. Clearing it makes an
        // opening that sets no record fail at the null check below.
        panel->last = nullptr;
        openers.ShowBattleSkillView(c.source);
        auto record = std::dynamic_pointer_cast<BattleRewardProperties>(panel->last);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->source, c.source);
        EXPECT_TRUE(record->LEVEL);
        // Every opening counts a refresh offer, whatever the source.
        EXPECT_EQ(stage->battleData->showRefreshBtnCount, ++count);
        // Hidden again so that the next source, which may use the same panel, has to open it anew.
        frame->HidePanel(std::string(c.id));
    }

    AnyPanel* twice = Panel(ViewConst::BATTLE_REWARD_DOUBLE_POP);
    // The number 12 must come back as doubleCardId. Passing null as the second argument must still
    // leave both doubleReward and SkipDoubleReward set.
    openers.ShowBattleSkillDoubleView(12, nullptr);
    auto doubled = std::dynamic_pointer_cast<BattleRewardMoreProperties>(twice->last);
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->doubleCardId, 12);
    EXPECT_TRUE(doubled->doubleReward && doubled->SkipDoubleReward);
}

TEST_F(HubScreenOpenersTest, TheBattleWindowClosesTheVisibleWindowsFirst) {
    AnyWindow* level = Window(ViewConst::VIEW_LEVEL);
    AnyWindow* battle = Window(ViewConst::BATTLE_MAIN);
    openers.HandleNavigateTabValueChanged(2);
    // Makes sure that the level window was really open; without this, the check that it is closed
    // could pass with nothing done.
    ASSERT_TRUE(level->IsVisible());
    openers.ShowBattleView();
    EXPECT_FALSE(level->IsVisible());
    EXPECT_TRUE(battle->IsVisible());
    EXPECT_NE(std::dynamic_pointer_cast<BattleVCProperties>(battle->last), nullptr);
}

TEST_F(HubScreenOpenersTest, OnlyTheFirstOwnedFighterOfARewardTurnsIntoPiecesBeforeTheRewards) {
    const std::vector<int32_t> owned = fighter->GetOwnedFighterIds();
    // Guards front() below, which must not be called on an empty list.
    ASSERT_FALSE(owned.empty());
    QVConfig::ItemDropBundle bundle;
    bundle.fighterId = owned.front();
    bundle.fighterStar = 1;
    bundle.fighterLv = 1;
    AnyWindow* pieces = Window(ViewConst::VIEW_FIGHTER_TO_PIECES);
    AnyWindow* rewards = Window(ViewConst::VIEW_GETREWARD);
    // The same owned fighter is given twice, to show that the conversion stops after the first
    // one.
    openers.ShowRewardWindow(std::vector<QVConfig::ItemDropBundle>{bundle, bundle},
                             GetRewardSource::LuckLottery);
    // Only the pieces window is up at this point. The rewards wait for its close callback, which
    // the test calls by hand in place of the player's click.
    EXPECT_EQ(shown, (std::vector<std::string>{std::string(ViewConst::VIEW_FIGHTER_TO_PIECES)}));
    auto toPieces = std::dynamic_pointer_cast<FigterToPiecesVCProperties>(pieces->last);
    ASSERT_NE(toPieces, nullptr);
    ASSERT_TRUE(toPieces->onClickCloseBtn);

    toPieces->onClickCloseBtn();
    auto got = std::dynamic_pointer_cast<GetRewardProperties>(rewards->last);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getRewardSource, GetRewardSource::LuckLottery);
    ASSERT_EQ(got->itemDropBundles.size(), 2u);
    // Both bundles are kept in their order. The first no longer counts as a fighter, while the
    // second is left as one although the player owns that fighter too.
    EXPECT_FALSE(got->itemDropBundles[0].isFighter());
    EXPECT_TRUE(got->itemDropBundles[1].isFighter());

    // Without an owned fighter the rewards open at once.
    shown.clear();
    // The fighterId keeps its default, so there is no fighter to convert and the pieces window is
    // skipped.
    QVConfig::ItemDropBundle coins;
    coins.itemType = 1;
    coins.itemCount = 5;
    openers.ShowRewardWindow(std::vector<QVConfig::ItemDropBundle>{coins}, GetRewardSource::Unknown);
    EXPECT_EQ(shown, (std::vector<std::string>{std::string(ViewConst::VIEW_GETREWARD)}));
}

TEST_F(HubScreenOpenersTest, TheMailButtonWaitsWhileTheMailIsOpening) {
    // With the flag set, the press must end before it touches the navigation bar, so the hub
    // records no call.
    common->openMail = true;
    openers.HandleMailBtnClick();
    EXPECT_TRUE(hub->calls.empty());
    common->openMail = false;
    // The mail window is not registered in this frame, so the host answers for each id that it is
    // a script window.
    host->isLuaWindow = [](const std::string&) { return true; };
    openers.HandleMailBtnClick();
    // The second press goes through and records one change of the navigation bar, the same one
    // that the compose window makes.
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"ChangeNavigationBarState 1 0"}));
}

}  // namespace
}  // namespace hub_test

namespace hub_test {
namespace {

TEST_F(HubScreenOpenersTest, TheResetWindowGetsAScriptTableOfTheResetsReturnAndCost) {
    // The window's record is a Lua table, which needs a living Lua environment to be made in. This
    // test creates one for itself and takes it down at the end.
    QVLua::LuaClient::luaEnv = std::make_unique<QVLua::LuaEnv>();
    auto* go = engine::GameObject::Create(std::string(ViewConst::VIEW_RESET_DIALOG_VIEW));
    go->AddComponent<engine::RectTransform>();
    // A plain view is enough, as the record is read from its properties and not from a typed
    // window.
    auto* view = go->AddComponent<ViewBase>();
    go->SetActive(false);
    frame->RegisterScreen(std::string(ViewConst::VIEW_RESET_DIALOG_VIEW), go->transform());

    const std::vector<int32_t> owned = fighter->GetOwnedFighterIds();
    ASSERT_FALSE(owned.empty());
    int confirmed = 0;
    // The callback counts its calls in a local variable, so the table's ConfirmAction must not be
    // called after this test returns.
    openers.OpenResetFighterWindow(fighter->GetFighterEntity(owned.front()), [&] { ++confirmed; });
    // The pointer form of any_cast gives null if the record is not a Lua table, and the assertion
    // below then stops the test before the table is read.
    const auto* table = std::any_cast<QVLua::LuaTable>(&view->Properties()->data);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Get("titleKey").string(), "fighter_reset");
    EXPECT_EQ(table->Get("descKey").string(), "fighter_reset_desc");
    EXPECT_FALSE(table->Get("itemDropBundles").IsNil());
    EXPECT_FALSE(table->Get("resetConsumeItems").IsNil());
    // The table is made a global so that script text can reach it. Calling ConfirmAction from Lua
    // and seeing confirmed go from 0 to 1 shows that the C++ callback can be called from a script.
    QVLua::LuaClient::luaEnv->SetGlobal("resetArgs", QVLua::LuaArg(*table));
    QVLua::LuaClient::luaEnv->DoString("resetArgs.ConfirmAction()");
    EXPECT_EQ(confirmed, 1);
    // Cleared before the environment goes, so the view is left with no script function that could
    // be called after its Lua state has ended.
    view->LuaRemoveListeners = nullptr;
    QVLua::LuaClient::luaEnv.reset();
}

}  // namespace
}  // namespace hub_test
