/*
 * Checks how data from the server is merged into the local models, how the two are compared, and
 * how energy and rewards build up while the player is away. The tests fill server records by hand
 * or parse them from a reply, pass them with a model to PrstDataUtil, and read the result back
 * through the models or the hub. A sync replaces, an add puts on top, and a verification only
 * compares. Whether an absent list keeps or empties the local one depends on the kind of data, and
 * a minor flag decides if the device's own choices are overwritten.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelsFixture.h"
#include "config/ActivityConfig.h"
#include "config/GameConst.h"
#include "config/OpenChestConfig.h"
#include "config/TalentConfig.h"
#include "data/ItemKeys.h"
#include "data/PrstDataUtil.h"
#include "data/RmtUserDataParts.h"
#include "net/ServiceRequest.h"

namespace modelstest {
namespace {

// The static helpers build server records with just the fields the tests compare; the other fields
// keep their defaults.
class PrstDataUtilTest : public ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        // Must follow StartModels, which the hub comes from. Syncs that take no model, such as the
        // one for user settings, reach the local data through this hub.
        PrstDataUtil::SetModelData(hub);
    }
    // The server names items by key while the local counts go by type number, so the tests
    // translate once here.
    static int32_t Type(const char* key) { return ItemKeys::KeyToType(key); }
    static RmtUserData::FighterRcd Fighter(int32_t id, int32_t level, int32_t star, float progress) {
        RmtUserData::FighterRcd rcd;
        rcd.id = id;
        rcd.level = level;
        rcd.star = star;
        rcd.star_progress = progress;
        return rcd;
    }
    static RmtUserData::GemComp Gem(const std::string& uuid, int32_t type, int32_t level, int32_t slot = 0) {
        RmtUserData::GemComp comp;
        comp.uuid = uuid;
        comp.type = type;
        comp.level = level;
        comp.slotId = slot;
        return comp;
    }
};

TEST_F(PrstDataUtilTest, ItemSyncsReplaceMergeAndConsume) {
    const int32_t diamond = Type("item_diamond");
    const int32_t star = Type("item_star");
    RmtUserData::ItemData server;
    server.SetItem("item_diamond", 70);
    // An explicit zero: the count must read 0 afterwards, yet no element with a zero count may
    // stay in the stored list.
    server.SetItem("item_star", 0);
    // Four pieces with id 3 of piece type 1.
    server.item_pieces.push_back({1, 3, 4});

    PrstDataUtil::SyncItemData(server, *common);
    EXPECT_EQ(common->GetItemCount(diamond), 70);
    EXPECT_EQ(common->GetItemCount(star), 0);
    EXPECT_EQ(common->GetPieceCount(PrstData::ItemPieceType(1), 3), 4);
    for (const auto& item : hub->core().itemBundles) EXPECT_GT(item.itemCount, 0) << item.itemType;

    // Adding works on items and pieces alike: 70 + 70 gives 140 diamonds and 4 + 4 gives 8 pieces.
    PrstDataUtil::AddItemData(server, *common);
    EXPECT_EQ(common->GetItemCount(diamond), 140);
    EXPECT_EQ(common->GetPieceCount(PrstData::ItemPieceType(1), 3), 8);
    // The local variant adds the named items only, so the diamonds rise to 210 while the pieces
    // stay at 8.
    PrstDataUtil::AddItemDataToLocal(server, *common);
    EXPECT_EQ(common->GetItemCount(diamond), 210);
    EXPECT_EQ(common->GetPieceCount(PrstData::ItemPieceType(1), 3), 8) << "pieces are not added";
    // Consuming takes both parts away again: 210 - 70 leaves 140 diamonds and 8 - 4 leaves 4
    // pieces.
    PrstDataUtil::ConsumeItemData(server, *common);
    EXPECT_EQ(common->GetItemCount(diamond), 140);
    EXPECT_EQ(common->GetPieceCount(PrstData::ItemPieceType(1), 3), 4);

    // All named counts at 0: no item element is left.
    PrstDataUtil::SyncItemData(RmtUserData::ItemData(), *common);
    EXPECT_TRUE(hub->core().itemBundles.empty());
    EXPECT_TRUE(hub->core().itemPieces.empty());
}

TEST_F(PrstDataUtilTest, CoreSyncTakesTheMinorDataOnlyWhenAsked) {
    // Read before the first sync, so the pass without minor data can prove that these choices were
    // left alone.
    const int32_t usedFighter = fighter->UsedFighterId();
    const int32_t selStage = battle->SelectedStageID();
    const int32_t guide = common->GuideId();
    RmtUserData::CoreData server;
    server.curr_level = 4;
    server.prev_level = 3;
    server.exp_in_level = 12;
    server.exp_total = 340;
    server.curr_stage_reward_id = 5;
    server.player_name = "Nova";
    server.change_name_count = 2;
    // Stage id, highest wave and whether the stage is finished, in that order.
    server.stage_records = {{101, 7, true}, {102, 3, false}};
    server.fighter_records = {Fighter(1, 2, 1, 0.5f)};
    server.fighter_id = 1;
    server.sel_stage_id = 102;
    server.curr_guide_id = 9;

    // The pass without minor data has to come first. After the other pass stage 102 and guide 9
    // would already be set, and the comparison with the old values would fail.
    for (const bool minor : {false, true}) {
        SCOPED_TRACE(minor);
        PrstDataUtil::SyncCoreData(server, *common, *fighter, *battle, minor);
        EXPECT_EQ(common->CurrLevel(), 4);
        EXPECT_EQ(common->ExpTotal(), 340);
        EXPECT_EQ(common->PlayerName(), "Nova");
        EXPECT_EQ(common->ChangeNameCount(), 2);
        EXPECT_EQ(hub->StageRewardId(), 5);
        // Still 2 on the second pass, so the records are replaced and not appended.
        EXPECT_EQ(battle->GetStageRecordCount(), 2);
        ASSERT_TRUE(battle->GetStageRecord(101));
        EXPECT_TRUE(battle->GetStageRecord(101)->isFinished);
        EXPECT_EQ(battle->GetStageRecord(101)->waveHighest, 7);
        ASSERT_NE(fighter->GetFighterRecord(1), nullptr);
        EXPECT_EQ(fighter->GetFighterRecord(1)->level, 2);
        // Fighters the server doesn't list are dropped, which leaves only fighter 1.
        EXPECT_EQ(fighter->GetAllFighterRecords().size(), 1u);
        if (minor) {
            EXPECT_EQ(battle->SelectedStageID(), 102);
            EXPECT_EQ(common->GuideId(), 9);
        } else {
            EXPECT_EQ(fighter->UsedFighterId(), usedFighter);
            EXPECT_EQ(battle->SelectedStageID(), selStage);
            EXPECT_EQ(common->GuideId(), guide);
        }
    }
    // An absent stage list leaves none.
    server.stage_records.clear();
    PrstDataUtil::SyncCoreData(server, *common, *fighter, *battle, false);
    EXPECT_EQ(battle->GetStageRecordCount(), 0);
}

TEST_F(PrstDataUtilTest, FighterAndTalentSyncsReplaceOrAdd) {
    // The sync leaves fighter 1 as the only one, and the add then puts fighter 2 beside it without
    // touching level 3 of the first.
    PrstDataUtil::SyncFighterData({Fighter(1, 3, 1, 0.0f)}, *fighter, false);
    PrstDataUtil::AddFighterData({Fighter(2, 1, 0, 0.0f)}, *fighter);
    EXPECT_EQ(fighter->GetAllFighterRecords().size(), 2u);
    EXPECT_EQ(fighter->GetFighterRecord(1)->level, 3);
    PrstDataUtil::SyncFighterData({Fighter(2, 4, 0, 0.0f)}, *fighter, false);
    // The second sync names only fighter 2, so fighter 1 is gone and its lookup gives null.
    EXPECT_EQ(fighter->GetFighterRecord(1), nullptr);
    EXPECT_EQ(fighter->GetFighterRecord(2)->level, 4);

    RmtUserData::TalentData talentData;
    talentData.talent_upgrade_count = 6;
    // Pairs of skill id and level.
    talentData.talent_skill_attr_levels = {{1, 2}, {3, 1}};
    PrstDataUtil::SyncTalentData(talentData, *talent);
    EXPECT_EQ(talent->TalentSkillUpgradeCount(), 6);
    EXPECT_EQ(talent->GetTalentSkillLevelValue(1), 2);
    talentData.talent_skill_attr_levels.clear();
    PrstDataUtil::SyncTalentData(talentData, *talent);
    // A skill without a stored level reads as 0, which is how the emptied list shows.
    EXPECT_EQ(talent->GetTalentSkillLevelValue(1), 0);
}

TEST_F(PrstDataUtilTest, EquipSyncAndVerification) {
    RmtUserData::UserEquipData server;
    server.owned_equip_comps = {Comp(501, 101, 2, 1), Comp(502, 401, 1, 2)};
    server.equip_place_main = 501;
    PrstDataUtil::SyncEquipData(server, *equip, false);
    EXPECT_EQ(equip->GetOwnedCount(), 2);
    EXPECT_TRUE(PrstDataUtil::VerifyEquips(hub->equip(), server));
    // Place 1 is the one equip_place_main fills. Which piece is worn counts as minor data, while
    // the owned pieces are taken either way.
    EXPECT_NE(equip->GetUsedEquipEntityId(1), 501) << "places stay local without minor data";

    PrstDataUtil::SyncEquipData(server, *equip, true);
    EXPECT_EQ(equip->GetUsedEquipEntityId(1), 501);

    struct Case {
        std::vector<RmtUserData::EquipComp> comps;
        bool same;
    };
    // The same pieces in another order still match. A last value of 3 in place of 2, a missing
    // piece, id 503 for 502 and a present but empty list each count as different.
    for (const Case& c :
         {Case{{Comp(502, 401, 1, 2), Comp(501, 101, 2, 1)}, true},
          Case{{Comp(501, 101, 2, 1), Comp(502, 401, 1, 3)}, false}, Case{{Comp(501, 101, 2, 1)}, false},
          Case{{Comp(501, 101, 2, 1), Comp(503, 401, 1, 2)}, false}, Case{{}, false}}) {
        RmtUserData::UserEquipData other;
        other.owned_equip_comps = c.comps;
        EXPECT_EQ(PrstDataUtil::VerifyEquips(hub->equip(), other), c.same) << c.comps.size();
    }

    // A reply without owned pieces keeps them.
    PrstDataUtil::SyncEquipData(RmtUserData::UserEquipData(), *equip, false);
    EXPECT_EQ(equip->GetOwnedCount(), 2);
    // An add keeps the pieces already owned, so 2 become 3.
    PrstDataUtil::AddEquipData({Comp(600, 101, 1, 1)}, *equip);
    EXPECT_EQ(equip->GetOwnedCount(), 3);
}

TEST_F(PrstDataUtilTest, GemSyncAndVerification) {
    RmtUserData::UserGemData server;
    server.owned_gems = {Gem("a", 1, 1), Gem("b", 1, 2)};
    PrstDataUtil::SyncGemData(server, *gem);
    EXPECT_EQ(gem->GetOwnedGemCount(), 2);
    EXPECT_TRUE(PrstDataUtil::VerifyGems(hub->gem(), server));
    // A reply without a gem list has nothing to compare and passes. The fighter check treats an
    // absent list the other way and fails.
    EXPECT_TRUE(PrstDataUtil::VerifyGems(hub->gem(), RmtUserData::UserGemData()));
    RmtUserData::UserGemData other;
    // Gem b is sent at level 3 while the device holds level 2.
    other.owned_gems = {Gem("b", 1, 3)};
    EXPECT_FALSE(PrstDataUtil::VerifyGems(hub->gem(), other));
    // A uuid the device doesn't own can't match, although type and level equal those of gem a.
    other.owned_gems = {Gem("z", 1, 1)};
    EXPECT_FALSE(PrstDataUtil::VerifyGems(hub->gem(), other));

    PrstDataUtil::SyncGemData(RmtUserData::UserGemData(), *gem);
    EXPECT_EQ(gem->GetOwnedGemCount(), 2) << "an absent list changes nothing";
    PrstDataUtil::AddGemData({Gem("c", 1, 1)}, *gem);
    EXPECT_EQ(gem->GetOwnedGemCount(), 3);
}

// The reply's list is the server's truth: an empty list leaves the player with none, and only a list the
// reply leaves out keeps what the device holds (gems and equipment). A fighter check holds for a present
// list, an empty one included, and fails for an absent one (1 for holds).
TEST_F(PrstDataUtilTest, AFetchedEmptyListReplacesTheLocalOne) {
    // Selects which sync runs for a case and which count is read back afterwards.
    enum class Part { Gems, Pieces, Fighters, Equips, FighterCheck };
    struct Case {
        Part part;
        const char* airData;
        int32_t expected;
    };
    // Every case starts from two local entries, so for the syncs 2 means kept, 0 means emptied and
    // 1 means replaced by the single entry sent. For the fighter check the number is its result.
    const Case cases[] = {
        {Part::Gems, R"({"airGemData":{}})", 2},
        {Part::Gems, R"({"airGemData":{"owned_gems":[]}})", 0},
        {Part::Gems, R"({"airGemData":{"owned_gems":[{"uuid":"s","type":1,"level":1}]}})", 1},
        {Part::Pieces, R"({"airItemData":{"item_pieces":[]}})", 0},
        {Part::Pieces, R"({"airItemData":{"item_pieces":[{"piece_type":1,"id":3,"count":4}]}})", 1},
        {Part::Fighters, R"({"airCoreData":{"fighter_records":[]}})", 0},
        {Part::Fighters, R"({"airCoreData":{"fighter_records":[{"id":2,"level":1}]}})", 1},
        {Part::Equips, R"({"airEquipData":{}})", 2},
        {Part::Equips, R"({"airEquipData":{"owned_equip_comps":null}})", 2},
        {Part::Equips, R"({"airEquipData":{"owned_equip_comps":[]}})", 0},
        {Part::Equips, R"({"airEquipData":{"owned_equip_comps":[{"id":7,"comp_id":101,"lv":1,"gr":1}]}})", 1},
        {Part::FighterCheck, R"({"airCoreData":{}})", 0},
        {Part::FighterCheck, R"({"airCoreData":{"fighter_records":[]}})", 1},
        {Part::FighterCheck, R"({"airCoreData":{"fighter_records":[{"id":2,"level":1}]}})", 1},
        {Part::FighterCheck, R"({"airCoreData":{"fighter_records":[{"id":2,"level":3}]}})", 0},
    };
    for (const Case& c : cases) {
        // The local data is rebuilt for each case, because the syncs below replace it and the next
        // case would otherwise start from what the last one left.
        PrstDataUtil::SyncGemData(std::vector{Gem("a", 1, 1), Gem("b", 1, 2)}, *gem);
        common->ReplaceAllPieces(std::vector<PrstData::PieceRecord>{{1, 3, 4}, {1, 5, 1}});
        PrstDataUtil::SyncFighterData({Fighter(1, 2, 1, 0.0f), Fighter(2, 1, 0, 0.0f)}, *fighter, false);
        PrstDataUtil::SyncEquipData(std::vector{Comp(501, 101), Comp(502, 401)}, *equip);
        // The reply goes through the real parser, since that is where a missing field, a null and
        // an empty list are told apart. For equipment a null counts as missing.
        const auto reply = ServiceRequest::ParseResponse<RmtUserData::FecthDataResult>(
            std::string(R"({"result":{"airData":)") + c.airData + R"(},"response":"FETCH_DATA"})");
        // Stops here on a parse error, as the result read below would mean nothing.
        ASSERT_FALSE(reply.isError) << c.airData << ": " << reply.error.message;
        // Refers into the reply, which lives until the end of this round of the loop.
        const RmtUserData::AirData& air = reply.result.airData;
        // No case expects -1, so a part without a branch in the switch would fail instead of
        // passing by chance.
        int32_t after = -1;
        switch (c.part) {
            case Part::Gems:
                PrstDataUtil::SyncGemData(air.airGemData, *gem);
                after = gem->GetOwnedGemCount();
                break;
            case Part::Pieces:
                PrstDataUtil::SyncItemData(air.airItemData, *common);
                after = static_cast<int32_t>(hub->core().itemPieces.size());
                break;
            case Part::Fighters:
                PrstDataUtil::SyncCoreData(air.airCoreData, *common, *fighter, *battle, false);
                after = fighter->GetOwnedFighterCount();
                break;
            case Part::Equips:
                PrstDataUtil::SyncEquipData(air.airEquipData, *equip, false);
                after = equip->GetOwnedCount();
                break;
            case Part::FighterCheck:
                // The check goes through the fighters the server sent. The device also holds
                // fighter 1 here, yet a list with just fighter 2 at level 1 passes, and an empty
                // list has nothing that could differ.
                after = PrstDataUtil::VerifyFighters(hub->core(), air.airCoreData) ? 1 : 0;
                break;
        }
        EXPECT_EQ(after, c.expected) << c.airData;
    }
}

TEST_F(PrstDataUtilTest, ItemAndFighterVerification) {
    common->ReplaceAllItems(
        std::vector<QVConfig::ItemBundle>{{Type("item_diamond"), 30}, {Type("item_star"), 5}});
    const auto& core = hub->core();
    // Only the listed items are compared. An empty list passes, and so does one with just the
    // diamonds although the stars are left out.
    EXPECT_TRUE(PrstDataUtil::VerifyItems(core, {}));
    EXPECT_TRUE(
        PrstDataUtil::VerifyItems(core, std::vector<QVConfig::ItemBundle>{{Type("item_diamond"), 30}}));
    EXPECT_FALSE(PrstDataUtil::VerifyItems(
        core, std::vector<QVConfig::ItemBundle>{{Type("item_diamond"), 30}, {Type("item_star"), 6}}));

    PrstDataUtil::SyncFighterData({Fighter(1, 2, 1, 0.5f)}, *fighter, false);
    RmtUserData::CoreData server;
    EXPECT_FALSE(PrstDataUtil::VerifyFighters(hub->core(), server)) << "an absent array";
    server.fighter_records = {Fighter(1, 2, 1, 0.5f)};
    EXPECT_TRUE(PrstDataUtil::VerifyFighters(hub->core(), server));
    // Everything but the progress matches, and 0.25 against 0.5 is enough to fail. Both values are
    // exact as floats, so rounding plays no part.
    server.fighter_records = {Fighter(1, 2, 1, 0.25f)};
    EXPECT_FALSE(PrstDataUtil::VerifyFighters(hub->core(), server));
    // A fighter the server has and the device lacks fails too.
    server.fighter_records = {Fighter(2, 1, 0, 0.0f)};
    EXPECT_FALSE(PrstDataUtil::VerifyFighters(hub->core(), server));
}

TEST_F(PrstDataUtilTest, OfflineEnergyAtItsBoundaries) {
    struct Case {
        int32_t energy;
        int32_t elapsed;
        int32_t energyAfter;
        int32_t stepAfter;  // the last recovery time, relative to now
    };
    // The built-in limit and interval; the sample tables set their own.
    const int32_t limit = GameConst::ENERGY_LIMIT;
    const int32_t interval = GameConst::ENERGY_RECOVER_INTERVAL;
    GameConst::ENERGY_LIMIT = 25;
    GameConst::ENERGY_RECOVER_INTERVAL = 900;
    // With 900 seconds a step, 1850 seconds are two steps and 50 left over. From 20 that gives 22,
    // and the time stays 50 seconds back so the rest isn't lost. From 24 it stops at 25 and the
    // time moves to now. 899 seconds give nothing and keep the time. An energy of 30 is above the
    // limit but isn't cut. A last recovery 100 seconds ahead of now changes nothing.
    for (const Case& c : {Case{24, 1850, 25, 0}, Case{20, 1850, 22, -50}, Case{20, 899, 20, -899},
                          Case{25, 5000, 25, 0}, Case{30, 10, 30, 0}, Case{20, -100, 20, 100}}) {
        common->SetEnergyCount(c.energy);
        common->SetLastPowerRcvrSec(kNowSec - c.elapsed);
        PrstDataUtil::CalcOfflineEnergy(*common);
        EXPECT_EQ(common->EnergyCount(), c.energyAfter) << c.energy << " " << c.elapsed;
        EXPECT_EQ(common->LastPowerRcvrSec(), kNowSec + c.stepAfter) << c.energy << " " << c.elapsed;
    }
    GameConst::ENERGY_LIMIT = limit;
    GameConst::ENERGY_RECOVER_INTERVAL = interval;
}

TEST_F(PrstDataUtilTest, RunningSettingAndBattlingSyncsHonourTheMinorFlag) {
    RmtUserData::RunningData running;
    running.rung_energy_rcvr_time = 1234;
    running.rung_remain_free_energy_count = 2;
    PrstData::StoreItemRecord bought;
    bought.shopItemId = 7;
    bought.hasBought = true;
    running.store_item_records = {bought};
    running.rung_game_open_count = 41;
    running.rung_rated = true;
    running.rung_last_choose_sort_type = 1;
    PrstData::DailyOpenWinRecord win;
    running.daily_open_win = {win};

    RmtUserData::UserSettingDataMinor settings;
    // Each switch is sent as the opposite of the local one, so a value that was taken over can't
    // be mistaken for one that was kept.
    settings.user_setting.soundOn = !hub->userSetting().soundOn;
    settings.user_setting.musicOn = !hub->userSetting().musicOn;
    settings.user_setting.shakeOn = !hub->userSetting().shakeOn;
    settings.user_setting.showDmgOn = !hub->userSetting().showDmgOn;
    // A copy, not a reference, because the sync with minor data changes the hub's own settings.
    const PrstData::UserSettingPrstData before = hub->userSetting();

    RmtUserData::BattlingDataMinor battling;
    battling.battling_record.stageId = 101;
    battling.battling_record.waveIndex = 3;

    // Without minor data first, as the other pass leaves the rated mark and the battle record set
    // for good.
    for (const bool minor : {false, true}) {
        SCOPED_TRACE(minor);
        const int32_t openCount = common->OpenGameCount();
        // Emptied before each pass, so a record found afterwards can only come from this sync.
        hub->running().dailyOpenWinRecord.clear();
        PrstDataUtil::SyncRunningData(running, *common, minor);
        PrstDataUtil::SyncUserSettingData(settings, minor);
        PrstDataUtil::SyncBattlingData(battling, *battle, minor);
        // The energy time, the free energy count and the shop list are taken in both passes. The
        // open count, the rated mark and the daily wins wait for the minor flag.
        EXPECT_EQ(common->LastPowerRcvrSec(), 1234);
        EXPECT_EQ(common->RemainFreeEnergyCount(), 2);
        ASSERT_EQ(hub->running().storeItemRecords.size(), 1u);
        EXPECT_EQ(hub->running().storeItemRecords[0].shopItemId, 7);
        EXPECT_EQ(common->OpenGameCount(), minor ? 41 : openCount);
        EXPECT_EQ(hub->running().isRated, minor);
        EXPECT_EQ(hub->running().dailyOpenWinRecord.size(), minor ? 1u : 0u);
        EXPECT_EQ(hub->userSetting().soundOn, minor ? settings.user_setting.soundOn : before.soundOn);
        EXPECT_EQ(hub->userSetting().shakeOn, minor ? settings.user_setting.shakeOn : before.shakeOn);
        EXPECT_EQ(hub->userSetting().showDmgOn, before.showDmgOn) << "the damage numbers stay local";
        // Without the flag the battle record keeps stage 0, which means the server's running
        // battle was not taken.
        EXPECT_EQ(battle->GetBattlingData().stageId, minor ? 101 : 0);
    }
    // An absent shop list empties the local one.
    running.store_item_records.clear();
    PrstDataUtil::SyncRunningData(running, *common, false);
    EXPECT_TRUE(hub->running().storeItemRecords.empty());
}

TEST_F(PrstDataUtilTest, DailyMissionsAreTakenOnlyForToday) {
    // The mission day is a day number, so yesterday is simply today - 1 further down.
    const int32_t today = appData->DateZeroToNowDays();
    RmtUserData::DailyMissionDataMinor server;
    server.dailyMissionDayTime = today;
    PrstData::DailyMissionRecord mission;
    mission.dailyMissionId = 3;
    mission.curCount = 2;
    mission.isGeted = true;
    server.dailyMissionRecords = {mission};
    PrstData::DailyMissionRewardRecord reward;
    reward.dailyMissionRewardId = 1;
    reward.isGeted = true;
    server.dailyMissionRewardRecords = {reward};

    PrstDataUtil::SyncDailyMissionData(server, *common, false);
    // The record is asked for by id and reads as a count of 0 when nothing is stored for it.
    EXPECT_EQ(proxy->GetDailyMissionRecord(3).curCount, 0) << "without minor data nothing is taken";

    PrstDataUtil::SyncDailyMissionData(server, *common, true);
    EXPECT_EQ(proxy->GetDailyMissionRecord(3).curCount, 2);
    EXPECT_TRUE(proxy->GetDailyMissionRewardRecord(1).isGeted);
    EXPECT_EQ(proxy->DailyMissionDayTime(), today);

    // Another day's missions: the local ones are cleared for today and the server's are not applied.
    server.dailyMissionDayTime = today - 1;
    // A count that was not used before: if yesterday's list were applied by mistake, 5 would show
    // up instead of 0.
    mission.curCount = 5;
    server.dailyMissionRecords = {mission};
    PrstDataUtil::SyncDailyMissionData(server, *common, true);
    EXPECT_EQ(proxy->GetDailyMissionRecord(3).curCount, 0);
    EXPECT_FALSE(proxy->GetDailyMissionRewardRecord(1).isGeted);
    // The local day stays today and doesn't follow the server back to yesterday.
    EXPECT_EQ(proxy->DailyMissionDayTime(), today);
}

TEST_F(PrstDataUtilTest, DailyGiftsAndSevenDayLogin) {
    product->SetLastDailyGiftTime(500);
    // A local record the server doesn't know, there to be removed by the empty list.
    product->SetDailyGiftOpenCount(9, 1, true);
    PrstDataUtil::SyncDailyGiftInfos({}, *product);
    EXPECT_TRUE(product->GetDailyGiftRecords().empty());
    EXPECT_EQ(product->LastDailyGiftTime(), 500) << "an empty list keeps the last gift time";

    // Each entry is box id, last open time and open count. The last gift time becomes the latest
    // of them, 900 here.
    PrstDataUtil::SyncDailyGiftInfos({{1, 700, 2}, {2, 900, 1}}, *product);
    EXPECT_EQ(product->GetDailyGiftOpenCount(1), 2);
    EXPECT_EQ(product->GetDailyGiftOpenCount(2), 1);
    EXPECT_EQ(product->LastDailyGiftTime(), 900);
    // The time is worked out anew from the list. The largest of 0 and -5 is 0, and the old 900 is
    // not held on to.
    PrstDataUtil::SyncDailyGiftInfos({{1, 0, 1}, {2, -5, 1}}, *product);
    EXPECT_EQ(product->LastDailyGiftTime(), 0);

    RmtUserData::SevenDaysLoginInfo info;
    info.current_day = 3;
    info.claimed_rewards = {1, 2};
    PrstDataUtil::SyncSevenDaysLoginInfo(info);
    PrstData::SevenDaysLoginRecord record;
    // The result is not a "found" mark: it is false while the record passed in is filled from the
    // stored one.
    EXPECT_FALSE(hub->GetSevenDaysLoginRecord(record)) << "the stored record is used";
    EXPECT_EQ(record.currentDay, 3);
    EXPECT_EQ(record.claimedRewards, (std::vector<int32_t>{1, 2}));
}

TEST_F(PrstDataUtilTest, OfflineRewardAtItsBoundaries) {
    common->SetCurrLevel(2);  // 1.5 stars a minute
    // Talents can raise the offline reward, so they are removed to let the star counts below
    // follow from the level alone.
    talent->ReplaceAllTalentSkills({});
    const auto talentRow = talent->GetTalentSkillLevel(TalentSkillType::OfflineReward);
    // Checked before the limit is changed, because a failed assertion leaves the test at once and
    // would skip the restore at the end.
    ASSERT_TRUE(!talentRow || talentRow->pointOffLineReward == 0.0f);
    const int32_t limit = GameConst::OFFLINE_REWARD_TIME_LIMIT;
    GameConst::OFFLINE_REWARD_TIME_LIMIT = 43200;
    struct Case {
        int32_t elapsed;
        int32_t played;
        int32_t offlineTime;  // 0: nothing credited
        int32_t stars;
    };
    // Time played is taken off first, and more than 300 seconds must remain: 400 - 100 is exactly
    // 300 and earns nothing. 301 seconds at 1.5 stars a minute are 7.525, cut to 7. Two days are
    // capped at 43200 seconds, or 720 minutes, for 1080 stars. 1000 - 200 leaves 800 seconds, for
    // 20 stars.
    for (const Case& c : {Case{300, 0, 0, 0}, Case{301, 0, 301, 7}, Case{400, 100, 0, 0},
                          Case{2 * 86400, 0, 43200, 1080}, Case{1000, 200, 800, 20}}) {
        // The two results are cleared by hand, so a case that credits nothing can't show the
        // values of the one before.
        common->offlineTime = 0;
        common->offlineRewardStars = 0;
        common->SetLastRefreshOfflineRewardTime(kNowSec - c.elapsed);
        common->SetPlayingTimeForOfflineReward(c.played);
        PrstDataUtil::CalcOfflineReward(*common, *talent);
        EXPECT_EQ(common->offlineTime, c.offlineTime) << c.elapsed;
        EXPECT_EQ(common->offlineRewardStars, c.stars) << c.elapsed;
        // A credit starts a new period: the refresh time moves to now and the played time to 0.
        // Without one both stay, so a short absence still counts towards the next calculation.
        const bool credited = c.offlineTime > 0;
        EXPECT_EQ(common->LastRefreshOfflineRewardTime(), credited ? kNowSec : kNowSec - c.elapsed)
            << c.elapsed;
        EXPECT_EQ(common->PlayingTimeForOfflineReward(), credited ? 0 : c.played) << c.elapsed;
    }
    GameConst::OFFLINE_REWARD_TIME_LIMIT = limit;
}

}  // namespace
}  // namespace modelstest

namespace modelstest {
namespace {

// The close time is always 100 after the last opening, so a test can tell the two apart with one
// number: opened at 500 means closed at 600.
RmtUserData::ChestInfo Chest(int32_t id, int32_t opened, int32_t lastOpen) {
    RmtUserData::ChestInfo info;
    info.chest_id = id;
    info.open_count = opened;
    info.last_open_time = lastOpen;
    info.close_time = lastOpen + 100;
    info.minimum_num = 4;
    info.minimum_type = 2;
    return info;
}

TEST_F(PrstDataUtilTest, ChestAndLotterySyncsCountOpeningsLeftFromTheTable) {
    auto chests = GameContext::Retrieve<Veltrane::Data::OpenChestConfig>();
    // Chest 1 opens 3 times a day; chest 77 is unknown to the table and counts a daily count of 0.
    PrstDataUtil::SyncChestInfos({Chest(1, 1, 500), Chest(77, 2, 600)}, *chests, *product);
    // Asserted because the two records are then read by index, in the order they were sent.
    ASSERT_EQ(product->GetOpenChestRecords().size(), 2u);
    const PrstData::OpenChestRecord first = product->GetOpenChestRecords()[0];
    EXPECT_EQ(first.remainCount, 2);
    EXPECT_EQ(first.openTime, 500);
    EXPECT_EQ(first.closeTime, 600);
    // The count left is the daily count minus the openings, and it isn't held at zero: 0 - 2 gives
    // -2.
    EXPECT_EQ(product->GetOpenChestRecords()[1].remainCount, -2);
    // Looks into the stored text and not the model, which proves that the sync also saves.
    EXPECT_NE(Stored("running").find("\"remainCount\":-2"), std::string::npos) << "saved once at the end";
    PrstDataUtil::SyncChestInfos({}, *chests, *product);
    EXPECT_TRUE(product->GetOpenChestRecords().empty());

    // The lottery shares the chest record and the table. Entry 8 has a daily count of 5, so three
    // openings leave 2.
    PrstDataUtil::SyncLuckyLotteryInfos({Chest(8, 3, 900)}, *chests, *product);
    ASSERT_EQ(product->GetLuckyLotteryRecords().size(), 1u);
    EXPECT_EQ(product->GetLuckyLotteryRecords()[0].remainCount, 2);
    EXPECT_EQ(product->GetLuckyLotteryRecords()[0].openTime, 900);
    PrstDataUtil::SyncLuckyLotteryInfos({}, *chests, *product);
    EXPECT_TRUE(product->GetLuckyLotteryRecords().empty());
}

TEST_F(PrstDataUtilTest, ActivitySyncKeepsTheChosenLevelOfEveryFirstActivity) {
    auto activities = GameContext::Retrieve<ActivityConfig>();
    // front() on an empty list is undefined, so the test must stop here if the table has no first
    // activity.
    ASSERT_FALSE(activities->firstActivityIds.empty());
    const int32_t firstId = activities->firstActivityIds.front();
    hub->SetActivitySelectedLevel(firstId, 10002);
    // Activity 20006 is the counterpart: it has a chosen level as well, but isn't in the list of
    // first activities.
    hub->SetActivitySelectedLevel(20001 + 5, 3);  // not a first activity: its choice goes with the sync
    RmtUserData::ActivityInfo info;
    info.activity_id = 10002;
    info.enter_count = 2;
    info.purchased_count = 1;
    // The sync replaces all activity records with the one sent and then restores the chosen level
    // of the first activities. Without that last step the player's choice would be lost whenever
    // the server leaves such an activity out.
    PrstDataUtil::SyncActivityInfos({info}, *activities);
    const auto synced = hub->GetActivityRecord(10002);
    ASSERT_TRUE(synced.has_value());
    EXPECT_EQ(synced->enterCount, 2);
    EXPECT_EQ(synced->purchasedCount, 1);
    const auto kept = hub->GetActivityRecord(firstId);
    ASSERT_TRUE(kept.has_value()) << "a record comes back for a first activity the server no longer sends";
    EXPECT_EQ(kept->selLevelId, 10002);
    EXPECT_FALSE(hub->GetActivityRecord(20006).has_value());
}

}  // namespace
}  // namespace modelstest
