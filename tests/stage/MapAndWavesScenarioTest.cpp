// The map and the waves of the sample stages, headless over the sample content as the program loads it:
// every table, the stage's asset sets, its map scene, the surprise scene and the scenery templates.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../battle/actors/MapTestSupport.h"
#include "../battle/core/RecordingProgress.h"
#include "PoolBattleTestSupport.h"
#include "battle/actors/BackgroundPool.h"
#include "battle/actors/BackgroundTile.h"
#include "battle/actors/BattleMapData.h"
#include "battle/actors/BattleModelProxy.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/KQDayWater.h"
#include "battle/actors/UnitPathManager.h"
#include "battle/core/BattleEffect.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/EffectPool.h"
#include "config/DataInitializer.h"
#include "config/GameConst.h"
#include "config/StageConfig.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/GameContext.h"
#include "stage/BattleData.h"
#include "stage/StageResLoader.h"
#include "stage/StageRunData.h"
#include "support/BattleDataDoubles.h"

namespace {

using Names = std::vector<std::string>;
using stage_test::PoolBattle;

class MapAndWavesScenarioTest : public map_test::MapContentTest {
protected:
    void SetUp() override {
        MapContentTest::SetUp();
        engine::RegisterAudioTypes();
        engine::RegisterPhysicsTypes();
        // The battle templates' collider fields are read once the collider types are known; the walking
        // units' legs are actor parts.
        RegisterBattleCoreTypes();
        RegisterBattleActorTypes();
        tables.PreinitConfig();
        ASSERT_TRUE(tables.LoadConfigTables(engine()));
        stages = GameContext::Retrieve<StageConfig>();
        model = std::make_shared<testsupport::FakeBattleStageModel>();
        GameContext::Register<IBattleStageModel>(model);
        engine::Random::InitState(11);

        engine::GameObject* pools = engine::GameObject::Create("[Pools]");
        battle.units = pools->AddComponent<BattleUnitPool>();
        battle.bullets = pools->AddComponent<BulletPool>();
        battle.effects = pools->AddComponent<EffectPool>();
        battle.paths = &paths;
        // The pools take their asset sets as at start-up.
        battle.InitContentAssetSets();
        data.ResolveInjectedMembers();
        runData.Init(&battle, &data);
        loader.ResolveInjectedMembers();
        fighters = std::make_shared<testsupport::FakeFighterModel>();
        fighters->usedFighterId = 1;
        fighters->unitName = "player01";
        loader.fighterModel = fighters;
        loader.Init(&battle, &data, &runData);
    }
    void TearDown() override {
        GameContext::Unregister<IBattleStageModel>();
        tables.UnregisterHolders();
        MapContentTest::TearDown();
    }

    // The stage's battle record and its waves' triggers, as a stage load prepares them.
    void SelectStage(const std::shared_ptr<const StageData::Conf>& stage) {
        data.currStageType = StageData::StageType::Normal;
        data.currStageConf = stage;
        data.PrepareStageData();
        runData.InitBattleBatchTriggers();
    }
    // The first sample stage whose waves name an environment.
    std::shared_ptr<const StageData::Conf> StageWithEnvironment() {
        for (const auto& [id, stage] : stages->stageDic) {
            if (!stage) continue;
            SelectStage(stage);
            if (!data.currMapSettings.envResList.empty()) return stage;
        }
        return nullptr;
    }
    bool RunAll(engine::Routine routine) {
        engine::Coroutine running = CoroutineStarter::StartCoroutine(std::move(routine));
        for (int i = 0; i < 600 && running.IsRunning(); ++i) Step();
        return !running.IsRunning();
    }

    DataInitializer tables;
    std::shared_ptr<StageConfig> stages;
    std::shared_ptr<testsupport::FakeBattleStageModel> model;
    std::shared_ptr<testsupport::FakeFighterModel> fighters;
    PoolBattle battle{1};
    UnitPathManager paths;
    Veltrane::Data::BattleData data;
    StageRunData runData;
    StageResLoader loader;
};

TEST_F(MapAndWavesScenarioTest, TheStageMapLoadsScrollsTurnsToItsBossTilesAndUnloads) {
    ASSERT_NE(StageWithEnvironment(), nullptr);
    const MapSettings settings = data.currMapSettings;

    // The map manager as the battle scene authors it.
    engine::GameObject* camGo = engine::GameObject::Create("StageCamera");
    camGo->transform()->SetPosition({0.0f, 20.0f, 15.0f});
    camGo->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* camera = camGo->AddComponent<engine::Camera>();
    engine::GameObject* go = engine::GameObject::Create("Background");
    go->AddComponent<BackgroundPool>();
    auto* map = go->AddComponent<BackgroundManager>();
    map->entranceEvnName = "Evn_entrance";
    map->portalEvnName = "Evn_portal";
    map->guideAircraftName = "Evn_guide_aircraft";
    int tileEvents = 0;
    map->onMapTileChanged().AddListener([&] { ++tileEvents; });

    // The map scene loads additively with progress; its render settings, lights and water apply.
    battle_test::RecordingProgress progress;
    ASSERT_TRUE(Run(map->InitAsync(&battle, settings, &progress, 8)));
    ASSERT_FALSE(map->mapLoadFailed);
    ASSERT_FALSE(layer_->sceneLoads.empty());
    EXPECT_EQ(layer_->sceneLoads[0].key, "StageScenes/" + settings.mapSceneName);
    EXPECT_EQ(layer_->sceneLoads[0].loadMode, engine::LoadSceneMode::Additive);
    EXPECT_TRUE(std::any_of(progress.reports.begin(), progress.reports.end(),
                            [](const auto& r) { return r.segment == 8; }));
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), map->mapData->ambientIntensity);
    EXPECT_TRUE(map->mainLight);
    EXPECT_FALSE(map->allLights.empty());
    ASSERT_TRUE(map->dayWater);
    ASSERT_TRUE(map->entranceEvn);
    ASSERT_TRUE(map->portalEvn);
    ASSERT_EQ(map->waveEnvDatas.size(), settings.envResList.size());
    EXPECT_EQ(map->waveEnvDatas[0].animationClips.size(), 3u);

    // Tiles are laid ahead of the view and retired behind it as the mileage grows; the water follows the
    // map's speed.
    map->SetBattlePlane(camera, engine::Plane(engine::Vector3::up(), 0.0f));
    map->InitTiles(0.0f, 30.0f);
    ASSERT_EQ(map->curTiles().size(), 1u);
    EXPECT_EQ(map->curTiles()[0]->resName, map->initTileName);
    map->isRun = true;
    map->overriedSpeed = 40.0f;
    for (int i = 0; i < 120; ++i) {
        map->UpdateState(kFrame, engine::Vector3::zero());
        Step();
    }
    EXPECT_NEAR(map->currMileage, 120 * kFrame * 40.0f, 0.05f);
    EXPECT_GE(map->tileIndex, 2);
    EXPECT_TRUE(log().Contains("RemoveTile: " + map->initTileName));
    EXPECT_FLOAT_EQ(map->dayWater->waterRelativeSpeedY, 40.0f);
    for (const auto& tile : map->curTiles()) {
        EXPECT_FALSE(tile->isReleased());
        // Every live tile still reaches into or beyond the bottom of the view.
        EXPECT_GE(tile->transform()->position().z + tile->tileSize, map->mapBottomBound.z);
    }

    // The scenery enters and exits: the entrance and the wave's environment hide when their exit clips end.
    map->SetEntranceEvnActive(true);
    map->EntranceEvnExit();
    const std::string env = settings.envResList[0];
    map->ResetBossEvnAnimation(env);
    map->SetBossEvnActive(env, true);
    map->BossEvnEnter();
    EXPECT_TRUE(map->IsBossEvnActive());
    map->BossEvnExit();
    for (int i = 0; i < 120; ++i) {
        map->UpdateState(kFrame, engine::Vector3::zero());
        Step();
    }
    EXPECT_FALSE(map->entranceEvn->isActive());
    EXPECT_FALSE(map->IsBossEvnActive());

    // The final boss: the boss-enter tile comes once, then boss-loop tiles only.
    map->useBossSpecialTile = true;
    ASSERT_TRUE(map->UseBossSpecialTile());
    map->isInBossTile = true;
    Names laid;
    const int32_t before = map->tileIndex;
    for (int i = 0; i < 240; ++i) {
        map->UpdateState(kFrame, engine::Vector3::zero());
        Step();
        const auto& last = map->curTiles().back();
        if (last->index > before &&
            (laid.empty() || laid.back() != last->resName + std::to_string(last->index)))
            laid.push_back(last->resName + std::to_string(last->index));
    }
    ASSERT_GE(laid.size(), 2u);
    EXPECT_EQ(laid[0].rfind(map->bossEnterTile->resName, 0), 0u) << laid[0];
    for (size_t i = 1; i < laid.size(); ++i)
        EXPECT_EQ(laid[i].rfind(map->originBossLoopTiles[0]->resName, 0), 0u) << laid[i];

    // Stopped, the water stands still; the map clears and its scene unloads.
    map->isRun = false;
    map->UpdateState(kFrame, engine::Vector3::zero());
    EXPECT_FLOAT_EQ(map->dayWater->waterRelativeSpeedY, 0.0f);
    const int eventsBefore = tileEvents;
    const size_t live = map->curTiles().size();
    map->Clear();
    EXPECT_EQ(tileEvents - eventsBefore, static_cast<int>(live));
    EXPECT_TRUE(map->curTiles().empty());
    EXPECT_TRUE(map->waveEnvDatas.empty());
    EXPECT_FALSE(BattleMapLoader::GetCurrScene().IsValid());
    Step(5);
    ASSERT_EQ(layer_->unloadedScenes.size(), 1u);
    EXPECT_FALSE(engine::SceneManager::GetSceneByName(settings.mapSceneName).isLoaded());
}

TEST_F(MapAndWavesScenarioTest, EachSampleStageDrawsItsWavesCommitsThemInTimeOrderAndLoadsItsResources) {
    // The server's plan of a battle: the drops of each wave, these three over and over.
    const std::vector<RmtUserData::DropIdValue> plan = {{{1, 2}}, {{3}}, {{5, 6}}};
    for (const auto& [id, stage] : stages->stageDic) {
        if (!stage) continue;
        SCOPED_TRACE(id);
        model->dropIds.clear();
        for (size_t w = 0; w < stage->waveId->size(); ++w) model->dropIds.push_back(plan[w % plan.size()]);
        log().Clear();
        SelectStage(stage);
        // A trigger group and its batch groups drawn for every wave.
        ASSERT_EQ(runData.batchTriggers.size(), data.currWaves.size());
        for (size_t w = 0; w < runData.batchTriggers.size(); ++w) {
            const auto& wave = runData.batchTriggers[w];
            // A surprise, store or surprise-plus wave is a choice, not a fight: it has no triggers.
            const auto type = static_cast<StageData::WaveType>(data.currWaves[w].waveType);
            if (type == StageData::WaveType::Surprise || type == StageData::WaveType::Store ||
                type == StageData::WaveType::SurprisePlus) {
                EXPECT_TRUE(wave.empty());
                continue;
            }
            ASSERT_FALSE(wave.empty());
            for (const auto& trigger : wave) EXPECT_FALSE(trigger.batches.empty());
        }

        // The stage's references are diffed against the pools and loaded with progress, the scenes with them.
        auto recorded = std::make_unique<battle_test::RecordingProgress>();
        battle_test::RecordingProgress* reports = recorded.get();
        loader.progressCollection = std::move(recorded);
        ASSERT_TRUE(RunAll(loader.InitBattleResources()));
        EXPECT_FALSE(reports->reports.empty());
        for (const std::string& unit : loader.unitNamesAdded)
            EXPECT_TRUE(battle.units->HasRegisteredPrefab(unit)) << unit;
        for (const std::string& unit : loader.unitNamesRemoved)
            EXPECT_FALSE(battle.units->HasRegisteredPrefab(unit)) << unit;
        ASSERT_TRUE(RunAll(loader.InitSupriseEnvScene()));
        EXPECT_TRUE(StageResLoader::IsSceneLoaded(StageResLoader::kSurpriseSceneName));

        // Each wave commits into time-ordered batches, and every enemy part of it knows its drop.
        for (int32_t w = 0; w < static_cast<int32_t>(runData.batchTriggers.size()); ++w) {
            data.currWaveIndex = w;
            data.currWaveIndexOfSegment = w;
            runData.CommitWaveData();
            if (runData.batchTriggers[static_cast<size_t>(w)].empty()) {
                // A choice wave spawns nothing, so nothing of it drops.
                EXPECT_TRUE(runData.waveBatches.empty()) << "wave " << w;
                continue;
            }
            ASSERT_FALSE(runData.waveBatches.empty()) << "wave " << w;
            EXPECT_EQ(runData.waveBatchDatas.size(), runData.waveBatches.size());
            EXPECT_TRUE(
                std::is_sorted(runData.waveBatches.begin(), runData.waveBatches.end(),
                               [](const auto& a, const auto& b) { return a.generateTime < b.generateTime; }));
            ASSERT_FALSE(runData.waveDropWeightDic.empty()) << "wave " << w;
            ASSERT_EQ(runData.waveItemDropDic.size(), runData.waveDropWeightDic.size()) << "wave " << w;
            // The server's drops of the wave are split over its parts, none lost.
            const std::vector<int32_t>& planned = model->dropIds[static_cast<size_t>(w) % 3].v;
            for (size_t j = 0; j < planned.size(); ++j) {
                int32_t total = 0;
                for (const auto& [part, drops] : runData.waveItemDropDic) total += drops[j].itemCount;
                EXPECT_EQ(total, BattleModelProxy::Inst().GetItemDropConf(planned[j])->countMax)
                    << "wave " << w;
            }
        }

        // A sweep collects the stage's planned drops into the battle record.
        data.BattleIDBDic().clear();
        runData.SetStageSweepDrops();
        EXPECT_FALSE(data.BattleIDBDic().empty());
        for (const std::string& line : log().Messages(engine::LogType::Error)) ADD_FAILURE() << line;
    }
}

}  // namespace
