/*
 * Drives BattleData through pick-ups, spending and wave rewards, and checks what is left in its
 * item table, battleIDBDic, mostly read back through ItemCount. AcquireItem handles a pick-up:
 * besides counting it, it can heal, settle levels or charge the ultimate skill, while AddItem puts
 * an amount into the table without settling levels or reporting power. Pick-ups in the Parkour
 * scene can also land in a second table of event rewards. The base fixture supplies the data, the
 * fighter and the stage selection, so a test first sets the level, current player or ultimate
 * skill that its pick-up depends on.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "battle/core/BattleItem.h"
#include "stage/BattleData.h"
#include "stage/BattleDataTestSupport.h"

namespace {

using stage_test::BattleDataTest;
using Veltrane::Data::ItemType;

class BattleDataDropsTest : public BattleDataTest {
protected:
    // The definition id is derived from the type, so two items of one type share an id. Equipment
    // and gems also need compDef or gemDef, which the test sets itself.
    BattleItem* Item(ItemType type, int32_t count, int32_t value = 1) {
        auto* item = engine::GameObject::Create("Item")->AddComponent<BattleItem>();
        auto def = std::make_shared<QVConfig::ItemDef>();
        def->id = 1000 + static_cast<int32_t>(type);
        def->type = static_cast<int32_t>(type);
        def->value = value;
        item->itemDef = def;
        item->count = count;
        return item;
    }
    // The limit is in whole points while the table holds tenths, so a limit of 100 is reached at
    // an ItemCount of 1000.
    void GiveUltimate(int32_t pointLimit) {
        attrsDouble->ultimate = std::make_unique<UltimateSkillData>();
        attrsDouble->ultimate->def.pointLimit = pointLimit;
    }
    // Each entry holds the experience left, the amount the level needs, the level, and a flag that
    // is false when the level has no row.
    std::vector<std::tuple<int32_t, int32_t, int32_t, bool>> expEvents;
    void ListenToExp() {
        data->onBattleExpChanged.AddListener(engine::Delegate<void(int32_t, int32_t, int32_t, bool)>(
            [this](int32_t e, int32_t m, int32_t l, bool p) { expEvents.emplace_back(e, m, l, p); }));
    }
};

// Amounts of a type without an item object: what each leaves in the table.
TEST_F(BattleDataDropsTest, AcquiringByItemType) {
    // The Exp case needs a level that has a row. Its 30 stays below the 100 that level 1 asks for,
    // so nothing is settled away and all 30 remain held.
    data->SetCurrLevel(1);
    struct Case {
        ItemType type;
        int32_t count;
        int32_t held;    // ItemCount(type) afterwards
        size_t entries;  // table entries afterwards
    };
    // The rows run in order on one table and build on each other: the second Star row brings 5 to
    // 12 and adds no entry, because a type keeps a single one.
    const Case cases[] = {
        {ItemType::Star, 5, 5, 1},      {ItemType::Star, 7, 12, 1},     {ItemType::BattleStar, 3, 3, 2},
        {ItemType::PlayerExp, 9, 9, 3}, {ItemType::Equipment, 2, 2, 4}, {ItemType::Gem, 1, 1, 5},
        {ItemType::Diamond, 4, 4, 6},   {ItemType::RecoverHp, 1, 1, 7}, {ItemType::Exp, 30, 30, 8},
        {ItemType::USPower, 10, 0, 8},  // without ultimate skill data the pick-up is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        data->AcquireItem(c.type, c.count, nullptr);
        EXPECT_EQ(data->ItemCount(c.type), c.held);
        EXPECT_EQ(data->battleIDBDic.size(), c.entries);
    }
    // Holding exactly the amount asked for is enough, one more than held fails, and an empty list
    // of demands is met.
    EXPECT_TRUE(data->CheckItems({{ItemType::Star, 12}, {ItemType::BattleStar, 3}}));
    EXPECT_FALSE(data->CheckItems({{ItemType::Star, 13}}));
    EXPECT_TRUE(data->CheckItems({}));
}

TEST_F(BattleDataDropsTest, ARewardPickUpAsksForASkillCardReward) {
    int32_t rewards = 0;
    data->onRewardAcquired.AddListener(engine::Delegate<void()>([&rewards] { ++rewards; }));
    data->AcquireItem(ItemType::Reward, 1, nullptr);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(data->ItemCount(ItemType::Reward), 1);
}

// The definition's value multiplies stars and battle stars but not player experience: two pick-ups
// of 5 * 10 make 100 stars and 2 * 3 makes 6 battle stars, while 2 PlayerExp stay 2.
TEST_F(BattleDataDropsTest, StarPickUpsCountTheirDefinitionsValue) {
    data->AcquireItem(Item(ItemType::Star, 5, 10), BattleData::ItemDropScene::Normal);
    data->AcquireItem(Item(ItemType::Star, 5, 10), BattleData::ItemDropScene::Normal);
    data->AcquireItem(Item(ItemType::BattleStar, 2, 3), BattleData::ItemDropScene::Normal);
    data->AcquireItem(Item(ItemType::PlayerExp, 2, 3), BattleData::ItemDropScene::Normal);
    EXPECT_EQ(data->ItemCount(ItemType::Star), 100);
    EXPECT_EQ(data->ItemCount(ItemType::BattleStar), 6);
    EXPECT_EQ(data->ItemCount(ItemType::PlayerExp), 2);
    EXPECT_TRUE(data->GetEventRewardIDBDic().empty());
}

TEST_F(BattleDataDropsTest, ParkourPickUpsAreAlsoEventRewardsExceptTheBattleOnlyKinds) {
    data->SetCurrLevel(1);
    data->AcquireItem(Item(ItemType::Star, 2, 10), BattleData::ItemDropScene::Parkour);
    data->AcquireItem(Item(ItemType::Exp, 20), BattleData::ItemDropScene::Parkour);
    data->AcquireItem(Item(ItemType::RecoverHp, 1), BattleData::ItemDropScene::Parkour);
    // An amount of 0 must leave no entry, otherwise the table below would hold two.
    data->RecordEventReward(ItemType::Diamond, 0, nullptr);
    auto& events = data->GetEventRewardIDBDic();
    ASSERT_EQ(events.size(), 1u);
    // The one entry is the stars, 2 * 10 with the value applied. Exp and RecoverHp reach the
    // battle table alone.
    EXPECT_EQ(events.begin()->second.itemCount, 20);
    EXPECT_EQ(data->ItemCount(ItemType::Exp), 20);
    EXPECT_EQ(data->ItemCount(ItemType::RecoverHp), 1);
    data->ClearEventRewardIDBDic();
    EXPECT_TRUE(data->GetEventRewardIDBDic().empty());
}

TEST_F(BattleDataDropsTest, EquipmentAndGemPickUpsKeepTheirPiecesAndAMissingDefinitionIsSkipped) {
    auto equipDef = std::make_shared<QVConfig::EquipData::CompDef>();
    equipDef->id = 201;
    BattleItem* equip = Item(ItemType::Equipment, 1);
    equip->compDef = equipDef;
    equip->equipLv = 2;
    equip->equipGr = 3;
    data->AcquireItem(equip, BattleData::ItemDropScene::Parkour);
    data->AcquireItem(equip, BattleData::ItemDropScene::Normal);
    auto gemDef = std::make_shared<GemData::GemDef>();
    gemDef->id = 31;
    BattleItem* gem = Item(ItemType::Gem, 2);
    gem->gemDef = gemDef;
    data->AcquireItem(gem, BattleData::ItemDropScene::Normal);

    // A bundle with just the identifying fields filled serves as lookup key. Level and grade are
    // set along with the id, as on the item picked up.
    QVConfig::ItemDropBundle equipKey;
    equipKey.equipId = 201;
    equipKey.equipLv = 2;
    equipKey.equipGr = 3;
    ASSERT_TRUE(data->battleIDBDic.contains(equipKey.uniqueKey()));
    EXPECT_EQ(data->battleIDBDic.at(equipKey.uniqueKey()).equipCount, 2);
    EXPECT_EQ(data->ItemCount(ItemType::Equipment), 2);
    // The same piece was taken once in each scene: both count in the battle table, only the
    // Parkour one as an event reward.
    EXPECT_EQ(data->GetEventRewardIDBDic().at(equipKey.uniqueKey()).equipCount, 1);
    QVConfig::ItemDropBundle gemKey;
    gemKey.gemId = 31;
    EXPECT_EQ(data->battleIDBDic.at(gemKey.uniqueKey()).gemCount, 2);

    const size_t before = data->battleIDBDic.size();
    // The call is qualified because the fixture has its own member named log, a list of strings.
    // Clearing here keeps earlier messages out of the error count below.
    EngineTest::log().Clear();
    BattleItem* broken = Item(ItemType::Star, 1);
    broken->itemDef = nullptr;
    data->AcquireItem(broken, BattleData::ItemDropScene::Normal);
    BattleItem* noComp = Item(ItemType::Equipment, 1);
    data->AcquireItem(noComp, BattleData::ItemDropScene::Parkour);
    EXPECT_EQ(data->battleIDBDic.size(), before);
    // A piece without its definition still raises the count of its type from 2 to 3, but adds no
    // entry of its own.
    EXPECT_EQ(data->ItemCount(ItemType::Equipment), 3);
    EXPECT_EQ(EngineTest::log().Count(engine::LogType::Error), 3u);
    // A null item must be tolerated. The call comes after the error count, so anything it logs
    // does not matter there.
    data->AcquireItem(nullptr, BattleData::ItemDropScene::Normal);
}

TEST_F(BattleDataDropsTest, AHealthPickUpHealsByTheFightersItemAttributes) {
    data->currPlayer = fighter;
    BattleAttr itemBonus;
    itemBonus.itemHpRegenAdd = 10;
    itemBonus.itemHpRegenAddP = 0.5f;
    fighter->battleAttrColl().Add(&itemBonus, 5);
    fighter->SetHP(100);
    data->AcquireItem(Item(ItemType::RecoverHp, 1, 45), BattleData::ItemDropScene::Normal);
    // The 55 is the item's value of 45 plus the flat bonus of 10; the 0.5 then raises it to 82.5,
    // which is rounded down.
    EXPECT_EQ(fighter->hp(), 100 + 82);  // floor(1.5 * 55)
}

TEST_F(BattleDataDropsTest, ExperienceSettlesAcrossLevelsAndReportsTheLeftover) {
    ListenToExp();
    data->SetCurrLevel(1);
    // Drops what setting the level recorded, so that the single SetUnitAttrs entry expected below
    // comes from the level-up.
    log.clear();
    data->AcquireItem(ItemType::Exp, 250, nullptr);
    EXPECT_EQ(data->currLevel(), 2);
    // Level 1 takes 100 of the 250. The remaining 150 is short of the 200 that level 2 needs, so
    // settling stops there.
    EXPECT_EQ(data->ItemCount(ItemType::Exp), 150);
    EXPECT_EQ(data->waveLevelUpCount, 1);
    EXPECT_EQ(data->currBattlingLevelConf->level, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"SetUnitAttrs(128)"}));
    ASSERT_EQ(expEvents.size(), 1u);
    EXPECT_EQ(expEvents[0], std::make_tuple(150, 200, 2, true));

    data->AcquireItem(ItemType::Exp, 50, nullptr);  // exactly expMax of level 2
    EXPECT_EQ(data->currLevel(), 3);
    EXPECT_EQ(data->ItemCount(ItemType::Exp), 0);
    EXPECT_EQ(data->waveLevelUpCount, 2);
    data->AcquireItem(ItemType::Exp, 5000, nullptr);  // the top level only accumulates
    EXPECT_EQ(data->currLevel(), 3);
    EXPECT_EQ(data->ItemCount(ItemType::Exp), 5000);
    // The top level reports a need of 0. The flag is true although no level was gained, so it does
    // not signal a level-up.
    EXPECT_EQ(expEvents.back(), std::make_tuple(5000, 0, 3, true));
}

TEST_F(BattleDataDropsTest, SettleLevelGainsSeveralLevelsAtOnce) {
    data->SetCurrLevel(1);
    // AddItem leaves the level alone, so the explicit call settles everything: 320 - 100 - 200 =
    // 20 after two levels.
    data->AddItem(ItemType::Exp, 320);
    EXPECT_EQ(data->SettleLevel(), 2);
    EXPECT_EQ(data->currLevel(), 3);
    EXPECT_EQ(data->ItemCount(ItemType::Exp), 20);
}

TEST_F(BattleDataDropsTest, ExperienceAtALevelWithoutARowIsLoggedAndSettlesNothing) {
    ListenToExp();
    data->SetCurrLevel(9);
    EXPECT_EQ(data->currBattlingLevelConf, nullptr);
    data->AcquireItem(ItemType::Exp, 500, nullptr);
    EXPECT_EQ(data->currLevel(), 9);
    EXPECT_EQ(data->ItemCount(ItemType::Exp), 500);
    EXPECT_EQ(data->waveLevelUpCount, 0);
    EXPECT_TRUE(EngineTest::log().Contains(engine::LogType::Error, "has no level row"));
    EXPECT_EQ(expEvents.back(), std::make_tuple(500, 0, 9, false));
}

TEST_F(BattleDataDropsTest, UltimatePowerIsKeptInTenthsUpToItsLimit) {
    data->currPlayer = fighter;
    SpecialAttr recover;
    recover.usPowerRecoverP = 0.5f;
    fighter->specialAttrColl().Add(&recover, 4);
    GiveUltimate(100);
    std::vector<float> powers;
    data->onUltimatePowerChanged.AddListener(
        engine::Delegate<void(float)>([&powers](float p) { powers.push_back(p); }));

    // The recovery bonus applies before the amount is stored: 8 * 1.5 = 12 tenths, shown as 1.2
    // points.
    data->AcquireItem(ItemType::USPower, 8, nullptr);
    EXPECT_EQ(data->ItemCount(ItemType::USPower), 12);
    EXPECT_FLOAT_EQ(data->ultimateSkillData()->powerPoint, 1.2f);
    data->AddItem(ItemType::USPower, 980);  // 992: still below 1000
    data->AcquireItem(ItemType::USPower, 8, nullptr);
    // A pick-up that starts below the limit is stored whole, 992 + 12 = 1004, while the points
    // shown stop at 100. The next one starts past 1000 and is dropped.
    EXPECT_EQ(data->ItemCount(ItemType::USPower), 1004);
    EXPECT_FLOAT_EQ(data->ultimateSkillData()->powerPoint, 100.0f);
    data->AcquireItem(ItemType::USPower, 8, nullptr);
    EXPECT_EQ(data->ItemCount(ItemType::USPower), 1004);
    // Two reports for three pick-ups: neither the direct AddItem nor the dropped pick-up raises
    // the event.
    EXPECT_EQ(powers.size(), 2u);

    data->ConsumeUltimateSkillPowerPoint(100.0f);
    EXPECT_FLOAT_EQ(data->ultimateSkillData()->powerPoint, 0.0f);
    // Spending takes 100 * 10 tenths from the table and leaves the surplus of 4. The points read 0
    // until SetUltimateSkillPowerPoint works them out again from the table, giving 0.4.
    EXPECT_EQ(data->ItemCount(ItemType::USPower), 4);
    EXPECT_EQ(powers.back(), 0.0f);
    data->SetUltimateSkillPowerPoint();
    EXPECT_FLOAT_EQ(data->ultimateSkillData()->powerPoint, 0.4f);
}

TEST_F(BattleDataDropsTest, DropCapsCountPerDropIdOfTheStageRow) {
    SelectNormal();
    data->InitDropsumeArry();
    ASSERT_EQ(data->dropsumeArray.size(), 2u);
    EXPECT_TRUE(data->IsCanDropItem(7));
    data->AddDropItemCount(7, 1);
    EXPECT_TRUE(data->IsCanDropItem(7));
    data->AddDropItemCount(7, 1);
    // Drop 7 is refused once two are counted. The count belongs to that id, so drop 9 stays open,
    // and an id the row does not list has no cap.
    EXPECT_FALSE(data->IsCanDropItem(7));
    EXPECT_TRUE(data->IsCanDropItem(9));
    EXPECT_TRUE(data->IsCanDropItem(12345));

    SelectEndless();
    // Selecting another stage does not by itself replace the caps; this call rebuilds them from
    // the selected row with counts at 0, and a tower stage gets none.
    data->InitDropsumeArry();
    ASSERT_EQ(data->dropsumeArray.size(), 1u);
    EXPECT_EQ(data->dropsumeArray[0].dropId, 11);
    EXPECT_EQ(data->dropsumeArray[0].count, 0);
    SelectTower();
    data->InitDropsumeArry();
    EXPECT_TRUE(data->dropsumeArray.empty());
}

TEST_F(BattleDataDropsTest, BattleStarsAreSpentOnlyWhenEnoughAreHeld) {
    // With no battle star entry in the table the attempt fails and logs an error. Holding too few,
    // as with 4 against 5 below, also fails and leaves the stars untouched.
    EXPECT_FALSE(data->TryConsumeBattleStar(1));
    EXPECT_TRUE(EngineTest::log().Contains(engine::LogType::Error, "Not found battleStar in itemDic"));
    data->AddItem(ItemType::BattleStar, 4);
    EXPECT_FALSE(data->TryConsumeBattleStar(5));
    EXPECT_EQ(data->ItemCount(ItemType::BattleStar), 4);
    data->AddItem(ItemType::BattleStar, 1);
    EXPECT_TRUE(data->TryConsumeBattleStar(5));
    EXPECT_EQ(data->ItemCount(ItemType::BattleStar), 0);
}

TEST_F(BattleDataDropsTest, EndlessWaveRewardsTakeTheLastTemplateReached) {
    auto reward = [](int32_t id, int32_t wave, std::vector<QVConfig::ItemDropBundle> rewards) {
        auto row = std::make_shared<StageData::InfiniteRewardsTemplate>();
        row->id = id;
        row->wave = wave;
        row->rewards = std::move(rewards);
        return row;
    };
    QVConfig::ItemDropBundle stars;
    stars.itemType = static_cast<int32_t>(ItemType::Star);
    stars.itemCount = 100;
    QVConfig::ItemDropBundle fighterBundle;
    fighterBundle.fighterId = 3;
    // The first row applies from wave 10 and the second from wave 20. Two star bundles in the
    // second check that equal bundles within one row add up.
    stages->infiniteRewardDic.insert_or_assign(1, reward(1, 10, {stars, fighterBundle}));
    stages->infiniteRewardDic.insert_or_assign(2, reward(2, 20, {stars, stars}));

    data->currWaveIndex = 0;
    data->CalcInfiniteReward();
    EXPECT_TRUE(data->battleIDBDic.empty());

    data->currWaveIndex = 12;
    data->CalcInfiniteReward();
    EXPECT_EQ(data->ItemCount(ItemType::Star), 100);
    EXPECT_EQ(data->battleIDBDic.size(), 2u);
    data->CalcInfiniteReward();  // the fighter already held is skipped, the stars are summed
    EXPECT_EQ(data->ItemCount(ItemType::Star), 200);
    EXPECT_EQ(data->battleIDBDic.size(), 2u);

    data->currWaveIndex = 25;
    data->CalcInfiniteReward();
    // Only the second row pays at wave 25: 200 + 2 * 100 = 400. Paying the first row as well would
    // give 500.
    EXPECT_EQ(data->ItemCount(ItemType::Star), 400);
}

}  // namespace
