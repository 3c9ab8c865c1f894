#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "config/ItemType.h"
#include "config/ItemViewInfo.h"
#include "config/StageData.h"
#include "data/CorePrstData.h"
#include "engine/core/OrderedMap.h"

// The game server's records: shared small records and the item data. Their JSON keys are the field names
// in declaration order. A reply is read field by field: members the reply lacks keep their zero values
// (an absent text, array or item data reads as empty) and unknown members are ignored.
namespace RmtUserData {

// The marker of everything that can be a part of a request body: the request records and the minor-data
// parts.
struct IDataPart {};

// A piece: kind (ItemPieceType), pilot or material id, count.
struct PieceRcd {
    int32_t piece_type = 0;
    int32_t id = 0;
    int32_t count = 0;

    PrstData::PieceRecord ToPrstPieceRecord() const { return PrstData::PieceRecord(piece_type, id, count); }
    friend bool operator==(const PieceRcd&, const PieceRcd&) = default;
};
BOOST_DESCRIBE_STRUCT(PieceRcd, (), (piece_type, id, count))

// Item counts by the server's item key, and the pieces. The counts live in a map, the one place a count is
// set (SetItem) and read (Item); only the 46 named items reach the JSON: before writing, each named field
// takes the map's count under its own name (0 when absent), and after reading the map is refilled with all
// 46 named fields in their order, zeros included. Counts under other keys stay in memory and are never
// written. The named fields are private, so no count can be assigned where the writer would overwrite it.
class ItemData {
public:
    std::vector<PieceRcd> item_pieces;
    static constexpr size_t kNamedItemCount = 46;

    ItemData();

    // The count under an item key, 0 when the map has none.
    int32_t Item(std::string_view key) const;
    // Stores the count under the key (a new key goes to the end of the map).
    void SetItem(std::string_view key, int32_t count);
    const engine::OrderedMap<std::string, int32_t>& items() const { return items_; }

    int32_t pieceCount() const { return static_cast<int32_t>(item_pieces.size()); }
    // The piece at the index; an index outside the list gives an empty piece.
    PieceRcd GetPiece(int32_t index) const;
    // True when no count in the map is above 0; the pieces are not looked at.
    bool IsEmpty() const;

    // Empties the map, then stores every bundle of a count of 1 or more under its item key (a later bundle
    // of a type replaces an earlier one). A type without a key is logged as an error and left out.
    void FromItemBundlesOverwrite(std::span<const QVConfig::ItemBundle> bundles);
    // One bundle per map entry above 0, in map order; a key that names no item type gives type 0.
    std::vector<QVConfig::ItemBundle> ToItemBundles() const;
    // The same entries as drop bundles (the item ids come from the base table).
    std::vector<QVConfig::ItemDropBundle> ToItemDropBundles() const;
    // The view records of the drop bundles, then one per piece in list order (the item utilities build
    // them from the registered tables).
    std::vector<QVConfig::ItemViewInfo> ToItemViewInfo() const;

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    BOOST_DESCRIBE_CLASS(ItemData, (), (item_pieces), (),
                         (item_UVA_module, item_armor_module, item_assist_module, item_diamond,
                          item_main_module, item_missile_module, item_us_module, item_energy, item_star,
                          item_battle_star, item_fighter_module, item_fighter_star_module,
                          item_fighter_piece1, item_fighter_piece2, item_fighter_piece3, item_fighter_piece4,
                          item_fighter_piece5, item_fighter_piece6, item_fighter_piece7, item_fighter_piece8,
                          item_fighter_piece9, item_fighter_piece10, item_fighter_piece11,
                          item_fighter_piece12, item_fighter_piece13, item_fighter_piece14,
                          item_fighter_piece15, item_fighter_piece16, item_fighter_piece17,
                          item_fighter_piece18, item_fighter_piece19, item_fighter_piece20,
                          item_fighter_piece21, item_fighter_piece101, item_chest_key_1, item_chest_key_2,
                          item_chest_key_3, item_chest_key_4, item_chest_key_5, item_actor_exp_card1,
                          item_actor_exp_card2, item_actor_exp_card3, item_actor_exp_card4,
                          item_actor_exp_card5, item_actor_star_material, item_titan_shop_score))

private:
    // The wire form of the named items: filled from the map before writing, read into it after reading.
    int32_t item_UVA_module = 0;
    int32_t item_armor_module = 0;
    int32_t item_assist_module = 0;
    int32_t item_diamond = 0;
    int32_t item_main_module = 0;
    int32_t item_missile_module = 0;
    int32_t item_us_module = 0;
    int32_t item_energy = 0;
    int32_t item_star = 0;
    int32_t item_battle_star = 0;
    int32_t item_fighter_module = 0;
    int32_t item_fighter_star_module = 0;
    int32_t item_fighter_piece1 = 0;
    int32_t item_fighter_piece2 = 0;
    int32_t item_fighter_piece3 = 0;
    int32_t item_fighter_piece4 = 0;
    int32_t item_fighter_piece5 = 0;
    int32_t item_fighter_piece6 = 0;
    int32_t item_fighter_piece7 = 0;
    int32_t item_fighter_piece8 = 0;
    int32_t item_fighter_piece9 = 0;
    int32_t item_fighter_piece10 = 0;
    int32_t item_fighter_piece11 = 0;
    int32_t item_fighter_piece12 = 0;
    int32_t item_fighter_piece13 = 0;
    int32_t item_fighter_piece14 = 0;
    int32_t item_fighter_piece15 = 0;
    int32_t item_fighter_piece16 = 0;
    int32_t item_fighter_piece17 = 0;
    int32_t item_fighter_piece18 = 0;
    int32_t item_fighter_piece19 = 0;
    int32_t item_fighter_piece20 = 0;
    int32_t item_fighter_piece21 = 0;
    int32_t item_fighter_piece101 = 0;
    int32_t item_chest_key_1 = 0;
    int32_t item_chest_key_2 = 0;
    int32_t item_chest_key_3 = 0;
    int32_t item_chest_key_4 = 0;
    int32_t item_chest_key_5 = 0;
    int32_t item_actor_exp_card1 = 0;
    int32_t item_actor_exp_card2 = 0;
    int32_t item_actor_exp_card3 = 0;
    int32_t item_actor_exp_card4 = 0;
    int32_t item_actor_exp_card5 = 0;
    int32_t item_actor_star_material = 0;
    int32_t item_titan_shop_score = 0;

    engine::OrderedMap<std::string, int32_t> items_;
};

// One equipment piece: entity id, equipment kind, level, grade.
struct EquipComp {
    int32_t id = 0;
    int32_t comp_id = 0;
    int32_t lv = 0;
    int32_t gr = 0;

    // From an equipment entity (its id, compId, lv and gr).
    template <class Entity>
    static EquipComp FromCompEntity(const Entity& entity) {
        EquipComp comp;
        comp.id = entity.id;
        comp.comp_id = entity.compId;
        comp.lv = entity.lv;
        comp.gr = entity.gr;
        return comp;
    }
    EquipComp Clone() const { return *this; }
    friend bool operator==(const EquipComp&, const EquipComp&) = default;
};
BOOST_DESCRIBE_STRUCT(EquipComp, (), (id, comp_id, lv, gr))

// One gem: unique id, the slot it sits in, gem type, level.
struct GemComp {
    std::string uuid;
    int32_t slotId = 0;
    int32_t type = 0;
    int32_t level = 0;

    // From an owned gem (its uniqueId, slotId, type and level).
    template <class Gem>
    static GemComp FromEntity(const Gem& gem) {
        GemComp comp;
        comp.uuid = gem.uniqueId;
        comp.slotId = gem.slotId;
        comp.type = gem.type;
        comp.level = gem.level;
        return comp;
    }
    friend bool operator==(const GemComp&, const GemComp&) = default;
};
BOOST_DESCRIBE_STRUCT(GemComp, (), (uuid, slotId, type, level))

struct FighterRcd {
    int32_t id = 0;
    int32_t level = 0;
    int32_t star = 0;
    float star_progress = 0.0f;
    int32_t energy = 0;
    int32_t next_energy_recover_time = 0;
};
BOOST_DESCRIBE_STRUCT(FighterRcd, (), (id, level, star, star_progress, energy, next_energy_recover_time))

// One owned pilot.
struct ActorRcd {
    int32_t id = 0;
    int32_t level = 0;
    float level_progress = 0.0f;
    int32_t star = 0;
    float star_progress = 0.0f;
};
BOOST_DESCRIBE_STRUCT(ActorRcd, (), (id, level, level_progress, star, star_progress))

struct StageRcd {
    int32_t stage_id = 0;
    int32_t wave_highest = 0;
    bool finished = false;
};
BOOST_DESCRIBE_STRUCT(StageRcd, (), (stage_id, wave_highest, finished))

// The server's talent level record (the persisted one of the same name is PrstData::AttrLevelRecord).
struct AttrLevelRecord {
    int32_t attr_id = 0;
    int32_t level = 0;
};
BOOST_DESCRIBE_STRUCT(AttrLevelRecord, (), (attr_id, level))

// An item cost.
struct ChangeItem {
    int32_t itemCount = 0;
    int32_t itemType = 0;
};
BOOST_DESCRIBE_STRUCT(ChangeItem, (), (itemCount, itemType))

// One worn item, reported by the client at login.
struct UsedEquipInfo {
    std::string systemType;
    std::string uuid;
    int32_t slotId = 0;
};
BOOST_DESCRIBE_STRUCT(UsedEquipInfo, (), (systemType, uuid, slotId))

struct UsedEquipsInfo {
    std::vector<UsedEquipInfo> usedEquips;
};
BOOST_DESCRIBE_STRUCT(UsedEquipsInfo, (), (usedEquips))

// What the player wears or uses, reported with its power.
struct PlayerExtralInfo {
    std::string systemType;
    std::string uuid;
    int32_t useType = 0;
    int32_t slotId = 0;
    int32_t entityId = 0;
    int32_t powerNum = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerExtralInfo, (), (systemType, uuid, useType, slotId, entityId, powerNum))

// One grade-up step of a quick upgrade: the pieces merged and the materials spent.
class QuickEquipGradeUpgrade {
public:
    std::vector<int32_t> equip_ids;
    std::vector<PrstData::PieceRecord> equip_mats;

    BOOST_DESCRIBE_CLASS(QuickEquipGradeUpgrade, (), (equip_ids, equip_mats), (), ())
};

// The drop ids of one wave.
struct DropIdValue {
    std::vector<int32_t> v;
};
BOOST_DESCRIBE_STRUCT(DropIdValue, (), (v))

// One ground drop: value, kind, probability.
struct LandDropItemData {
    int32_t v = 0;
    int32_t mt = 0;
    float p = 0.0f;
};
BOOST_DESCRIBE_STRUCT(LandDropItemData, (), (v, mt, p))

struct LandDropWaveData {
    std::vector<LandDropItemData> w;
};
BOOST_DESCRIBE_STRUCT(LandDropWaveData, (), (w))

// The server's data for a battle about to start.
struct PrebattleInfo {
    std::string battle_id;
    std::vector<DropIdValue> drop_ids;
    std::vector<LandDropWaveData> land_drop_data;
};
BOOST_DESCRIBE_STRUCT(PrebattleInfo, (), (battle_id, drop_ids, land_drop_data))

// One chest or lucky-wheel draw: last opening (UTC seconds), openings today, closing time, featured
// fighter, whether its view pops up, guarantee counter and kind.
struct ChestInfo {
    int32_t chest_id = 0;
    int32_t last_open_time = 0;
    int32_t open_count = 0;
    int32_t close_time = 0;
    int32_t fighter_id = 0;
    bool show_up_view = false;
    int32_t minimum_num = 0;
    int32_t minimum_type = 0;
};
BOOST_DESCRIBE_STRUCT(ChestInfo, (),
                      (chest_id, last_open_time, open_count, close_time, fighter_id, show_up_view,
                       minimum_num, minimum_type))

struct DailyGiftInfo {
    int32_t box_id = 0;
    int32_t last_open_time = 0;
    int32_t open_count = 0;
};
BOOST_DESCRIBE_STRUCT(DailyGiftInfo, (), (box_id, last_open_time, open_count))

struct ActivityInfo {
    int32_t activity_id = 0;
    int32_t last_open_time = 0;
    int32_t last_enter_time = 0;
    int32_t enter_count = 0;
    int32_t purchased_count = 0;
    int32_t complete_count = 0;
};
BOOST_DESCRIBE_STRUCT(ActivityInfo, (),
                      (activity_id, last_open_time, last_enter_time, enter_count, purchased_count,
                       complete_count))

struct StoreInfo {
    int32_t store_item_id = 0;
    bool has_bought = false;
    int32_t last_bought_time = 0;
};
BOOST_DESCRIBE_STRUCT(StoreInfo, (), (store_item_id, has_bought, last_bought_time))

// The server's seven-day login state (the request of the same name is PostData::SevenDaysLoginInfo).
struct SevenDaysLoginInfo {
    std::vector<int32_t> claimed_rewards;
    int32_t current_day = 0;
};
BOOST_DESCRIBE_STRUCT(SevenDaysLoginInfo, (), (claimed_rewards, current_day))

struct DispatchMission {
    int32_t id = 0;
    int32_t endTime = 0;
    std::vector<int32_t> fighters;
};
BOOST_DESCRIBE_STRUCT(DispatchMission, (), (id, endTime, fighters))

struct DispatchAirData {
    int32_t nextRefreshTime = 0;
    std::vector<DispatchMission> missions;
};
BOOST_DESCRIBE_STRUCT(DispatchAirData, (), (nextRefreshTime, missions))

struct TowerData {
    int32_t cur_level = 0;
    int32_t daily_remain_count = 0;
};
BOOST_DESCRIBE_STRUCT(TowerData, (), (cur_level, daily_remain_count))

struct PiggyBankData {
    int32_t curGrade = 0;
    std::vector<int32_t> buysList;
    int32_t buyTime = 0;
    int32_t curGem = 0;
    int32_t endTime = 0;
    bool isOpenPiggyBank = false;
};
BOOST_DESCRIBE_STRUCT(PiggyBankData, (), (curGrade, buysList, buyTime, curGem, endTime, isOpenPiggyBank))

struct AntiIndulgenceInfo {
    int32_t status = 0;
    int32_t age = 0;
};
BOOST_DESCRIBE_STRUCT(AntiIndulgenceInfo, (), (status, age))

// The ban notice that the error routing shows.
struct CheatWarningInfo {
    int32_t type = 0;
    int32_t bannedDuration = 0;
    int32_t unbannedTime = 0;
};
BOOST_DESCRIBE_STRUCT(CheatWarningInfo, (), (type, bannedDuration, unbannedTime))

struct RankListData {
    std::string userName;
    int32_t userLv = 0;
    int32_t userCombatPower = 0;
    int32_t userRank = 0;
    int32_t headID = 0;
};
BOOST_DESCRIBE_STRUCT(RankListData, (), (userName, userLv, userCombatPower, userRank, headID))

// The result of one battle, with the stage's table rows the settlement reads beside it. The rows are never
// written: a result kept for a later retry comes back without them.
struct BattleSettleStageInfo {
    std::string battle_id;
    int32_t stage_id = 0;
    int32_t passed_wave_count = 0;
    int64_t acquired_exp = 0;
    bool is_victory = false;
    ItemData acquired_items;
    std::vector<EquipComp> acquired_equip_comps;
    std::vector<GemComp> acquired_gem_comps;
    std::shared_ptr<const StageData::Conf> stage_tmpl;
    std::shared_ptr<const StageData::InfiniteConf> inf_stage_tmpl;
};
BOOST_DESCRIBE_STRUCT(BattleSettleStageInfo, (),
                      (battle_id, stage_id, passed_wave_count, acquired_exp, is_victory, acquired_items,
                       acquired_equip_comps, acquired_gem_comps))

// Battles to settle, with the player levels reached, their rewards and what was spent.
struct BattleSettleInfo {
    std::vector<BattleSettleStageInfo> battle_stages;
    std::vector<int32_t> player_lv_upg;
    ItemData player_upgrade_reward;
    int32_t consumed_energy = 0;
    int32_t consumed_diamond = 0;

    // Drops the battles and the rewards and zeroes both counts; the levels stay.
    void Clear() {
        battle_stages.clear();
        player_upgrade_reward = ItemData();
        consumed_energy = 0;
        consumed_diamond = 0;
    }
};
BOOST_DESCRIBE_STRUCT(BattleSettleInfo, (),
                      (battle_stages, player_lv_upg, player_upgrade_reward, consumed_energy,
                       consumed_diamond))

// The parts of the player data by bit and by part name, as data fetches, the minor-data save and the
// verification name them.
struct TypeFlag {
    static constexpr int32_t USER_PROPERTY = 1;
    static constexpr int32_t CORE = 2;
    static constexpr int32_t ITEM = 4;
    static constexpr int32_t EQUIP = 8;
    static constexpr int32_t TALENT = 16;
    static constexpr int32_t RUNNING = 32;
    static constexpr int32_t BATTLING = 64;
    static constexpr int32_t USERSETTING = 128;
    static constexpr int32_t GEM = 256;
    static constexpr int32_t ACTOR = 512;
    static constexpr int32_t DAILY_MISSION = 1024;
    static constexpr int32_t ALL = 65535;

    static constexpr std::string_view STR_USER_PROPERTY = "airUserPropertyData";
    static constexpr std::string_view STR_CORE = "airCoreData";
    static constexpr std::string_view STR_ITEM = "airItemData";
    static constexpr std::string_view STR_EQUIP = "airEquipData";
    static constexpr std::string_view STR_TALENT = "airTalentData";
    static constexpr std::string_view STR_RUNNING = "airRunningData";
    static constexpr std::string_view STR_BATTLING = "airBattlingData";
    static constexpr std::string_view STR_USERSETTING = "airUserSettingData";
    static constexpr std::string_view STR_GEM = "airGemData";
    static constexpr std::string_view STR_ACTOR = "airActorData";
    static constexpr std::string_view STR_DAILYMISSION = "airDailyMissionData";
    static constexpr std::string_view STR_ALL = "all";
};

}  // namespace RmtUserData
