/*
 * Builds a whole battle scene in SetUp, so that a test can step frames through the stage
 * controller and look at the outcome. Types and services are registered first, then the scene
 * objects are made and wired into the controller, then InitFramework runs, and last the pools get
 * their asset sets. Doubles take the place of the models, the analytics and the game controller,
 * and the fixture keeps a pointer to each so that tests can set inputs and read recordings.
 * TearDown clears the stage and then takes out the static registrations, which would otherwise
 * reach the next test.
 */
#pragma once

// A headless battle scene around the real stage controller, over the sample content: the battle camera and
// the viewport from their templates (the controller sits on the viewport's object), the unit, effect,
// bullet and item managers each with its pool, the two updaters and the shot timer. SetUp runs the
// controller's framework set-up and gives the pools the sample asset sets, as the base resources would.

#include <memory>
#include <string>

#include "../battle/actors/ManagerTestSupport.h"
#include "../battle/core/BattleTestSupport.h"
#include "BattleDataTestSupport.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BattleModelProxy.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/EffectPlayer.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/ItemManager.h"
#include "battle/actors/ObjManagerProxy.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "battle/core/ItemPool.h"
#include "config/BaseConfig.h"
#include "config/BattleBuffDef.h"
#include "config/BattleUnitConfig.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/ui/UITypes.h"
#include "foundation/CameraShake.h"
#include "foundation/GameContext.h"
#include "foundation/ImageEffects.h"
#include "stage/BattleDataSeams.h"
#include "stage/IGameController.h"
#include "stage/StageController.h"
#include "support/BattleDataDoubles.h"
#include "support/RecordingStageGameController.h"
#include "support/SceneLoadLayer.h"

namespace stage_test {

// Tests derive from this and find the scene ready in the protected members; the content reading
// comes from the base fixture.
class StageSceneTest : public battle_test::ContentTest {
protected:
    // The one id shared by the stage and the static proxies; TearDown clears the proxies under the
    // same number, so both sides must use this constant.
    static constexpr int32_t kBattleId = 5;

    void SetUp() override {
        ContentTest::SetUp();
        // Asset loads over the catalog with scene loads, which the map and the event scenes use.
        sceneLayer = std::make_shared<testsupport::SceneLoadLayer>();
        // The layer is replaced before the first LoadAsset below, so the templates and asset sets
        // are loaded through it too.
        Veltrane::ResourceManager::SetAssetLayer(sceneLayer);
        engine::RegisterUITypes();
        RegisterBattleActorTypes();
        engine::GameObject::Create("[GameTimer]")->AddComponent<GameTimer>();
        // Read after the component is added, as the instance is the timer just created.
        timer = GameTimer::instance();

        auto base = std::make_shared<BaseConfig>();
        // A valid table with no rows. It fills the other six arguments of FromJson, so that only
        // the items have content.
        const std::string empty = R"({"array": []})";
        // The sample items, item 2 (what a unit dying on the parkour course drops) among them.
        const std::string itemTable =
            battle_test::ReadFile(battle_test::SourceDir() + "/content/Config_QUILLON/item_def.json");
        base->FromJson(itemTable, empty, empty, empty, empty, empty, empty);
        baseConfig = base;
        GameContext::Register<BaseConfig>(base);
        stages = MakeStageConfig();
        GameContext::Register<StageConfig>(stages);
        // The names are set before the models are registered. Fighter_2 is also registered as a
        // prefab in the unit pool at the end of SetUp, so change both together.
        fighterModel->unitName = "Fighter_2";
        actorModel->unitName = "SampleRunner";
        // The locator shares these objects with the fixture, so a test that changes a double
        // through its member changes what the battle code gets from the locator.
        GameContext::Register<IBattleStageModel>(battleModel);
        GameContext::Register<IBattleFighterModel>(fighterModel);
        GameContext::Register<IBattleActorModel>(actorModel);
        GameContext::Register<IBattleModelProxySide>(modelProxy);
        GameContext::Register<IBattleAnalytics>(analytics);
        GameContext::Register<IStageGameController>(gameController);
        // The configuration facade over the sample entity tables and the fixture's stage tables.
        auto unitTables = std::make_shared<BattleUnitConfig>();
        const std::string folder = battle_test::SourceDir() + "/content/Config_QUILLON/";
        unitTables->FromJson(battle_test::ReadFile(folder + "entity_property.json"),
                             battle_test::ReadFile(folder + "entity_property_levels.json"));
        GameContext::Register<BattleUnitConfig>(unitTables);
        GameContext::Register<BattleBuffConfig>(std::make_shared<BattleBuffConfig>());
        // Built after the stage, base, unit and buff tables are registered, so that it finds them
        // in the locator.
        facade = std::make_unique<BattleModelProxy>();

        auto* camTemplate = engine::AssetCatalog::LoadAsset<engine::GameObject>("BattleScene/BattleCamera");
        auto* vpTemplate = engine::AssetCatalog::LoadAsset<engine::GameObject>("BattleScene/BattleViewport");
        ASSERT_NE(camTemplate, nullptr);
        ASSERT_NE(vpTemplate, nullptr);
        // Instantiate makes a scene copy, and the components are taken from the copy, so tests do
        // not change the loaded template.
        engine::GameObject* camGo = engine::Instantiate(camTemplate);
        camera = camGo->GetComponent<engine::Camera>();
        shake = camGo->GetComponent<CameraShake>();
        engine::GameObject* stageGo = engine::Instantiate(vpTemplate);
        viewport = stageGo->GetComponent<BattleViewportController>();
        stage = stageGo->AddComponent<StageController>();
        // The id, camera and proxies are set before InitFramework.
        stage->m_Id = kBattleId;
        stage->stageCamera = camera;
        // One facade fills both roles, so the unit side and the config side read the same tables.
        stage->unitModelProxy = facade.get();
        stage->configFacade = facade.get();

        // Each of the four managers shares its game object with its pool, which is added right
        // after it.
        unitMgr = actors_test::MakeManager<BattleUnitManager>("UnitManager");
        units = unitMgr->gameObject()->AddComponent<BattleUnitPool>();
        effectMgr = actors_test::MakeManager<EffectManager>("EffectManager");
        effects = effectMgr->gameObject()->AddComponent<EffectPool>();
        bulletMgr = actors_test::MakeManager<BulletManager>("BulletManager");
        bullets = bulletMgr->gameObject()->AddComponent<BulletPool>();
        itemMgr = actors_test::MakeManager<ItemManager>("ItemManager");
        items = itemMgr->gameObject()->AddComponent<ItemPool>();
        engine::GameObject* updaters = engine::GameObject::Create("[Updaters]");
        bulletUpdater = updaters->AddComponent<BulletUpdater>();
        emittingUpdater = updaters->AddComponent<EmittingUpdater>();
        bgMgr = engine::GameObject::Create("BackgroundManager")->AddComponent<BackgroundManager>();
        // The controller gets its managers and updaters by hand here, and they must be in place
        // before InitFramework uses them.
        stage->bgM = bgMgr;
        stage->unitM = unitMgr;
        stage->effectM = effectMgr;
        stage->bulletM = bulletMgr;
        stage->itemM = itemMgr;
        stage->emittingUpdater = emittingUpdater;
        stage->bulletUpdater = bulletUpdater;

        stage->InitFramework();

        // For each pool the asset set comes first, since RegisterAllPrefabs has nothing to work
        // from until it is given. This runs after InitFramework, so a test sees full pools only
        // once SetUp is done.
        units->InitAssetSet(
            engine::AssetCatalog::LoadAsset<BattleUnitAssetSet>("BattleAssetSet/BattleUnitAssetSet"));
        units->RegisterAllPrefabs();
        effects->InitAssetSet(
            engine::AssetCatalog::LoadAsset<EffectAssetSet>("BattleAssetSet/EffectAssetSet"));
        effects->RegisterAllPrefabs();
        bullets->InitAssetSet(
            engine::AssetCatalog::LoadAsset<BulletAssetSet>("BattleAssetSet/BulletAssetSet"));
        bullets->RegisterAllPrefabs();
        items->InitAssetSet(engine::AssetCatalog::LoadAsset<ItemAssetSet>("BattleAssetSet/ItemAssetSet"));
        items->RegisterAllPrefabs();
        units->RegisterPrefab("Fighter_2");
        // A plain pointer into the controller's own battle data. It must be fetched again if a
        // test makes the stage replace that object.
        data = stage->battleData.get();
    }
    void TearDown() override {
        // Clear runs first, while the services and managers it may need are still there.
        stage->Clear();
        RunningStage::Set(nullptr);
        ObjManagerProxy::Register(kBattleId, nullptr);
        EffectPlayer::Register(kBattleId, nullptr);
        GameContext::Unregister<BaseConfig>();
        GameContext::Unregister<StageConfig>();
        GameContext::Unregister<IBattleStageModel>();
        GameContext::Unregister<IBattleFighterModel>();
        GameContext::Unregister<IBattleActorModel>();
        GameContext::Unregister<IBattleModelProxySide>();
        GameContext::Unregister<IBattleAnalytics>();
        GameContext::Unregister<IStageGameController>();
        GameContext::Unregister<BattleUnitConfig>();
        GameContext::Unregister<BattleBuffConfig>();
        // The time scale is global, so a test that slowed or stopped time would otherwise affect
        // the next one.
        engine::Time::SetTimeScale(1.0f);
        ContentTest::TearDown();
    }

    // Steps until the state's mark is set, at most the given frames; whether it was set.
    bool StepUntilFinished(StageState state, int maxFrames = 60) {
        // The mark is tested before each step, so a finished state costs no frames. With maxFrames
        // 3 and a mark set by the third step, the loop ends at i = 3 and the last check still
        // returns true. With 0 it only reports.
        for (int i = 0; i < maxFrames && !stage->IsStateFinished(state); ++i) Step();
        return stage->IsStateFinished(state);
    }
    // The analytics lines that start with the text.
    std::vector<std::string> AnalyticsOf(const std::string& prefix) const {
        std::vector<std::string> out;
        // rfind from position 0 can match only at the start: the prefix "ab" takes "abc" but not
        // "cab". An empty prefix takes all lines. The result is a copy in recorded order, and the
        // recording is not cleared.
        for (const std::string& line : analytics->calls)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    std::shared_ptr<testsupport::SceneLoadLayer> sceneLayer;
    // The controller holds plain pointers to this object, so it must live as long as the stage is
    // in use.
    std::unique_ptr<BattleModelProxy> facade;
    std::shared_ptr<StageConfig> stages;
    // The doubles are made with the fixture object, before SetUp, which is why SetUp can fill in
    // names without creating them.
    std::shared_ptr<testsupport::FakeBattleStageModel> battleModel =
        std::make_shared<testsupport::FakeBattleStageModel>();
    std::shared_ptr<testsupport::FakeFighterModel> fighterModel =
        std::make_shared<testsupport::FakeFighterModel>();
    std::shared_ptr<testsupport::FakeActorModel> actorModel = std::make_shared<testsupport::FakeActorModel>();
    std::shared_ptr<testsupport::FakeModelProxySide> modelProxy =
        std::make_shared<testsupport::FakeModelProxySide>();
    std::shared_ptr<testsupport::RecordingBattleAnalytics> analytics =
        std::make_shared<testsupport::RecordingBattleAnalytics>();
    std::shared_ptr<testsupport::RecordingStageGameController> gameController =
        std::make_shared<testsupport::RecordingStageGameController>();
    // The same object that is registered in the locator, kept so that a test can reach the item
    // table directly.
    std::shared_ptr<BaseConfig> baseConfig;
    // From here on the pointers do not own anything: the components belong to their game objects
    // and the battle data to the controller. They are null until SetUp fills them.
    GameTimer* timer = nullptr;
    engine::Camera* camera = nullptr;
    CameraShake* shake = nullptr;
    BattleViewportController* viewport = nullptr;
    StageController* stage = nullptr;
    BattleData* data = nullptr;
    BackgroundManager* bgMgr = nullptr;
    BattleUnitManager* unitMgr = nullptr;
    BattleUnitPool* units = nullptr;
    EffectManager* effectMgr = nullptr;
    EffectPool* effects = nullptr;
    BulletManager* bulletMgr = nullptr;
    BulletPool* bullets = nullptr;
    ItemManager* itemMgr = nullptr;
    ItemPool* items = nullptr;
    BulletUpdater* bulletUpdater = nullptr;
    EmittingUpdater* emittingUpdater = nullptr;
};

}  // namespace stage_test
