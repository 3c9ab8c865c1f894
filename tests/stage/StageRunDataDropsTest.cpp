/*
 * Exercises the path from configured drops to the bundles a kill hands out, in two branches. Wave
 * drops are settled at the commit, where each configuration's total is split over the parts of the
 * wave's standard units. Land drops are drawn on demand, one call per kill, against counters that
 * the commit resets. Server-planned stages take both from the stage model, endless ones from the
 * wave row. Tables and model data have to be in place before the triggers are built, and the
 * triggers before the wave is committed.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "StageRunDataTestSupport.h"

namespace {

using ItemType = Veltrane::Data::ItemType;

// The tests lean on these rows: part properties 11, 12 and 13 weigh 1, 2 and 0, drop 7 yields 5 of
// item 1001 and drop 8 yields 2 of item 1003.
class StageRunDataDropsTest : public stage_run_test::StageRunDataTest {
protected:
    void SetUp() override {
        StageRunDataTest::SetUp();
        AddItem(1001, ItemType::Star, 5);
        AddItem(1003, ItemType::RecoverHp);
        AddDrop(7, 1001, 1, 5);
        AddDrop(8, 1003, 2, 2);
        AddPartProperty(11, 1);
        AddPartProperty(12, 2);
        AddPartProperty(13, 0);
    }

    // A wave of the given batches, committed at index 0.
    void CommitBatches(std::vector<int32_t> batchIDs, std::vector<Veltrane::BatchType> types = {}) {
        // The type list may be shorter than the batch list; batches beyond its end count as
        // standard ones. With no batch times given, the batches start at the trigger's own time.
        AddGroup(1001, std::move(batchIDs), {}, 100, std::move(types));
        data.currWaves = {NormalWave(1, {{0.0f, 1, 1001}})};
        run.InitBattleBatchTriggers();
        CommitWave(0);
    }

    // Gives -1 when the id has no bundles at all, which keeps a missing entry apart from an entry
    // whose count is 0.
    int32_t CountAt(const BattleObjectId& id, size_t conf) const {
        const auto* drops = run.GetItemDropBundles(id);
        return drops ? drops->at(conf).itemCount : -1;
    }
};

TEST_F(StageRunDataDropsTest, AWavesTotalIsSplitOverItsPartsByWeight) {
    // One unit of two steps: parts of weights 1, 1 and 2.
    AddUnitAsset("scout", {{11, 11}, {12}});
    AddStandard(1, "scout", 1);
    model->dropIds = {{{7, 8}}};
    AddDrop(7, 1001, 1, 5);
    CommitBatches({1});

    // The ids read batch, unit, step, part, each counted from 0. The last argument of CountAt is
    // the place in waveDropConfList: 0 for drop 7, 1 for drop 8.
    ASSERT_EQ(run.waveDropConfList.size(), 2u);
    // Shares 1.25, 1.25, 2.5 give 1, 1, 2; the leftover goes to the heaviest part.
    EXPECT_EQ(CountAt({0, 0, 0, 0}, 0), 1);
    EXPECT_EQ(CountAt({0, 0, 0, 1}, 0), 1);
    EXPECT_EQ(CountAt({0, 0, 1, 0}, 0), 3);
    // countMin plays no part: configuration 8 drops exactly its countMax of 2 (0.5, 0.5, 1 truncate to
    // 0, 0, 1 and the leftover goes to the heaviest part again).
    EXPECT_EQ(CountAt({0, 0, 0, 0}, 1), 0);
    EXPECT_EQ(CountAt({0, 0, 0, 1}, 1), 0);
    EXPECT_EQ(CountAt({0, 0, 1, 0}, 1), 2);
    EXPECT_EQ(run.GetItemDropBundles({0, 0, 1, 0})->at(0).itemId, 1001);

    run.RemoveDrop({0, 0, 1, 0});
    EXPECT_EQ(run.GetItemDropBundles({0, 0, 1, 0}), nullptr);
    EXPECT_EQ(run.GetItemDropBundles({0, 1, 0, 0}), nullptr);  // no such unit
    run.RemoveDrop({5, 5, 5, 5});
}

TEST_F(StageRunDataDropsTest, ZeroTotalsAndZeroWeightsGiveBundlesOfCountZero) {
    AddUnitAsset("ghost", {{13, 13}});
    AddStandard(1, "ghost", 2);
    AddDrop(9, 1001, 0, 0);
    model->dropIds = {{{9, 7}}};

    // Every part weighs 0: all counts 0 even for a positive total, and a total of 0 gives zeros too.
    CommitBatches({1});
    // Two units of two parts make four keys. Parts without a share still get an entry, so a lookup
    // finds zero counts and not null.
    ASSERT_EQ(run.waveItemDropDic.size(), 4u);
    for (const auto& [id, drops] : run.waveItemDropDic) {
        ASSERT_EQ(drops.size(), 2u);
        EXPECT_EQ(drops[0].itemCount, 0);
        EXPECT_EQ(drops[1].itemCount, 0);
    }
}

TEST_F(StageRunDataDropsTest, VirusUnitsAndUnlistedUnitsGetNoDropsButKeepTheirBatchIndex) {
    AddUnitAsset("scout", {{11}});
    AddVirusNode(1, "scout", {});
    AddVirusBatch(50, 1, {});
    AddStandard(1, "scout", 1);
    AddStandard(2, "not_in_the_set", 3);
    model->dropIds = {{{7}}};
    CommitBatches({50, 2, 1}, {Veltrane::BatchType::Virus});
    // Spawner records 0 (virus) and 1 (unlisted) add no keys; record 2's one part takes the whole total.
    ASSERT_EQ(run.waveItemDropDic.size(), 1u);
    // The key starts with 2, the position among the spawner records. Counting only the batches
    // that carry drops would give 0 and miss the unit.
    EXPECT_EQ(CountAt({2, 0, 0, 0}, 0), 5);
}

TEST_F(StageRunDataDropsTest, MissingPartRowsWeighOneAndMissingConfigurationsAreLoggedAndLeftOut) {
    AddUnitAsset("scout", {{11, 99}});
    AddStandard(1, "scout", 1);
    // Id 404 leaves no gap: drop 7 moves up to position 0, both in the configuration list and in
    // each part's bundles.
    model->dropIds = {{{404, 7}}};
    CommitBatches({1});
    ASSERT_EQ(run.waveDropConfList.size(), 1u);
    EXPECT_EQ(run.waveDropConfList[0]->id, 7);
    // Two parts of weight 1 share 5 as 2.5 each, truncated to 2, with 1 left over. The parts tie,
    // so only the sum is checked and not which one gets 3.
    EXPECT_EQ(CountAt({0, 0, 0, 0}, 0) + CountAt({0, 0, 0, 1}, 0), 5);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "No drop for id 404"));
    EXPECT_TRUE(log().Contains(engine::LogType::Error,
                               "<color=red>Not found entity property drop weight, propertyId=99.</color>"));
}

TEST_F(StageRunDataDropsTest, EndlessWavesDrawTheirGroupsLocally) {
    data.currStageType = StageData::StageType::Infinite;
    data.dropsumeArray = {{2001, 0}};  // group 2001 may not drop any more
    AddDropGroup(7, 1.0f, {8});
    AddDropGroup(2001, 0.99f, {8});
    AddDropGroup(2002, 0.0f, {8});
    AddDrop(2001, 1003, 1, 1);
    AddDrop(2002, 1003, 1, 1);
    AddUnitAsset("scout", {{11}});
    AddStandard(1, "scout", 1);
    AddGroup(1001, {1}, {});
    StageData::WaveConf wave = NormalWave(1, {{0.0f, 1, 1001}});
    wave.waveDropIds = {7, 404, 2001, 2002};
    data.currWaves = {wave};
    run.InitBattleBatchTriggers();
    // Group 2001 has a chance of 0.99, so ten seeds would almost surely show it if its used-up
    // count were ignored. Each commit also has to replace the drawn groups, not add to them.
    for (int32_t seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        CommitWave(0);
        // The certain group drops its own configuration (not one of its list) whatever the battle's count;
        // the exhausted and impossible groups never do.
        EXPECT_EQ(run.waveDropGroupIds, (std::vector<int32_t>{7}));
        ASSERT_EQ(run.waveDropConfList.size(), 1u);
        EXPECT_EQ(run.waveDropConfList[0]->id, 7);
    }
    EXPECT_TRUE(log().Contains(engine::LogType::Error,
                               "<color=red>Can not find ItemDropGroup, ItemDropGroup id: 404</color>"));

    run.Clear();
    EXPECT_TRUE(run.waveDropGroupIds.empty());
    EXPECT_TRUE(run.waveDropConfList.empty());
}

TEST_F(StageRunDataDropsTest, ServerLandDropsKeepTheirPerWaveLimit) {
    AddStandard(1, "scout", 1);
    AddDrop(20, 1001, 2, 2);
    AddDrop(21, 1003, 1, 1);
    RmtUserData::LandDropWaveData wave0;
    // An entry reads drop id, limit per wave, chance. Drop 21 has a limit but no chance, and 404
    // has both but no row in the drop table.
    wave0.w = {{20, 2, 1.0f}, {21, 5, 0.0f}, {404, 3, 1.0f}};
    model->landDrops = {wave0};
    CommitBatches({1});
    EXPECT_EQ(run.waveLandDropTimes, (std::vector<int32_t>{0, 0, 0}));

    std::vector<int32_t> dropCounts;
    for (int kill = 0; kill < 4; ++kill) {
        const auto drops = run.GetLandItemDropBundles();
        dropCounts.push_back(static_cast<int32_t>(drops.size()));
        for (const auto& drop : drops) EXPECT_EQ(drop.itemCount, 2);
    }
    // Drop 20 is certain, so the first two kills use up its limit of 2 and later kills get an
    // empty list.
    EXPECT_EQ(dropCounts, (std::vector<int32_t>{1, 1, 0, 0}));
    EXPECT_EQ(run.waveLandDropTimes, (std::vector<int32_t>{2, 0, 0}));

    // The next commit starts the counters again.
    CommitWave(0);
    EXPECT_EQ(run.GetLandItemDropBundles().size(), 1u);
}

TEST_F(StageRunDataDropsTest, EndlessLandDropsCountTheirGroupsAndLogAMismatch) {
    data.currStageType = StageData::StageType::Infinite;
    AddDropGroup(30, 1.0f, {8});
    AddDropGroup(31, 1.0f, {404});
    AddDropGroup(32, 1.0f, {8});
    AddStandard(1, "scout", 1);
    AddGroup(1001, {1}, {});
    StageData::WaveConf wave = NormalWave(5, {{0.0f, 1, 1001}});
    // Group 31 names a drop the table lacks; group 32 has no limit.
    wave.landsDropIds = {30, 31, 32};
    // Two limits for three groups: group 30 may drop once, group 31 four times. The mismatch is
    // logged, yet the commit still makes one counter per group.
    wave.landsDroptimes = {1, 4};
    data.currWaves = {wave};
    run.InitBattleBatchTriggers();
    CommitWave(0);
    EXPECT_TRUE(log().Contains(engine::LogType::Error,
                               "<color=red>LandsDropIds and landsDroptimes of wave 5 do not match!</color>"));
    EXPECT_EQ(run.waveLandDropTimes, (std::vector<int32_t>{0, 0, 0}));

    const auto first = run.GetLandItemDropBundles();
    ASSERT_EQ(first.size(), 1u);
    // A land group draws from its own list, here drop 8 with 2 of item 1003, whereas a wave drop
    // group uses the configuration that shares its id.
    EXPECT_EQ(first[0].itemId, 1003);
    EXPECT_EQ(first[0].itemCount, 2);
    EXPECT_TRUE(run.GetLandItemDropBundles().empty());
    // Only a delivered drop is counted, so group 31 stays at 0 although its chance is 1.
    EXPECT_EQ(run.waveLandDropTimes, (std::vector<int32_t>{1, 0, 0}));
    EXPECT_TRUE(
        log().Contains(engine::LogType::Error, "<color=red>Can not find ItemDropDef, group id: 31</color>"));
}

TEST_F(StageRunDataDropsTest, AWaveWithoutTriggersHasNoCountersAndItsFirstLandDropMakesOne) {
    AddDrop(20, 1001, 1, 1);
    RmtUserData::LandDropWaveData wave0;
    wave0.w = {{20, 1, 1.0f}};
    model->landDrops = {wave0};
    data.currWaves = {NormalWave(1, {})};
    run.InitBattleBatchTriggers();
    CommitWave(0);
    EXPECT_TRUE(run.waveLandDropTimes.empty());
    EXPECT_EQ(run.GetLandItemDropBundles().size(), 1u);
    // The counter list grows on demand here, and the new counter applies the limit at once: the
    // next kill gets nothing.
    EXPECT_EQ(run.waveLandDropTimes, (std::vector<int32_t>{1}));
    EXPECT_TRUE(run.GetLandItemDropBundles().empty());
}

}  // namespace
