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
#include "support/HubRecorder.h"
#include "support/ScreenClock.h"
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

// The hub as the window reaches it: its tips and openers are noted as lines, in the window's words.
class LevelHubDouble : public testsupport::HubRecorder, public ILevelWindowHub {
public:
    // The last dialog's confirm, for the test to press.
    std::function<void()> dialogConfirm;
    std::vector<QVConfig::ItemViewInfo> dialogCells;

    void ShowTipsText(const std::string& key, const std::vector<std::any>& args) override {
        tips.push_back(TipLine(key, args));
        calls.push_back("tip " + tips.back());
    }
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
        calls.push_back("dialog " + content + " cells " + std::to_string(cells.size()));
        dialogConfirm = std::move(confirm);
        dialogCells = std::move(cells);
    }
};

class LevelWindowTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        makeProxy = [this] {
            levelProxy = std::make_shared<LevelProxy>();
            return levelProxy;
        };
        ModelsTest::SetUp();
        StartModels();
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
        // The models read the time from the app data, the window from the ticks: both move together.
        hubClock = std::make_unique<testsupport::ScreenClock>(deviceClock);
        hubClock->follow = [this](int32_t utcSecond) { appData->utc = utcSecond; };
    }

    void TearDown() override {
        if (vc != nullptr) engine::Object::DestroyImmediate(vc->gameObject());
        vc = nullptr;
        scriptsReg.reset();
        lobbyReg.reset();
        hubReg.reset();
        ModelsTest::TearDown();
    }

    // A replaced row of the test's table (same id), as the test's function changes it.
    void EditRow(int32_t id, const std::function<void(StageData::Conf&)>& edit) {
        auto row = std::make_shared<StageData::Conf>(*stages->stageDic.at(id));
        edit(*row);
        stages->stageDic[id] = row;
    }

    std::shared_ptr<LevelSelectWindowProperties> Record() {
        auto r = std::make_shared<LevelSelectWindowProperties>();
        for (const auto& [id, row] : stages->stageDic) r->stageTemplates.push_back(row);
        r->userData = levelProxy;
        r->stageConfig = stages;
        r->SelectedStage = [this](const StageData::Conf& row, StageData::StageType type) {
            hub.calls.push_back("select " + std::to_string(row.id) + " " + std::to_string(static_cast<int32_t>(type)));
        };
        r->EnterBattle = [this] { hub.calls.push_back("enter"); };
        r->EnergyNotEnough = [this] { hub.calls.push_back("buy energy"); };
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
        vc->Show(Record());
        Step();
        return vc;
    }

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
    std::unique_ptr<testsupport::ContextDouble<IHubGameController>> hubReg;
    std::unique_ptr<testsupport::ContextDouble<ILevelWindowHub>> lobbyReg;
    std::unique_ptr<testsupport::ContextDouble<IScreenScripts>> scriptsReg;
    std::shared_ptr<StageConfig> stages;
    std::unique_ptr<testsupport::ScreenClock> hubClock;
    Veltrane::BattleCore::ViewBadgeStateEvent badges;
    LevelSelectVC* vc = nullptr;
};

}  // namespace leveltest
