/*
 * Drives the battle model through stage records, resumable battles, the offline queue, wave drops
 * and the settle. The settle tests hand it a fake battle state; it reads the drops, items and
 * destroyed units from there, writes bonus items and tower rewards back into it, and passes a
 * finished stage info to the fixture's battle service, which records it in settled. Record and
 * queue tests work on the model directly and check the stored text or a second StartModels to see
 * what lasts. Models exist only after StartModels, so each test calls it before touching them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/StageConfig.h"
#include "data/ModelsFixture.h"
#include "engine/json/JsonRecord.h"

using modelstest::ModelsTest;
using PrstData::StageRecord;
using Veltrane::Data::ItemType;

namespace {

// The stage side's battle state as the settle reads it.
class FakeBattleData : public IBattleData {
public:
    StageData::StageType type = StageData::StageType::Normal;
    bool hasPlayer = true;
    float starBonus = 0.0f;
    UserEquippedData equipped;
    DropDic drops;
    int32_t stageId = 10001;
    // With 2 here a won settle reports 3 passed waves and a lost one 2.
    int32_t waveIndex = 2;
    std::vector<int32_t> destroyed;
    std::map<ItemType, int32_t> items;
    int32_t infiniteRewards = 0;

    StageData::StageType currStageType() const override { return type; }
    bool HasCurrPlayer() const override { return hasPlayer; }
    void AddCurrPlayerSpecialAttr(SpecialAttr& attrs) const override { attrs.bsStarBonusP += starBonus; }
    const UserEquippedData& usedEquipData() const override { return equipped; }
    // Handed out as a mutable reference because the settle adds entries of its own; the tower test
    // reads them back from drops afterwards.
    DropDic& battleIDBDic() override { return drops; }
    int32_t currStageId() const override { return stageId; }
    int32_t currWaveIndex() const override { return waveIndex; }
    std::shared_ptr<const StageData::Conf> currStageConf() const override { return nullptr; }
    std::shared_ptr<const StageData::InfiniteConf> currInfStageConf() const override { return nullptr; }
    const std::vector<int32_t>& destroyBattleUnitIdList() const override { return destroyed; }
    // Uses find because the method is const and operator[] would insert; an item never collected
    // counts as 0.
    int32_t ItemCount(ItemType t) const override {
        auto it = items.find(t);
        return it == items.end() ? 0 : it->second;
    }
    // operator[] starts a missing type at 0, so the first add needs no special case. The star
    // bonus of a settle arrives through here.
    void AddItem(ItemType t, int32_t count) override { items[t] += count; }
    void CalcInfiniteReward() override { ++infiniteRewards; }
};

// Supplies two fixed rewards. Their order matters, since the settle files the first under key -1
// and the second under -2.
class TowerRewards : public ITowerModel {
public:
    std::vector<QVConfig::ItemDropBundle> GetCurrentTowerDefRewardsAsCSItemDropBundleArray() override {
        QVConfig::ItemDropBundle a;
        a.itemId = 1001;
        a.itemCount = 50;
        QVConfig::ItemDropBundle b;
        b.itemId = 1003;
        b.itemCount = 5;
        return {a, b};
    }
};

// Fills id and type together, as a collected drop carries both; the fields for equipment, gems and
// fighters keep their defaults.
QVConfig::ItemDropBundle Item(int32_t itemId, int32_t type, int32_t count) {
    QVConfig::ItemDropBundle b;
    b.itemId = itemId;
    b.itemType = type;
    b.itemCount = count;
    return b;
}

// Takes the fields that merging compares one by one; the rest of the record keeps its defaults.
StageRecord Record(int32_t stage, bool finished, float damaged, int32_t wave, int32_t stars) {
    StageRecord r;
    r.stageID = stage;
    r.isFinished = finished;
    r.damagedLowest = damaged;
    r.waveHighest = wave;
    r.topStarRating = stars;
    return r;
}

}  // namespace

TEST_F(ModelsTest, StageRecordsMergeTowardTheBest) {
    StartModels();
    int32_t coreEvents = 0;
    // Counts events whose mask is exactly 1, so other core changes do not disturb the total.
    proxy->onCoreDataChanged().AddListener([&](int32_t m) { coreEvents += m == 1 ? 1 : 0; });
    // The return value is 0 unless the record turns finished for the first time; then it is the
    // stage id, as in the next call.
    EXPECT_EQ(battle->SetStageRecord(Record(10001, false, 0.3f, 5, 2), true), 0);
    EXPECT_EQ(battle->SetStageRecord(Record(10001, true, 0.5f, 4, 3), true), 10001);
    const auto merged = battle->GetStageRecord(10001);
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->isFinished);
    // Each field keeps its own best, whichever record it came from: the lower damage of 0.3 and
    // 0.5, the higher wave of 5 and 4, the higher rating of 2 and 3.
    EXPECT_FLOAT_EQ(merged->damagedLowest, 0.3f);
    EXPECT_EQ(merged->waveHighest, 5);
    EXPECT_EQ(merged->topStarRating, 3);
    // The stage was finished already, so the answer is 0 again even though this record is finished
    // too. Three calls bring three events in all, this one with its second argument false
    // included.
    EXPECT_EQ(battle->SetStageRecord(Record(10001, true, 0.1f, 1, 1), false), 0);
    EXPECT_EQ(coreEvents, 3);
    EXPECT_EQ(battle->GetStageRecordCount(), 1);
    EXPECT_TRUE(battle->IsStageFinishedByIndex(1));
}

TEST_F(ModelsTest, LastUnlockedStageFollowsTheChainAndTheHiddenRule) {
    StartModels();
    auto stages = init().stageConfig();
    EXPECT_EQ(battle->GetLastUnlockStageId(StageMode::Normal), 10000);  // the row after "nothing finished"
    battle->SetStageRecord(Record(10001, true, 0, 3, 3), true);
    EXPECT_EQ(battle->GetLastUnlockStageId(StageMode::Normal), 10002);
    // Stage 10002 was never finished, yet the answer moves on to 10004: the furthest finished
    // stage counts, not the first gap.
    battle->SetStageRecord(Record(10003, true, 0, 3, 3), true);
    EXPECT_EQ(battle->GetLastUnlockStageId(StageMode::Normal), 10004);
    battle->SetStageRecord(Record(10005, true, 0, 5, 5), true);
    EXPECT_EQ(battle->GetLastUnlockStageId(StageMode::Normal), 10005);  // nothing after the last
    EXPECT_EQ(hub->GetLastUnlockStageIndex(), stages->StageTemplateIndexOf(10005));

    // Hidden mode without a finished hidden stage: the first hidden row whose predecessor is at most 19999.
    auto hidden = std::make_shared<StageData::Conf>(*stages->stageDic.at(10001));
    // The row is a copy of 10001, so changing its id and predecessor leaves the original row in
    // the table as it was. The predecessor 10002 lies below the 19999 bound and makes the row
    // eligible.
    hidden->id = 20001;
    hidden->prevID = 10002;
    stages->stageDic[20001] = hidden;
    EXPECT_EQ(battle->GetLastUnlockStageId(StageMode::Hidden), 20001);
}

TEST_F(ModelsTest, ResumableRecordsStayOnlyWhenTheyCanResume) {
    StartModels();
    // The table varies one condition at a time around a main stage with three waves, indexes 0 to
    // 2. Wave 1 can still resume, wave 2 is the last and cannot.
    struct Case {
        const char* name;
        int32_t stageId;
        int32_t ver;
        int32_t wave;
        bool endless;
        bool kept;
    } cases[] = {
        {"main stage mid-way", 10001, 2, 1, false, true},
        {"main stage in its last wave", 10001, 2, 2, false, false},
        {"old version", 10001, 1, 0, false, false},
        {"stage the table lacks", 10099, 2, 0, false, false},
        {"endless mode whatever its wave", 80001, 2, 99, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties both kinds of record, so an entry kept by the case before cannot answer for this
        // one.
        battle->ClearBattlingStage(true);
        // The two record types select different SetBattlingData overloads, which is why the same
        // three fields are filled in both branches.
        if (c.endless) {
            PrstData::InfBattlingPrstData data;
            data.stageId = c.stageId;
            data.ver = c.ver;
            data.waveIndex = c.wave;
            battle->SetBattlingData(data);
        } else {
            PrstData::BattlingPrstData data;
            data.stageId = c.stageId;
            data.ver = c.ver;
            data.waveIndex = c.wave;
            battle->SetBattlingData(data);
        }
        // Storing accepts any record, even one that cannot resume. This makes sure that a missing
        // record below was removed by the check and had not simply been refused.
        ASSERT_TRUE(battle->HasBattlingStage());
        battle->CheckBattlingPrstData();
        EXPECT_EQ(battle->HasBattlingStage(), c.kept);
    }
    // The endless record goes first when both are valid.
    PrstData::BattlingPrstData normal;
    normal.stageId = 10001;
    battle->SetBattlingData(normal);
    PrstData::InfBattlingPrstData endless;
    endless.stageId = 80001;
    battle->SetBattlingData(endless);
    EXPECT_EQ(battle->GetBattlingData().stageId, 80001);
}

TEST_F(ModelsTest, OfflineQueueCombinesWithTheCurrentBattle) {
    StartModels();
    EXPECT_TRUE(battle->IsOfflineDataCleared());
    RmtUserData::BattleSettleStageInfo queued;
    queued.stage_id = 10001;
    queued.battle_id = "b1";
    battle->AddOfflineBattleStageInfo(queued);
    // Spending adds up per item type: type 2 reaches 5 + 3 = 8 and leaves as consumed_energy, type
    // 14 holds 20 and leaves as consumed_diamond.
    battle->AddOfflineUnclearedConsume(2, 5);
    battle->AddOfflineUnclearedConsume(2, 3);
    battle->AddOfflineUnclearedConsume(14, 20);
    // The two rewards of 10 add up to 20, while the level pairs {2, 3} and {4, 5} join into the
    // span {2, 5} instead of a list of four.
    battle->AddOfflineUnclearedPlayerUpdReward(14, 10, {2, 3});
    battle->AddOfflineUnclearedPlayerUpdReward(14, 10, {4, 5});
    EXPECT_EQ(battle->OfflineUnclearedPlayerUpdData(), (std::vector<int32_t>{2, 5}));

    RmtUserData::BattleSettleStageInfo current;
    current.stage_id = 10002;
    // Queued stages come first and the current one last. Combining does not take anything out of
    // the queue, so the later call finds the queued stage again.
    auto info = battle->CombinBattleSettleInfo(current);
    ASSERT_EQ(info.battle_stages.size(), 2u);
    EXPECT_EQ(info.battle_stages[1].stage_id, 10002);
    EXPECT_EQ(info.consumed_energy, 8);
    EXPECT_EQ(info.consumed_diamond, 20);
    EXPECT_EQ(info.player_upgrade_reward.Item("item_diamond"), 20);
    // A stage info left at its defaults is not appended, so just the queued stage remains.
    EXPECT_EQ(battle->CombinBattleSettleInfo(RmtUserData::BattleSettleStageInfo{}).battle_stages.size(), 1u);

    // The queue is on disk: a restart keeps it.
    StartModels();
    EXPECT_FALSE(battle->IsOfflineDataCleared());
    EXPECT_EQ(battle->GetOfflineUnclearedConsume(2), 8);
    // Clearing has to cover the consumption as well as the stages, since either one keeps the data
    // from counting as cleared.
    battle->ClearOfflineBattleInfo();
    EXPECT_TRUE(battle->IsOfflineDataCleared());
}

TEST_F(ModelsTest, WaveDropsAnswerOnlyInsideThePlan) {
    StartModels();
    // Before a plan is set there is nothing to look up, and the answer is null rather than an
    // empty list.
    EXPECT_EQ(battle->GetWaveDropIds(0), nullptr);
    RmtUserData::PrebattleInfo plan;
    plan.battle_id = "battle-7";
    plan.drop_ids.resize(2);
    plan.drop_ids[1].v = {4, 5};
    battle->SetPrebattleData(plan);
    EXPECT_EQ(battle->stageBattleId, "battle-7");
    // The plan holds two waves, so 0 and 1 are valid; -1 and 2 are the nearest indexes outside it.
    EXPECT_EQ(battle->GetWaveDropIds(-1), nullptr);
    ASSERT_NE(battle->GetWaveDropIds(1), nullptr);
    EXPECT_EQ(*battle->GetWaveDropIds(1), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(battle->GetWaveDropIds(2), nullptr);
    // Wave 0 lies inside the plan, but the plan sets nothing beyond drop_ids, so there is no land
    // drop data to return.
    EXPECT_EQ(battle->GetWaveLandDropItemsData(0), nullptr);
}

// A settle builds the stage info from the collected drops per stage type, hands it to the battle service
// and counts the shoot-down missions.
TEST_F(ModelsTest, SettleSendsPerStageTypeAndCountsShootDowns) {
    StartModels();
    // The field sent is the number of infos that reach the battle service, and shootDowns the
    // count mission 2 must show afterwards. Tower and world boss battles send nothing, but the
    // tower still counts its shoot-downs and the world boss does not.
    struct Case {
        StageData::StageType type;
        bool victory;
        size_t sent;
        int32_t shootDowns;
    } cases[] = {
        {StageData::StageType::Normal, true, 1, 3},
        {StageData::StageType::Infinite, false, 1, 3},
        {StageData::StageType::Tower, true, 0, 3},
        {StageData::StageType::WorldBoss, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        // Mission counts and sent infos live in the fixture across cases; without this reset the
        // second case would read 6 shoot-downs instead of 3.
        hub->ClearAllDailyMissionRecords();
        battleService->settled.clear();
        FakeBattleData data;
        data.type = c.type;
        // Three of the four ids are unit 2, which gives the count of 3; the single unit 1 must not
        // add to it.
        data.destroyed = {2, 2, 1, 2};
        data.drops[1] = Item(1001, 1, 120);
        data.drops[2] = Item(1003, 14, 7);
        data.drops[3] = Item(1006, 6, 40);  // experience is abstract: counted, not sent as an item
        // The ultimate's power is the battle's own: collected, never sent.
        data.drops[4] = Item(1012, 16, 442);
        // The experience sent is read from the item counts, not from drop 3 above, so it has to be
        // set here as well.
        data.items[ItemType::PlayerExp] = 40;
        battle->stageBattleId = "battle-9";
        // With -1 the stage id comes from the battle data, here 10001; another value replaces it,
        // as the star bonus test does with 10002.
        battle->SettleBattle(data, c.victory, -1);
        ASSERT_EQ(battleService->settled.size(), c.sent);
        if (c.sent == 1) {
            const auto& info = battleService->settled[0];
            EXPECT_EQ(info.battle_id, "battle-9");
            EXPECT_EQ(info.stage_id, 10001);
            EXPECT_EQ(info.passed_wave_count, c.victory ? 3 : 2);
            EXPECT_EQ(info.acquired_exp, 40);
            EXPECT_EQ(info.acquired_items.Item("item_star"), 120);
            EXPECT_EQ(info.acquired_items.Item("item_diamond"), 7);
            EXPECT_EQ(info.acquired_items.Item("item_player_exp"), 0);
            EXPECT_EQ(info.acquired_items.Item("item_us_power"), 0);
        }
        EXPECT_EQ(data.infiniteRewards, c.type == StageData::StageType::Infinite ? 1 : 0);
        EXPECT_EQ(hub->GetDailyMissionRecord(2).curCount, c.shootDowns);  // mission 2 counts unit 2
    }
}

TEST_F(ModelsTest, SettleAddsTowerRewardsAndStarBonus) {
    auto tower = std::make_shared<TowerRewards>();
    // The tower model is put in place before StartModels, so it is already there when the models
    // start.
    GameContext::Replace<ITowerModel>(std::static_pointer_cast<ITowerModel>(tower));
    StartModels();
    FakeBattleData data;
    data.type = StageData::StageType::Tower;
    battle->SettleBattle(data, true, -1);
    // The rewards join the battle's own drops under negative keys, apart from the positive keys
    // that collected drops use in these tests.
    ASSERT_EQ(data.drops.size(), 2u);
    EXPECT_EQ(data.drops.at(-1).itemCount, 50);
    EXPECT_EQ(data.drops.at(-2).itemId, 1003);
    EXPECT_TRUE(battleService->settled.empty());

    FakeBattleData normal;
    normal.starBonus = 0.5f;
    normal.items[ItemType::Star] = 31;
    battle->SettleBattle(normal, true, 10002);
    // Half of 31 is 15.5, and the bonus is cut to the whole number 15, so the battle ends with 46
    // stars.
    EXPECT_EQ(normal.ItemCount(ItemType::Star), 31 + 15);
    // Reads 1 after both settles, the tower's and this one.
    EXPECT_EQ(controller->guideSettles, 1);
    ASSERT_EQ(battleService->settled.size(), 1u);
    EXPECT_EQ(battleService->settled[0].stage_id, 10002);
}

TEST_F(ModelsTest, SettleLeavesOutAGemTheTableLacks) {
    StartModels();
    FakeBattleData data;
    QVConfig::ItemDropBundle gem;
    gem.gemId = 4242;
    gem.gemCount = 1;
    data.drops[1] = gem;
    battle->SettleBattle(data, true, -1);
    // A gem without a table row costs only itself: the settle is still sent, its gem list is empty
    // and the error log names the id.
    ASSERT_EQ(battleService->settled.size(), 1u);
    EXPECT_TRUE(battleService->settled[0].acquired_gem_comps.empty());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "gem drop 4242"));
}

TEST_F(ModelsTest, SettleSendsGeneratedEquipmentAndGems) {
    StartModels();
    FakeBattleData data;
    QVConfig::ItemDropBundle pieces;
    pieces.equipId = 201;
    pieces.equipLv = 3;
    pieces.equipGr = 2;
    // Unlike a direct grant, where the count is ignored, a settle turns a count of 2 into two
    // entries. Each gets its own id, because the entries become separate pieces later.
    pieces.equipCount = 2;
    QVConfig::ItemDropBundle gems;
    gems.gemId = 2;  // type 1, rating 2
    gems.gemCount = 2;
    data.drops[1] = pieces;
    data.drops[2] = gems;
    const int32_t owned = equip->GetOwnedCount();
    battle->SettleBattle(data, true, -1);
    ASSERT_EQ(battleService->settled.size(), 1u);
    const auto& info = battleService->settled[0];
    ASSERT_EQ(info.acquired_equip_comps.size(), 2u);
    EXPECT_NE(info.acquired_equip_comps[0].id, info.acquired_equip_comps[1].id);
    EXPECT_EQ(info.acquired_equip_comps[1].comp_id, 201);
    EXPECT_EQ(info.acquired_equip_comps[1].gr, 2);
    ASSERT_EQ(info.acquired_gem_comps.size(), 2u);
    EXPECT_EQ(info.acquired_gem_comps[0].type, 1);
    EXPECT_EQ(info.acquired_gem_comps[0].level, 2);
    EXPECT_NE(info.acquired_gem_comps[0].uuid, info.acquired_gem_comps[1].uuid);
    // Nothing is owned before the server confirms the settle.
    EXPECT_EQ(equip->GetOwnedCount(), owned);
    EXPECT_EQ(gem->GetOwnedGemCount(), 0);
}

TEST_F(ModelsTest, SelectionIsSavedAndMarkedOnlyOnChange) {
    StartModels();
    common->ClearMinorDataChangedFlag();
    // Writing the current value back must leave the flag at 0, otherwise reopening a selection
    // would count as changed data.
    battle->SetSelectedEliteStageID(battle->SelectedEliteStageID());
    EXPECT_EQ(common->MinorDataChangedFlag(), 0);
    // The sample's first elite stage is the starting selection; another id is a change.
    battle->SetSelectedEliteStageID(30002);
    EXPECT_EQ(common->MinorDataChangedFlag(), RmtUserData::TypeFlag::CORE);
    EXPECT_NE(Stored("stage").find("\"selectedEliteStageID\":30002"), std::string::npos);
    EXPECT_FALSE(battle->IsGuideBattle());
    // Stage 10000 is the guide battle but not the first stage; the two questions have different
    // answers for the same selection.
    battle->SetSelectedStageID(10000);
    EXPECT_TRUE(battle->IsGuideBattle());
    EXPECT_FALSE(battle->IsFirstStage());
}
