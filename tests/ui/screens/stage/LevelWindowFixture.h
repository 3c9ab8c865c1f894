/*
 * Sets up a real level window over sample tables and real models, and replaces only its
 * surroundings: the proxy's locks and counters, the hub and the scripts. SetUp installs the proxy
 * maker before the models are built and registers the doubles before any window exists; TearDown
 * undoes this in reverse, window first. Open shows the window with a new Record, whose callbacks
 * write to the same hub.calls list as the hub double, so a test reads one sequence of everything
 * the window asked for.
 */
#pragma once

// The level window made from the program's template over the sample tables and real models, with the
// hub and the scripts as doubles: what the window asked of the hub is recorded in order.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AAResources.h"
#include "config/OpenChestConfig.h"
#include "config/StageConfig.h"
#include "data/ModelsFixture.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/GameContext.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/ILevelWindowHub.h"
#include "ui/framework/frame/NavigationBar.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/stage/LevelScreenTypes.h"
#include "ui/screens/stage/LevelSelectVC.h"

namespace leveltest {

// The proxy with the window's counters and locks set by the test.
class LevelProxy : public modelstest::TestModelProxy {
public:
    int32_t hiddenCount = 3;
    bool dailyGiftLocked = false, luckyLotteryLocked = false, rankLocked = false, activityLocked = false;
    bool tugLocked = false, piggyLocked = false, achieveReward = false;
    int32_t RemainHiddenLevelCount() override { return hiddenCount; }
    bool DailyGiftLocked() override { return dailyGiftLocked; }
    bool LuckyLotteryLocked() override { return luckyLotteryLocked; }
    bool RankListBtnLocked() override { return rankLocked; }
    bool ActivityNavToggleLocked() override { return activityLocked; }
    bool TugLocked() override { return tugLocked; }
    bool PiggyBankLocked() override { return piggyLocked; }
    bool HaveGetAchieveReward() override { return achieveReward; }
};

// The hub as the window reaches it; every call is noted as a line.
class LevelHubDouble : public IHubGameController, public ILevelWindowHub {
public:
    std::vector<std::string> calls;
    // The last dialog's confirm, for the test to press.
    std::function<void()> dialogConfirm;
    std::vector<QVConfig::ItemViewInfo> dialogCells;
    Veltrane::BattleCore::ViewBadgeStateEvent badge;
    Veltrane::BattleCore::EnergyEvent energy;
    Veltrane::BattleCore::ChangeNavigationByEvent tab;

    void ShowTipsText(const std::string& key, const std::vector<std::any>& args) override {
        std::string line = "tip " + key;
        // Only int32_t and std::string arguments are written, in order; the pointer form of
        // any_cast gives null for another type, which is then skipped. A key Main_Startgamelv with
        // the number 5 becomes "tip Main_Startgamelv 5".
        for (const std::any& a : args) {
            if (const auto* i = std::any_cast<int32_t>(&a)) line += " " + std::to_string(*i);
            if (const auto* s = std::any_cast<std::string>(&a)) line += " " + *s;
        }
        calls.push_back(line);
    }
    // Runs the action straight away, as if the bag check raised no objection, so the lines of the
    // start checks follow "bag check" in the same call.
    void CheckAndShowMaxItemWarning(std::function<void()> action) override {
        calls.push_back("bag check");
        action();
    }
    void ShowAchieveRewardView(const std::string&, const std::string&, int32_t) override { calls.push_back("achieve"); }
    void OpenDailyGiftView() override { calls.push_back("daily gift"); }
    void OpenLuckyLotteryView() override { calls.push_back("lucky wheel"); }
    void OpenSevenDaysLoginView(const std::string& trigger, const std::string& cur) override {
        calls.push_back("seven days " + trigger + " " + cur);
    }
    void OpenDailyMissionView() override { calls.push_back("daily missions"); }
    void ShowActivityView() override { calls.push_back("activity"); }
    void ShowFighterPosterView() override { calls.push_back("poster"); }
    void ShowRankingListView() override { calls.push_back("ranking"); }
    void EnterTugScene() override { calls.push_back("tug"); }
    void OpenChatView() override { calls.push_back("chat"); }
    void ShowDialogView(const std::string& content, const std::string&, std::function<void()> confirm,
                        std::function<void()>, bool, std::vector<QVConfig::ItemViewInfo> cells) override {
        // The cell count is read before the cells are moved away below. Title, cancel action and
        // flag are dropped; the confirm is stored, not run, until the test calls it.
        calls.push_back("dialog " + content + " cells " + std::to_string(cells.size()));
        dialogConfirm = std::move(confirm);
        dialogCells = std::move(cells);
    }

    // The calls from here down leave no line in the list: setters do nothing and getters return
    // fixed values, so a test cannot tell from hub.calls whether they were made.
    void SetMusicState(bool) override {}
    bool GetMusicState() override { return false; }
    void SetSoundState(bool) override {}
    bool GetSoundState() override { return false; }
    void SetShakeState(bool) override {}
    bool GetShakeState() override { return false; }
    void SetShowDmgState(bool) override {}
    bool GetShowDmgState() override { return false; }
    void SetLanguage(const std::string&) override {}
    std::string GetLanguage() override { return {}; }
    void EnterBattle() override {}
    void ReturnFromSettleView() override {}
    void RestartFromSettleView() override {}
    void HandleStarPlusBtnClick() override {}
    void HandleDiamondPlusBtnClick() override {}
    void HandleEnergyPlusBtnClick() override {}
    void HandleSettingBtnClick() override {}
    void HandleMailBtnClick() override {}
    void HandleNavigateTabValueChanged(int32_t) override {}
    bool ChangeNavigationBarState(bool, bool) override { return true; }
    void ShowBackdoorView() override {}
    void ShowRewardWindow(const std::vector<QVConfig::ItemDropBundle>&, GetRewardSource) override {}
    void ShowPlayerUpgradeView(int32_t, int32_t, const std::string&, const std::string&) override {}
    // The events are handed out by reference to members of this double, so it has to outlive their
    // users.
    Veltrane::BattleCore::ViewBadgeStateEvent& onViewBadgeStageChanged() override { return badge; }
    Veltrane::BattleCore::EnergyEvent& onEnergyRcvrTimeUpdate() override { return energy; }
    Veltrane::BattleCore::NavigateViewStateEvent* onNavigateViewStateChanged() override { return nullptr; }
    Veltrane::BattleCore::ChangeNavigationByEvent& changeNavigationByEvent() override { return tab; }
};

// Holds the parts a window needs for one test. The doubles are plain members, and the window
// reaches them through the registrations made in SetUp.
class LevelWindowTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        // Has to be set before the base builds its models, so that they use this proxy. Each run
        // makes a new one and points levelProxy at it.
        makeProxy = [this] {
            levelProxy = std::make_shared<LevelProxy>();
            return levelProxy;
        };
        ModelsTest::SetUp();
        StartModels();
        // Component types and atlases are in place before Open creates the screen from its
        // template.
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Ombrel::UIFramework::InstallFrameTypes();
        InstallSmallWidgetTypes();
        RegisterLevelScreenTypes();
        // Sprites come from the program's atlases, as the screen dump shows them.
        AAResources::Install();
        hubReg = std::make_unique<testsupport::ContextDouble<IHubGameController>>(&hub);
        lobbyReg = std::make_unique<testsupport::ContextDouble<ILevelWindowHub>>(&hub);
        scriptsReg = std::make_unique<testsupport::ContextDouble<IScreenScripts>>(&scripts);
        // The table as the test shapes it: a copy of the sample table whose rows a test may replace.
        stages = std::make_shared<StageConfig>(*GameContext::Retrieve<StageConfig>());
    }

    void TearDown() override {
        // The window goes while the hub and scripts are still registered, so its clean-up can
        // still reach them; the registrations follow in reverse order.
        if (vc != nullptr) engine::Object::DestroyImmediate(vc->gameObject());
        vc = nullptr;
        scriptsReg.reset();
        lobbyReg.reset();
        hubReg.reset();
        ModelsTest::TearDown();
    }

    // A replaced row of the test's table (same id), as the test's function changes it.
    void EditRow(int32_t id, const std::function<void(StageData::Conf&)>& edit) {
        // Rows are held by pointer, so the row is copied and replaced rather than changed in
        // place, which could reach the sample table. An id the table lacks throws from at().
        // Records made earlier keep the old row in their list.
        auto row = std::make_shared<StageData::Conf>(*stages->stageDic.at(id));
        edit(*row);
        stages->stageDic[id] = row;
    }

    std::shared_ptr<LevelSelectWindowProperties> Record() {
        auto r = std::make_shared<LevelSelectWindowProperties>();
        // The list is a snapshot of row pointers, while stageConfig below shares the live table,
        // so a test can remove a row from one and leave it in the other.
        for (const auto& [id, row] : stages->stageDic) r->stageTemplates.push_back(row);
        r->userData = levelProxy;
        r->stageConfig = stages;
        // Writes the row's id and the stage type as a number, for example "select 10002 0". The
        // callbacks capture the fixture, so the window must not outlive it.
        r->SelectedStage = [this](const StageData::Conf& row, StageData::StageType type) {
            hub.calls.push_back("select " + std::to_string(row.id) + " " + std::to_string(static_cast<int32_t>(type)));
        };
        r->EnterBattle = [this] { hub.calls.push_back("enter"); };
        r->EnergyNotEnough = [this] { hub.calls.push_back("buy energy"); };
        // The window listens to this event of the fixture, not to the hub double's own `badge`.
        r->onViewBadgeStateChaged = &badges;
        r->openChestConfig = GameContext::TryRetrieve<Veltrane::Data::OpenChestConfig>();
        return r;
    }

    // Made from the program's template on first use, then shown with a fresh record, and one frame run.
    LevelSelectVC* Open() {
        if (vc == nullptr) {
            engine::GameObject* go = Ombrel::UIFramework::UISettings::InstantiateScreen("LevelView");
            EXPECT_NE(go, nullptr);
            vc = go != nullptr ? go->GetComponent<LevelSelectVC>() : nullptr;
            EXPECT_NE(vc, nullptr);
            vc->SetScreenId("LevelView");
        }
        // A second call shows the same window again without hiding it first, which is how the
        // tests exercise reopening.
        vc->Show(Record());
        Step();
        return vc;
    }

    // By default the stage is won. Passing only false for finished leaves settled true, which
    // means played and lost.
    void Finish(int32_t stageId, bool finished = true, bool settled = true) {
        PrstData::StageRecord record;
        record.stageID = stageId;
        record.isFinished = finished;
        record.isSettled = settled;
        battle->SetStageRecord(record, true);
    }

    std::shared_ptr<LevelProxy> levelProxy;
    LevelHubDouble hub;
    testsupport::FakeScreenScripts scripts;
    // Declared after the hub and the scripts, so the registrations are destroyed before the
    // objects they point to even if TearDown did not reset them.
    std::unique_ptr<testsupport::ContextDouble<IHubGameController>> hubReg;
    std::unique_ptr<testsupport::ContextDouble<ILevelWindowHub>> lobbyReg;
    std::unique_ptr<testsupport::ContextDouble<IScreenScripts>> scriptsReg;
    std::shared_ptr<StageConfig> stages;
    Veltrane::BattleCore::ViewBadgeStateEvent badges;
    // Not owned: the window belongs to its game object. A test that destroys it must set this to
    // null, or TearDown would destroy it again.
    LevelSelectVC* vc = nullptr;
};

}  // namespace leveltest
