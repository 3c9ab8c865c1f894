/*
 * Exercises the two stages that turn a segment's waves into spawner input, first with hand-made
 * tables and then with the sample content. InitBattleBatchTriggers makes the random picks and
 * resolves the batch rows; a commit then reads the current wave's picks, orders them by time and
 * sets the enemy counts. A commit therefore needs a trigger build for the same wave list before
 * it, and a new build empties waveBatches. The content tests also run the records through a
 * BatchFactory and compare the units it asks for with the drop keys. A last test covers the
 * recording game controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../battle/core/BattleTestSupport.h"
#include "../config/ConfigTestSupport.h"
#include "StageRunDataTestSupport.h"
#include "battle/core/BattleCoreTypes.h"
#include "engine/assets/AssetCatalog.h"
#include "stage/BatchFactory.h"
#include "stage/StageRunData.h"
#include "support/RecordingStageGameController.h"

namespace {

using stage_run_test::StageRunDataTest;
using BatchType = Veltrane::BatchType;

// ---- trigger lists ----

TEST_F(StageRunDataTest, TriggerListsFollowTheSegmentsWaveCount) {
    AddStandard(1, "scout", 2);
    AddGroup(1001, {1}, {0.0f});
    // A trigger reads time, weight group, batch group id. The three waves may share group 1001,
    // since each wave gets a trigger list of its own.
    data.currWaves = {NormalWave(1, {{0.0f, 1, 1001}}), NormalWave(2, {{0.0f, 1, 1001}}),
                      NormalWave(3, {{0.0f, 1, 1001}})};
    run.InitBattleBatchTriggers();
    ASSERT_EQ(run.batchTriggers.size(), 3u);
    // Kept to compare the storage after the list shrinks. It is not compared after the later
    // growth, which may move the elements.
    const auto* firstList = run.batchTriggers.data();

    data.currWaves.pop_back();
    run.InitBattleBatchTriggers();
    EXPECT_EQ(run.batchTriggers.size(), 2u);
    EXPECT_EQ(run.batchTriggers.data(), firstList);  // the outer list is reused, not replaced

    data.currWaves.push_back(NormalWave(4, {}));
    data.currWaves.push_back(NormalWave(5, {{0.0f, 1, 1001}}));
    // Wave 4 has no triggers but still takes up index 2. List index and wave index have to stay
    // equal, because a commit finds its triggers by the wave's index.
    run.InitBattleBatchTriggers();
    ASSERT_EQ(run.batchTriggers.size(), 4u);
    EXPECT_EQ(run.batchTriggers[2].size(), 0u);  // no trigger weights
    EXPECT_EQ(run.batchTriggers[3].size(), 1u);
}

TEST_F(StageRunDataTest, WavesWithoutBatchesCommitNothingAndKeepTheWaveTotal) {
    AddStandard(1, "scout", 2);
    AddGroup(1001, {1}, {0.0f});
    using WaveType = StageData::WaveType;
    for (const WaveType type : {WaveType::Surprise, WaveType::Store, WaveType::SurprisePlus}) {
        // The trigger and the drop id are given on purpose: they would work on a fight wave, so
        // the empty results below can only come from the wave type.
        StageData::WaveConf wave = NormalWave(1, {{0.0f, 1, 1001}});
        wave.waveType = static_cast<int32_t>(type);
        wave.waveDropIds = {7};
        data.currWaves = {wave};
        // A marker value. A commit that reset or summed the total for such a wave would change it.
        data.enemyTotalsOfWave = 42;
        run.InitBattleBatchTriggers();
        EXPECT_TRUE(run.batchTriggers[0].empty());
        CommitWave(0);
        EXPECT_TRUE(run.waveBatches.empty());
        EXPECT_TRUE(run.waveBatchDatas.empty());
        EXPECT_TRUE(run.waveItemDropDic.empty());
        EXPECT_EQ(data.enemyTotalsOfWave, 42) << static_cast<int32_t>(type);
    }
}

TEST_F(StageRunDataTest, InvalidGroupsAreLoggedAndNeverPicked) {
    AddStandard(1, "scout", 2);
    AddGroup(1001, {1}, {0.0f});
    StageData::WaveConf wave = NormalWave(77, {{0.0f, 1, 1001}});
    // A pair reads weight group, weight. No trigger belongs to groups 5 and 6, and the huge weight
    // of group 5 would win nearly every draw if it were not taken out first. The log names the
    // wave and both groups.
    wave.batchTriggerWeight = {{1, 1}, {5, 1000000}, {6, 3}};
    data.currWaves = {wave};
    for (int32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        run.InitBattleBatchTriggers();
        ASSERT_EQ(run.batchTriggers[0].size(), 1u);
        EXPECT_EQ(run.batchTriggers[0][0].weightGroup, 1);
    }
    EXPECT_TRUE(log().Contains(engine::LogType::Error,
                               "<color=red>Invalid batch trigger group, waveId=77, groups=5,6</color>"));
}

TEST_F(StageRunDataTest, SeededPicksOfTriggerGroupAndBatchGroupReplay) {
    AddStandard(1, "scout", 2);
    AddStandard(2, "fighter", 3);
    // Two rows share the id 1001 and are alternatives of equal weight, so a trigger that names
    // 1001 gets batch 1 or batch 2.
    AddGroup(1001, {1}, {0.0f}, 50);
    AddGroup(1001, {2}, {0.0f}, 50);
    AddGroup(1002, {2, 1}, {0.0f, 1.0f}, 100);
    // The trigger at 2.0 is listed ahead of the one at 0.0, so the order checked below can only
    // come from sorting.
    StageData::WaveConf wave = NormalWave(1, {{2.0f, 1, 1001}, {0.0f, 1, 1002}, {0.0f, 2, 1002}});
    wave.batchTriggerWeight = {{1, 50}, {2, 50}};
    data.currWaves = {wave};

    std::vector<std::string> firstRun;
    std::vector<int32_t> groupsSeen;
    // Both passes go through the same seeds. Equal strings mean that the picks depend on the seed
    // alone and not on what the previous build left in the lists.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> picks;
        for (int32_t seed = 1; seed <= 12; ++seed) {
            engine::Random::InitState(seed);
            run.InitBattleBatchTriggers();
            const auto& triggers = run.batchTriggers[0];
            std::string pick;
            // The first batch id is part of the string because it tells which of the two rows of
            // group 1001 was drawn.
            for (const auto& t : triggers) {
                pick += std::to_string(t.weightGroup) + ":" + std::to_string(t.groupID) + ":" +
                        std::to_string(t.batchIDs.front()) + " ";
                groupsSeen.push_back(t.weightGroup);
            }
            // Group 1 has two triggers, sorted by time; group 2 one.
            if (triggers.front().weightGroup == 1) {
                ASSERT_EQ(triggers.size(), 2u);
                EXPECT_EQ(triggers[0].groupID, 1002);
                EXPECT_FLOAT_EQ(triggers[1].time, 2.0f);
            } else {
                EXPECT_EQ(triggers.size(), 1u);
            }
            picks.push_back(pick);
        }
        if (pass == 0)
            firstRun = picks;
        else
            EXPECT_EQ(picks, firstRun);
    }
    // Both weight groups must turn up within the 12 seeds, otherwise a build that picks the same
    // group each time would pass the replay check.
    EXPECT_NE(std::count(groupsSeen.begin(), groupsSeen.end(), 1), 0);
    EXPECT_NE(std::count(groupsSeen.begin(), groupsSeen.end(), 2), 0);
}

TEST_F(StageRunDataTest, APickedBatchGroupFillsTheTriggerIndexByIndex) {
    AddStandard(1, "scout", 4);
    AddStandard(2, "fighter", 3, 1, /*notCounted*/ true);
    // One type is given for three batches; the trigger still ends up with three types, the others
    // being standard.
    AddGroup(1001, {1, 2, 1}, {0.0f, 1.5f}, 100, {BatchType::Standard});
    // The attribute list is shorter than the batch list and its first entry is empty, so the build
    // has to cope with both.
    stages->batchGroups.back().batchBattleAttrs = {std::nullopt, BattleAttr{}};
    data.currWaves = {NormalWave(1, {{3.0f, 1, 1001}})};
    run.InitBattleBatchTriggers();
    const StageData::BatchTrigger& t = run.batchTriggers[0].at(0);
    EXPECT_FLOAT_EQ(t.time, 3.0f);
    EXPECT_EQ(t.groupID, 1001);
    EXPECT_EQ(t.batchIDs, (std::vector<int32_t>{1, 2, 1}));
    EXPECT_EQ(t.batchTypes.size(), 3u);
    EXPECT_EQ(t.batches.size(), 3u);
    EXPECT_EQ(t.batches[1]->id, 2);
    // The per-batch lists keep the length and order of batchIDs. Batch 2 is not counted, so it
    // holds a 0 in its place and is not removed.
    EXPECT_EQ(t.unitCountColl, (std::vector<int32_t>{4, 0, 4}));
    // Names appear once, in order of first use: batch 1 is listed twice but adds "scout" only
    // once.
    EXPECT_EQ(t.requiredUnitNames, (std::vector<std::string>{"scout", "fighter"}));
    // Standard batches hold null here, which keeps the index the same as in the other lists.
    EXPECT_EQ(t.rootVirusNodes, (std::vector<std::shared_ptr<VirusNode>>(3, nullptr)));
}

TEST_F(StageRunDataTest, AVirusTreeIsNumberedInPreOrderAndCountsEveryNode) {
    // Root 1 with children 2 and 4; 2 has child 3.
    AddVirusNode(1, "virus_root", {2, 4});
    AddVirusNode(2, "virus_a", {3});
    AddVirusNode(3, "virus_b", {});
    AddVirusNode(4, "virus_a", {});
    AddVirusBatch(50, 1, {0.1f, 0.9f, 0.5f, 0.8f});
    // Uses the same root as batch 50 but three position numbers and the not-counted flag, so the
    // two batches differ only in what is tested.
    AddVirusBatch(51, 1, {0.1f, 0.9f, 0.5f}, /*notCounted*/ true);
    AddGroup(1001, {50, 51}, {0.0f, 0.0f}, 100, {BatchType::Virus, BatchType::Virus});
    data.currWaves = {NormalWave(1, {{0.0f, 1, 1001}})};
    run.InitBattleBatchTriggers();
    const StageData::BatchTrigger& t = run.batchTriggers[0].at(0);
    ASSERT_NE(t.rootVirusNodes[0], nullptr);
    const VirusNode& root = *t.rootVirusNodes[0];
    struct Expect {
        const VirusNode* node;
        int32_t depth, number;
        const char* name;
    };
    ASSERT_EQ(root.children.size(), 2u);
    ASSERT_EQ(root.children[0]->children.size(), 1u);
    // The rows read node, depth, number, name. Node 4 gets number 3, not 2, because the subtree of
    // node 2 is numbered to its end first. Two nodes share a unit name, so the name does not
    // identify a node.
    const Expect expected[] = {{&root, 0, 0, "virus_root"},
                               {root.children[0].get(), 1, 1, "virus_a"},
                               {root.children[0]->children[0].get(), 2, 2, "virus_b"},
                               {root.children[1].get(), 1, 3, "virus_a"}};
    for (const Expect& e : expected) {
        EXPECT_EQ(e.node->depth, e.depth) << e.name;
        EXPECT_EQ(e.node->unitNumber, e.number) << e.name;
        EXPECT_EQ(e.node->unitName, e.name);
        EXPECT_FLOAT_EQ(e.node->AIData->hitSlowDownSpeed, 0.25f);
    }
    // The table has four nodes, so the counted batch adds 4 units, one for each node and not one
    // for the root.
    EXPECT_EQ(t.unitCountColl, (std::vector<int32_t>{4, 0}));
    EXPECT_EQ(t.requiredUnitNames, (std::vector<std::string>{"virus_root", "virus_a", "virus_b"}));

    CommitWave(0);
    EXPECT_EQ(data.enemyTotalsOfWave, 4);
    ASSERT_EQ(run.waveBatchDatas.size(), 2u);
    // A cast to a reference throws if the record has another type, so a wrong record type fails
    // the test here.
    const auto& counted = dynamic_cast<const VirusBatchData&>(*run.waveBatchDatas[0]);
    const auto& notCounted = dynamic_cast<const VirusBatchData&>(*run.waveBatchDatas[1]);
    EXPECT_EQ(counted.unitCount, 4);
    EXPECT_EQ(notCounted.unitCount, 4);  // spawns its whole tree, only the total leaves it out
    EXPECT_TRUE(notCounted.unitProperty.notCounted);
    // Four numbers (a, b, c, d) give (a, c) and (b, d); any other count the top edge.
    EXPECT_EQ(counted.spawnPos, (std::vector<engine::Vector2>{{0.1f, 0.5f}, {0.9f, 0.8f}}));
    EXPECT_EQ(notCounted.spawnPos, (std::vector<engine::Vector2>{{0.0f, 1.0f}, {1.0f, 1.0f}}));
    // Compares pointers: the record shares the tree built with the trigger and does not build a
    // second one.
    EXPECT_EQ(counted.rootNode, t.rootVirusNodes[0]);
}

TEST_F(StageRunDataTest, ALoopInTheVirusTableSkipsTheBatchInsteadOfRecursingForEver) {
    AddVirusNode(1, "virus_root", {2});
    // Node 2 names node 1 as its child again, which closes the loop.
    AddVirusNode(2, "virus_a", {1});
    AddVirusBatch(50, 1, {});
    AddStandard(1, "scout", 2);
    AddGroup(1001, {50, 1}, {0.0f, 0.0f}, 100, {BatchType::Virus, BatchType::Standard});
    data.currWaves = {NormalWave(1, {{0.0f, 1, 1001}})};
    run.InitBattleBatchTriggers();
    const StageData::BatchTrigger& t = run.batchTriggers[0].at(0);
    // The batch that cannot be built leaves null at its index, and the standard batch after it
    // keeps index 1 and its count of 2.
    EXPECT_EQ(t.batches[0], nullptr);
    EXPECT_EQ(t.unitCountColl, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(t.requiredUnitNames, (std::vector<std::string>{"scout"}));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Batch 50 of batch group 1001 skipped"));
}

TEST_F(StageRunDataTest, BatchesTheTablesCannotRunAreLoggedAndSkipped) {
    AddStandard(1, "scout", 2);
    AddStandard(2, "no_ai", 5, /*ai*/ 9);
    AddVirusBatch(50, 1, {});  // node 1 missing
    // 3 is in no table; 2's AI row is missing; 50 is a virus row named as a standard batch of id 50,
    // which the standard table lacks; the last is a virus batch without its node.
    AddGroup(1001, {1, 3, 2, 50, 50}, {}, 100,
             {BatchType::Standard, BatchType::Standard, BatchType::Standard, BatchType::Standard,
              BatchType::Virus});
    data.currWaves = {NormalWave(1, {{0.0f, 1, 1001}})};
    run.InitBattleBatchTriggers();
    const StageData::BatchTrigger& t = run.batchTriggers[0].at(0);
    EXPECT_EQ(t.unitCountColl, (std::vector<int32_t>{2, 0, 0, 0, 0}));
    for (size_t j = 1; j < t.batches.size(); ++j) EXPECT_EQ(t.batches[j], nullptr) << j;
    // Two entries carry the id 50, one standard and one virus, so this text shows that at least
    // one of them was logged.
    for (const char* id : {"Batch 3 of", "Batch 2 of", "Batch 50 of"})
        EXPECT_TRUE(log().Contains(engine::LogType::Error, id)) << id;

    // The commit has to pass over the null batches: five entries go in, one spawner record comes
    // out, and only its 2 units are counted.
    CommitWave(0);
    EXPECT_EQ(run.waveBatches.size(), 1u);
    EXPECT_EQ(data.enemyTotalsOfWave, 2);
}

TEST_F(StageRunDataTest, TheCommitOrdersBatchesByGenerateTimeAndSumsTheUnits) {
    AddStandard(1, "scout", 5);
    AddStandard(2, "fighter", 3);
    AddStandard(3, "heavy", 2, 1, /*notCounted*/ true);
    AddGroup(1001, {1, 2}, {0.0f, 1.5f});
    AddGroup(1002, {3}, {});  // no batch times: generated at the trigger's time
    // Generate time is trigger time plus batch time: 3.0 + 0.0, 3.0 + 1.5 and 4.0. The second
    // trigger's batch lands between the two of the first, so sorting has to work across triggers.
    data.currWaves = {NormalWave(1, {{3.0f, 1, 1001}, {4.0f, 1, 1002}})};
    data.currWaves[0].unitsLevel = 6;
    run.InitBattleBatchTriggers();
    // A leftover from an earlier wave, which the commit must set back to 0.
    data.enemyKilledOfWave = 9;
    CommitWave(0);

    std::vector<float> times;
    std::vector<std::string> names;
    for (const auto& conf : run.waveBatches) times.push_back(conf.generateTime);
    for (const auto& record : run.waveBatchDatas) names.push_back(record->GetUnitName());
    EXPECT_EQ(times, (std::vector<float>{3.0f, 4.0f, 4.5f}));
    EXPECT_EQ(names, (std::vector<std::string>{"scout", "heavy", "fighter"}));
    // 5 scouts and 3 fighters; the 2 heavies are spawned but not counted.
    EXPECT_EQ(data.enemyTotalsOfWave, 8);
    EXPECT_EQ(data.enemyKilledOfWave, 0);
    EXPECT_EQ(data.enemyTotals, 8);  // the whole battle's count, which the settlement's kill share reads

    const auto& scout = dynamic_cast<const StandardBatchData&>(*run.waveBatchDatas[0]);
    // The level comes from the wave row and not from the batch row.
    EXPECT_EQ(scout.unitLevel, 6);
    EXPECT_EQ(scout.unitCount, 5);
    EXPECT_FLOAT_EQ(scout.generateInterval, 0.5f);
    EXPECT_FLOAT_EQ(scout.generateTime, 3.0f);
    EXPECT_EQ(scout.unitProperty.type, 1);
    EXPECT_TRUE(scout.AIData->isLook);
    EXPECT_FALSE(scout.AIData->isLookOnMoving);
    EXPECT_FLOAT_EQ(scout.AIData->rotationSpeed, 2.0f);
    EXPECT_FLOAT_EQ(scout.AIData->unitDuring, 8.0f);
    EXPECT_EQ(run.waveBatchDatas[1]->GetUnitCount(), 2);  // a not-counted batch still spawns its units

    // The same wave commits again to the same batches: the picks were made at the trigger build.
    CommitWave(0);
    EXPECT_EQ(run.waveBatches.size(), 3u);
    EXPECT_EQ(data.enemyTotalsOfWave, 8);
    // The wave total is replaced by each commit while the battle total is added to, so committing
    // a wave twice counts its enemies twice: 8 + 8.
    EXPECT_EQ(data.enemyTotals, 16);

    // A new trigger build leaves no batch pointing into the old lists; the spawner records stay.
    run.InitBattleBatchTriggers();
    EXPECT_TRUE(run.waveBatches.empty());
    EXPECT_EQ(run.waveBatchDatas.size(), 3u);
}

TEST_F(StageRunDataTest, LandAndParkourTriggersAreTheStagesOwn) {
    StageData::LandBatchTrigger mine;
    mine.ownerStage = 10001;
    mine.mapTile = "map_sample_01_a";
    mine.batchIDs = {1};
    StageData::LandBatchTrigger other = mine;
    other.ownerStage = 10002;
    stages->landBatchTriggers = {mine, other, mine};
    StageData::ParkourBatchTrigger parkour;
    // Assigning through the base class copies just the fields both trigger types share.
    static_cast<StageData::LandBatchTrigger&>(parkour) = mine;
    stages->parkourBatchTriggers = {parkour};
    data.currStageId = 10001;
    run.InitBattleBatchTriggers();
    // Built twice on purpose. The lists must be refilled and not extended, or there would be four
    // land triggers; of the three in the table, two belong to stage 10001.
    run.InitBattleBatchTriggers();
    EXPECT_EQ(run.landBatchTriggers.size(), 2u);
    EXPECT_EQ(run.parkourBatchTriggers.size(), 1u);
}

// ---- the sample content ----

// Hands the batch factory no units and records what it asked for.
class RecordingCreator : public IBattleUnitCreator {
public:
    BattleUnit* CreateUnit(const BattleObjectId& objId, const BattleObjectNodePath&,
                           const std::string& unitName, int32_t, const BattleUnitProperty&) override {
        // Keeps only batch and unit index, the same pair that PlayWaves takes from the drop keys.
        // The set folds repeated requests for one unit into a single entry.
        asked.insert({objId.b, objId.u});
        names.insert(unitName);
        return nullptr;
    }
    BattleUnit* CreateUnit(const BattleObjectId& objId, const std::string& unitName, int32_t level,
                           const BattleUnitProperty& unitProperty) override {
        // Forwards to the overload above, so a request is recorded whichever of the two the
        // factory calls.
        return CreateUnit(objId, BattleObjectNodePath::Null(), unitName, level, unitProperty);
    }
    BattleUnit* CreateLandUnit(const BattleObjectId&, const std::string&, int32_t,
                               const BattleUnitProperty&) override {
        return nullptr;
    }
    std::set<std::pair<int32_t, int32_t>> asked;
    std::set<std::string> names;
};

class StageRunDataContentTest : public config_test::ConfigLoadTest {
protected:
    void SetUp() override {
        ConfigLoadTest::SetUp();
        RegisterBattleCoreTypes();
        // A failed load ends SetUp with a fatal failure, and the test body is then not run; the
        // reason goes into the message.
        ASSERT_TRUE(Load(config_test::SourceDir() + "/content")) << init().result().reason;
        stages = GameContext::Retrieve<StageConfig>();
        model = std::make_shared<testsupport::FakeBattleStageModel>();
        GameContext::Register<IBattleStageModel>(model);
        proxy = std::make_unique<BattleModelProxy>();
        pool = engine::GameObject::Create("[Units]")->AddComponent<BattleUnitPool>();
        pool->InitAssetSet(
            engine::AssetCatalog::LoadAsset<BattleUnitAssetSet>("BattleAssetSet/BattleUnitAssetSet"));
        ASSERT_NE(pool->GetAssetSet(), nullptr);
        battle.units = pool;
        run.configProxy = proxy.get();
        run.Init(&battle, &data);
        // A fixed seed makes the weighted picks and the drop draws the same in each run.
        engine::Random::InitState(11);
    }
    void TearDown() override {
        // The model is registered in the shared context, so it has to be taken out before the next
        // test starts.
        GameContext::Unregister<IBattleStageModel>();
        ConfigLoadTest::TearDown();
    }

    void UseWaves(const std::vector<int32_t>& waveIds) {
        data.currWaves.clear();
        // Each id needs a wave template. The row is copied, so what happens to currWaves does not
        // reach the loaded tables.
        for (const int32_t id : waveIds) data.currWaves.push_back(*stages->GetWaveTemplate(id));
    }

    // Commits every wave of the list and checks what the spawner and the drop table make of it.
    void PlayWaves() {
        run.InitBattleBatchTriggers();
        // A fatal failure in here leaves only this method; the caller's loop goes on with its next
        // stage or segment, and the trace names the one that failed.
        ASSERT_EQ(run.batchTriggers.size(), data.currWaves.size());
        for (size_t w = 0; w < data.currWaves.size(); ++w) {
            SCOPED_TRACE("wave " + std::to_string(data.currWaves[w].id));
            // Both indexes get the same value, as if the segment began with the first wave of the
            // battle.
            data.currWaveIndexOfSegment = static_cast<int32_t>(w);
            data.currWaveIndex = static_cast<int32_t>(w);
            run.CommitWaveData();
            // A surprise, store or surprise-plus wave is a choice, not a fight: it spawns nothing.
            const auto type = static_cast<StageData::WaveType>(data.currWaves[w].waveType);
            if (type == StageData::WaveType::Surprise || type == StageData::WaveType::Store ||
                type == StageData::WaveType::SurprisePlus) {
                EXPECT_TRUE(run.waveBatches.empty());
                continue;
            }
            ASSERT_FALSE(run.waveBatches.empty());
            ASSERT_EQ(run.waveBatchDatas.size(), run.waveBatches.size());
            int32_t counted = 0;
            for (size_t i = 0; i < run.waveBatchDatas.size(); ++i) {
                const IRunBathData& batch = *run.waveBatchDatas[i];
                // waveBatches and waveBatchDatas run in parallel, so entry i of one describes
                // entry i of the other. The drop check below relies on this when it looks up a
                // batch type by the batch index of a unit.
                EXPECT_FLOAT_EQ(batch.GetGenerateTime(), run.waveBatches[i].generateTime);
                if (i > 0) {
                    EXPECT_LE(run.waveBatches[i - 1].generateTime, batch.GetGenerateTime());
                }
                if (!batch.GetUnitProperty().notCounted) counted += batch.GetUnitCount();
            }
            EXPECT_EQ(data.enemyTotalsOfWave, counted);

            // The spawner of the wave asks for every unit; every part of each of them knows its drops.
            BatchFactory factory;
            RecordingCreator creator;
            factory.Init(&battle, &creator);
            for (const auto& batch : run.waveBatchDatas) factory.AddBatch(batch);
            factory.Launch();
            // At most 7200 frames of 1/60 second, which is 120 seconds of game time. The limit
            // turns a factory that never finishes into a failed check instead of an endless loop.
            for (int frame = 0; frame < 60 * 120 && !factory.IsFinished(); ++frame)
                factory.Update(1.0f / 60.0f);
            EXPECT_TRUE(factory.IsFinished());
            std::set<std::pair<int32_t, int32_t>> withDrops;
            for (const auto& [id, drops] : run.waveItemDropDic) {
                withDrops.insert({id.b, id.u});
                EXPECT_EQ(drops.size(), run.waveDropConfList.size());
            }
            // The drops go to the units of the standard batches; a virus batch's cells carry none.
            std::set<std::pair<int32_t, int32_t>> standardAsked;
            for (const auto& asked : creator.asked)
                if (run.waveBatches[static_cast<size_t>(asked.first)].batchType == Veltrane::BatchType::Standard)
                    standardAsked.insert(asked);
            if (!run.waveDropConfList.empty()) {
                // Equality works both ways: no standard unit is without drops, and no drop key
                // names a unit that the factory does not ask for.
                EXPECT_EQ(withDrops, standardAsked);
            }
            for (size_t j = 0; j < run.waveDropConfList.size(); ++j) {
                int32_t total = 0;
                for (const auto& [id, drops] : run.waveItemDropDic) total += drops[j].itemCount;
                // The shares of the parts must add up to countMax, so nothing is lost by
                // truncation. This needs at least one part with a positive weight in the wave, as
                // parts that all weigh 0 would get nothing.
                EXPECT_EQ(total, run.waveDropConfList[j]->countMax);
            }
            for (const std::string& name : creator.names)
                EXPECT_GE(pool->GetAssetSet()->AssetIndexOf(name), 0) << name;
        }
    }

    std::shared_ptr<StageConfig> stages;
    std::shared_ptr<testsupport::FakeBattleStageModel> model;
    std::unique_ptr<BattleModelProxy> proxy;
    BattleUnitPool* pool = nullptr;
    battle_test::FakeBattleManager battle{1};
    BattleData data;
    // Declared last and so destroyed first, ahead of the battle, the data and the proxy whose raw
    // pointers it was given.
    StageRunData run;
};

TEST_F(StageRunDataContentTest, EverySampleStageCommitsItsWavesWithDropsFromTheServersPlan) {
    for (const auto& [id, stage] : stages->stageDic) {
        SCOPED_TRACE("stage " + std::to_string(id));
        data.currStageType = StageData::StageType::Normal;
        data.currStageId = id;
        UseWaves(*stage->waveId);
        // Replaces the previous stage's plan with one entry for each wave of this stage, since the
        // number of waves can differ from stage to stage.
        model->dropIds.assign(data.currWaves.size(), RmtUserData::DropIdValue{{1, 2}});
        PlayWaves();
    }
    EXPECT_FALSE(log().Contains(engine::LogType::Error, "skipped"));
    EXPECT_FALSE(log().Contains(engine::LogType::Error, "Invalid batch trigger group"));
}

TEST_F(StageRunDataContentTest, TheEndlessSegmentsDrawTheirOwnDropsAndLandDrops) {
    const auto endless = stages->GetInfiniteStageTemplate(80001);
    data.currStageType = StageData::StageType::Infinite;
    data.currStageId = endless->id;
    data.currInfStageConf = endless;
    data.InitDropsumeArry();
    for (const StageData::Segment& segment : endless->segments) {
        SCOPED_TRACE("segment " + std::to_string(segment.id));
        UseWaves(segment.waveIds);
        PlayWaves();
    }
    // The first segment's first wave: its certain group drops its own configuration, and its land
    // entry drops at most twice.
    UseWaves({100011});
    // The wave list has just been replaced, so the triggers must be built again before index 0 can
    // be committed.
    run.InitBattleBatchTriggers();
    data.currWaveIndexOfSegment = 0;
    data.currWaveIndex = 0;
    run.CommitWaveData();
    ASSERT_EQ(run.waveDropConfList.size(), 1u);
    EXPECT_EQ(run.waveDropConfList[0]->id, 3001);
    int32_t landDrops = 0;
    // Far more kills than the limit. The upper bound shows that the counter holds, the lower one
    // that the entry can drop at all under the fixed seed.
    for (int kill = 0; kill < 200; ++kill)
        landDrops += static_cast<int32_t>(run.GetLandItemDropBundles().size());
    EXPECT_LE(landDrops, 2);
    EXPECT_GT(landDrops, 0);
}

// ---- the game controller double ----

TEST(RecordingStageGameControllerTest, RecordsCallsInOrder) {
    testsupport::RecordingStageGameController controller;
    // The calls go through the interfaces, as the game's own code would make them, and must all
    // end up in the one list in order.
    IStageGameController& seam = controller;
    seam.PreLoadSound(7);
    seam.ShowBattleRevivalView(true, 0.5f);
    seam.ActiveCameraCulling(false);
    seam.ShowRateWindow(10001, 10002, "VIEW_LEVEL", "");
    seam.ShowBattleVictoryView({QVConfig::ItemDropBundle{}});
    IGameController& base = controller;
    base.ShowTipsText("tips_key");
    // Flags are written as 1 or 0, and the empty last argument of ShowRateWindow leaves a blank at
    // the end. The victory entry holds the number of rewards; the bundles themselves are kept in
    // victoryRewards.
    EXPECT_EQ(controller.calls,
              (std::vector<std::string>{"PreLoadSound 7", "ShowBattleRevivalView 1 0.5",
                                        "ActiveCameraCulling 0", "ShowRateWindow 10001 10002 VIEW_LEVEL ",
                                        "ShowBattleVictoryView 1", "ShowTipsText tips_key"}));
    // Count takes the bare call name, while the recorded entry also carries the argument.
    EXPECT_EQ(controller.Count("PreLoadSound"), 1);
    EXPECT_EQ(controller.victoryRewards.size(), 1u);
}

}  // namespace
