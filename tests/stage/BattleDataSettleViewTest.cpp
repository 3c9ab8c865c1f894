/*
 * Checks that the settlement's view reads and changes the very battle it was made from, rather
 * than a copy, both before and after that battle has a fighter.
 */
#include <gtest/gtest.h>

#include "stage/BattleDataSettleView.h"
#include "stage/BattleDataTestSupport.h"

namespace {

using Veltrane::Data::ItemType;

class BattleDataSettleViewTest : public stage_test::BattleDataTest {};

TEST_F(BattleDataSettleViewTest, TheSettlementReadsAndAddsToTheBattleRecord) {
    SelectNormal();
    data->PrepareStageData();
    data->InitStage(nullptr);
    BattleDataSettleView view(*data);
    EXPECT_FALSE(view.HasCurrPlayer());
    SpecialAttr none;
    // Without a fighter the attributes passed in stay as they were, so the settlement may ask
    // before InitPlayer.
    view.AddCurrPlayerSpecialAttr(none);
    EXPECT_EQ(none.usPowerRecoverP, 0.0f);

    data->InitPlayer(fighter);
    SpecialAttr bonus;
    bonus.usPowerRecoverP = 0.25f;
    fighter->specialAttrColl().Add(&bonus, 4);
    data->NextWave();
    data->destroyBattleUnitIdList = {3, 3};
    view.AddItem(ItemType::Star, 9);

    EXPECT_TRUE(view.HasCurrPlayer());
    EXPECT_EQ(view.currStageType(), StageData::StageType::Normal);
    EXPECT_EQ(view.currStageId(), 10001);
    EXPECT_EQ(view.currWaveIndex(), 1);
    EXPECT_EQ(view.currStageConf(), data->currStageConf);
    EXPECT_EQ(view.ItemCount(ItemType::Star), 9);
    // Addresses are compared: the view hands out the battle's own map and loadout.
    EXPECT_EQ(&view.battleIDBDic(), &data->battleIDBDic);
    EXPECT_EQ(&view.usedEquipData(), &data->usedEquipData);
    EXPECT_EQ(view.destroyBattleUnitIdList(), (std::vector<int32_t>{3, 3}));
    SpecialAttr attrs;
    view.AddCurrPlayerSpecialAttr(attrs);
    EXPECT_FLOAT_EQ(attrs.usPowerRecoverP, 0.25f);

    auto reward = std::make_shared<StageData::InfiniteRewardsTemplate>();
    reward->id = 1;
    reward->wave = 0;
    QVConfig::ItemDropBundle stars;
    stars.itemType = static_cast<int32_t>(ItemType::Star);
    stars.itemCount = 11;
    reward->rewards = {stars};
    stages->infiniteRewardDic.insert_or_assign(1, reward);
    // The reward's 11 stars come on top of the 9 added through the view, and the sum of 20 is read
    // from the battle itself.
    view.CalcInfiniteReward();
    EXPECT_EQ(data->ItemCount(ItemType::Star), 20);
}

}  // namespace
