#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/PrstRecords.h"
#include "data/RmtUserData.h"
#include "data/RunningPrstData.h"

// The parts of the player data that a fetch or a login returns, each under its part name, and the
// minor-data parts that the client sends back.
namespace RmtUserData {

struct CoreData {
    int32_t prev_level = 0;
    int32_t curr_level = 0;
    int64_t exp_in_level = 0;
    int64_t exp_total = 0;
    int32_t curr_stage_reward_id = 0;
    std::vector<StageRcd> stage_records;
    // Absent (no value) when the reply leaves the fighters out; an empty list means the player owns none.
    std::optional<std::vector<FighterRcd>> fighter_records;
    int32_t fighter_id = 0;
    int32_t face_id = 0;
    int32_t sel_stage_id = 0;
    int32_t new_unlock_stage_id = 0;
    int32_t curr_guide_id = 0;
    int32_t change_name_count = 0;
    std::string player_name;
    int32_t sel_elite_stage_id = 0;
};
BOOST_DESCRIBE_STRUCT(CoreData, (),
                      (prev_level, curr_level, exp_in_level, exp_total, curr_stage_reward_id, stage_records,
                       fighter_records, fighter_id, face_id, sel_stage_id, new_unlock_stage_id, curr_guide_id,
                       change_name_count, player_name, sel_elite_stage_id))

// The equipment owned and the entity id worn in each place.
struct UserEquipData {
    // Absent (no value) when the reply leaves the pieces out; an empty list means the player owns none.
    std::optional<std::vector<EquipComp>> owned_equip_comps;
    int32_t equip_place_main = 0;
    int32_t equip_place_assistant = 0;
    int32_t equip_place_missile = 0;
    int32_t equip_place_armor = 0;
    int32_t equip_place_UAV_L = 0;
    int32_t equip_place_UAV_R = 0;
    int32_t equip_place_ultimate_skill = 0;
};
BOOST_DESCRIBE_STRUCT(UserEquipData, (),
                      (owned_equip_comps, equip_place_main, equip_place_assistant, equip_place_missile,
                       equip_place_armor, equip_place_UAV_L, equip_place_UAV_R, equip_place_ultimate_skill))

struct ActorData {
    int32_t used_actor_id = 0;
    std::vector<ActorRcd> owned_actors;
};
BOOST_DESCRIBE_STRUCT(ActorData, (), (used_actor_id, owned_actors))

struct UserGemData {
    // Absent (no value) when the reply leaves the gems out; an empty list means the player owns none.
    std::optional<std::vector<GemComp>> owned_gems;
};
BOOST_DESCRIBE_STRUCT(UserGemData, (), (owned_gems))

struct TalentData {
    int32_t talent_upgrade_count = 0;
    std::vector<AttrLevelRecord> talent_skill_attr_levels;
};
BOOST_DESCRIBE_STRUCT(TalentData, (), (talent_upgrade_count, talent_skill_attr_levels))

struct RunningData {
    int32_t rung_remain_free_energy_count = 0;
    int32_t rung_energy_rcvr_time = 0;
    std::vector<PrstData::StoreItemRecord> store_item_records;
    int32_t rung_game_open_count = 0;
    bool rung_rated = false;
    int32_t rung_last_choose_sort_type = 0;
    bool rung_opened_discord = false;
    std::vector<PrstData::DailyOpenWinRecord> daily_open_win;
};
BOOST_DESCRIBE_STRUCT(RunningData, (),
                      (rung_remain_free_energy_count, rung_energy_rcvr_time, store_item_records,
                       rung_game_open_count, rung_rated, rung_last_choose_sort_type, rung_opened_discord,
                       daily_open_win))

// The minor-data parts: what the device owns and sends back with the minor-data save.

struct BattlingDataMinor : IDataPart {
    bool has_battling_stage = false;
    PrstData::BattlingPrstData battling_record;
};
BOOST_DESCRIBE_STRUCT(BattlingDataMinor, (), (has_battling_stage, battling_record))

class UserSettingDataMinor : public IDataPart {
public:
    PrstData::UserSettingPrstData user_setting;  // made without a key

    BOOST_DESCRIBE_CLASS(UserSettingDataMinor, (), (user_setting), (), ())
};

struct DailyMissionDataMinor : IDataPart {
    int32_t dailyMissionDayTime = 0;
    std::vector<PrstData::DailyMissionRecord> dailyMissionRecords;
    std::vector<PrstData::DailyMissionRewardRecord> dailyMissionRewardRecords;
};
BOOST_DESCRIBE_STRUCT(DailyMissionDataMinor, (),
                      (dailyMissionDayTime, dailyMissionRecords, dailyMissionRewardRecords))

struct CoreDataMinor : IDataPart {
    int32_t fighter_id = 0;
    int32_t face_id = 0;
    int32_t sel_stage_id = 0;
    int32_t new_unlock_stage_id = 0;
    int32_t curr_guide_id = 0;
    int32_t sel_elite_stage_id = 0;
};
BOOST_DESCRIBE_STRUCT(CoreDataMinor, (),
                      (fighter_id, face_id, sel_stage_id, new_unlock_stage_id, curr_guide_id,
                       sel_elite_stage_id))

struct UserEquipDataMinor : IDataPart {
    int32_t equip_place_main = 0;
    int32_t equip_place_assistant = 0;
    int32_t equip_place_missile = 0;
    int32_t equip_place_armor = 0;
    int32_t equip_place_UAV_L = 0;
    int32_t equip_place_UAV_R = 0;
    int32_t equip_place_ultimate_skill = 0;
};
BOOST_DESCRIBE_STRUCT(UserEquipDataMinor, (),
                      (equip_place_main, equip_place_assistant, equip_place_missile, equip_place_armor,
                       equip_place_UAV_L, equip_place_UAV_R, equip_place_ultimate_skill))

struct ActorDataMinor : IDataPart {
    int32_t used_actor_id = 0;
};
BOOST_DESCRIBE_STRUCT(ActorDataMinor, (), (used_actor_id))

struct RunningDataMinor : IDataPart {
    int32_t rung_game_open_count = 0;
    bool rung_rated = false;
    int32_t rung_last_choose_sort_type = 0;
    bool rung_opened_discord = false;
    std::vector<PrstData::DailyOpenWinRecord> daily_open_win;
};
BOOST_DESCRIBE_STRUCT(RunningDataMinor, (),
                      (rung_game_open_count, rung_rated, rung_last_choose_sort_type, rung_opened_discord,
                       daily_open_win))

// The player data of a fetch.
struct AirData {
    CoreData airCoreData;
    UserEquipData airEquipData;
    ItemData airItemData;
    TalentData airTalentData;
    RunningData airRunningData;
    BattlingDataMinor airBattlingData;
    UserSettingDataMinor airUserSettingData;
    UserGemData airGemData;
    ActorData airActorData;
    DailyMissionDataMinor airDailyMissionData;
};
BOOST_DESCRIBE_STRUCT(AirData, (),
                      (airCoreData, airEquipData, airItemData, airTalentData, airRunningData, airBattlingData,
                       airUserSettingData, airGemData, airActorData, airDailyMissionData))

// The player data of a login or a verification, with the chests, gifts, activities and the other
// features' states.
struct VerifiedData {
    bool isNewPlayer = false;
    CoreData airCoreData;
    UserEquipData airEquipData;
    ItemData airItemData;
    TalentData airTalentData;
    RunningData airRunningData;
    BattlingDataMinor airBattlingData;
    UserSettingDataMinor airUserSettingData;
    UserGemData airGemData;
    ActorData airActorData;
    std::vector<ChestInfo> chest_infos;
    std::vector<DailyGiftInfo> daily_gift_infos;
    std::vector<ActivityInfo> activity_infos;
    std::vector<ChestInfo> lucky_lottery_infos;
    SevenDaysLoginInfo seven_days_login_info;
    DispatchAirData airDispatchData;
    TowerData airTowerData;
    DailyMissionDataMinor airDailyMissionData;
    PiggyBankData airPiggyBankData;
};
BOOST_DESCRIBE_STRUCT(VerifiedData, (),
                      (isNewPlayer, airCoreData, airEquipData, airItemData, airTalentData, airRunningData,
                       airBattlingData, airUserSettingData, airGemData, airActorData, chest_infos,
                       daily_gift_infos, activity_infos, lucky_lottery_infos, seven_days_login_info,
                       airDispatchData, airTowerData, airDailyMissionData, airPiggyBankData))

}  // namespace RmtUserData
