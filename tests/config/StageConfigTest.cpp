/*
 * Feeds small JSON tables to a StageConfig and checks what its lookups, trims and map settings
 * return. Most tests start from one shared fixture that parses events, then stages, then waves,
 * and they add batch or level tables where needed. Lookups fall into two groups, those that throw
 * with an exact message and those that return null, -1 or a zeroed record, and the tests pin down
 * which is which. The last test works mainly on hand-filled trigger and wave records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigExceptions.h"
#include "config/StageConfig.h"
#include "engine/core/OrderedMap.h"

namespace {

// A valid table with no rows, passed for the arguments a test does not exercise.
constexpr const char* kEmpty = R"({"array": []})";

// Runs f and returns the text of the exception it throws. The fixed text at the end makes a call
// that fails to throw show up as a message mismatch; exceptions not derived from std::exception
// pass through.
template <class F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// Main stages 10000 (guide), 10001, 10002; a row between the main and daily ranges; two daily ids.
StageConfig Stages() {
    StageConfig config;
    // Event 7 is in place before the waves are read, because wave 12 names it by event_id and is
    // later expected to carry its skip count of 2.
    config.BattleEventFromJson(R"({"array": [{"id": 7, "type": 1, "skip_wave_count": 2}]})");
    // The three texts are the main, infinite and tower tables. The first one also holds the daily
    // rows, which the parse moves to a table of their own by id.
    config.StageFromJson(
        R"({"array": [
        {"id": 10000, "prevID": 0, "waveId": [1]},
        {"id": 10001, "prevID": 10000, "waveId": [11, 12, 13], "mapSceneName": "map_a", "weather": "rain"},
        {"id": 45000, "prevID": 10001},
        {"id": 10002, "prevID": 10001},
        {"id": 90001}, {"id": 100001}]})",
        R"({"array": [{"id": 80001, "segments": [{"id": 1, "waveIds": [12, 13], "type": 1}]}]})",
        R"({"array": [{"id": 70001, "waveId": [1]}]})");
    // The waves come as a list of optional texts; the absent one adds nothing and the rows of the
    // others share one table. Waves 11 and 12 repeat env_fog on purpose, so that the map settings
    // have a duplicate to drop.
    config.StageWaveFromJson({std::string(R"({"array": [{"id": 1}, {"id": 11, "envRes": "env_fog"}]})"),
                              std::nullopt,
                              std::string(R"({"array": [{"id": 12, "envRes": "env_fog", "event_id": 7},
                                                        {"id": 13, "envRes": "env_rain"}]})")});
    return config;
}

}  // namespace

// The level number matches the remainder of the id by 10000: 20005 gives 5 and 100001 gives 1. It
// is computed even where the mode is Unknown, and it keeps the sign, so -10001 gives -1. Hidden
// and Elite ids count as main stages just as Normal ones do, while 45000 lies past the main range.
TEST(StageIds, ModeAndLevelNumberOfAnId) {
    const struct {
        int32_t id;
        StageMode mode;
        int32_t level;
        bool main;
    } cases[] = {
        {20005, StageMode::Hidden, 5, true},     {10000, StageMode::Normal, 0, true},
        {30012, StageMode::Elite, 12, true},     {45000, StageMode::Unknown, 5000, false},
        {70003, StageMode::Tower, 3, false},     {80001, StageMode::Infinite, 1, false},
        {90001, StageMode::Daily, 1, false},     {100001, StageMode::Unknown, 1, false},
        {9999, StageMode::Unknown, 9999, false}, {-10001, StageMode::Unknown, -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StageUtil::GetStageMode(c.id), c.mode) << c.id;
        EXPECT_EQ(StageUtil::GetLevelNumber(c.id), c.level) << c.id;
        EXPECT_EQ(StageConfig::IsMainStage(c.id), c.main) << c.id;
    }
    EXPECT_TRUE(StageConfig::IsTowerStage(70003));
    EXPECT_TRUE(StageConfig::IsDailyStage(90001));
    EXPECT_TRUE(StageConfig::IsInfiniteStage(80001));
    EXPECT_EQ(StageConfig::GetGuideStageId(), 10000);
}

// Covers the numbering of main stages, in which guide stage 10000 has no position of its own, and
// the values returned when there is no such stage.
TEST(StageTable, PositionsSkipTheGuideStage) {
    const StageConfig config = Stages();
    // Row 45000 belongs to neither range and is dropped without an error.
    EXPECT_EQ(config.stageDic.keys(), (std::vector<int32_t>{10000, 10001, 10002}));
    // Id 100001 is filed as daily although GetStageMode reports Unknown for it, so the table split
    // does not follow the mode.
    EXPECT_EQ(config.dailyStageDic.keys(), (std::vector<int32_t>{90001, 100001}));
    EXPECT_EQ(config.GetFirstStageId(), 10001);
    // Positions count from 0 after the guide: 10001 is 0 and 10002 is 1. The guide itself and the
    // unknown id 99 get the last position, also 1, so a result of 1 does not prove that the id
    // exists.
    const struct {
        int32_t id;
        int32_t index;
    } positions[] = {{10001, 0}, {10002, 1}, {10000, 1}, {99, 1}};
    for (const auto& p : positions) EXPECT_EQ(config.StageTemplateIndexOf(p.id), p.index) << p.id;
    // This lookup counts from 1, unlike StageTemplateIndexOf, so the two cannot be chained without
    // adding one. Zero, negative and too large indexes give -1.
    const struct {
        int32_t index;
        int32_t id;
    } ids[] = {{1, 10001}, {2, 10002}, {0, -1}, {3, -1}, {-4, -1}};
    for (const auto& i : ids) EXPECT_EQ(config.GetStageIdByIndex(i.index), i.id) << i.index;
    EXPECT_EQ(config.NextStageTemplate(10001)->id, 10002);
    // The last stage has no successor, and an unknown id has none either; both give null instead
    // of throwing.
    EXPECT_FALSE(config.NextStageTemplate(10002));
    EXPECT_FALSE(config.NextStageTemplate(0));
    EXPECT_EQ(config.GetFirstEliteStageId(), -1);
    EXPECT_EQ(config.GetStageTemplate(10002)->levelNumber(), 2);

    StageConfig guideOnly;
    guideOnly.StageFromJson(R"({"array": [{"id": 10000}, {"id": 30001}]})", kEmpty, kEmpty);
    EXPECT_EQ(guideOnly.GetFirstEliteStageId(), 30001);
    // Parsing again on the same object removes the elite row. With only the guide left there is no
    // first stage, and the last-position fallback becomes -1.
    guideOnly.StageFromJson(R"({"array": [{"id": 10000}]})", kEmpty, kEmpty);
    EXPECT_EQ(guideOnly.GetFirstStageId(), -1);
    EXPECT_EQ(guideOnly.StageTemplateIndexOf(10000), -1);
}

// Runs lookups that miss and compares the whole message, since each one names the table and the id
// that was asked for. The daily case asks for 10001, which exists as a main stage, to show that
// the tables are searched separately.
TEST(StageTable, LookupsAndTheirMessages) {
    const StageConfig config = Stages();
    const struct {
        std::string name;
        std::function<void()> lookup;
        std::string message;
    } cases[] = {
        {"stage", [&] { config.GetStageTemplate(5); }, "Not found StageTemplate definition, stageId=5."},
        {"daily", [&] { config.GetDailyStageTemplate(10001); },
         "Not found StageTemplate definition, stageId=10001."},
        {"infinite", [&] { config.GetInfiniteStageTemplate(1); },
         "Not found InfiniteStageTemplate definition, stageId=1."},
        {"wave", [&] { config.GetWaveTemplate(2); }, "Not found WaveTemplate definition, waveId=2."},
        {"wave index", [&] { config.GetWaveIndexById(10002, 11); },
         "Not found wave index, stageId=10002, waveId=11."},
        {"batch", [&] { config.GetBatchConf(3, Veltrane::BatchType::Standard); },
         "Not found StandardBatchConf definition, factoryId=3."},
        {"virus batch", [&] { config.GetBatchConf(3, Veltrane::BatchType::Virus); },
         "Not found VirusBatchConf definition, factoryId=3."},
        {"land", [&] { config.GetLandBatchConf(4); }, "Not found LandBatchConf definition, factoryId=4."},
        {"parkour", [&] { config.GetParkourBatchConf(4); },
         "Not found ParkourBatch definition, factoryId=4."},
        {"virus node", [&] { config.GetVirusNodeConf(6); }, "Not found VirusNodeConf definition, nodeId=6."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each lookup runs twice, here for the exception type and below for its text.
        EXPECT_THROW(c.lookup(), UndefinedException);
        EXPECT_EQ(MessageOf(c.lookup), c.message);
    }
    // Stage 10001 lists waves 11, 12 and 13, so wave 12 is at index 1. A wave outside that list
    // gives -1, whereas stage 10002, which has no wave list, throws in the cases above.
    EXPECT_EQ(config.GetWaveIndexById(10001, 12), 1);
    EXPECT_EQ(config.GetWaveIndexById(10001, 1), -1);
    EXPECT_EQ(config.GetTowerStageTemplate(70001)->id, 70001);
    // Rewards and AI settings are optional: a miss gives null, so callers have to test the result.
    EXPECT_FALSE(config.GetStageRewardTemplate(10001));
    EXPECT_FALSE(config.GetStandardAIConf(1));

    // Waves get their events; an unknown event is all zero.
    EXPECT_EQ(config.GetWaveTemplate(12)->battleEventConf.skip_wave_count, 2);
    EXPECT_TRUE(config.GetWaveTemplate(12)->hasEvent());
    EXPECT_FALSE(config.GetWaveTemplate(13)->hasEvent());
    // An unknown event does not throw; id 0 and type None are what tell it from a real one.
    EXPECT_EQ(config.GetBattleEventConf(99).id, 0);
    EXPECT_EQ(config.GetBattleEventConf(99).type, static_cast<int32_t>(StageData::EventType::None));
}

// Parses tables that hold the same id twice and expects DuplicatedIdException, with a message
// whose label differs from table to table.
TEST(StageTable, RepeatedIdsStopTheParse) {
    const struct {
        std::string name;
        std::function<void(StageConfig&)> parse;
        std::string message;
    } cases[] = {
        {"main",
         [](StageConfig& c) {
             c.StageFromJson(R"({"array": [{"id": 10001}, {"id": 10001}]})", kEmpty, kEmpty);
         },
         "Duplicated id, stageId=10001"},
        {"infinite",
         [](StageConfig& c) { c.StageFromJson(kEmpty, R"({"array": [{"id": 8}, {"id": 8}]})", kEmpty); },
         "Duplicated id, stageId=8"},
        {"waves across texts",
         [](StageConfig& c) {
             // Id 5 occurs once in each of two texts, so ids have to be unique over the whole list
             // and not just within one text.
             c.StageWaveFromJson({std::string(R"({"array": [{"id": 5}]})"), std::string(),
                                  std::string(R"({"array": [{"id": 5}]})")});
         },
         "Duplicated id, waveId=5"},
        {"batch",
         [](StageConfig& c) {
             // The repeated rows are in the second text, the batch definitions. The first text,
             // the batch groups, may repeat an id, as the next test relies on.
             c.BatchFromJson(kEmpty, R"({"array": [{"id": 3}, {"id": 3}]})", kEmpty, kEmpty, kEmpty, kEmpty);
         },
         "Duplicated id, batchId=3"},
        {"virus node",
         [](StageConfig& c) { c.VirusBatchFromJson(kEmpty, R"({"array": [{"id": 2}, {"id": 2}]})"); },
         "Duplicated id, virusNodeId=2"},
        {"stage reward",
         [](StageConfig& c) {
             c.LvAndRewardFromJson(kEmpty, R"({"array": [{"id": 4}, {"id": 4}]})", kEmpty);
         },
         "Duplicated id, stageRewardId=4"},
        {"infinite reward",
         [](StageConfig& c) {
             c.LvAndRewardFromJson(kEmpty, kEmpty, R"({"array": [{"id": 4}, {"id": 4}]})");
         },
         "Duplicated id, infiniteRewardsArray=4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageConfig config;
        EXPECT_THROW(c.parse(config), DuplicatedIdException);
        // A new object for the second parse keeps rows left by the one that threw from affecting
        // the message.
        StageConfig again;
        EXPECT_EQ(MessageOf([&] { c.parse(again); }), c.message);
    }
    // Events report a repeated id with a different exception type than the tables above.
    StageConfig events;
    EXPECT_THROW(events.BattleEventFromJson(R"({"array": [{"id": 1}, {"id": 1}]})"),
                 engine::ArgumentException);

    // A second parse keeps only the rows of the second text.
    StageConfig config = Stages();
    config.StageFromJson(R"({"array": [{"id": 10000}, {"id": 10005}]})", kEmpty, kEmpty);
    EXPECT_EQ(config.stageDic.keys(), (std::vector<int32_t>{10000, 10005}));
    // The second text has no daily rows, so the two from the fixture must be gone as well.
    EXPECT_TRUE(config.dailyStageDic.empty());
}

// Fills the batch tables on top of the shared stages, then checks group lookup, trigger filters,
// weight trimming and the environment list of a map.
TEST(StageTable, BatchesTriggersAndMapSettings) {
    StageConfig config = Stages();
    // The six texts go in pairs of triggers and the batches they refer to: standard, land and
    // parkour.
    config.BatchFromJson(
        R"({"array": [{"id": 1, "batchIDs": [1, 2], "weight": 3}, {"id": 2, "batchIDs": [1]},
                                       {"id": 1, "batchIDs": [5], "batchTypes": [2], "weight": 1}]})",
        R"({"array": [{"id": 1, "unitName": "scout", "unitCount": 4}, {"id": 2, "unitName": "heavy"}]})",
        R"({"array": [{"ownerStage": 10001, "mapTile": "tile_a", "weightGroup": 1, "batchIDs": [7]},
                                       {"ownerStage": 10001, "mapTile": "tile_a", "weightGroup": 3, "batchIDs": [7]},
                                       {"ownerStage": 10001, "mapTile": "tile_b", "weightGroup": 2, "batchIDs": [7]},
                                       {"ownerStage": 10002, "mapTile": "tile_a", "weightGroup": 2, "batchIDs": [7]}]})",
        R"({"array": [{"id": 7, "unitName": "turret", "isStay": true}]})",
        R"({"array": [{"ownerStage": 10001, "mapTile": "run", "weightGroup": 4}]})",
        R"({"array": [{"id": 8, "unitName": "wall"}]})");
    // Batch 5 points to node 50 by nodeId. That node names child 51, which has no row, and the
    // parse accepts it.
    config.VirusBatchFromJson(
        R"({"array": [{"id": 5, "nodeId": 50, "spawnPos": [0.5, 1]}]})",
        R"({"array": [{"id": 50, "children": [51], "isRoot": true, "unitName": "virus"}]})");

    std::vector<StageData::BatchGroup> groups;
    // Two trigger rows share id 1 and both are returned, in text order: batches 1 and 2 first,
    // then batch 5.
    config.GetBatchGroups(1, groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].batchIDs, (std::vector<int32_t>{5}));
    // The type argument picks the table, and the cast confirms that the record found is of the
    // matching class.
    auto virus = std::dynamic_pointer_cast<const StageData::VirusBatch>(
        config.GetBatchConf(5, Veltrane::BatchType::Virus));
    ASSERT_TRUE(virus);
    EXPECT_EQ(virus->nodeId, 50);
    auto scout = std::dynamic_pointer_cast<const StageData::StandardBatch>(
        config.GetBatchConf(1, Veltrane::BatchType::Standard));
    ASSERT_TRUE(scout);
    EXPECT_EQ(scout->unitCount, 4);
    EXPECT_TRUE(config.GetLandBatchConf(7)->isStay);
    EXPECT_EQ(config.GetParkourBatchConf(8)->unitName, "wall");

    std::vector<StageData::LandBatchTrigger> land;
    // Stage, tile and weight group must all match, which leaves one of the four rows. The shorter
    // overload below filters by stage alone and finds three.
    config.GetLandBatchTriggers(10001, "tile_a", 3, land);
    EXPECT_EQ(land.size(), 1u);
    land.clear();
    config.GetLandBatchTriggers(10001, land);
    EXPECT_EQ(land.size(), 3u);
    const std::vector<BatchTriggerWeight> weights{{3, 10}, {2, 20}, {1, 30}};
    // Tile_a of stage 10001 has groups 1 and 3, so weight 2 is dropped; group 2 exists only on
    // another tile or stage. The rest keep the order of the given list, not that of the table.
    EXPECT_EQ(config.TrimLandBathTriggerWeight(10001, "tile_a", weights),
              (std::vector<BatchTriggerWeight>{{3, 10}, {1, 30}}));
    // Tile names are compared with case, and no match gives an empty list.
    EXPECT_TRUE(config.TrimLandBathTriggerWeight(10001, "Tile_a", weights).empty());
    std::vector<StageData::ParkourBatchTrigger> parkour;
    // The second argument is 99 here and 0 below, and the same row matches both times, as it sets
    // only stage, tile and group.
    config.GetParkourBatchTriggers(10001, 99, "run", 4, parkour);
    EXPECT_EQ(parkour.size(), 1u);
    EXPECT_EQ(
        config.TrimParkourBathTriggerWeight(10001, 0, "run", std::vector<BatchTriggerWeight>{{4, 1}, {1, 1}}),
        (std::vector<BatchTriggerWeight>{{4, 1}}));

    // The environments of the waves, each once, in wave order; a missing wave throws.
    const MapSettings map = config.ToMapSettings(*config.GetStageTemplate(10001));
    EXPECT_EQ(map.mapSceneName, "map_a");
    EXPECT_EQ(map.weather, "rain");
    // Waves 11, 12 and 13 give fog, fog and rain, which reduce to two entries.
    EXPECT_EQ(map.envResList, (std::vector<std::string>{"env_fog", "env_rain"}));
    EXPECT_EQ(config.ToMapSettings(config.GetInfiniteStageTemplate(80001)->segments.at(0)).envResList,
              (std::vector<std::string>{"env_fog", "env_rain"}));
    StageData::Segment broken;
    // Wave 13 exists and 404 does not; one missing wave fails the whole call instead of shortening
    // the list.
    broken.waveIds = {13, 404};
    EXPECT_THROW(config.ToMapSettings(broken), UndefinedException);
    EXPECT_TRUE(config.ToMapSettings(*config.GetStageTemplate(10002)).envResList.empty());
}

// Covers trigger arrays shorter than the batch list, the split of weights into kept and missing,
// and the adding of level attributes.
TEST(StageRecords, TriggerArraysWaveWeightsAndBattleLevels) {
    StageData::BatchTrigger trigger;
    trigger.batchIDs = {1, 2, 3};
    const std::vector<Veltrane::BatchType> types{Veltrane::BatchType::Virus};
    // One type is given for three batches, so the other two are padded with Standard. The batch
    // ids have to be set first, as they fix the length.
    trigger.SetBatchTypes(types);
    EXPECT_EQ(trigger.batchTypes,
              (std::vector<Veltrane::BatchType>{Veltrane::BatchType::Virus, Veltrane::BatchType::Standard,
                                                Veltrane::BatchType::Standard}));
    trigger.batchTime = {0.5f};
    // An empty entry at index 0 and an index past the end both read as no attribute, and a time
    // past the end reads as 0.
    trigger.batchBattleAttrs = {std::nullopt, BattleAttr()};
    EXPECT_FLOAT_EQ(trigger.GetBatchTime(0), 0.5f);
    EXPECT_FLOAT_EQ(trigger.GetBatchTime(2), 0.0f);
    EXPECT_FALSE(trigger.GetBattleAttr(0));
    EXPECT_TRUE(trigger.GetBattleAttr(1));
    EXPECT_FALSE(trigger.GetBattleAttr(5));
    EXPECT_FALSE(trigger.GetEmitAttr(0));
    // Unit counts have no such fallback: with no counts set, even index 0 throws.
    EXPECT_THROW(trigger.GetUnitCount(0), std::out_of_range);

    StageData::WaveConf wave;
    wave.batchTrigger.resize(2);
    wave.batchTrigger[0].weightGroup = 1;
    wave.batchTrigger[1].weightGroup = 3;
    wave.batchTriggerWeight = {{1, 5}, {2, 5}, {3, 5}};
    std::vector<BatchTriggerWeight> kept;
    std::vector<int32_t> missing;
    // Only groups 1 and 3 have a trigger, so weight 2 is reported as missing instead of vanishing
    // unnoticed.
    wave.TrimBatchTriggerWeights(kept, missing);
    EXPECT_EQ(kept, (std::vector<BatchTriggerWeight>{{1, 5}, {3, 5}}));
    EXPECT_EQ(missing, (std::vector<int32_t>{2}));
    std::vector<StageData::BatchTrigger> third;
    wave.GetBatchTrigger(3, third);
    EXPECT_EQ(third.size(), 1u);

    StageConfig config;
    config.LvAndRewardFromJson(
        R"({"array": [{"id": 1001, "hpMAX": 10}, {"id": 1005, "hpMAX": 50, "atk": 7,
                                               "def": 2, "petAtk": 3, "petAtkP": 0.25}]})",
        R"({"array": [{"id": 10001, "stageId": 10001, "rewards": [{"itemId": 1001, "itemCount": 5}]}]})",
        kEmpty);
    // Level 5 finds row 1005; level 3 finds null because there is no row 1003.
    const auto level = config.GetStageLevelTemplate(5);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->id, 1005);
    EXPECT_EQ(level->level, 5);
    EXPECT_FALSE(config.GetStageLevelTemplate(3));
    BattleAttr attr;
    attr.hpMAX = 100;
    // Added twice to show that values accumulate: hpMAX is 100 + 50 + 50 = 200 and atk is 7 + 7 =
    // 14. The pet entry under key 2 is absent at first, so the first call creates it and the
    // second adds to it, giving 3 + 3 = 6.
    level->AddToBattleAttr(attr);
    level->AddToBattleAttr(attr);
    EXPECT_EQ(attr.hpMAX, 200);
    EXPECT_EQ(attr.atk, 14);
    ASSERT_TRUE(attr.petAttrDic.contains(2));
    EXPECT_EQ(attr.petAttrDic.at(2)->type, 2);
    EXPECT_EQ(attr.petAttrDic.at(2)->atk, 6);
    EXPECT_FLOAT_EQ(attr.petAttrDic.at(2)->atkP, 0.5f);
    EXPECT_EQ(config.GetStageRewardTemplate(10001)->rewards.at(0).itemCount, 5);
}
