/*
 * Holds the typed answers that RmtRequest::Send hands to a service's success callback, one struct
 * for each operation. Every struct is followed by its Boost.Describe list, and the described
 * member names are the JSON keys, so a member has to stand in both places and its spelling is part
 * of the wire format. The structs have no behavior of their own; they combine the small records
 * and the ItemData of RmtUserData.h. Since every outcome starts at 0 and done means above 0, a
 * reply that lacks its outcome reads as not done.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "config/ItemType.h"
#include "data/CorePrstData.h"
#include "data/RmtUserData.h"
#include "data/RmtUserDataParts.h"

// One result record per game-server operation: the "result" member of a success reply. An int named
// `result` or ending in `_result` is the server's outcome, meaning done when it is above 0.
namespace RmtUserData {

// Has no outcome member to test. Absent flags read as false and absent numbers as 0, so a value
// left out of the reply looks the same as a zero that was sent.
struct LoginResult {
    int32_t user_regist_time = 0;
    bool haveMail = false;
    bool haveIdleReward = false;
    int32_t offlineTime = 0;
    int32_t offlineRewardStars = 0;
    bool isOpenTugFunc = false;
    bool isOpenPiggyBank = false;
    int32_t serverTime = 0;
    // This exact spelling is the key looked up in the reply; a respelled member would no longer
    // match that key and would stay 0.
    int32_t changNameCount = 0;
    std::string playerName;
    int32_t titanChallengeState = 0;
    int32_t titanChallengeTimeStamp = 0;
    int32_t titanChallengeRemainingNum = 0;
    VerifiedData verifiedData;
    AntiIndulgenceInfo antiIndulgence;
    // A login answer without this record leaves battle_id and both drop lists empty.
    PrebattleInfo guidePrebattleInfo;
    // This member, verifiedData, verified_stage_ids and the three got_ members repeat
    // VerifyBattleResult by name and type, so both answers can be handled the same way; a change
    // to one belongs in the other too.
    int32_t offlineBattleVerifiedState = 0;
    std::vector<int32_t> verified_stage_ids;
    ItemData got_items;
    std::vector<EquipComp> got_equips;
    std::vector<GemComp> got_gems;
};
// The macro forms pointers to the members, so it stands after the complete struct and in the
// struct's own namespace. A member left out of the list still compiles but is invisible to the
// reader: without got_gems here, the gems of a reply would be ignored as an unknown key.
BOOST_DESCRIBE_STRUCT(LoginResult, (),
                      (user_regist_time, haveMail, haveIdleReward, offlineTime, offlineRewardStars,
                       isOpenTugFunc, isOpenPiggyBank, serverTime, changNameCount, playerName,
                       titanChallengeState, titanChallengeTimeStamp, titanChallengeRemainingNum, verifiedData,
                       antiIndulgence, guidePrebattleInfo, offlineBattleVerifiedState, verified_stage_ids,
                       got_items, got_equips, got_gems))

struct FecthDataResult {
    AirData airData;
};
BOOST_DESCRIBE_STRUCT(FecthDataResult, (), (airData))

struct SaveMinorResult {
    int32_t saved_result = 0;
};
BOOST_DESCRIBE_STRUCT(SaveMinorResult, (), (saved_result))

struct VerifyBattleResult {
    int32_t offlineBattleVerifiedState = 0;
    VerifiedData verifiedData;
    std::vector<int32_t> verified_stage_ids;
    // The gain may consist of pieces alone. With all counts 0 and one entry in item_pieces,
    // ItemData::IsEmpty still returns true, so RmtRequest::Carries is the test for whether
    // anything came.
    ItemData got_items;
    std::vector<EquipComp> got_equips;
    std::vector<GemComp> got_gems;
};
BOOST_DESCRIBE_STRUCT(VerifyBattleResult, (),
                      (offlineBattleVerifiedState, verifiedData, verified_stage_ids, got_items, got_equips,
                       got_gems))

struct EnterBattleResult {
    std::string battle_id;
    // One entry per wave, so the position is meaningful: drop_ids[0].v holds the ids of the first
    // wave. Sorting or removing entries would shift drops to other waves.
    std::vector<DropIdValue> drop_ids;
    std::vector<LandDropWaveData> land_drop_data;
    ItemData cost_items;
};
BOOST_DESCRIBE_STRUCT(EnterBattleResult, (), (battle_id, drop_ids, land_drop_data, cost_items))

struct RefreshOfflineRewardResult {
    // The same two members as in LoginResult, so this answer can refresh the values taken at
    // login.
    int32_t offlineTime = 0;
    int32_t offlineRewardStars = 0;
};
BOOST_DESCRIBE_STRUCT(RefreshOfflineRewardResult, (), (offlineTime, offlineRewardStars))

struct CollectOfflineRewardResult {
    int32_t collected_result = 0;
    int32_t collected_timestamp = 0;
    int32_t current_stars = 0;
};
BOOST_DESCRIBE_STRUCT(CollectOfflineRewardResult, (), (collected_result, collected_timestamp, current_stars))

struct CollectStageRewardResult {
    int32_t collected_result = 0;
    int32_t current_stage_reward_id = 0;
    // A state, not a gain: RmtRequest::SyncCarriedItems replaces the player's items with it and
    // skips it when all counts are 0 and there are no pieces.
    ItemData current_items;
    ItemData got_items;
};
BOOST_DESCRIBE_STRUCT(CollectStageRewardResult, (),
                      (collected_result, current_stage_reward_id, current_items, got_items))

struct CollectRewardResult {
    int32_t collected_result = 0;
    int32_t collected_timestamp = 0;
    ItemData current_items;
    // The item sync takes only an ItemData, so these equipment pieces need handling of their own.
    std::vector<EquipComp> current_equip_comps;
    ItemData got_items;
};
BOOST_DESCRIBE_STRUCT(CollectRewardResult, (),
                      (collected_result, collected_timestamp, current_items, current_equip_comps, got_items))

struct ConsumeItemResult {
    int32_t consumed_result = 0;
    ItemData current_items;
};
BOOST_DESCRIBE_STRUCT(ConsumeItemResult, (), (consumed_result, current_items))

struct GetEnergyResult {
    int32_t acquired_result = 0;
    int32_t current_energy = 0;
    // Energy and diamonds arrive here as plain numbers, outside any ItemData, so
    // RmtRequest::SyncCarriedItems cannot take them. An absent one reads as 0, not as unchanged.
    int32_t remaining_diamonds = 0;
    int32_t remaining_free_energy_count = 0;
    int32_t recover_timestamp = 0;
    ItemData cost_items;
};
BOOST_DESCRIBE_STRUCT(GetEnergyResult, (),
                      (acquired_result, current_energy, remaining_diamonds, remaining_free_energy_count,
                       recover_timestamp, cost_items))

struct UpgradeEquipResult {
    int32_t upgraded_result = 0;
    int32_t equip_id = 0;
    int32_t level = 0;
    // RmtRequest::CostBundles turns this list into bundles in the same order. ChangeItem declares
    // the count first, so {5, 2} is five of item type 2, while QVConfig::ItemBundle is built with
    // the type first.
    std::vector<ChangeItem> cost_item;
};
BOOST_DESCRIBE_STRUCT(UpgradeEquipResult, (), (upgraded_result, equip_id, level, cost_item))

struct ComposeEquipResult {
    // The outcome is all this answer brings; nothing about the composed piece can be read from it.
    int32_t composed_result = 0;
};
BOOST_DESCRIBE_STRUCT(ComposeEquipResult, (), (composed_result))

struct EquipGradeUpgradeResult {
    int32_t upgrade_result = 0;
    std::vector<int32_t> equip_ids;
    // Uses the persisted piece type rather than PieceRcd; PieceRcd::ToPrstPieceRecord converts in
    // that direction.
    std::vector<PrstData::PieceRecord> equip_mats;
    ItemData return_items;
    EquipComp new_equip_comp;
};
BOOST_DESCRIBE_STRUCT(EquipGradeUpgradeResult, (),
                      (upgrade_result, equip_ids, equip_mats, return_items, new_equip_comp))

struct QuickEquipGradeUpgradeResult {
    int32_t upgrade_result = 0;
    // Each entry keeps the merged pieces and spent materials of one step together, where
    // EquipGradeUpgradeResult has the same two lists directly for its single step.
    std::vector<QuickEquipGradeUpgrade> upgrade_list;
    ItemData return_items;
    std::vector<EquipComp> new_equip_comp_list;
};
BOOST_DESCRIBE_STRUCT(QuickEquipGradeUpgradeResult, (),
                      (upgrade_result, upgrade_list, return_items, new_equip_comp_list))

struct EquipGradeRollbackResult {
    int32_t rollback_result = 0;
    std::vector<int32_t> equip_ids;
    std::vector<EquipComp> rollback_comp;
    ItemData rollback_items;
};
BOOST_DESCRIBE_STRUCT(EquipGradeRollbackResult, (),
                      (rollback_result, equip_ids, rollback_comp, rollback_items))

struct DecomposeEquipResult {
    int32_t decomposed_result = 0;
    ItemData current_items;
};
BOOST_DESCRIBE_STRUCT(DecomposeEquipResult, (), (decomposed_result, current_items))

struct UpgradeTalentSkillResult {
    int32_t upgraded_result = 0;
    // Look at upgraded_result first: a reply without this member reads as 0 remaining stars.
    int32_t remaining_stars = 0;
    int32_t next_upgradeable_count = 0;
};
BOOST_DESCRIBE_STRUCT(UpgradeTalentSkillResult, (),
                      (upgraded_result, remaining_stars, next_upgradeable_count))

struct GetChestInfoResult {
    std::vector<ChestInfo> chest_infos;
};
BOOST_DESCRIBE_STRUCT(GetChestInfoResult, (), (chest_infos))

struct OpenChestResult {
    int32_t collected_result = 0;
    ChestInfo collected_info;
    std::vector<Veltrane::Data::SuperiorItemType> chance_superior_types;
    std::vector<int32_t> chance_converted;
    ItemData collected_items;
    // An ItemData read from a reply holds all 46 named keys, zeros included, so the size of its
    // map says nothing about its content; test each element by its counts and pieces.
    std::vector<ItemData> collected_items_array;
    std::vector<EquipComp> collected_equip_comps;
    ItemData current_items;
    std::vector<EquipComp> current_equip_comps;
    std::vector<GemComp> collected_gem_comps;
    std::vector<GemComp> current_gem_comps;
    std::vector<FighterRcd> collected_fighters;
    std::vector<FighterRcd> current_fighters;
    int32_t exceeded_count = 0;
    ItemData cost_items;
};
BOOST_DESCRIBE_STRUCT(OpenChestResult, (),
                      (collected_result, collected_info, chance_superior_types, chance_converted,
                       collected_items, collected_items_array, collected_equip_comps, current_items,
                       current_equip_comps, collected_gem_comps, current_gem_comps, collected_fighters,
                       current_fighters, exceeded_count, cost_items))

struct GetLuckyLotteryResult {
    int32_t collected_result = 0;
    ChestInfo collected_info;
    int32_t chest_chance_id = 0;
    ItemData collected_items;
    ItemData current_items;
};
BOOST_DESCRIBE_STRUCT(GetLuckyLotteryResult, (),
                      (collected_result, collected_info, chest_chance_id, collected_items, current_items))

struct GetDailyBoxInfoResult {
    std::vector<DailyGiftInfo> box_infos;
};
BOOST_DESCRIBE_STRUCT(GetDailyBoxInfoResult, (), (box_infos))

struct OpenDailyBoxResult {
    int32_t collected_result = 0;
    // The same record type as the entries of GetDailyBoxInfoResult, so it can take the place of
    // the listed entry with the same box_id.
    DailyGiftInfo collected_info;
    ItemData collected_items;
    std::vector<EquipComp> collected_equip_comps;
    ItemData current_items;
    std::vector<EquipComp> current_equip_comps;
};
BOOST_DESCRIBE_STRUCT(OpenDailyBoxResult, (),
                      (collected_result, collected_info, collected_items, collected_equip_comps,
                       current_items, current_equip_comps))

struct GetActivityInfoResult {
    std::vector<ActivityInfo> activity_infos;
};
BOOST_DESCRIBE_STRUCT(GetActivityInfoResult, (), (activity_infos))

struct GetActivityCountResult {
    int32_t acquired_result = 0;
    int32_t activity_id = 0;
    int32_t purchased_count = 0;
    ItemData current_items;
};
BOOST_DESCRIBE_STRUCT(GetActivityCountResult, (),
                      (acquired_result, activity_id, purchased_count, current_items))

struct EnterActivityResult {
    int32_t entered_result = 0;
    int32_t activity_id = 0;
    int32_t enter_count = 0;
    int32_t enter_time = 0;
    ItemData current_items;
    // From here down the members are those of EnterBattleResult, repeated rather than inherited.
    // Code written for that type does not accept this one, and a new battle member has to be added
    // to both.
    std::string battle_id;
    std::vector<DropIdValue> drop_ids;
    std::vector<LandDropWaveData> land_drop_data;
    ItemData cost_items;
};
BOOST_DESCRIBE_STRUCT(EnterActivityResult, (),
                      (entered_result, activity_id, enter_count, enter_time, current_items, battle_id,
                       drop_ids, land_drop_data, cost_items))

// The star and the level upgrade answer alike.
struct UpgradeFighterStarResult {
    int32_t upgraded_result = 0;
    int32_t remaining_stars = 0;
    ItemData current_items;
    FighterRcd current_fighter_record;
    int32_t fighter_id = 0;
    // The cost comes as a list of count and type, while current_items is an ItemData that replaces
    // the player's items.
    std::vector<ChangeItem> cost_item;
};
BOOST_DESCRIBE_STRUCT(UpgradeFighterStarResult, (),
                      (upgraded_result, remaining_stars, current_items, current_fighter_record, fighter_id,
                       cost_item))

struct UpgradeFighterLevelResult : UpgradeFighterStarResult {};
// The own list is empty because all members sit in the base, which has to be named here for a walk
// over inherited members to find them. Being a distinct type and not an alias, it can select its
// own callback overload.
BOOST_DESCRIBE_STRUCT(UpgradeFighterLevelResult, (UpgradeFighterStarResult), ())

struct ExchangeFighterResult {
    int32_t exchange_result = 0;
    ItemData current_items;
    FighterRcd fighter_record;
    ItemData cost_items;
};
BOOST_DESCRIBE_STRUCT(ExchangeFighterResult, (), (exchange_result, current_items, fighter_record, cost_items))

struct ExchangeItemsResult {
    int32_t exchange_result = 0;
    // Both item records are amounts of this exchange; with no current_items in the answer, there
    // is nothing for a replacing sync.
    ItemData cost_items;
    ItemData got_items;
};
BOOST_DESCRIBE_STRUCT(ExchangeItemsResult, (), (exchange_result, cost_items, got_items))

struct UserFeedbackResult {
    int32_t feedback_result = 0;
};
BOOST_DESCRIBE_STRUCT(UserFeedbackResult, (), (feedback_result))

struct ClaimSevenDaysRewardResult {
    int32_t result = 0;
    std::vector<int32_t> claimed_rewards;
    ItemData current_items;
    std::vector<EquipComp> current_equip_comps;
    // No flag tells whether a fighter came with the reward: a reply without one leaves the record
    // at its defaults, with id 0.
    FighterRcd fighter_record;
    ItemData collected_items;
    std::vector<EquipComp> collected_equip_comps;
};
BOOST_DESCRIBE_STRUCT(ClaimSevenDaysRewardResult, (),
                      (result, claimed_rewards, current_items, current_equip_comps, fighter_record,
                       collected_items, collected_equip_comps))

struct GetUpdateSevenDaysLoginInfoResult {
    int32_t result = 0;
    // Together with claimed_rewards this matches SevenDaysLoginInfo; ClaimSevenDaysRewardResult
    // brings the claimed list but no day.
    int32_t current_day = 0;
    std::vector<int32_t> claimed_rewards;
};
BOOST_DESCRIBE_STRUCT(GetUpdateSevenDaysLoginInfoResult, (), (result, current_day, claimed_rewards))

struct MergeGemResult {
    int32_t result = 0;
};
BOOST_DESCRIBE_STRUCT(MergeGemResult, (), (result))

struct AntiIndulgenceResult {
    int32_t result = 0;
    int32_t age = 0;
};
BOOST_DESCRIBE_STRUCT(AntiIndulgenceResult, (), (result, age))

struct ResetFighterResult {
    int32_t reset_result = 0;
    ItemData current_items;
    int32_t fighter_id = 0;
    int32_t add_item = 0;
    ItemData cost_items;
    ItemData got_items;
};
BOOST_DESCRIBE_STRUCT(ResetFighterResult, (),
                      (reset_result, current_items, fighter_id, add_item, cost_items, got_items))

struct RankListResult {
    int32_t result = 0;
    // Reads as 0 when the reply gives no rank.
    int32_t myRank = 0;
    std::vector<RankListData> rankListDatas;
    int32_t pointServer = 0;
    int32_t serverIndex = 0;
    std::string serverName;
};
BOOST_DESCRIBE_STRUCT(RankListResult, (),
                      (result, myRank, rankListDatas, pointServer, serverIndex, serverName))

// Binding and switching an account answer alike.
struct BindToPlatformResult {
    int32_t result = 0;
    int32_t userAccountStatus = 0;
    std::string uniquePlayerId;
};
BOOST_DESCRIBE_STRUCT(BindToPlatformResult, (), (result, userAccountStatus, uniquePlayerId))

struct SwitchAccountResult : BindToPlatformResult {};
// As with the fighter level answer, the members are reached only through the described base.
BOOST_DESCRIBE_STRUCT(SwitchAccountResult, (BindToPlatformResult), ())

struct DeleteAccountResult {
    int32_t result = 0;
};
BOOST_DESCRIBE_STRUCT(DeleteAccountResult, (), (result))

struct ChangeEquipNumResult {
    // Not an outcome by the naming rule above, so a value of 0 does not by itself mean that the
    // request failed.
    int32_t exchangeNum = 0;
};
BOOST_DESCRIBE_STRUCT(ChangeEquipNumResult, (), (exchangeNum))

struct ChangeEquipResult {
    int32_t result = 0;
    std::vector<EquipComp> newEquips;
    ItemData current_items;
};
BOOST_DESCRIBE_STRUCT(ChangeEquipResult, (), (result, newEquips, current_items))

struct UpdatePlayerExtralInfoResult {
    int32_t result = 0;
    PlayerExtralInfo info;
};
BOOST_DESCRIBE_STRUCT(UpdatePlayerExtralInfoResult, (), (result, info))

}  // namespace RmtUserData
