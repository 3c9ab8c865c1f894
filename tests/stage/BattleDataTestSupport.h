/*
 * Builds a stage table in memory and a BattleData whose player models and parts are doubles, so a
 * test can drive a battle record without loading content. SetUp seeds the random source, installs
 * factories that remember the parts they create, and hands the models and the table to the battle
 * data. A test then picks a stage with a Select helper and goes on from there. The factories copy
 * deck and equipDraws at the moment they run, so both have to be filled before that. The factories
 * and the doubles share one log.
 */
#pragma once

// A battle record over a stage table built in code (a normal stage of five waves, a tower stage and an
// endless stage with two non-loop groups and two loop segments of unequal length), the player-data
// doubles, recording attribute layers and selectors, and a fighter of the battle core's test host.

#include <memory>
#include <string>
#include <vector>

#include "battle/actors/FighterTestSupport.h"
#include "stage/BattleData.h"
#include "support/BattleDataDoubles.h"

namespace stage_test {

// Duration equals the id, so wave 12 has duration 12 and a test can work out expected times from
// ids alone. An event type of zero or less leaves the event fields at their defaults; a positive
// one reuses the wave id as the event id in both places.
inline std::shared_ptr<StageData::WaveConf> Wave(int32_t id, int32_t eventType = 0) {
    auto wave = std::make_shared<StageData::WaveConf>();
    wave->id = id;
    wave->duration = static_cast<float>(id);
    if (eventType > 0) {
        wave->event_id = id;
        wave->battleEventConf.id = id;
        wave->battleEventConf.type = eventType;
    }
    return wave;
}

// The scene name follows from the id, so segment 4 gets "map_4" and a test can tell from the scene
// which segment was chosen.
inline StageData::Segment Segment(int32_t id, int32_t group, StageData::SegmentType type,
                                  std::vector<int32_t> waveIds) {
    StageData::Segment segment;
    segment.id = id;
    segment.group = group;
    segment.type = type;
    segment.waveIds = std::move(waveIds);
    segment.mapSceneName = "map_" + std::to_string(id);
    return segment;
}

// Tables of the fixture: normal stage 10001 (waves 1..5, wave 3 with a parkour event), tower stage 70001,
// endless stage 80001: segments 1 and 2 (group 1, 3 waves each), 3 (group 2, 4 waves), loops 4 (5 waves)
// and 5 (2 waves). Battle levels 1..3 with expMax 100, 200, 0.
inline std::shared_ptr<StageConfig> MakeStageConfig() {
    auto config = std::make_shared<StageConfig>();
    // Ids 1 to 30 cover every wave the stages below refer to (1 to 5 and 10 to 26).
    for (int32_t id = 1; id <= 30; ++id) config->waveDic.insert_or_assign(id, Wave(id, id == 3 ? 1 : 0));

    auto normal = std::make_shared<StageData::Conf>();
    normal->id = 10001;
    normal->skillPool = 7;
    normal->backgroundMusicID = 3;
    normal->mapSceneName = "map_normal";
    normal->waveId = std::vector<int32_t>{1, 2, 3, 4, 5};
    normal->dropsume = {{7, 2}, {9, 1}};
    config->stageDic.insert_or_assign(normal->id, normal);

    // Copies the pointed-to configuration, not the pointer, so the changes below leave stage 10001
    // as it is while waves, skill pool, music, scene and drops carry over.
    auto tower = std::make_shared<StageData::Conf>(*normal);
    tower->id = 70001;
    tower->inherentUsedSkillGroups = {50};
    config->towerStageDic.insert_or_assign(tower->id, tower);

    auto endless = std::make_shared<StageData::InfiniteConf>();
    endless->id = 80001;
    endless->skillPool = 8;
    endless->backgroundMusicID = 4;
    endless->dropsume = {{11, 3}};
    using T = StageData::SegmentType;
    // The list order is deliberately not the id order (1, 4, 3, 2, 5): the two segments of group 1
    // are separated by a loop and by group 2, so code that goes by list position gives other
    // results than code that goes by group or type.
    endless->segments = {Segment(1, 1, T::Normal, {10, 11, 12}), Segment(4, 9, T::Loop, {20, 21, 22, 23, 24}),
                         Segment(3, 2, T::Normal, {13, 14, 15, 16}), Segment(2, 1, T::Normal, {17, 18, 19}),
                         Segment(5, 9, T::Loop, {25, 26})};
    config->infiniteStageDic.insert_or_assign(endless->id, endless);

    const int32_t expMax[] = {100, 200, 0};
    for (int32_t level = 1; level <= 3; ++level) {
        auto row = std::make_shared<StageData::BattlingLevelConf>();
        row->id = 1000 + level;
        row->expMax = expMax[level - 1];
        row->hpMAX = 10 * level;
        config->stageLevels.push_back(row);
    }
    return config;
}

class BattleDataTest : public actors_test::FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::InitState(34);
        BattleData::PartFactories factories;
        // Ownership moves to the caller with the returned pointer; attrsDouble merely observes and
        // is valid as long as the battle data keeps that part.
        factories.attrsData = [this](BattleData&) {
            auto attrs = std::make_unique<testsupport::RecordingUserAttrsData>(&log);
            attrsDouble = attrs.get();
            return attrs;
        };
        factories.skillSelector = [this](BattleData&) {
            skillsDouble = std::make_shared<testsupport::FakeSkillSelector>(&log);
            skillsDouble->deck = deck;
            log.push_back("new skill selector");
            return skillsDouble;
        };
        factories.equipSelector = [this](BattleData&, const IBattleEquipSelector::InitPools* pools) {
            equipsDouble = std::make_shared<testsupport::FakeEquipSelector>(&log);
            if (pools) {
                equipsDouble->entryPool = pools->entryEquips;
                equipsDouble->pool = pools->equips;
                // Places are resolved against the normal pool, not the entry pool. A place whose
                // id has no match there gets no entry.
                for (const auto& [place, entityId] : pools->placeDic)
                    for (const auto& entity : pools->equips)
                        if (entity.id == entityId) equipsDouble->usedByPlace[place] = entity;
            }
            equipsDouble->draws = equipDraws;
            // The two texts let a test tell a resumed battle from a new one by the log.
            log.push_back(pools ? "new equip selector with pools" : "new equip selector");
            return equipsDouble;
        };
        data = std::make_unique<BattleData>(factories);
        stages = MakeStageConfig();
        data->stageConfig = stages;
        data->battleModel = battleModel;
        data->fighterModel = fighterModel;
        data->equipModel = equipModel;
        data->suitModel = suitModel;
        data->analytics = analytics;
        // The maximum is set before the layer is added, and the layer is added before CheckHP, so
        // the check runs with the 1000 in place.
        fighterHp.hpMAX = 1000;
        fighter->battleAttrColl().Add(&fighterHp, 4);
        fighter->CheckHP(true, false);
    }
    void TearDown() override {
        // The battle data goes first, while the log, the doubles and the base fixture's objects
        // that it may refer to still exist.
        data.reset();
        FighterTest::TearDown();
    }

    void SelectNormal() {
        data->currStageType = StageData::StageType::Normal;
        data->currStageConf = stages->GetStageTemplate(10001);
    }
    void SelectTower() {
        data->currStageType = StageData::StageType::Tower;
        data->currStageConf = stages->GetTowerStageTemplate(70001);
    }
    // Endless stages have their own configuration member; currStageConf keeps whatever an earlier
    // selection put there.
    void SelectEndless() {
        data->currStageType = StageData::StageType::Infinite;
        data->currInfStageConf = stages->GetInfiniteStageTemplate(80001);
    }

    static std::shared_ptr<BattlingSkill> Skill(int32_t id, int32_t kindId) {
        auto skill = std::make_shared<BattlingSkill>();
        skill->id = id;
        skill->kindId = kindId;
        return skill;
    }

    std::vector<std::string> log;
    std::vector<testsupport::FakeSkillSelector::Card> deck;
    std::vector<std::vector<QVConfig::EquipData::CompEntity>> equipDraws;
    testsupport::RecordingUserAttrsData* attrsDouble = nullptr;
    std::shared_ptr<testsupport::FakeSkillSelector> skillsDouble;
    std::shared_ptr<testsupport::FakeEquipSelector> equipsDouble;
    std::shared_ptr<testsupport::FakeBattleStageModel> battleModel =
        std::make_shared<testsupport::FakeBattleStageModel>();
    std::shared_ptr<testsupport::FakeFighterModel> fighterModel =
        std::make_shared<testsupport::FakeFighterModel>();
    std::shared_ptr<testsupport::FakeEquipModel> equipModel = std::make_shared<testsupport::FakeEquipModel>();
    std::shared_ptr<testsupport::FakeSuitModel> suitModel = std::make_shared<testsupport::FakeSuitModel>();
    std::shared_ptr<testsupport::RecordingBattleAnalytics> analytics =
        std::make_shared<testsupport::RecordingBattleAnalytics>();
    std::shared_ptr<StageConfig> stages;
    std::unique_ptr<BattleData> data;
    // Handed to the fighter by address, hence a member and not a local of SetUp.
    BattleAttr fighterHp;
};

}  // namespace stage_test
