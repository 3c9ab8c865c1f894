/*
 * Exercises what an event that skips waves lays on the parkour course, and what a sweep collects
 * without a fight. The event's star drop is divided over the slots of the plain places. The
 * planned drops and rewards of the skipped waves are sorted into star piles, pick-ups and direct
 * gains. The sweep reads the same server plan, adds land drops with a number of tries, and books
 * the result into the battle data. The event wave, the wave list and the plan must be set before
 * either is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "StageRunDataTestSupport.h"

namespace {

using ItemType = Veltrane::Data::ItemType;
using Bundle = QVConfig::ItemDropBundle;

class StageRunDataParkourTest : public stage_run_test::StageRunDataTest {
protected:
    void SetUp() override {
        StageRunDataTest::SetUp();
        // The last argument is what one item is worth in stars: 5 for item 1001, 1 for item 1002.
        AddItem(1001, ItemType::Star, 5);
        AddItem(1002, ItemType::Star, 1);
        AddItem(1004, ItemType::BattleStar);
        AddItem(1005, ItemType::RecoverHp);
        AddItem(1010, ItemType::Exp);
        AddDrop(41, 1001, 10, 10);  // the tile's stars
        // Group 40 is the one the event names in star_drop_id; it leads to drop 41 and so to 10
        // stars.
        AddDropGroup(40, 1.0f, {41});
        AddDrop(42, 1001, 2, 2);  // 10 stars worth
        AddDrop(43, 1002, 3, 3);  // 3 stars worth
        AddDrop(44, 1010, 7, 7);
        AddDrop(45, 1005, 1, 1);
        AddDrop(46, 1004, 4, 4);
        // Equipment is named by equipId and not by an item id, so this row is filled field by
        // field.
        auto equip = std::make_shared<QVConfig::ItemDropConf>();
        equip->id = 47;
        equip->equipId = 500;
        equip->equipLv = 3;
        equip->equipGr = 2;
        equip->countMin = equip->countMax = 1;
        base->itemDropDic.insert_or_assign(47, equip);
        AddDropGroup(48, 1.0f, {46});
        AddDrop(49, 999, 1, 1);  // an item without a definition

        auto eventWave = std::make_shared<StageData::WaveConf>(NormalWave(1, {}));
        eventWave->event_id = 9;
        eventWave->battleEventConf.id = 9;
        eventWave->battleEventConf.type = 1;
        eventWave->battleEventConf.star_drop_id = 40;
        // Counted from the current index 0, two skipped waves are the entries 1 and 2 of
        // currWaves; entry 3 is fought as usual.
        eventWave->battleEventConf.skip_wave_count = 2;
        data.currWaveConfWithEvent = eventWave;
        // The list holds a copy of the event wave, so a test can replace currWaveConfWithEvent
        // without touching the list.
        data.currWaves = {*eventWave, NormalWave(2, {}), NormalWave(3, {}), NormalWave(4, {})};
        data.currWaveIndex = 0;
        data.currWaveIndexOfSegment = 0;
    }

    // With the default tag the place takes part in the star split; kRewardPlaceTag makes it a
    // candidate for the single reward place.
    StageRunData::ItemPlacePtr Place(int32_t slots, int32_t tag = 1) {
        auto* place = engine::GameObject::Create("place")->AddComponent<BattleItemPlace>();
        place->m_Tag = tag;
        place->m_ArrangementParam.count = slots;
        return StageRunData::ItemPlacePtr(place);
    }

    static std::vector<int32_t> Counts(const std::vector<Bundle>& bundles) {
        std::vector<int32_t> counts;
        for (const Bundle& b : bundles) counts.push_back(b.itemCount);
        return counts;
    }

    // The skipped waves 1 and 2 as the server planned them.
    void PlanSkippedWaves(std::vector<int32_t> wave1Drops, std::vector<int32_t> wave2Drops) {
        // The last entry plans drop 42 for the wave that is not skipped. Skipping one wave too
        // many would thus add 10 to the star value and show up in the piles.
        model->dropIds = {{{}}, {std::move(wave1Drops)}, {std::move(wave2Drops)}, {{42}}};
    }
};

TEST_F(StageRunDataParkourTest, StarsAreSpreadOverThePlacesBySlotsAndTheLaterRewardPlaceWins) {
    PlanSkippedWaves({}, {});
    const auto firstReward = Place(4, StageRunData::kRewardPlaceTag);
    const auto a = Place(3);
    const auto lastReward = Place(1, StageRunData::kRewardPlaceTag);
    const auto b = Place(2);
    const std::vector<StageRunData::ItemPlacePtr> places = {firstReward, a, lastReward, b};
    // The 10 stars meet 3 + 2 = 5 slots, so each slot gets 2. The 4 slots and 1 slot of the reward
    // places take no share.
    run.DistributeParkourItems(places);

    EXPECT_EQ(run.parkourItemPlaces, (std::vector<StageRunData::ItemPlacePtr>{a, b}));
    EXPECT_EQ(run.parkourRewardItemPlace, lastReward);
    ASSERT_EQ(run.parkourIdbs.size(), 2u);
    EXPECT_EQ(Counts(run.parkourIdbs[0]), (std::vector<int32_t>{2, 2, 2}));
    EXPECT_EQ(Counts(run.parkourIdbs[1]), (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(run.parkourIdbs[0][0].itemId, 1001);

    run.ClearParkourData();
    EXPECT_TRUE(run.parkourIdbs.empty());
    EXPECT_TRUE(run.parkourItemPlaces.empty());
    EXPECT_EQ(run.parkourRewardItemPlace, nullptr);
}

TEST_F(StageRunDataParkourTest, SkippedWaveRewardsBecomeStarPilesDirectGainsAndPickUps) {
    // Wave 1: a star bundle worth 10, experience, a repair kit; wave 2: equipment, an unknown item and
    // the wave row's reward group of battle stars. Wave 3 is not skipped.
    PlanSkippedWaves({42, 44, 45}, {47, 49});
    data.currWaves[2].waveRewardIds = {48};
    // No places are passed, as the rewards of skipped waves are worked out without them.
    run.DistributeParkourItems({});

    // Five star piles, the equipment and the battle stars make seven. Drop 42 is 2 items worth 5
    // stars each, and the piles count that value: 5 piles of 2 make 10.
    ASSERT_EQ(run.parkourRewardIdbs.size(), 7u);
    // Five piles of 2 stars first, then what can lie on the course in reward order.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(run.parkourRewardIdbs[i].itemId, 1001);
        EXPECT_EQ(run.parkourRewardIdbs[i].itemCount, 2);
    }
    EXPECT_EQ(run.parkourRewardIdbs[5].equipId, 500);
    EXPECT_EQ(run.parkourRewardIdbs[6].itemId, 1004);
    // Experience is gained directly (and leaves the pick-ups); the repair kit is dropped from both.
    ASSERT_EQ(run.parkourRewardIdbs2.size(), 1u);
    EXPECT_EQ(run.parkourRewardIdbs2[0].itemId, 1010);
    EXPECT_EQ(run.parkourRewardIdbs2[0].itemCount, 7);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Reward item 999 skipped"));
}

TEST_F(StageRunDataParkourTest, AnEventWithoutAStarDropLaysNoStars) {
    PlanSkippedWaves({}, {});
    data.currWaveConfWithEvent = std::make_shared<StageData::WaveConf>(NormalWave(1, {}));
    const auto a = Place(3);
    const std::vector<StageRunData::ItemPlacePtr> places = {a};
    run.DistributeParkourItems(places);
    // The place keeps an entry, though an empty one, so that parkourIdbs and parkourItemPlaces
    // still match index by index.
    ASSERT_EQ(run.parkourIdbs.size(), 1u);
    EXPECT_TRUE(run.parkourIdbs[0].empty());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "No drop for group 0"));
}

TEST_F(StageRunDataParkourTest, AStarValueOfThreeMakesThreePilesOfOneAndTwoEmptyPiles) {
    PlanSkippedWaves({43}, {});
    run.DistributeParkourItems({});
    ASSERT_EQ(run.parkourRewardIdbs.size(), 5u);
    std::vector<int32_t> piles = Counts(run.parkourRewardIdbs);
    // Three stars over five piles is 0 each with 3 left over. Sorting leaves open which piles get
    // the extra star.
    std::sort(piles.begin(), piles.end());
    EXPECT_EQ(piles, (std::vector<int32_t>{0, 0, 1, 1, 1}));
}

TEST_F(StageRunDataParkourTest, LandDropTriesInSkippedWavesAndSweeps) {
    RmtUserData::LandDropWaveData none, certain;
    // In a sweep the middle number acts as a count of tries, each with the given chance: 3 certain
    // tries of drop 46 give 3 * 4 = 12.
    none.w = {{46, 0, 1.0f}, {46, 3, 0.0f}};
    certain.w = {{46, 3, 1.0f}};
    model->landDrops = {none, certain};
    model->dropIds = {{{44}}, {{47}}};

    std::vector<Bundle> skipped;
    // The range includes both ends, so 0 to 1 reads two waves, and a start above the end, as
    // further down, reads none.
    run.GetWaveSweepDrops(0, 1, skipped);
    // Land entries of both waves first (no tries, never, three certain tries of 4), then the drop ids.
    EXPECT_EQ(Counts(skipped), (std::vector<int32_t>{0, 0, 12, 7, 1}));
    EXPECT_EQ(skipped[4].equipId, 500);
    std::vector<Bundle> nothing;
    run.GetWaveSweepDrops(2, 1, nothing);
    run.GetWaveSweepDrops(5, 9, nothing);  // beyond the server's data and the wave list
    EXPECT_TRUE(nothing.empty());

    run.SetStageSweepDrops();
    EXPECT_EQ(data.ItemCount(ItemType::BattleStar), 12);
    EXPECT_EQ(data.ItemCount(ItemType::Exp), 7);
    EXPECT_EQ(data.battleIDBDic.size(), 3u);  // the entries without a success add nothing
    EXPECT_TRUE(log().Contains("battleData equipId:500, equipLv:3, count:1"));
    EXPECT_TRUE(log().Contains("battleData itemId:1004, count:12"));
}

TEST_F(StageRunDataParkourTest, MissingDropsInTheSweepAreLoggedAndSkipped) {
    model->dropIds = {{{404, 44}}};
    run.SetStageSweepDrops();
    // The missing id comes first in the plan, so this shows that the ids after it are still
    // booked.
    EXPECT_EQ(data.ItemCount(ItemType::Exp), 7);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "No drop for id 404"));
}

}  // namespace
