/*
 * Builds a connected set of data models for a test, with recording doubles in place of the server
 * calls, the battle service and the game controller. SetUp prepares the store, tables, clocks and
 * doubles once; the test then calls StartModels, which creates the models, registers them in
 * GameContext and initialises them around one shared hub. The fixture's shared pointers own the
 * models, while GameContext keeps its own registrations, which UnregisterModels removes. Tests act
 * through the model pointers and read the outcome from the doubles or, through Stored, from the
 * saved text.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigTestSupport.h"
#include "data/AbstractModelProxy.h"
#include "data/BattleModel.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/DailyMissionModel.h"
#include "data/DataSeams.h"
#include "data/DataStorage.h"
#include "data/DomainServices.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/LocalPrstData.h"
#include "data/ModelData.h"
#include "data/ModelSeams.h"
#include "data/ProductModel.h"
#include "data/ScriptModelStandIns.h"
#include "data/SevenDaysLoginModel.h"
#include "data/TalentModel.h"
#include "data/UserAttribute.h"
#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "data/FixtureClock.h"

namespace modelstest {

using datatest::kNowMs;
using datatest::kNowSec;

// The model proxy with its nine server operations recorded instead of sent.
class TestModelProxy : public AbstractModelProxy {
public:
    // One line per call, in call order: the operation's name and then the arguments that are kept.
    // A bool is written as 1 or 0, so CollectStageReward(3, true) gives "CollectStageReward 3 1".
    // The operations only record; they raise no event and change no model.
    std::vector<std::string> calls;
    void CollectStageReward(int32_t id, bool byRv) override {
        calls.push_back("CollectStageReward " + std::to_string(id) + " " + std::to_string(byRv));
    }
    void GetEnergy(EnergyAcquireWay way) override {
        calls.push_back("GetEnergy " + std::to_string(static_cast<int32_t>(way)));
    }
    void CollectReward(RewardType type, bool, const std::vector<QVConfig::ItemBundle>&,
                       const std::vector<QVConfig::EquipData::CompEntity>&,
                       const std::vector<int32_t>&) override {
        // Only the reward type is kept; the item, equipment and id lists are dropped, so a test
        // can't check them through calls.
        calls.push_back("CollectReward " + std::to_string(static_cast<int32_t>(type)));
    }
    void PurchaseActivityCount(int32_t id) override {
        calls.push_back("PurchaseActivityCount " + std::to_string(id));
    }
    void GetAllActivitiesInfo() override { calls.push_back("GetAllActivitiesInfo"); }
    void EnterActivity(int32_t id, int32_t stage, bool) override {
        calls.push_back("EnterActivity " + std::to_string(id) + " " + std::to_string(stage));
    }
    void SubmitUserFeedback(const std::string&, const std::string&) override {
        calls.push_back("SubmitUserFeedback");
    }
    void ClaimSevenDaysLoginReward(int32_t day, bool) override {
        calls.push_back("ClaimSevenDaysLoginReward " + std::to_string(day));
    }
    void GetSevenDaysLoginInfo() override { calls.push_back("GetSevenDaysLoginInfo"); }
    // The open-window tips, which the remote proxy keeps.
    bool tipsNeeded = true;
    bool GetDailyOpenWinTips(const std::string&) override { return tipsNeeded; }
};

// The battle service double: what the battle model hands over.
class RecordingBattleService : public BattleService {
public:
    std::vector<RmtUserData::BattleSettleStageInfo> settled;
    void SettleBattleStage(const RmtUserData::BattleSettleStageInfo& info) override {
        settled.push_back(info);
    }
};

// Keeps the badge flags of each call in order and counts the guide's battle settles. Tips and
// reward windows are swallowed; a test that needs the tips overrides ShowTipsText in a subclass.
class RecordingGameController : public IGameController {
public:
    std::vector<int32_t> badges;
    int32_t guideSettles = 0;
    void OnViewBadgeStageChanged(int32_t flags) override { badges.push_back(flags); }
    void ShowTipsText(const std::string&) override {}
    void ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>&, int32_t) override {}
    void HandleGuideForSettleBattle(IBattleData&) override { ++guideSettles; }
};

// The app data at a pinned clock.
class FixedClockAppData : public IAppData {
public:
    // A plain value that a test moves by assignment. It is separate from deviceClock: changing one
    // leaves the other where it was, so a test that needs both to advance must move both. Local
    // time is derived, so with localOffset 3600 it reads one hour ahead of utc.
    int32_t utc = kNowSec;
    int32_t localOffset = 0;
    std::string Token() override { return "tk"; }
    int32_t NowUtcSec() override { return utc; }
    int32_t NowLocalSec() override { return utc + localOffset; }
};

// The sample content's tables loaded, an empty preference store, the records made and read, and the
// models set up in the start-up order. StartModels() can run again over the same store (a restart).
class ModelsTest : public config_test::ConfigLoadTest {
protected:
    void SetUp() override {
        ConfigLoadTest::SetUp();
        // The store is closed and emptied before anything reads it, so records left by an earlier
        // test can't reach this one.
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        DataStorage::Clear();
        UserAttribute::Reset();
        // A failed load ends SetUp here, and gtest then skips the test body but still runs
        // TearDown, with the clock and the doubles below not yet set.
        ASSERT_TRUE(Load(config_test::SourceDir() + "/content")) << init().result().reason;
        deviceClock = std::make_shared<engine::ManualClock>(kNowMs);
        // Without this the clock could move between two reads, and checks against an exact second
        // would depend on timing.
        deviceClock->SetAutoAdvance(false);
        engine::Clock::Set(deviceClock);
        appData = std::make_shared<FixedClockAppData>();
        GameContext::Register<IAppData>(appData);
        controller = std::make_shared<RecordingGameController>();
        GameContext::Register<IGameController>(controller);
        battleService = std::make_shared<RecordingBattleService>();
        BattleService::SetInstance(battleService);
        RegisterScriptModelStandIns();
    }

    void TearDown() override {
        // The models leave GameContext before the app data and the controller they may look up
        // there.
        UnregisterModels();
        GameContext::Unregister<IAppData>();
        GameContext::Unregister<IGameController>();
        UnregisterScriptModelStandIns();
        engine::PlayerPrefs::DeleteAll();
        ConfigLoadTest::TearDown();
    }

    // The records made and read, then the models in the start-up order.
    void StartModels() {
        // On a second call the former set is still registered and still owned by the members
        // below. It is taken out of GameContext first, and each old model is let go when its
        // member is assigned again.
        UnregisterModels();
        // Only DataStorage is cleared, not PlayerPrefs. That is what makes a second call a
        // restart: the new models read back what the former set saved.
        DataStorage::Clear();
        LocalPrstData::PreinitLocalPrstData();
        common = std::make_shared<CommonModel>();
        GameContext::Register<CommonModel>(common);
        common->Preinit();
        hub = std::make_shared<ModelData>();
        hub->Preinit();
        // With a custom proxy the recording pointer is set to null, so such a test must go through
        // activeProxy. Otherwise both pointers share one object, and both must be reset before it
        // can be destroyed.
        if (makeProxy) {
            proxy = nullptr;
            activeProxy = makeProxy();
        } else {
            proxy = std::make_shared<TestModelProxy>();
            activeProxy = proxy;
        }
        // The proxy gets the hub only after the hub's own Preinit, and it is registered before
        // InitLocalPrstData and before the other models are made.
        activeProxy->Preinit(hub);
        GameContext::Register<IModelProxy>(std::static_pointer_cast<IModelProxy>(activeProxy));
        LocalPrstData::InitLocalPrstData({});
        battle = std::make_shared<BattleModel>();
        product = std::make_shared<ProductModel>();
        sevenDays = std::make_shared<SevenDaysLoginModel>();
        daily = std::make_shared<DailyMissionModel>();
        GameContext::Register<BattleModel>(battle);
        GameContext::Register<ProductModel>(product);
        GameContext::Register<SevenDaysLoginModel>(sevenDays);
        GameContext::Register<DailyMissionModel>(daily);
        fighter = std::make_shared<FighterModel>();
        FighterModel::Register(fighter);
        talent = std::make_shared<TalentModel>();
        equip = std::make_shared<EquipModel>();
        gem = std::make_shared<GemModel>();
        GemModel::Register(gem);
        power = std::make_shared<CombatPowerModel>();
        GameContext::Register<TalentModel>(talent);
        GameContext::Register<EquipModel>(equip);
        GameContext::Register<CombatPowerModel>(power);
        // Initialisation starts only when the whole set is created and registered, so an Init can
        // look up a neighbour that is itself initialised later. Moving an Init up among the
        // registrations would take that away.
        hub->Init();
        activeProxy->Init();
        common->Init(hub);
        fighter->Init(hub);
        talent->Init(hub);
        equip->Init();
        battle->Init(hub);
        product->Init(hub);
        sevenDays->Init(hub);
        daily->Init(hub);
        gem->Init(hub);
        // A separate step that follows the gem model's Init and comes before the combat power
        // model's Init.
        gem->InitGemGroupAndGemSlot();
        power->Init(hub);
    }

    // Removes the registrations but not the fixture's own pointers, so the models stay alive until
    // those are reset or replaced. A model newly registered in StartModels needs its counterpart
    // here, or it stays in GameContext after the test.
    void UnregisterModels() {
        GameContext::Unregister<CommonModel>();
        // StartModels does not register this one itself; it is removed here so that one registered
        // by other means does not outlast the set.
        GameContext::Unregister<ITextLocalization>();
        GameContext::Unregister<IModelProxy>();
        GameContext::Unregister<BattleModel>();
        GameContext::Unregister<ProductModel>();
        GameContext::Unregister<SevenDaysLoginModel>();
        GameContext::Unregister<DailyMissionModel>();
        FighterModel::Unregister();
        GemModel::Unregister();
        GameContext::Unregister<TalentModel>();
        GameContext::Unregister<EquipModel>();
        GameContext::Unregister<CombatPowerModel>();
    }

    // Reads the saved text itself and not a model's memory, so a match proves that the value was
    // written.
    static std::string Stored(const std::string& key) { return engine::PlayerPrefs::GetString(key); }
    // A server equipment piece: entity id, kind, level, grade.
    static RmtUserData::EquipComp Comp(int32_t id, int32_t compId, int32_t lv = 1, int32_t gr = 1) {
        RmtUserData::EquipComp comp;
        comp.id = id;
        comp.comp_id = compId;
        comp.lv = lv;
        comp.gr = gr;
        return comp;
    }

    // gtest builds a new fixture object for each test, so these pointers start out null and the
    // model ones stay so until StartModels. TearDown does not reset them: they are released when
    // the fixture is destroyed, in reverse order of declaration, power first and the device clock
    // last.
    std::shared_ptr<engine::ManualClock> deviceClock;
    std::shared_ptr<FixedClockAppData> appData;
    std::shared_ptr<RecordingGameController> controller;
    std::shared_ptr<RecordingBattleService> battleService;
    std::shared_ptr<CommonModel> common;
    std::shared_ptr<ModelData> hub;
    std::shared_ptr<TestModelProxy> proxy;  // null when makeProxy made the proxy
    // Set before StartModels: makes the proxy in place of the recording one (the offline proxy).
    std::function<std::shared_ptr<AbstractModelProxy>()> makeProxy;
    // Set whichever proxy is in use, so code meant for both kinds of set-up goes through this
    // pointer.
    std::shared_ptr<AbstractModelProxy> activeProxy;
    std::shared_ptr<BattleModel> battle;
    std::shared_ptr<ProductModel> product;
    std::shared_ptr<SevenDaysLoginModel> sevenDays;
    std::shared_ptr<DailyMissionModel> daily;
    std::shared_ptr<FighterModel> fighter;
    std::shared_ptr<GemModel> gem;
    std::shared_ptr<TalentModel> talent;
    std::shared_ptr<EquipModel> equip;
    std::shared_ptr<CombatPowerModel> power;
};

}  // namespace modelstest
