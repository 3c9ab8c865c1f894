/*
 * Lays tiles on a test map and checks which units the parkour factory makes from them and how
 * those units behave once woken. Laying a tile creates sleeping units for its configured places,
 * provided the wave data holds an event wave; a later factory update wakes those that have come
 * into view. InitWave runs before the first tile is laid in each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/core/BattleUnitAI.h"
#include "stage/ParkourUnitFactory.h"
#include "stage/TileUnitTestSupport.h"

namespace {

using namespace tile_unit_test;

// Assigning through the base reference fills only the land part of the trigger; whatever the
// parkour type adds keeps its default.
StageData::ParkourBatchTrigger ParkourTrigger(const std::string& tile, int32_t place, int32_t group,
                                              int32_t batch) {
    StageData::ParkourBatchTrigger t;
    static_cast<StageData::LandBatchTrigger&>(t) = Trigger(tile, place, group, batch, kStage);
    return t;
}

// The runner's course: the event wave's parkour weights and the parkour tables choose the units; every
// configured place is filled wherever it lies, and woken units neither follow their colliders nor shoot.
class ParkourUnitFactoryTest : public FactoryTest<ParkourUnitFactory> {
protected:
    // The two sources are kept apart so that a mix-up shows. The normal wave's weights can draw
    // only group 2 and the event wave's only group 1, and batch 1 is a Runner in the parkour table
    // but a Turret in the land table. Level 9 likewise differs from the 4 that the units are
    // expected to have.
    void SetUp() override {
        FactoryTest::SetUp();
        Wave().landBatchTriggerWeight = {{2, 100}};
        auto eventWave = std::make_shared<StageData::WaveConf>();
        eventWave->unitsLevel = 9;
        eventWave->parkourBatchTriggerWeight = {{1, 100}};
        data->currWaveConfWithEvent = eventWave;
        config.table->parkourBatchDic.insert_or_assign(
            1, Batch<StageData::ParkourBatch>(1, "Runner", true, true));
        config.table->landBatchDic.insert_or_assign(1, Batch(1, "Turret"));
        config.table->parkourBatchTriggers = {ParkourTrigger("pA", 1, 1, 1), ParkourTrigger("pA", 2, 1, 1),
                                              ParkourTrigger("pA", 3, 1, 1)};
        // A land trigger of the same tile and the normal wave's group: never asked here.
        config.table->landBatchTriggers = {Trigger("pA", 1, 2, 1)};
    }
};

TEST_F(ParkourUnitFactoryTest, EveryConfiguredPlaceOfANewParkourTileGetsAUnitOfTheParkourBatch) {
    factory.InitWave();
    map.Lay(Tile("pA", 0, {PlaceLayout{1, 0.0f}, PlaceLayout{2, -5.0f}, PlaceLayout{3, 30.0f}}));
    ASSERT_EQ(creator.made.size(), 3u);
    for (BattleUnit* unit : creator.made) {
        EXPECT_EQ(unit->gameObject()->name(), "Runner");
        // The level of the current wave, not of the event wave.
        EXPECT_EQ(unit->level(), 4);
        EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Prepare);
    }
    EXPECT_EQ(factory.batchInfoDic.find(0)->second.find(1)->second.batch->id, 1);
}

TEST_F(ParkourUnitFactoryTest, WokenUnitsStopFollowingTheirCollidersAndHoldTheirFire) {
    factory.InitWave();
    map.Lay(Tile("pA", 0, {PlaceLayout{1, 0.0f}, PlaceLayout{2, 30.0f}}));
    BattleUnit* inView = Sleeping(0, 1);
    BattleUnit* ahead = Sleeping(0, 2);
    ASSERT_TRUE(inView && ahead);
    // One update wakes the place at 0 and leaves the one at 30 asleep. The sleeping unit still
    // follows its collider, so that flag is cleared on waking, not on creation.
    factory.Update(0.0f);
    EXPECT_TRUE(inView->isActive());
    EXPECT_EQ(inView->GetCurState(), BattleUnit::State::Pose);
    EXPECT_FALSE(inView->needUpdatePhyCollider);
    EXPECT_FALSE(inView->shootingAllowed());
    EXPECT_NE(dynamic_cast<StandardUnitAI*>(inView->AI()), nullptr);
    EXPECT_EQ(launched, std::vector<BattleUnit*>{inView});
    EXPECT_FALSE(ahead->isActive());
    EXPECT_TRUE(ahead->needUpdatePhyCollider);
}

TEST_F(ParkourUnitFactoryTest, OnlyATileChangeDuringAnEventWavePlacesUnits) {
    data->currWaveConfWithEvent.reset();
    factory.InitWave();
    map.Lay(Tile("pA", 0, {PlaceLayout{1}}));
    EXPECT_TRUE(creator.made.empty());
    EXPECT_EQ(factory.currWaveConfWithEvent(), nullptr);
    // With the batches gone, the weights still draw group 1, whose triggers name batch 1, and that
    // lookup fails. The logged error also shows that an event wave set after InitWave is picked up
    // by the next tile change.
    config.table->parkourBatchDic.clear();
    auto eventWave = std::make_shared<StageData::WaveConf>();
    eventWave->parkourBatchTriggerWeight = {{1, 1}};
    data->currWaveConfWithEvent = eventWave;
    map.Lay(Tile("pA", 1, {PlaceLayout{1}}));
    EXPECT_TRUE(creator.made.empty());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Not found ParkourBatch definition, factoryId=1."));
}

}  // namespace
