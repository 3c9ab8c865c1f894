/*
 * Tests how a BattleData turns a stage's rows into waves and keeps count during the battle.
 * PrepareStageData takes the waves of a normal stage in order, or draws the segments of an endless
 * one. SetCurrWaveIndex jumps to a wave, while NextSegment and NextWave walk there step by step,
 * and both ways must agree. In an endless stage currWaves holds one segment at a time. Further
 * tests cover kills, damage totals and Clear, and the last fixture runs the same steps over the
 * sample tables, taking its expected values from the rows themselves.
 */
#include <gtest/gtest.h>

#include <set>

#include "config/ConfigTestSupport.h"
#include "engine/core/Random.h"
#include "stage/BattleData.h"
#include "stage/BattleDataTestSupport.h"

namespace {

using stage_test::BattleDataTest;

// The other kinds are told by the stage type, but the guide stage by its id, 10000: the type is
// still WorldBoss when IsGuideStage becomes true.
TEST_F(BattleDataTest, StageTypeTests) {
    EXPECT_TRUE(data->IsNormalStage());
    data->currStageType = StageData::StageType::Infinite;
    EXPECT_TRUE(data->IsInfiniteStage());
    EXPECT_FALSE(data->IsNormalStage());
    data->currStageType = StageData::StageType::Tower;
    EXPECT_TRUE(data->IsTowerStage());
    data->currStageType = StageData::StageType::WorldBoss;
    EXPECT_TRUE(data->IsWorldBossStage());
    EXPECT_FALSE(data->IsGuideStage());
    data->currStageId = 10000;
    EXPECT_TRUE(data->IsGuideStage());
}

TEST_F(BattleDataTest, ANormalStageTakesItsRowAndWavesInOrder) {
    SelectNormal();
    data->PrepareStageData();
    EXPECT_EQ(data->currStageId, 10001);
    EXPECT_EQ(data->currSkillPoolId, 7);
    EXPECT_EQ(data->currBackgroundMusicId, 3);
    EXPECT_EQ(data->currMapSettings.mapSceneName, "map_normal");
    EXPECT_EQ(data->waveTotals, 5);
    ASSERT_EQ(data->currWaves.size(), 5u);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(data->currWaves[static_cast<size_t>(i)].id, i + 1);
    ASSERT_EQ(data->eventWaveConfs.size(), 1u);
    EXPECT_EQ(data->eventWaveConfs[0].id, 3);
    EXPECT_TRUE(data->stageHasEvent);
    EXPECT_TRUE(data->hasParkourEvent);

    // The event belongs to wave id 3, which is index 2, so index 2 has it now and index 1 has it
    // next.
    data->SetCurrWaveIndex(2);
    EXPECT_TRUE(data->hasWaveParkourEvent());
    EXPECT_FALSE(data->hasNextWaveParkourEvent());
    data->SetCurrWaveIndex(1);
    EXPECT_TRUE(data->hasNextWaveParkourEvent());
    EXPECT_EQ(data->currWaveDuration(), 2.0f);
    EXPECT_FALSE(data->IsLastWave());
    data->SetCurrWaveIndex(4);
    EXPECT_TRUE(data->IsLastWave());
    EXPECT_TRUE(data->IsLastWaveOfSegment());
    EXPECT_EQ(data->nextWaveConf(), nullptr);
    // One step past the end, at index 5, IsLastWave still holds, and the wave lookups answer null
    // and 0 instead of reading outside currWaves.
    data->NextWave();
    EXPECT_TRUE(data->IsLastWave());
    EXPECT_EQ(data->currWaveConf(), nullptr);
    EXPECT_EQ(data->currWaveDuration(), 0.0f);
    // A normal stage is not split into segments, so both indices run together.
    EXPECT_EQ(data->currWaveIndexOfSegment, data->currWaveIndex);
}

TEST_F(BattleDataTest, AnEventOfAnotherTypeMarksTheStageButNotTheParkourAndClearForgetsBoth) {
    // Replaced before PrepareStageData, which reads the wave rows and sets both flags from them.
    stages->waveDic.insert_or_assign(3, stage_test::Wave(3, 2));
    SelectNormal();
    data->PrepareStageData();
    EXPECT_TRUE(data->stageHasEvent);
    EXPECT_FALSE(data->hasParkourEvent);
    data->Clear();
    EXPECT_FALSE(data->stageHasEvent);
    EXPECT_FALSE(data->hasParkourEvent);
}

TEST_F(BattleDataTest, AMissingWaveRowStopsThePreparation) {
    // The row is copied before it is changed, because the config's own row is shared.
    auto conf = std::make_shared<StageData::Conf>(*stages->GetStageTemplate(10001));
    // Id 999 has no row; the preparation throws instead of giving a battle of one wave.
    conf->waveId = std::vector<int32_t>{1, 999};
    data->currStageConf = conf;
    EXPECT_ANY_THROW(data->PrepareStageData());
}

// One of segments 1 and 2 is drawn and 3 follows, while loop segments 4 and 5 are both kept for
// later draws. That makes 2 + 2 = 4 segments, and 3 + 4 = 7 waves before the loop part. waveTotals
// is -1 as the stage has no end, and currWaves stays empty until a segment is entered.
TEST_F(BattleDataTest, AnEndlessStageDrawsOneSegmentPerGroupInOrderOfFirstAppearance) {
    SelectEndless();
    std::set<int32_t> firstChoices;
    // Forty seeds let both candidates come up; a single seed would show just one of them.
    for (int32_t seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        data->PrepareStageData();
        ASSERT_EQ(data->currInfSegmentIds.size(), 2u);
        const int32_t first = data->currInfSegmentIds[0];
        EXPECT_TRUE(first == 1 || first == 2);
        firstChoices.insert(first);
        EXPECT_EQ(data->currInfSegmentIds[1], 3);
        EXPECT_EQ(data->currInfLoopSegmentIds, (std::vector<int32_t>{4, 5}));
        EXPECT_EQ(data->currInfSegments.size(), 4u);
        EXPECT_EQ(data->nonLoopWaveTotals, 7);
        EXPECT_EQ(data->waveTotals, -1);
        EXPECT_TRUE(data->currWaves.empty());
        EXPECT_FALSE(data->stageHasEvent);
    }
    EXPECT_EQ(firstChoices.size(), 2u);
    EXPECT_EQ(data->currStageId, 80001);
    EXPECT_EQ(data->currSkillPoolId, 8);
}

// Wave index to (segment, position) over the non-loop segments [first, 3] and the loops 4 (5 waves) and
// 5 (2 waves): the loop position is taken modulo the drawn loop's own length.
TEST_F(BattleDataTest, WaveIndexMapsToSegmentAndPosition) {
    SelectEndless();
    data->PrepareStageData();
    const int32_t first = data->currInfSegmentIds[0];
    struct Case {
        int32_t idx;
        int32_t segment;  // 0: any loop segment
        int32_t pos;      // -1: by the drawn loop
    };
    // Indices 0 to 2 lie in the first segment and 3 to 6 in segment 3. From 7 on the position
    // depends on the loop: index 12 is 5 waves in, which is position 0 in loop 4 (5 % 5) and
    // position 1 in loop 5 (5 % 2).
    const Case cases[] = {{0, first, 0}, {2, first, 2}, {3, 3, 0},   {6, 3, 3},   {7, 0, -1},
                          {8, 0, -1},    {12, 0, -1},   {13, 0, -1}, {100, 0, -1}};
    std::set<int32_t> loopsSeen;
    // The loop is a random draw, so the cases are repeated to let both loops turn up.
    for (int32_t round = 0; round < 20; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE("idx " + std::to_string(c.idx));
            ASSERT_TRUE(data->SetCurrWaveIndex(c.idx));
            EXPECT_EQ(data->currWaveIndex, c.idx);
            if (c.segment > 0) {
                EXPECT_EQ(data->currInfSegmentId, c.segment);
                EXPECT_EQ(data->currWaveIndexOfSegment, c.pos);
                EXPECT_GE(data->currInfSegmentIndex(), 0);
            } else {
                const int32_t loop = data->currInfSegmentId;
                ASSERT_TRUE(loop == 4 || loop == 5);
                loopsSeen.insert(loop);
                EXPECT_EQ(data->currWaveIndexOfSegment, (c.idx - 7) % (loop == 4 ? 5 : 2));
                // currInfSegmentIds lists the non-loop segments, so a loop segment has no index
                // there.
                EXPECT_EQ(data->currInfSegmentIndex(), -1);
            }
        }
    }
    EXPECT_EQ(loopsSeen.size(), 2u);
}

// A battle resumed in the loop part goes on in the loop segment, at the position, that the uninterrupted
// battle had reached at that wave, over three loop segments of 5, 2 and 3 waves: each segment change draws
// from the stream of the segment's first wave, as the stage seeds it, and the resume leaves the generator
// as it found it.
TEST_F(BattleDataTest, AResumeInTheLoopPartIsInTheSegmentTheUninterruptedBattleReached) {
    auto conf = std::make_shared<StageData::InfiniteConf>(*stages->GetInfiniteStageTemplate(80001));
    // The lengths differ, so landing in a wrong loop can show in the position too. With three
    // loops a change also has two to choose from, which makes the draw matter.
    conf->segments.push_back(stage_test::Segment(6, 9, StageData::SegmentType::Loop, {27, 28, 29}));
    data->currStageType = StageData::StageType::Infinite;
    data->currInfStageConf = conf;
    for (const int32_t runSeed : {3, 9, 21}) {
        SCOPED_TRACE("run seed " + std::to_string(runSeed));
        // The seed depends on run, stage and wave alone, so a wave gets the same stream whether it
        // is flown to or resumed at.
        const auto seedWave = [runSeed](int32_t wave) {
            engine::Random::InitState(engine::Random::DeriveSeed(runSeed, 80001, wave));
        };
        // Lets SetCurrWaveIndex repeat the loop draws by itself; the flown run below seeds them by
        // hand.
        data->seedLoopSegmentDraw = seedWave;
        const auto prepare = [&] {
            // The preparation has a stream of its own, -1; seeding it again draws the same first
            // segment again.
            seedWave(-1);
            data->PrepareStageData();
        };
        prepare();
        data->SetCurrWaveIndex(0);
        data->PrepareDataForSegment();
        std::vector<std::pair<int32_t, int32_t>> flown;  // per wave index: segment, position
        std::set<int32_t> loopsFlown;
        for (int32_t wave = 0; wave < 60; ++wave) {
            flown.emplace_back(data->currInfSegmentId, data->currWaveIndexOfSegment);
            if (wave >= 7) loopsFlown.insert(data->currInfSegmentId);
            // Wave 6 ends segment 3, so the stream of wave 7 is seeded and a loop drawn from it.
            // NextSegment leaves the position at -1 and the NextWave below makes it 0, so NextWave
            // has to come second.
            if (data->IsLastWaveOfSegment()) {
                seedWave(wave + 1);
                ASSERT_TRUE(data->NextSegment());
            }
            data->NextWave();
        }
        // If a loop were missing from the run, the comparison below would not cover it.
        EXPECT_EQ(loopsFlown, (std::set<int32_t>{4, 5, 6}));
        for (int32_t wave = 7; wave < 60; ++wave) {
            SCOPED_TRACE("resumed at wave " + std::to_string(wave));
            prepare();
            // A seed unrelated to the run: the segment found must not depend on it, and the state
            // must be unchanged afterwards.
            engine::Random::InitState(77);
            const engine::Random::State before = engine::Random::state();
            ASSERT_TRUE(data->SetCurrWaveIndex(wave));
            EXPECT_EQ(engine::Random::state(), before);
            EXPECT_EQ(std::make_pair(data->currInfSegmentId, data->currWaveIndexOfSegment), flown[wave]);
        }
    }
}

TEST_F(BattleDataTest, WithoutLoopSegmentsTheLoopPartAnswersNoWave) {
    auto conf = std::make_shared<StageData::InfiniteConf>(*stages->GetInfiniteStageTemplate(80001));
    std::erase_if(conf->segments, [](const auto& s) { return s.type == StageData::SegmentType::Loop; });
    data->currStageType = StageData::StageType::Infinite;
    data->currInfStageConf = conf;
    data->PrepareStageData();
    // Index 6 is the last of the 7 non-loop waves and can still be set.
    EXPECT_TRUE(data->SetCurrWaveIndex(6));
    data->PrepareDataForSegment();
    EXPECT_EQ(data->currInfSegmentId, 3);
    // A failed change keeps the current segment instead of leaving the battle without one.
    EXPECT_FALSE(data->NextSegment());
    EXPECT_EQ(data->currInfSegmentId, 3);
    EXPECT_FALSE(data->SetCurrWaveIndex(7));
    EXPECT_TRUE(EngineTest::log().Contains(engine::LogType::Error, "no loop segment"));

    // conf is the object that data already holds, so emptying it reaches the next
    // PrepareStageData. Without any waves even index 0 is refused.
    conf->segments.clear();
    data->PrepareStageData();
    EXPECT_EQ(data->nonLoopWaveTotals, 0);
    EXPECT_FALSE(data->SetCurrWaveIndex(0));
    EXPECT_FALSE(data->NextSegment());
}

TEST_F(BattleDataTest, NextSegmentWalksTheNonLoopSegmentsThenNeverRepeatsALoop) {
    SelectEndless();
    data->PrepareStageData();
    const int32_t first = data->currInfSegmentIds[0];
    data->SetCurrWaveIndex(0);
    data->PrepareDataForSegment();
    // The first segment depends on the draw: segment 1 starts with wave 10, segment 2 with wave
    // 17.
    EXPECT_EQ(data->currWaves.front().id, first == 1 ? 10 : 17);
    EXPECT_EQ(data->currMapSettings.mapSceneName, "map_" + std::to_string(first));
    data->NextWave();
    data->NextWave();
    EXPECT_TRUE(data->IsLastWaveOfSegment());
    ASSERT_TRUE(data->NextSegment());
    EXPECT_EQ(data->currInfSegmentId, 3);
    // The position waits before the first wave until NextWave makes it 0. The four steps below
    // then take the index from 2 to 6.
    EXPECT_EQ(data->currWaveIndexOfSegment, -1);
    EXPECT_EQ(data->currWaves.size(), 4u);
    for (int32_t i = 0; i < 4; ++i) data->NextWave();
    EXPECT_EQ(data->currWaveIndex, 6);
    // Starts as 3, so either loop passes the first time; after that, with two loops, the draw has
    // to alternate between 4 and 5.
    int32_t previous = data->currInfSegmentId;
    for (int32_t i = 0; i < 30; ++i) {
        ASSERT_TRUE(data->NextSegment());
        const int32_t loop = data->currInfSegmentId;
        EXPECT_TRUE(loop == 4 || loop == 5);
        EXPECT_NE(loop, previous);
        EXPECT_EQ(data->currWaves.front().id, loop == 4 ? 20 : 25);
        previous = loop;
    }
}

// With one loop there is no other to change to, so NextSegment enters the same one again instead
// of failing. Index 8 is position (8 - 7) % 5 = 1 in loop 4.
TEST_F(BattleDataTest, ASingleLoopSegmentIsKept) {
    auto conf = std::make_shared<StageData::InfiniteConf>(*stages->GetInfiniteStageTemplate(80001));
    std::erase_if(conf->segments, [](const auto& s) { return s.id == 5; });
    data->currStageType = StageData::StageType::Infinite;
    data->currInfStageConf = conf;
    data->PrepareStageData();
    data->SetCurrWaveIndex(8);
    EXPECT_EQ(data->currInfSegmentId, 4);
    EXPECT_EQ(data->currWaveIndexOfSegment, 1);
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(data->NextSegment());
        EXPECT_EQ(data->currInfSegmentId, 4);
    }
}

TEST_F(BattleDataTest, SkipMovesTheIndexAcrossSegments) {
    SelectEndless();
    data->PrepareStageData();
    data->SetCurrWaveIndex(1);
    // 1 + 3 = 4 lies past the 3 waves of the first segment, so the skip lands at position 4 - 3 =
    // 1 of segment 3.
    data->SkipWaveIndex(3);
    EXPECT_EQ(data->currWaveIndex, 4);
    EXPECT_EQ(data->currInfSegmentId, 3);
    EXPECT_EQ(data->currWaveIndexOfSegment, 1);
}

TEST_F(BattleDataTest, EndlessWavesPassedAreReportedThinned) {
    SelectEndless();
    data->PrepareStageData();
    data->SetCurrWaveIndex(0);
    for (int32_t i = 0; i < 130; ++i) data->NextWave();
    std::vector<int32_t> expected;
    for (int32_t w = 1; w <= 50; ++w) expected.push_back(w);
    for (int32_t w = 55; w <= 100; w += 5) expected.push_back(w);
    for (int32_t w = 110; w <= 130; w += 10) expected.push_back(w);
    // Reports thin out as the run goes on: waves up to 50 singly, up to 100 in fives, then in
    // tens, which makes 50 + 10 + 3 = 63 reports for 130 waves.
    EXPECT_EQ(analytics->passedWaves, expected);

    // Emptied first, so that the check below shows that a normal stage reports nothing.
    analytics->passedWaves.clear();
    data->Clear();
    SelectNormal();
    data->PrepareStageData();
    data->SetCurrWaveIndex(0);
    for (int32_t i = 0; i < 4; ++i) data->NextWave();
    EXPECT_TRUE(analytics->passedWaves.empty());
}

TEST_F(BattleDataTest, KillsCountOnlyCountedUnitsButEveryUnitTypeIsRecorded) {
    auto makeUnit = [](int32_t type, bool notCounted) {
        engine::GameObject* go = engine::GameObject::Create("Enemy");
        actors_test::PartWithGuns(go, 0);
        auto* unit = go->AddComponent<BattleUnit>();
        battle_test::GiveOneStep(unit);
        unit->InitProperties(BattleObjectId(2, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                             BattleUnitProperty(type, 0, notCounted));
        return unit;
    };
    // The null is ignored. The unit of type 12 is marked as not counted, which leaves 2 kills, but
    // all three types enter the list in the order of the kills, with 11 twice.
    data->AirBattleUnitKilled(makeUnit(11, false));
    data->AirBattleUnitKilled(makeUnit(12, true));
    data->AirBattleUnitKilled(makeUnit(11, false));
    data->AirBattleUnitKilled(nullptr);
    EXPECT_EQ(data->enemyKilled, 2);
    EXPECT_EQ(data->enemyKilledOfWave, 2);
    EXPECT_EQ(data->destroyBattleUnitIdList, (std::vector<int32_t>{11, 12, 11}));
}

TEST_F(BattleDataTest, DamageTotalsBySource) {
    struct Case {
        int64_t value;
        DamageSource source;
        int32_t esIndex;
    };
    // The zero and the -20 add nothing, so the total is 100 + 50 + 30 + 7 + 9 + 4 + 6 = 206.
    // Bullet damage is also kept per index: index 0 has 150 from two hits, without the other
    // sources that carry index 0 too. The zero at index 5 makes no entry.
    const Case cases[] = {
        {100, DamageSource::Bullet, 0},  {50, DamageSource::Bullet, 0},  {30, DamageSource::Bullet, 2},
        {0, DamageSource::Bullet, 5},    {-20, DamageSource::Impact, 0}, {7, DamageSource::Impact, 0},
        {9, DamageSource::PetBullet, 0}, {4, DamageSource::Fall, 0},     {6, DamageSource::Other, 0}};
    for (const Case& c : cases)
        data->RecordStageTotalDamage(DamageInfo(c.value, false, c.source, true, c.esIndex));
    EXPECT_EQ(data->GetStageTotalDamage(), 206);
    EXPECT_EQ(data->impactDamage, 7);
    EXPECT_EQ(data->petDamage, 9);
    EXPECT_EQ(data->stageDamageDic.size(), 2u);
    EXPECT_EQ(data->stageDamageDic.at(0), 150);
    EXPECT_EQ(data->stageAtkCountDic.at(0), 2);
    EXPECT_EQ(data->stageDamageDic.at(2), 30);
    EXPECT_EQ(data->stageAtkCountDic.at(2), 1);
    EXPECT_FALSE(data->stageDamageDic.contains(5));
}

TEST_F(BattleDataTest, ClearEmptiesTheBattleButKeepsTheRecordAndOverrides) {
    SelectNormal();
    data->PrepareStageData();
    data->debugWaveId = 3;
    data->InitStage(nullptr);
    data->InitPlayer(fighter);
    data->AddItem(Veltrane::Data::ItemType::Star, 5);
    data->RecordStageTotalDamage(DamageInfo(10, false, DamageSource::Bullet, true, 0));
    data->FinishBattle(true);
    EXPECT_TRUE(data->isFinished && data->isVictory);
    data->waveFinishDelayTimer = 2.0f;
    // Emptied so that the log shows what Clear alone causes.
    log.clear();
    data->Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"Clear()"}));
    EXPECT_EQ(data->currPlayer, nullptr);
    EXPECT_EQ(data->currStageId, 0);
    EXPECT_EQ(data->currLevel(), 1);
    EXPECT_EQ(data->currBattlingLevelConf, nullptr);
    EXPECT_EQ(data->currWaveIndex, -1);
    EXPECT_EQ(data->currWaveIndexOfSegment, -1);
    EXPECT_TRUE(data->currWaves.empty());
    EXPECT_TRUE(data->battleIDBDic.empty());
    EXPECT_EQ(data->GetStageTotalDamage(), 0);
    EXPECT_FALSE(data->isFinished || data->isVictory);
    EXPECT_EQ(data->currStageConf, nullptr);
    // The delay timer and the developer's wave outlive Clear, and the drop table still has rows,
    // so the next battle finds them until something else resets them.
    EXPECT_EQ(data->waveFinishDelayTimer, 2.0f);
    EXPECT_EQ(data->debugWaveId, 3);
    EXPECT_EQ(data->battlingData.savedKey, BattlingRecord::kSavedKey);
    EXPECT_FALSE(data->dropsumeArray.empty());
    // Places may stay in the map, but with component 0, the answer for a part without one.
    for (const auto& entry : data->usedEquipData.equipCompDic) EXPECT_EQ(entry.second, 0);
    // The listeners went with the fighter.
    EXPECT_EQ(fighter->onActiveSkillReleased().Count(), 0u);
}

}  // namespace

namespace {

// The battle record over the program's own sample tables.
class BattleDataContentTest : public config_test::ConfigLoadTest {
protected:
    // The tables have to load before any check here means something; if they don't, the loader's
    // reason is printed. data then shares the loaded stage config.
    void SetUp() override {
        ConfigLoadTest::SetUp();
        ASSERT_TRUE(Load(config_test::SourceDir() + "/content")) << init().result().reason;
        stages = init().stageConfig();
        data.stageConfig = stages;
    }
    std::shared_ptr<StageConfig> stages;
    // No factories are given: the tests of this fixture stop before InitPlayer.
    BattleData data{BattleData::PartFactories{}};
};

TEST_F(BattleDataContentTest, EverySampleStagePreparesAndStarts) {
    for (const auto& [id, conf] : stages->stageDic) {
        SCOPED_TRACE("stage " + std::to_string(id));
        // One BattleData goes through all the stages, so the previous one is cleared before the
        // next is set.
        data.Clear();
        data.currStageConf = conf;
        data.PrepareStageData();
        EXPECT_EQ(data.currStageId, id);
        EXPECT_EQ(data.waveTotals, static_cast<int32_t>(conf->waveId->size()));
        EXPECT_EQ(data.currWaves.size(), conf->waveId->size());
        EXPECT_FALSE(data.currMapSettings.mapSceneName.empty());
        data.InitStage(nullptr);
        EXPECT_EQ(data.currWaveIndex, 0);
        ASSERT_NE(data.currWaveConf(), nullptr);
        EXPECT_EQ(data.currWaveConf()->id, conf->waveId->front());
        EXPECT_EQ(data.dropsumeArray.size(), conf->dropsume.size());

        BattlingRecord saved;
        saved.stageId = id;
        // Two below the count, so that the resume at saved + 1 is the last wave: with 5 waves, 3
        // resumes at 4; with a single wave, -1 resumes at 0.
        saved.waveIndex = data.waveTotals - 2;
        saved.items = {{static_cast<int32_t>(Veltrane::Data::ItemType::Star), 15}};
        data.InitStage(&saved);
        EXPECT_EQ(data.currWaveIndex, data.waveTotals - 1);
        EXPECT_TRUE(data.IsLastWave());
        EXPECT_EQ(data.ItemCount(Veltrane::Data::ItemType::Star), 15);
    }
}

TEST_F(BattleDataContentTest, TheSampleEndlessStagePreparesItsSegmentsAndResumes) {
    ASSERT_FALSE(stages->infiniteStageDic.empty());
    const auto conf = stages->infiniteStageDic.begin()->second;
    data.currStageType = StageData::StageType::Infinite;
    data.currInfStageConf = conf;
    data.PrepareStageData();
    EXPECT_EQ(data.currStageId, conf->id);
    EXPECT_EQ(data.waveTotals, -1);
    EXPECT_FALSE(data.currInfSegmentIds.empty());
    EXPECT_FALSE(data.currInfLoopSegmentIds.empty());
    EXPECT_GT(data.nonLoopWaveTotals, 0);
    data.InitStage(nullptr);
    EXPECT_EQ(data.battlingData.savedKey, BattlingRecord::kInfSavedKey);
    ASSERT_NE(data.currWaveConf(), nullptr);

    // Past the non-loop waves the run goes on in a loop segment, at the saved wave + 1.
    BattlingRecord saved(BattlingRecord::kInfSavedKey);
    saved.stageId = conf->id;
    saved.waveIndex = data.nonLoopWaveTotals + 4;
    data.InitStage(&saved);
    EXPECT_EQ(data.currWaveIndex, data.nonLoopWaveTotals + 5);
    EXPECT_EQ(data.currInfSegmentIndex(), -1);
    ASSERT_NE(data.currWaveConf(), nullptr);
    for (int32_t i = 0; i < 20; ++i) {
        // At the end of a segment the change has to come before the step: NextSegment loads the
        // new waves, and NextWave then moves onto the first of them.
        if (data.IsLastWaveOfSegment()) {
            ASSERT_TRUE(data.NextSegment());
        }
        data.NextWave();
        ASSERT_NE(data.currWaveConf(), nullptr) << "wave " << data.currWaveIndex;
    }
}

TEST_F(BattleDataContentTest, TheBattleLevelLadderEndsInATopLevel) {
    // Climbs from level 1 until a row asks for no more experience. A gap in the rows ends the loop
    // with a null row and fails below with the level's number; comparing with the row count then
    // shows that no row lies beyond the top.
    int32_t level = 1;
    data.SetCurrLevel(level);
    while (data.currBattlingLevelConf && data.currBattlingLevelConf->expMax > 0) data.SetCurrLevel(++level);
    ASSERT_NE(data.currBattlingLevelConf, nullptr) << "level " << level << " has no row";
    EXPECT_EQ(level, static_cast<int32_t>(stages->stageLevels.size()));
    // Meant to pay for the whole ladder. SettleLevel returns the number of levels gained, which
    // from level 1 is the top level minus 1, and must stop at the top whatever is left.
    data.AddItem(Veltrane::Data::ItemType::Exp, 1000000);
    data.SetCurrLevel(1);
    EXPECT_EQ(data.SettleLevel(), level - 1);
    EXPECT_EQ(data.currLevel(), level);
}

}  // namespace
