/*
 * Prepares a StageRunData that a test can drive without content files, with small builders that
 * put rows into the config tables behind it. SetUp registers the empty tables and the stage model,
 * builds the proxy over them and then calls Init on the run data. A test next adds batches,
 * groups, drops or unit assets, picks the wave through CommitWave and looks at the run data. The
 * tables are shared with the service locator, so rows added after SetUp land in the registered
 * objects.
 */
#pragma once

// The stage run data over tables built in code: stage, base and unit tables registered in the service
// locator with a facade over them, the battle record, a battle double with a unit pool over an asset
// set built in code, and the server's plan of the battle as a double. The generator is seeded per test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../battle/core/BattleTestSupport.h"
#include "battle/actors/BattleModelProxy.h"
#include "battle/core/BattleUnitPool.h"
#include "config/BaseConfig.h"
#include "config/BattleBuffDef.h"
#include "config/BattleUnitConfig.h"
#include "config/ItemType.h"
#include "config/StageConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "foundation/GameContext.h"
#include "stage/BattleData.h"
#include "stage/StageRunData.h"
#include "support/BattleDataDoubles.h"
#include "support/EngineFixture.h"

namespace stage_run_test {

// Short form of one batch trigger, brace-initialised in this field order: {1.5f, 3, 10} is time
// 1.5, weight group 3 and group 10.
struct TriggerRow {
    float time;
    int32_t weightGroup;
    int32_t groupID;
};

class StageRunDataTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stages = std::make_shared<StageConfig>();
        base = std::make_shared<BaseConfig>();
        units = std::make_shared<BattleUnitConfig>();
        GameContext::Register<StageConfig>(stages);
        GameContext::Register<BaseConfig>(base);
        GameContext::Register<BattleUnitConfig>(units);
        GameContext::Register<BattleBuffConfig>(std::make_shared<BattleBuffConfig>());
        model = std::make_shared<testsupport::FakeBattleStageModel>();
        GameContext::Register<IBattleStageModel>(model);
        proxy = std::make_unique<BattleModelProxy>();
        // The proxy must be in place before Init. The run data gets plain addresses of fixture
        // members here and owns none of them.
        run.configProxy = proxy.get();
        run.Init(&battle, &data);
        // Row 1 in both AI tables is what the default of AddStandard and the fixed unitAI of
        // AddVirusNode refer to; without it those rows would name an AI that no table holds.
        AddStandardAI(1);
        AddVirusAI(1);
        // A fixed seed makes the draws repeat from run to run, so an expected value also depends
        // on how many draws come before it.
        engine::Random::InitState(7);
    }
    void TearDown() override {
        // The registrations are static and would outlive the fixture, so the five made in SetUp
        // are taken out again.
        GameContext::Unregister<StageConfig>();
        GameContext::Unregister<BaseConfig>();
        GameContext::Unregister<BattleUnitConfig>();
        GameContext::Unregister<BattleBuffConfig>();
        GameContext::Unregister<IBattleStageModel>();
        EngineTest::TearDown();
    }

    // ---- stage tables ----
    static StageData::WaveConf NormalWave(int32_t id, const std::vector<TriggerRow>& triggers) {
        StageData::WaveConf wave;
        wave.id = id;
        wave.unitsLevel = 1;
        for (const TriggerRow& row : triggers) {
            StageData::BatchTrigger trigger;
            trigger.time = row.time;
            trigger.weightGroup = row.weightGroup;
            trigger.groupID = row.groupID;
            wave.batchTrigger.push_back(trigger);
        }
        // Only the first row's weight group gets an entry: rows of groups 3 and 4 give just {3,
        // 100}. The guard keeps front() off an empty list.
        if (!triggers.empty()) wave.batchTriggerWeight = {{triggers.front().weightGroup, 100}};
        return wave;
    }
    void AddStandard(int32_t id, const std::string& unitName, int32_t unitCount, int32_t ai = 1,
                     bool notCounted = false) {
        // A repeated id replaces the earlier row, as in the other helpers that fill a dictionary.
        auto row = std::make_shared<StageData::StandardBatch>();
        row->id = id;
        row->unitType = 1;
        row->unitBranch = 1;
        row->notCounted = notCounted;
        row->unitName = unitName;
        row->unitCount = unitCount;
        row->unitAI = ai;
        row->interval = 0.5f;
        row->unitDuring = 8.0f;
        stages->batchDic.insert_or_assign(id, row);
    }
    void AddStandardAI(int32_t id) {
        auto row = std::make_shared<StandardAIConf>();
        row->id = id;
        row->isLook = true;
        row->rotationSpeed = 2.0f;
        stages->standardAIDic.insert_or_assign(id, row);
    }
    void AddVirusAI(int32_t id) {
        auto row = std::make_shared<VirusAIConf>();
        row->id = id;
        row->hitSlowDownSpeed = 0.25f;
        stages->virusAIDic.insert_or_assign(id, row);
    }
    // Child ids are stored without a lookup, so a node may be added before its children.
    void AddVirusNode(int32_t id, const std::string& unitName, std::vector<int32_t> children) {
        auto row = std::make_shared<StageData::VirusNodeConf>();
        row->id = id;
        row->unitName = unitName;
        row->children = std::move(children);
        row->unitAI = 1;
        stages->virusNodeDic.insert_or_assign(id, row);
    }
    void AddVirusBatch(int32_t id, int32_t nodeId, std::vector<float> spawnPos, bool notCounted = false) {
        auto row = std::make_shared<StageData::VirusBatch>();
        row->id = id;
        row->nodeId = nodeId;
        row->spawnPos = std::move(spawnPos);
        row->notCounted = notCounted;
        stages->virusBatchDic.insert_or_assign(id, row);
    }
    // Groups go into a list, so a repeated id adds a second entry instead of replacing the first.
    // The lengths of batchIDs and batchTime are not compared here.
    void AddGroup(int32_t id, std::vector<int32_t> batchIDs, std::vector<float> batchTime,
                  int32_t weight = 100, std::vector<Veltrane::BatchType> types = {}) {
        StageData::BatchGroup group;
        group.id = id;
        group.batchIDs = std::move(batchIDs);
        group.batchTime = std::move(batchTime);
        group.batchTypes = std::move(types);
        group.weight = weight;
        stages->batchGroups.push_back(group);
    }
    void CommitWave(int32_t index) {
        // Both indices take the same number and must be set before the commit, which has no
        // argument. A test where they differ sets the fields itself and calls CommitWaveData.
        data.currWaveIndexOfSegment = index;
        data.currWaveIndex = index;
        run.CommitWaveData();
    }

    // ---- base tables ----
    void AddItem(int32_t id, Veltrane::Data::ItemType type, int32_t value = 1) {
        auto row = std::make_shared<QVConfig::ItemDef>();
        row->id = id;
        row->type = static_cast<int32_t>(type);
        row->value = value;
        base->itemDic.insert_or_assign(id, row);
    }
    void AddDrop(int32_t id, int32_t itemId, int32_t countMin, int32_t countMax, int32_t dropWeight = 1) {
        auto row = std::make_shared<QVConfig::ItemDropConf>();
        row->id = id;
        row->itemId = itemId;
        row->countMin = countMin;
        row->countMax = countMax;
        row->dropWeight = dropWeight;
        base->itemDropDic.insert_or_assign(id, row);
    }
    void AddDropGroup(int32_t id, float dropProb, std::vector<int32_t> dropIds) {
        auto row = std::make_shared<QVConfig::ItemDropConfGroup>();
        row->id = id;
        row->dropProb = dropProb;
        row->DropID = std::move(dropIds);
        base->itemDropGroupDic.insert_or_assign(id, row);
    }

    // ---- unit assets: one step group per entry, each a list of part property ids ----
    void AddUnitAsset(const std::string& name, std::vector<std::vector<int32_t>> steps) {
        // The pool is made on the first call only, so battle.units is not set by tests that add no
        // unit asset. Later calls append to the same set.
        if (!pool) {
            assets = std::make_unique<BattleUnitAssetSet>();
            pool = engine::GameObject::Create("[Units]")->AddComponent<BattleUnitPool>();
            pool->InitAssetSet(assets.get());
            battle.units = pool;
        }
        BattleUnitAssetSet::UnitAsset asset;
        asset.name = name;
        // Steps {{1, 2}, {3}} become two entries, the first with ids 1 and 2. The loop takes
        // references so that the lists can be moved out.
        for (auto& ids : steps) asset.propertyIds.push_back({std::move(ids)});
        assets->m_UnitAssets.push_back(std::move(asset));
    }
    void AddPartProperty(int32_t id, int32_t dropWeight) {
        auto row = std::make_shared<UnitData::EntityProperty>();
        row->id = id;
        row->dropWeight = dropWeight;
        units->entityPropertyDic.insert_or_assign(id, row);
    }

    std::shared_ptr<StageConfig> stages;
    std::shared_ptr<BaseConfig> base;
    std::shared_ptr<BattleUnitConfig> units;
    std::shared_ptr<testsupport::FakeBattleStageModel> model;
    std::unique_ptr<BattleModelProxy> proxy;
    std::unique_ptr<BattleUnitAssetSet> assets;
    // Owned by its game object, not by the fixture; null until the first AddUnitAsset.
    BattleUnitPool* pool = nullptr;
    battle_test::FakeBattleManager battle{1};
    BattleData data;
    // Members are destroyed in reverse order, so the run data goes before the battle, data and
    // proxy it points to. Keep it last.
    StageRunData run;
};

}  // namespace stage_run_test
