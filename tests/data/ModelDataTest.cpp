/*
 * Checks the player's data models across starts: what a new player receives, how older or damaged
 * records are repaired, and which locks, rewards and offers follow from progress. StartModels
 * builds the models over the current PlayerPrefs, so stored text and config changes meant for the
 * start come before it, and calling it again plays a restart. Progress is made through the battle,
 * product and hub models, and the hub's answers are then compared. Several tests exchange config
 * rows for altered copies to get a fixed situation.
 */
#include <gtest/gtest.h>

#include "config/GameConst.h"
#include "config/OpenChestConfig.h"
#include "config/StageConfig.h"
#include "data/ModelsFixture.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"

using modelstest::kNowSec;
using modelstest::ModelsTest;

namespace {
int32_t Count(const PrstData::CorePrstData& core, int32_t type) { return core.GetItemCount(type); }

// Records a stage as finished with all other fields at their defaults, which is enough for the
// checks that depend on progress.
void FinishStage(BattleModel& battle, int32_t stageId) {
    PrstData::StageRecord record;
    record.stageID = stageId;
    record.isFinished = true;
    battle.SetStageRecord(record, true);
}
}  // namespace

TEST_F(ModelsTest, NewPlayerGetsTheStartingDataAndKeepsItAcrossAStart) {
    StartModels();
    EXPECT_TRUE(hub->IsLocalNewUser());
    const auto& core = hub->core();
    // The stored flag is already 0 after the first start, while IsLocalNewUser still answers true
    // for this run. The next start reads the 0 and answers false.
    EXPECT_EQ(core.isNewUser, 0);
    EXPECT_EQ(core.currLevel, 1);
    EXPECT_EQ(core.guideId, -1);
    EXPECT_EQ(core.stageRewardId, 1);
    ASSERT_EQ(core.itemBundles.size(), 3u);
    EXPECT_EQ(core.itemBundles[0].itemType, 1);
    EXPECT_EQ(core.itemBundles[0].itemCount, GameConst::START_INIT_COUNT);
    EXPECT_EQ(core.itemBundles[1].itemType, 14);
    EXPECT_EQ(core.itemBundles[2].itemType, 2);
    EXPECT_EQ(core.fighterId, GameConst::DEFAULT_FIGHTER);
    ASSERT_EQ(core.fighterRecords.size(), 1u);
    EXPECT_EQ(core.fighterRecords[0].level, 1);
    EXPECT_EQ(hub->equip().ownedComps.size(), GameConst::DEFAULT_EQUIP.size());
    EXPECT_FALSE(hub->equip().usedComps.empty());
    EXPECT_EQ(hub->stage().selectedStageID, 10001);
    const auto chest3 = PrstDataUtil::GetRecord(hub->running().openChestRecords, 3);
    // Chest 3 gets its record at the first start, with the full daily count from the config and
    // the current time.
    ASSERT_TRUE(chest3);
    EXPECT_EQ(chest3->remainCount, init().openChestConfig()->GetOpenChestDef(3)->dailyCount);
    EXPECT_EQ(chest3->openTime, kNowSec);
    EXPECT_EQ(hub->running().userRegistTime, kNowSec);

    // Persisted: a second start over the same store is no new player and changes nothing.
    const std::string storedCore = Stored("core");
    // A changed count shows on the second start that the stored data is read and not replaced by
    // the starting amount.
    hub->core().SetStarCount(777);
    StartModels();
    EXPECT_FALSE(hub->IsLocalNewUser());
    EXPECT_EQ(Count(hub->core(), 1), 777);
    EXPECT_EQ(hub->core().itemBundles.size(), 3u);
    EXPECT_EQ(hub->equip().ownedComps.size(), GameConst::DEFAULT_EQUIP.size());
    ASSERT_FALSE(hub->equip().ownedComps.empty());
    // The link to the config row has to be set up again after loading.
    EXPECT_TRUE(hub->equip().ownedComps[0].ownerDef);
}

TEST_F(ModelsTest, LaterStartRepairsTheFighterAndSkipsUnknownPieces) {
    // Fighter 0 with an empty fighter list has to be replaced by the default fighter, while level
    // 3 from the same record must be kept.
    engine::PlayerPrefs::SetString(
        "core", R"({"isNewUser": 0, "fighterId": 0, "currLevel": 3, "fighterRecords": []})");
    engine::PlayerPrefs::SetString(
        "equip", R"({"ver": 2, "ownedComps": [{"id": 9, "compId": 99999, "lv": 1, "gr": 1}]})");
    StartModels();
    EXPECT_FALSE(hub->IsLocalNewUser());
    EXPECT_EQ(hub->core().fighterId, GameConst::DEFAULT_FIGHTER);
    ASSERT_EQ(hub->core().fighterRecords.size(), 1u);
    EXPECT_EQ(hub->core().currLevel, 3);
    // The unknown piece stays in the record as it was, with a red line.
    ASSERT_EQ(hub->equip().ownedComps.size(), 1u);
    EXPECT_EQ(hub->equip().ownedComps[0].compId, 99999);
    EXPECT_FALSE(hub->equip().ownedComps[0].ownerDef);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "99999"));
}

// A player whose equipment record was damaged (or is gone) must not fly with nothing worn: the record
// starts again as a new player's, and the damaged text stays aside.
TEST_F(ModelsTest, ALostEquipmentRecordStartsAgainWithTheStartingEquipmentWorn) {
    // The first text breaks off in the middle; the empty one means that the key is not stored at
    // all.
    for (const char* stored : {"{\"ver\": 2, \"ownedComps\": [{\"id\": \"x\"", ""}) {
        SCOPED_TRACE(stored);
        // A capture of its own for each pass, so that a warning from the first cannot satisfy the
        // second. It hides the fixture's log() in this block.
        engine::LogCapture log;
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString("core", R"({"isNewUser": 0, "fighterId": 1, "currLevel": 3})");
        if (*stored != '\0') engine::PlayerPrefs::SetString("equip", stored);
        StartModels();
        EXPECT_FALSE(hub->IsLocalNewUser());
        EXPECT_EQ(hub->core().currLevel, 3);
        EXPECT_EQ(hub->equip().ownedComps.size(), GameConst::DEFAULT_EQUIP.size());
        EXPECT_FALSE(hub->equip().usedComps.empty());
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "starting equipment worn"));
        // Only damaged text leaves something to set aside; a missing record does not.
        if (*stored != '\0') {
            EXPECT_EQ(Stored("equip.corrupt"), stored);
        }
        // Saved: the next start reads it and gives nothing more.
        StartModels();
        EXPECT_EQ(hub->equip().ownedComps.size(), GameConst::DEFAULT_EQUIP.size());
    }
}

TEST_F(ModelsTest, NewPlayerWithoutChestThreeStartsAllTheSame) {
    // Removed before the start, since the start is what creates the chest's record.
    init().openChestConfig()->openChestDic.erase(3);
    StartModels();
    EXPECT_TRUE(hub->IsLocalNewUser());
    EXPECT_FALSE(PrstDataUtil::GetRecord(hub->running().openChestRecords, 3));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "chest 3"));
    // Later lookups answer "no record" and "cannot open".
    EXPECT_EQ(product->GetOpenChestRecord(3).remainCount, 0);
    EXPECT_FALSE(product->IsFreeChestCanOpen(3));
}

TEST_F(ModelsTest, OldFreeChestFieldsMoveOnce) {
    engine::PlayerPrefs::SetString(
        "running",
        R"({"freeEquipBoxCount": 2, "lastFreeEquipTime": 1699990000, "remainFreeHighEquipTime": 500})");
    StartModels();
    const auto& r = hub->running();
    EXPECT_EQ(r.freeEquipBoxCount, 0);
    EXPECT_EQ(r.lastFreeEquipTime, 0);
    EXPECT_EQ(r.remainFreeHighEquipTime, 0);
    const auto chest1 = PrstDataUtil::GetRecord(r.openChestRecords, 1);
    // The old free box count and its time pass to chest 1, and the remaining time of the high box
    // to chest 3.
    ASSERT_TRUE(chest1);
    EXPECT_EQ(chest1->remainCount, 2);
    EXPECT_EQ(chest1->openTime, 1699990000);
    const auto chest3 = PrstDataUtil::GetRecord(r.openChestRecords, 3);
    ASSERT_TRUE(chest3);
    const int32_t cd = init().openChestConfig()->GetOpenChestDef(3)->openCD;
    // The old field held the time left, the new one holds the opening time from which the cooldown
    // runs. Opening time plus cooldown must give now + 500, hence the subtraction.
    EXPECT_EQ(chest3->openTime, kNowSec + 500 - cd);
    // Its cooldown ends when the old remaining time would have.
    appData->utc = kNowSec + 499;
    EXPECT_FALSE(product->IsFreeChestCanOpen(3));
    // Saved, so a second start has nothing to move.
    product->SetOpenChestRecord(1, 7, 5, 0, true, 0, 0);
    StartModels();
    EXPECT_EQ(PrstDataUtil::GetRecord(hub->running().openChestRecords, 1)->remainCount, 7);
}

TEST_F(ModelsTest, EquipmentLockClearsForGood) {
    StartModels();
    ASSERT_TRUE(hub->IsEquipLocked());
    EXPECT_TRUE(hub->EquipNavToggleLocked());
    RowForms::CompEntity extra(100, 101, 1, 1);
    // A piece beyond the starting equipment is what opens the lock.
    hub->equip().ownedComps.push_back(extra);
    EXPECT_FALSE(hub->EquipNavToggleLocked());
    EXPECT_FALSE(hub->IsEquipLocked());
    // With the extra piece gone the reason for opening is gone too, yet the lock must stay open,
    // also after a restart.
    hub->equip().ownedComps.pop_back();
    hub->SetIsEquipLocked(true);  // no way back
    EXPECT_FALSE(hub->EquipNavToggleLocked());
    StartModels();
    EXPECT_FALSE(hub->IsEquipLocked());
}

TEST_F(ModelsTest, StageLocksFollowProgressAndZeroNeverLocks) {
    StartModels();
    EXPECT_TRUE(hub->ShopNavToggleLocked());
    EXPECT_TRUE(hub->GuildNavToggleLocked());
    // The constant is a stage index, so it has to be turned into a stage id. The guild has a
    // condition of its own and stays locked.
    FinishStage(*battle, init().stageConfig()->GetStageIdByIndex(GameConst::SHOP_UNLOCK_STAGE));
    EXPECT_FALSE(hub->ShopNavToggleLocked());
    EXPECT_TRUE(hub->GuildNavToggleLocked());
    // An unlock stage of 0 means no condition at all, whatever has been finished.
    GameConst::FIGHTER_UPGRADE_UNLOCK_STAGE = 0;
    GameConst::GEM_UNLOCK_STAGE = 0;
    EXPECT_FALSE(hub->FighterNavToggleLocked());
    EXPECT_FALSE(hub->GemSystemLocked());
}

TEST_F(ModelsTest, ActivityRecordsUpsertAndFreeEntriesCount) {
    StartModels();
    // Completing an activity without a record creates one, with the entry count at 0. The two
    // calls further down change that same record and leave the complete count alone.
    hub->SetActivityCompleteCount(77);
    auto record = hub->GetActivityRecord(77);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->completeCount, 1);
    EXPECT_EQ(record->enterCount, 0);
    hub->SetActivityRecord(77, 3, 123);
    hub->SetActivityPurchasedCount(77, 2);
    record = hub->GetActivityRecord(77);
    EXPECT_EQ(record->completeCount, 1);
    EXPECT_EQ(record->enterCount, 3);
    EXPECT_EQ(record->lastEnterTime, 123);
    EXPECT_EQ(hub->running().activityRecords.size(), 1u);

    // A group whose first activity allows 2 free entries, with 3 entered and 2 bought: 1 left.
    auto activities = init().activityConfig();
    ASSERT_FALSE(activities->activityGroupDefDic.empty());
    // Copied by value before the loop replaces the group's first definition.
    auto first = *activities->activityGroupDefDic.begin()->second->activityDefs.front();
    for (const auto& [id, group] : activities->activityGroupDefDic) {
        auto def = std::make_shared<ActivityData::Def>(*group->activityDefs.front());
        // Free entries are set to 0 in all groups, so that no other group can offer a chance and
        // blur the result.
        def->countFreeLimit = 0;
        group->activityDefs.front() = def;
    }
    EXPECT_FALSE(hub->HasActivityEnterChance());
    auto def = std::make_shared<ActivityData::Def>(first);
    def->countFreeLimit = 2;
    activities->activityGroupDefDic.begin()->second->activityDefs.front() = def;
    // Entries left are free plus bought minus entered: 2 + 2 - 3 = 1 gives a chance, and with one
    // bought 2 + 1 - 3 = 0 gives none.
    hub->SetActivityRecord(first.id, 3, 0);
    hub->SetActivityPurchasedCount(first.id, 2);
    EXPECT_TRUE(hub->HasActivityEnterChance());
    hub->SetActivityPurchasedCount(first.id, 1);
    EXPECT_FALSE(hub->HasActivityEnterChance());
}

TEST_F(ModelsTest, SevenDayRecordIsRepairedAndDayZeroStoredAsOne) {
    StartModels();
    PrstData::SevenDaysLoginRecord record;
    // The result tells whether the record had to be repaired: true at first, when day and the
    // seven claim marks are filled in, false the second time.
    EXPECT_TRUE(hub->GetSevenDaysLoginRecord(record));
    EXPECT_EQ(record.currentDay, 1);
    EXPECT_EQ(record.claimedRewards, std::vector<int32_t>(7, 0));
    EXPECT_FALSE(hub->GetSevenDaysLoginRecord(record));
    // Day 0 is not refused but stored as 1, with an error line. The text expected below contains a
    // full-width space, which has to match exactly.
    record.currentDay = 0;
    hub->SetSevenDaysLoginRecord(record);
    EXPECT_EQ(hub->running().sevenDaysLoginRecord.currentDay, 1);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "7days record error:\u3000record.currentDay = 0"));
    EXPECT_NE(Stored("running").find("\"currentDay\":1"), std::string::npos);
}

TEST_F(ModelsTest, SmallRecordListsKeepOneEntryEach) {
    StartModels();
    hub->RecordTodayPoppedView("win");
    hub->RecordTodayPoppedView("win");
    EXPECT_EQ(hub->running().todayPoppedViews.size(), 1u);
    EXPECT_TRUE(hub->IsPoppedViewToday("win"));
    hub->SetHiddenLevelBtnAnimRecord(20001);
    hub->SetHiddenLevelBtnAnimRecord(20001);
    EXPECT_EQ(hub->running().hiddenLevelBtnAnimPlayerRecords.size(), 1u);
    EXPECT_TRUE(hub->IsTheLevelButtonPlayedAnim(20001));
    EXPECT_FALSE(hub->IsTheLevelButtonPlayedAnim(20002));
    const int32_t left = hub->RemainHiddenLevelEnterCount();
    hub->ConsumeHiddenLevelEnterCount();
    EXPECT_EQ(hub->RemainHiddenLevelEnterCount(), left - 1);
    hub->SetRemainHiddenLevelEnterCount(0);
    // Consuming at 0 leaves 0; the count does not go negative.
    hub->ConsumeHiddenLevelEnterCount();
    EXPECT_EQ(hub->RemainHiddenLevelEnterCount(), 0);
}

TEST_F(ModelsTest, StageRewardFollowsTheWavesReached) {
    StartModels();
    EXPECT_FALSE(hub->HaveGetAchieveReward());
    const auto tmpl = init().stageConfig()->stageRewardDic.at(1);
    const int32_t waveIndex = init().stageConfig()->GetWaveIndexById(tmpl->stageId, tmpl->waveId);
    PrstData::StageRecord record;
    record.stageID = tmpl->stageId;
    record.waveHighest = waveIndex;
    battle->SetStageRecord(record, true);
    // Reaching the wave's own index is not enough; the highest wave has to be above it, so index +
    // 1 is the first value that earns the reward.
    EXPECT_FALSE(hub->HaveGetAchieveReward());
    record.waveHighest = waveIndex + 1;
    battle->SetStageRecord(record, true);
    EXPECT_TRUE(hub->HaveGetAchieveReward());
    // The progress stays as it was, but under this reward id it earns nothing.
    hub->SetStageRewardId(99);
    EXPECT_FALSE(hub->HaveGetAchieveReward());
}

TEST_F(ModelsTest, StageRewardOfAMissingStageIsNoReward) {
    StartModels();
    // The row is copied and swapped in the config, so the original template is not altered.
    auto tmpl =
        std::make_shared<StageData::StageRewardsTemplate>(*init().stageConfig()->stageRewardDic.at(1));
    tmpl->stageId = 19999;
    init().stageConfig()->stageRewardDic.at(1) = tmpl;
    EXPECT_FALSE(hub->HaveGetAchieveReward());
    // The missing stage is reported by its id and the answer is simply no reward.
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "19999"));
}

TEST_F(ModelsTest, FirstChargeOffersTheFirstRowNotBought) {
    StartModels();
    // Starts at -1 so that the 0 below is known to be written by the call, even though it answers
    // false.
    int32_t store = -1;
    EXPECT_FALSE(hub->ShowFirstCharge(store));
    EXPECT_EQ(store, 0);
    // Finishing the opening stage makes the offer appear; until then nothing is shown.
    FinishStage(*battle, init().stageConfig()->GetStageIdByIndex(GameConst::FIRST_CHARGE_OPEN));
    EXPECT_TRUE(hub->ShowFirstCharge(store));
    EXPECT_EQ(store, GameConst::FIRST_CHARGE_STORE_ID);
    // Buying the first row moves the offer on to the second. Once all three are bought there is
    // nothing left and the answer is false again.
    product->RecordBoughtAStoreItem(GameConst::FIRST_CHARGE_STORE_ID);
    EXPECT_TRUE(hub->ShowFirstCharge(store));
    EXPECT_EQ(store, GameConst::SECOND_CHARGE_STORE_ID);
    product->RecordBoughtAStoreItem(GameConst::SECOND_CHARGE_STORE_ID);
    product->RecordBoughtAStoreItem(GameConst::THIRD_CHARGE_STORE_ID);
    EXPECT_FALSE(hub->ShowFirstCharge(store));
}
