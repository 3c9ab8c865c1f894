/*
 * Checks that a battle's resume record and its diamond spending pass correctly between
 * BattleModelSeam and the models behind it. One test builds a record, stores it through the seam,
 * converts what the battle model then holds back into a record and compares the two. The other
 * spends diamonds through the seam and reads the balance from the common model. Both call
 * StartModels before building the seam, which is constructed from the fixture's battle and common
 * models.
 */
#include <gtest/gtest.h>

#include "data/BattleServiceLocal.h"
#include "data/ModelsFixture.h"
#include "stage/BattleModelSeam.h"

namespace {

BattlingRecord SampleRecord(const char* key) {
    BattlingRecord record(key);
    record.stageId = 10002;
    record.waveIndex = 1;
    record.stageLevel = 3;
    record.revivalCount = 1;
    record.playerHP = 420;
    record.playerHPMax = 900;
    record.items = {{1, 40}, {36, 12}};
    record.equipItems = {{201, 2, 1, 3}};
    record.gemItems = {{31, 4}};
    record.usedSkills = {5, 6};
    record.dropsumes = {{1001, 2}};
    // The repeated 3 is deliberate: a store that merged equal ids would return {3, 9} and fail the
    // comparison.
    record.destroyBattleUnitIds = {3, 3, 9};
    record.prebattleInfo.battle_id = "b-7";
    record.prebattleInfo.drop_ids = {RmtUserData::DropIdValue{{1001}}};
    return record;
}

void ExpectSameRecord(const BattlingRecord& a, const BattlingRecord& b) {
    EXPECT_EQ(a.savedKey, b.savedKey);
    EXPECT_EQ(a.stageId, b.stageId);
    EXPECT_EQ(a.waveIndex, b.waveIndex);
    EXPECT_EQ(a.stageLevel, b.stageLevel);
    EXPECT_EQ(a.revivalCount, b.revivalCount);
    EXPECT_EQ(a.playerHP, b.playerHP);
    EXPECT_EQ(a.playerHPMax, b.playerHPMax);
    // Equal sizes must be established before the loop indexes both lists. A failed ASSERT leaves
    // only this helper, so the calling test still runs its remaining lines.
    ASSERT_EQ(a.items.size(), b.items.size());
    for (size_t i = 0; i < a.items.size(); ++i) {
        EXPECT_EQ(a.items[i].itemType, b.items[i].itemType);
        EXPECT_EQ(a.items[i].itemCount, b.items[i].itemCount);
    }
    EXPECT_EQ(a.equipItems, b.equipItems);
    EXPECT_EQ(a.gemItems, b.gemItems);
    EXPECT_EQ(a.usedSkills, b.usedSkills);
    ASSERT_EQ(a.dropsumes.size(), b.dropsumes.size());
    // Reads the first entry unguarded, so records passed here need at least one drop; SampleRecord
    // supplies one.
    EXPECT_EQ(a.dropsumes[0].count, b.dropsumes[0].count);
    EXPECT_EQ(a.destroyBattleUnitIds, b.destroyBattleUnitIds);
    EXPECT_EQ(a.prebattleInfo.battle_id, b.prebattleInfo.battle_id);
    EXPECT_EQ(a.usedEquips, b.usedEquips);
    ASSERT_EQ(a.equipPool.size(), b.equipPool.size());
    for (size_t i = 0; i < a.equipPool.size(); ++i) EXPECT_EQ(a.equipPool[i].id, b.equipPool[i].id);
}

class BattleModelSeamTest : public modelstest::ModelsTest {};

TEST_F(BattleModelSeamTest, TheBattlingRecordIsStoredFieldByFieldAndReadBack) {
    StartModels();
    BattleModelSeam seam(battle, common);
    const BattlingRecord plain = SampleRecord(BattlingRecord::kSavedKey);
    seam.SetBattlingData(plain);
    ASSERT_TRUE(battle->HasBattlingStage());
    ExpectSameRecord(BattleModelSeam::ToRecord(battle->GetBattlingData()), plain);

    BattlingRecord endless = SampleRecord(BattlingRecord::kInfSavedKey);
    endless.stageId = 80001;
    QVConfig::EquipData::CompEntity entity;
    entity.id = 77;
    entity.compId = 201;
    entity.lv = 1;
    entity.gr = 1;
    endless.equipPool = {entity};
    // Two entries against one in equipPool, so swapping the pools would change both sizes.
    endless.entryEquipPool = {entity, entity};
    endless.usedEquips = {{1, 77}};
    // Stored over the plain record with no clear between, so the read below also shows that the
    // newer record replaces the older.
    seam.SetBattlingData(endless);
    const BattlingRecord back = BattleModelSeam::ToRecord(battle->GetBattlingData());
    EXPECT_TRUE(back.IsInfinite());
    ExpectSameRecord(back, endless);
    EXPECT_EQ(back.entryEquipPool.size(), 2u);

    seam.ClearBattlingStage(true);
    EXPECT_FALSE(battle->HasBattlingStage());
}

TEST_F(BattleModelSeamTest, ADiamondSpendAnswersWhetherTheLocalCountWentDown) {
    BattleService::SetInstance(std::make_shared<BattleServiceLocal>());
    StartModels();
    BattleModelSeam seam(battle, common);
    common->SetDiamondCount(10);
    EXPECT_TRUE(seam.ConsumeDiamondInBattle(4));
    EXPECT_EQ(common->DiamondCount(), 6);
    // After 10 - 4 = 6, a spend of 7 exceeds the balance and must be refused whole, leaving 6.
    EXPECT_FALSE(seam.ConsumeDiamondInBattle(7));
    EXPECT_EQ(common->DiamondCount(), 6);
    EXPECT_FALSE(seam.ConsumeDiamondInBattle(0));
    // A negative amount must not raise the balance: subtracting -3 would give 9.
    EXPECT_FALSE(seam.ConsumeDiamondInBattle(-3));
    EXPECT_EQ(common->DiamondCount(), 6);
}

}  // namespace
