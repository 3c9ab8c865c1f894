#include "app/startup/MVCInitializer.h"

#include <algorithm>
#include <exception>

#include "app/startup/ActorModelSeam.h"
#include "app/startup/FighterPreviewModelSeam.h"
#include "battle/core/EmittingPresetSource.h"
#include "config/DataInitializer.h"
#include "data/BattleModel.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/DailyMissionModel.h"
#include "data/DataStorage.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/LocalModelProxy.h"
#include "data/LocalPrstData.h"
#include "data/ModelData.h"
#include "data/ProductModel.h"
#include "data/PrstDataUtil.h"
#include "data/RankListModel.h"
#include "data/RemoteModelProxy.h"
#include "data/ScriptModelStandIns.h"
#include "data/ServiceSet.h"
#include "data/SevenDaysLoginModel.h"
#include "data/TalentModel.h"
#include "data/TalentServiceRmt.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/GameContext.h"
#include "foundation/IHostEvents.h"
#include "lua/LuaClient.h"
#include "lua/LuaConfigScriptSide.h"
#include "net/RemoteService.h"
#include "net/ServiceSeams.h"
#include "stage/BattleDataSeams.h"
#include "stage/BattleModelSeam.h"
#include "platform/PlatformAccountSeam.h"
#include "stage/BattleStateParts.h"
#include "stage/BattleSuitModel.h"
#include "stage/ModelProxySeam.h"
#include "stage/PlayerModelSeams.h"
#include "ui/framework/frame/UIManager.h"

namespace {
std::unique_ptr<MVCInitializer>& Instance() {
    static std::unique_ptr<MVCInitializer> instance;
    return instance;
}
}  // namespace

namespace {
// The run's models and what they registered go with the run.
const engine::RunScope::Entry instanceEntry("MVCInitializer", &MVCInitializer::Reset,
                                            [] { return Instance() != nullptr; });
}  // namespace

MVCInitializer* MVCInitializer::impl() { return Instance().get(); }

namespace {
// The registration owns what the set-up made; the set-up reaches the model the locator answers, which is
// the one registered first when there was one already.
template <class T>
ModelRef<T> Registered(std::shared_ptr<T> made) {
    GameContext::Register<T>(std::move(made));
    return GameContext::Retrieve<T>();
}
}  // namespace

void MVCInitializer::Step(const std::string& name) {
    steps.push_back(name);
    engine::Debug::LogDebug("[mvc] " + name);
}

void MVCInitializer::Fail(const std::string& step, const std::string& reason) {
    initFailed = true;
    failedStep = step;
    failure = reason;
    engine::Debug::LogError("[mvc] The data set-up stopped at \"" + step + "\": " + reason);
    if (IHostEvents* host = CurrentHostEvents())
        host->OnStartupFailed(IHostEvents::Stage::DataSetUp, step, reason);
}

void MVCInitializer::Setup() {
    if (!Instance()) Instance() = std::make_unique<MVCInitializer>();
    MVCInitializer& self = *Instance();

    self.dataInitializer = std::make_shared<DataInitializer>();
    self.dataInitializer->SetScriptSide(std::make_shared<QVLua::LuaConfigScriptSide>());
    self.dataInitializer->SetPlayerDataSide(std::make_shared<PlayerDataConfigSide>());
    self.Step("Setup: version record, language table and table holders");
    self.dataInitializer->PreinitConfig();

    self.Step("Setup: records core, running, trackuser");
    LocalPrstData::PreinitLocalPrstData();

    self.Step("Setup: CommonModel");
    self.commonModel = Registered(std::make_shared<CommonModel>());
    self.commonModel->Preinit();

    self.Step("Setup: ModelData and the model proxy");
    self.modelData = std::make_shared<ModelData>();
    self.modelData->Preinit();
    std::shared_ptr<AbstractModelProxy> proxy;
    if (ServiceSet::IsOffline())
        proxy = std::make_shared<LocalModelProxy>();
    else
        proxy = std::make_shared<RemoteModelProxy>();
    proxy->Preinit(self.modelData);
    GameContext::Register<IModelProxy>(std::static_pointer_cast<IModelProxy>(proxy));
    self.modelProxy = std::dynamic_pointer_cast<AbstractModelProxy>(GameContext::Retrieve<IModelProxy>());
    PrstDataUtil::SetModelData(self.modelData);

    // The domain models that exist so far, made and registered in the set-up order.
    self.Step(
        "Setup: models ProductModel, BattleModel, SevenDaysLoginModel, DailyMissionModel, FighterModel, "
        "TalentModel, EquipModel, GemModel, CombatPowerModel, RankListModel");
    self.productModel = Registered(std::make_shared<ProductModel>());
    self.battleModel = Registered(std::make_shared<BattleModel>());
    GameContext::Register<IBattleModel>(std::static_pointer_cast<IBattleModel>(self.battleModel.lock()));
    GameContext::Register<IBattlingStageRecord>(
        std::static_pointer_cast<IBattlingStageRecord>(self.battleModel.lock()));
    self.sevenDaysLoginModel = Registered(std::make_shared<SevenDaysLoginModel>());
    self.dailyMissionModel = Registered(std::make_shared<DailyMissionModel>());
    FighterModel::Register(std::make_shared<FighterModel>());
    self.fighterModel = GameContext::Retrieve<FighterModel>();
    // The UI's fighter preview reads the preview names through its own interface.
    GameContext::Register<IFighterPreviewModel>(std::make_shared<FighterPreviewModelSeam>(self.fighterModel));
    self.talentModel = Registered(std::make_shared<TalentModel>());
    self.equipModel = Registered(std::make_shared<EquipModel>());
    GemModel::Register(std::make_shared<GemModel>());
    self.gemModel = GameContext::Retrieve<GemModel>();
    self.combatPowerModel = Registered(std::make_shared<CombatPowerModel>());
    self.rankListModel = Registered(std::make_shared<RankListModel>());
    // The equipment's attack per second reads the battle's bullet-pattern presets.
    GameContext::Register<IEmittingPresetSource>(std::make_shared<EmittingPresetSource>());
    // The battle state reads the models above through its own seams.
    InstallBattleStateParts();
    GameContext::Register<IBattleStageModel>(
        std::make_shared<BattleModelSeam>(self.battleModel, self.commonModel));
    GameContext::Register<IBattleModelProxySide>(std::make_shared<ModelProxySeam>(self.modelProxy));
    GameContext::Register<IBattleFighterModel>(std::make_shared<FighterModelSeam>(self.fighterModel));
    GameContext::Register<IBattleEquipModel>(std::make_shared<EquipModelSeam>(self.equipModel));
    GameContext::Register<IBattleTalentModel>(std::make_shared<TalentModelSeam>(self.talentModel));
    GameContext::Register<IBattleCommonModel>(std::make_shared<CommonModelSeam>(self.commonModel));
    GameContext::Register<IBattleActorModel>(std::make_shared<ActorModelSeam>());
    GameContext::Register<IBattleSuitModel>(std::make_shared<BattleSuitModel>());
    // The account requests send the platform controller's ready WeChat open id.
    if (!GameContext::Main().Contains<IPlatformController>())
        GameContext::Register<IPlatformController>(std::make_shared<platform::PlatformAccountSeam>());
}

engine::Routine MVCInitializer::Init() {
    MVCInitializer* self = impl();
    if (self == nullptr) {
        engine::Debug::LogError("[mvc] Init before Setup");
        co_return;
    }
    co_yield CoroutineStarter::StartCoroutine(self->RunInit());
}

engine::Routine MVCInitializer::RunInit() {
    initFinished = false;
    initFailed = false;
    // 1. The script host and the scripts' models.
    Step("Init: Lua host and LuaInitModels");
    try {
        QVLua::LuaClient::Instance()->Init();
        const std::vector<std::string> found = QVLua::LuaConfigScriptSide::InitModels();
        scriptModels = found;
        std::string missing;
        for (const std::string& key : QVLua::LuaConfigScriptSide::ModelKeys())
            if (std::find(found.begin(), found.end(), key) == found.end())
                missing += (missing.empty() ? "" : ", ") + key;
        if (!missing.empty()) {
            Fail("LuaInitModels", "the scripts registered no " + missing);
            co_return;
        }
    } catch (const std::exception& e) {
        Fail("LuaInitModels", e.what());
        co_return;
    }
    co_yield nullptr;

    // 2. Every configuration table.
    Step("Init: configuration tables");
    co_yield CoroutineStarter::StartCoroutine(dataInitializer->SetConfigTables());
    const ConfigLoadResult& tables = dataInitializer->result();
    if (!tables.succeeded) {
        Fail("SetConfigTables",
             (tables.table.empty() ? "" : tables.table + ": ") + tables.step + ": " + tables.reason);
        co_return;
    }
    // The stand-ins answer for the script-side models the scripts do not provide yet; after the table
    // load, so the scripts' "EquipSuitConfig" is kept.
    RegisterScriptModelStandIns();

    try {
        // 3. The remaining records and the hub.
        Step("Init: remaining records and ModelData");
        LocalPrstData::InitLocalPrstData([] { QVLua::LuaConfigScriptSide::InitLocalPrstData(); });
        modelData->Init();

        // 4. The game-server client, showing its wait panel and hints through the UI front. The front is
        // looked up at each call: it belongs to the main scene, and a run without it still says what the
        // player would have seen.
        Step("Init: RemoteService");
        RemoteService::Init(
            [](bool waiting) {
                if (Veltrane::UIManager* front = Veltrane::UIManager::main())
                    front->SetWaitNetRespView(waiting);
                else
                    engine::Debug::LogDebug(std::string("[net] wait panel ") + (waiting ? "shown" : "hidden") +
                                       " (no UI front)");
            },
            [](const std::string& key) {
                if (Veltrane::UIManager* front = Veltrane::UIManager::main())
                    front->ShowTipsText(key);
                else
                    engine::Debug::Log("[net] tip: " + key + " (no UI front)");
            });

        // 5. The model proxy and the models.
        Step(
            "Init: model proxy and models CommonModel, FighterModel, TalentModel, EquipModel, BattleModel, "
            "ProductModel, SevenDaysLoginModel, DailyMissionModel, GemModel, CombatPowerModel, "
            "RankListModel");
        modelProxy->Init();
        commonModel->Init(modelData);
        fighterModel->Init(modelData);
        talentModel->Init(modelData);
        // The talent upgrade goes to the game server; the shared service holder cannot know that class.
        if (!ServiceSet::IsOffline()) TalentService::SetInstance(std::make_shared<TalentServiceRmt>());
        equipModel->Init();
        battleModel->Init(modelData);
        productModel->Init(modelData);
        sevenDaysLoginModel->Init(modelData);
        dailyMissionModel->Init(modelData);
        gemModel->Init(modelData);
        gemModel->InitGemGroupAndGemSlot();
        combatPowerModel->Init(modelData);
        rankListModel->Init();

        // 6. The scripts' own set-up.
        Step("Init: LuaInit");
        QVLua::LuaClient::CallLua("LuaInit");
    } catch (const std::exception& e) {
        Fail(steps.back(), e.what());
        co_return;
    }
    initFinished = true;
}

void MVCInitializer::Reset() {
    if (Instance()) {
        // Every service made for this run goes; the next run makes its own of the set then chosen.
        ServiceSet::Select(ServiceSet::Current());
        if (Instance()->dataInitializer) Instance()->dataInitializer->UnregisterHolders();
        PrstDataUtil::SetModelData(nullptr);
        // The common model serves the language table too; left registered, it would outlive the run and
        // answer for the next run's model.
        if (CommonModel* common = Instance()->commonModel.get();
            common != nullptr && GameContext::Main().Contains<ITextLocalization>() &&
            GameContext::Retrieve<ITextLocalization>().get() == static_cast<ITextLocalization*>(common))
            GameContext::Unregister<ITextLocalization>();
        GameContext::Unregister<IModelProxy>();
        GameContext::Unregister<IPlatformController>();
        GameContext::Unregister<CommonModel>();
        GameContext::Unregister<ProductModel>();
        GameContext::Unregister<BattleModel>();
        GameContext::Unregister<IBattleModel>();
        GameContext::Unregister<IBattlingStageRecord>();
        GameContext::Unregister<SevenDaysLoginModel>();
        GameContext::Unregister<DailyMissionModel>();
        FighterModel::Unregister();
        GameContext::Unregister<IFighterPreviewModel>();
        GemModel::Unregister();
        GameContext::Unregister<TalentModel>();
        GameContext::Unregister<EquipModel>();
        GameContext::Unregister<CombatPowerModel>();
        GameContext::Unregister<RankListModel>();
        GameContext::Unregister<IEmittingPresetSource>();
        GameContext::Unregister<IBattleStageModel>();
        GameContext::Unregister<IBattleModelProxySide>();
        GameContext::Unregister<IBattleFighterModel>();
        GameContext::Unregister<IBattleEquipModel>();
        GameContext::Unregister<IBattleTalentModel>();
        GameContext::Unregister<IBattleCommonModel>();
        GameContext::Unregister<IBattleActorModel>();
        GameContext::Unregister<IBattleSuitModel>();
        UnregisterScriptModelStandIns();
        DataStorage::Clear();
    }
    Instance().reset();
}
