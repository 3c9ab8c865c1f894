/*
 * Runs the battle service of the offline set, where spending, stage entry and settling are
 * answered on the device without a server. Calls go through BattleService::GetInstance, change the
 * shared models inside the call, and raise their events on the local proxy, so the tests read
 * counts and events right after the call with no waiting. Entry and settle take their costs and
 * wave counts from the stage tables. Starting amounts are mostly read before a call, which makes
 * the checks differences rather than fixed totals.
 */
#include <gtest/gtest.h>

#include "OfflineServicesFixture.h"
#include "config/GameConst.h"
#include "config/StageConfig.h"
#include "data/BattleServiceLocal.h"

namespace {

using offlinetest::OfflineServicesTest;
using Veltrane::Data::ItemType;
using BattleServiceLocalTest = OfflineServicesTest;

TEST_F(BattleServiceLocalTest, InBattleSpendingIsTakenAtOnce) {
    const int32_t diamonds = Items(ItemType::Diamond), energy = Items(ItemType::Energy);
    std::vector<int32_t> flags;
    Listen(local->onItemDataChanged(), [&](int32_t f) { flags.push_back(f); });
    BattleService::GetInstance().ConsumeDiamondInBattle(7);
    BattleService::GetInstance().ConsumeEnergyForStage(3);
    EXPECT_EQ(Items(ItemType::Diamond), diamonds - 7);
    EXPECT_EQ(Items(ItemType::Energy), energy - 3);
    // Each spending raises its own event with the flag of just its item, in the order of the
    // calls.
    EXPECT_EQ(flags, (std::vector<int32_t>{ItemChangeFlag::Diamond, ItemChangeFlag::Energy}));
}

// The entry the game server answers online is answered on the device, within the call: a stage of the
// tables is entered for its run cost once that is owned, with no drop plan left over from an earlier
// battle, and energy leaving its limit starts its recovery clock; a stage the player cannot pay for, or one
// the tables lack, is refused with the stored items untouched.
TEST_F(BattleServiceLocalTest, AStageEntryIsAnsweredOnTheDeviceForItsRunCost) {
    // The cost is read from the table, so the energy amounts of the cases follow it when the table
    // changes.
    const QVConfig::ItemBundle cost = local->stageConfig->GetStageTemplate(10001)->runConsume;
    ASSERT_EQ(cost.itemType, static_cast<int32_t>(ItemType::Energy));
    ASSERT_GT(cost.itemCount, 0);
    const int32_t limit = GameConst::ENERGY_LIMIT;
    // Keeps the "owned" case below the limit. Were cost + 3 to reach the limit, that entry would
    // start the recovery clock too and the case would overlap with the one at the limit.
    ASSERT_GT(limit, cost.itemCount + 3);
    struct Case {
        const char* name;
        int32_t stageId;
        int32_t energy;
        bool entered;
    };
    // Cost, cost - 1 and cost + 3 surround the payment boundary: owning exactly the cost is
    // enough. The unknown stage has full energy, so its refusal can only come from the tables.
    const Case cases[] = {{"owned", 10001, cost.itemCount + 3, true},
                          {"exactly owned", 10001, cost.itemCount, true},
                          {"at the energy limit", 10001, limit, true},
                          {"short of it", 10001, cost.itemCount - 1, false},
                          {"not in the tables", 99999, limit, false}};
    std::vector<std::pair<int32_t, bool>> answers;
    std::vector<int32_t> flags;
    Listen(local->onEnterBattleResponded(), [&](int32_t id, bool ok) { answers.emplace_back(id, ok); });
    Listen(local->onItemDataChanged(), [&](int32_t f) { flags.push_back(f); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        flags.clear();
        common->SetEnergyCount(c.energy);
        // The value 1 marks an untouched clock and cannot be confused with kNowSec, which a
        // started clock shows.
        common->SetLastPowerRcvrSec(1);
        // An earlier plan is present in each case: an accepted entry has to empty it, a refused
        // one has to leave it.
        RmtUserData::PrebattleInfo earlier;
        earlier.battle_id = "B-earlier";
        earlier.drop_ids.resize(3);
        battle->SetPrebattleData(earlier);

        BattleService::GetInstance().EnterBattle(c.stageId);

        EXPECT_EQ(answers, (std::vector<std::pair<int32_t, bool>>{{c.stageId, c.entered}}));
        EXPECT_EQ(Items(ItemType::Energy), c.entered ? c.energy - cost.itemCount : c.energy);
        EXPECT_EQ(flags, c.entered ? std::vector<int32_t>{ItemChangeFlag::Energy} : std::vector<int32_t>{});
        EXPECT_EQ(battle->stageBattleId.empty(), c.entered);
        EXPECT_EQ(battle->stageDropIds.empty(), c.entered);
        // From the limit the entry takes energy below it and the clock starts at kNowSec. From
        // cost + 3 energy was below the limit already, so the clock keeps its 1.
        EXPECT_EQ(common->LastPowerRcvrSec(), c.entered && c.energy >= limit ? modelstest::kNowSec : 1);
    }
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "stage 99999 is not in the stage tables"));
}

TEST_F(BattleServiceLocalTest, SettleAppliesTheWinningsAndStoresTheStageAsSettled) {
    RmtUserData::BattleSettleStageInfo info;
    info.stage_id = 10001;
    info.is_victory = true;
    info.stage_tmpl = local->stageConfig->GetStageTemplate(10001);
    ASSERT_TRUE(info.stage_tmpl && info.stage_tmpl->waveId);
    // As many passed waves as the stage has, which is what makes the record finished below.
    info.passed_wave_count = static_cast<int32_t>(info.stage_tmpl->waveId->size());
    info.acquired_exp = 30;
    info.acquired_items.SetItem("item_star", 40);
    RmtUserData::EquipComp comp;
    comp.id = 900;
    comp.comp_id = 201;
    comp.lv = 1;
    comp.gr = 1;
    info.acquired_equip_comps = {comp};
    RmtUserData::GemComp gemComp;
    gemComp.uuid = "gem-from-battle";
    gemComp.type = 1;
    gemComp.level = 1;
    info.acquired_gem_comps = {gemComp};
    const int32_t stars = Items(ItemType::Star);
    const int32_t owned = equip->GetOwnedCount();
    const int64_t exp = common->ExpTotal();
    std::vector<std::string> raised;
    Listen(local->onItemDataChanged(), [&](int32_t f) { raised.push_back("item " + std::to_string(f)); });
    Listen(local->onEquipDataChanged(), [&](int32_t f) { raised.push_back("equip " + std::to_string(f)); });
    Listen(local->onGemDataChanged(), [&](int32_t f) { raised.push_back("gem " + std::to_string(f)); });
    Listen(local->onCoreDataChanged(), [&](int32_t f) { raised.push_back("core " + std::to_string(f)); });

    common->UserLogin(false);  // the settle goes through the battle service of the offline set
    BattleService::GetInstance().SettleBattleStage(info);

    EXPECT_EQ(Items(ItemType::Star), stars + 40);
    EXPECT_EQ(equip->GetOwnedCount(), owned + 1);
    ASSERT_FALSE(hub->gem().ownedGems.empty());
    // The gem keeps the uuid it had in the settle info as its unique id, and is appended at the
    // end of the owned gems.
    EXPECT_EQ(hub->gem().ownedGems.back().uniqueId, "gem-from-battle");
    EXPECT_EQ(common->ExpTotal(), exp + 30);
    const auto record = battle->GetStageRecord(10001);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->isFinished);
    EXPECT_TRUE(record->isSettled);
    EXPECT_EQ(record->waveHighest, info.passed_wave_count);
    // The experience raises the common model's own events between the gems and the stage.
    ASSERT_GE(raised.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(raised.begin(), raised.begin() + 3)),
              (std::vector<std::string>{"item 255", "equip 1", "gem 1"}));
    EXPECT_EQ(raised.back(), "core 7");

    // Short of the last wave the stage is settled but not finished.
    info.stage_id = 10002;
    info.stage_tmpl = local->stageConfig->GetStageTemplate(10002);
    // The info still says victory, yet no wave counts as passed, so finishing goes by the wave
    // count and not by the victory flag.
    info.passed_wave_count = 0;
    // The info is reused, so the lists are emptied to keep the same piece and gem from being won a
    // second time.
    info.acquired_equip_comps.clear();
    info.acquired_gem_comps.clear();
    BattleService::GetInstance().SettleBattleStage(info);
    ASSERT_TRUE(battle->GetStageRecord(10002));
    EXPECT_FALSE(battle->GetStageRecord(10002)->isFinished);
}

TEST_F(BattleServiceLocalTest, AWonActivityStageCountsAsCompleted) {
    int32_t infos = 0;
    Listen(local->onActivityInfosChanged(), [&] { ++infos; });
    RmtUserData::BattleSettleStageInfo info;
    info.stage_id = 90001;  // activity 10001's stage
    info.is_victory = true;
    BattleService::GetInstance().SettleBattleStage(info);
    // The settle creates the activity record itself; nothing in the test adds one first.
    ASSERT_TRUE(local->GetActivityRecord(10001));
    EXPECT_EQ(local->GetActivityRecord(10001)->completeCount, 1);
    EXPECT_EQ(infos, 1);

    // A lost battle changes neither the count nor the number of events, so both still read 1.
    info.is_victory = false;
    BattleService::GetInstance().SettleBattleStage(info);
    EXPECT_EQ(local->GetActivityRecord(10001)->completeCount, 1);
    EXPECT_EQ(infos, 1);
}

}  // namespace
