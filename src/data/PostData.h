/*
 * Holds the operation names and one plain struct per request, each followed by a describe line
 * that decides which members become JSON keys. A sender fills opType and the request's own fields,
 * then PostDataExt::Build finds the remaining base fields by name, fills them and writes the body.
 * Most records inherit BaseFields; those that need another field order, another type or fewer base
 * fields declare their own. A few also hold values that stay on the client until the reply is
 * handled.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/EquipData.h"
#include "data/CorePrstData.h"
#include "data/GemData.h"
#include "data/RmtUserData.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/JsonRecord.h"

// The request records of the game server: each one's JSON is the body of a request. The operation names
// are the `opType` values. Fields are written in declaration order; the fields each record keeps for the
// reply are plain members outside the field declaration and never reach the body.
namespace PostData {

// The constant's name and its text often differ: OP_VERIFY_BATTLE is sent as "FIGHT_RESULT" and
// OP_OPEN_CHEST as "OPEN_BOX". Search for the text, not the name, when matching a request to its
// operation.
inline constexpr std::string_view OP_LOGIN = "LOGIN";
inline constexpr std::string_view OP_VERIFY_BATTLE = "FIGHT_RESULT";
inline constexpr std::string_view OP_ENTER_BATTLE = "ENTER_BATTLE";
inline constexpr std::string_view OP_FETCH_DATA = "FETCH_DATA";
inline constexpr std::string_view OP_SAVE_MINOR_DATA = "SAVE_MINOR_DATA";
inline constexpr std::string_view OP_REFRESH_OFFLINE_REWARD = "REFRESH_OFFLINE_REWARD";
inline constexpr std::string_view OP_COLLECT_OFFLINE_REWARD = "GET_OFFLINE_REWARD";
inline constexpr std::string_view OP_COLLECT_STAGE_REWARD = "GET_STAGE_REWARD";
inline constexpr std::string_view OP_COLLECT_REWARD = "GET_REWARD";
inline constexpr std::string_view OP_CONSUME_ITEM = "CONSUME_ITEM";
inline constexpr std::string_view OP_GET_ENERGY = "GET_ENERGY";
inline constexpr std::string_view OP_UPGRADE_EQUIP = "UPGRADE_EQUIP";
inline constexpr std::string_view OP_COMPOSE_EQUIP = "EQUIP_COMP";
inline constexpr std::string_view OP_DECOMPOSE_EQUIP = "EQUIP_DECOMP";
inline constexpr std::string_view OP_GRADE_UPGRADE_EQUIP = "EQUIP_GRADE_UPGRADE";
inline constexpr std::string_view OP_GRADE_ROLLBACK_EQUIP = "EQUIP_GRADE_ROLLBACK";
inline constexpr std::string_view OP_GRADE_QUICK_UPGRADE_EQUIP = "EQUIP_QUICK_GRADE_UPGRADE";
inline constexpr std::string_view OP_UPGRADE_TALENT_SKILL = "UPGRADE_SKILL";
inline constexpr std::string_view OP_GET_CHEST_INFO = "GET_BOX_INFO";
inline constexpr std::string_view OP_OPEN_CHEST = "OPEN_BOX";
inline constexpr std::string_view OP_GET_DAILY_BOX_INFO = "GET_DAILY_BOX_INFO";
inline constexpr std::string_view OP_OPEN_DAILY_BOX = "OPEN_DAILY_BOX";
inline constexpr std::string_view OP_GET_ACTIVITY_INFO = "GET_ACTIVITY_INFO";
inline constexpr std::string_view OP_GET_ACTIVITY_COUNT = "GET_ACTIVITY_COUNT";
inline constexpr std::string_view OP_ENTER_ACTIVITY = "ENTER_ACTIVITY";
inline constexpr std::string_view OP_UPGRADE_FIGHTER_STAR = "UPGRADE_FIGHTER_STAR";
inline constexpr std::string_view OP_UPGRADE_FIGHTER_LEVEL = "UPGRADE_FIGHTER_LEVEL";
inline constexpr std::string_view OP_EXCHANGE_FIGHTER = "EXCHANGE_FIGHTER";
inline constexpr std::string_view OP_EXCHANGE_ITEMS = "EXCHANGE_ITEMS";
inline constexpr std::string_view OP_EXCHANGE_BATTLING_ITEMS = "EXCHANGE_BATTLING_ITEMS";
inline constexpr std::string_view OP_USER_FEEDBACK = "USER_FEEDBACK";
inline constexpr std::string_view OP_GET_LUCKY_LOTTERY = "GET_LUCKY_LOTTERY";
inline constexpr std::string_view OP_GET_SEVEN_DAYS_LOGIN_INFO = "GET_SEVEN_DAYS_LOGIN_INFO";
inline constexpr std::string_view OP_GET_SEVEN_DAYS_LOGIN_REWARD = "GET_SEVEN_DAYS_LOGIN_REWARD";
inline constexpr std::string_view OP_GEM_MERGE = "GEM_MERGE";
// Lacks the OP_ prefix but is an operation name like its neighbours.
inline constexpr std::string_view ANTI_INDULGENCE = "ANTI_INDULGENCE";
inline constexpr std::string_view OP_RESET_FIGHTER = "RESET_FIGHTER";
inline constexpr std::string_view OP_FETCH_RANK_LIST = "FETCH_RANK_LIST";
inline constexpr std::string_view OP_BIND_TO_PLATFORM = "BIND_TO_PLATFORM";
inline constexpr std::string_view OP_EQUIP_GET_EXCHANGE_NUM = "EQUIP_GET_EXCHANGE_NUM";
inline constexpr std::string_view OP_EQUIP_EXCHANGE = "EQUIP_EXCHANGE";
inline constexpr std::string_view OP_DELETE_ACCOUNT = "DELETE_ACCOUNT";
// The text is built like that of OP_BIND_TO_PLATFORM, but the two operations have different
// records, SwitchAccountData and BindToPlatformData.
inline constexpr std::string_view OP_SWITCH_ACCOUNT = "SWITCH_TO_PLATFORM";
inline constexpr std::string_view OP_GET_PIGGY_BANK_INFO = "GET_PIGGY_BANK_INFO";
// The spelling is part of the value sent, so changing it would change the operation name on the
// wire.
inline constexpr std::string_view OP_UPDATE_PLAYER_EXTRAL_INFO = "UPDATE_PLAYER_EXTRAL_INFO";

// The five fields most requests begin with. The sender fills opType; PostDataExt::SetBaseField the rest.
struct BaseFields : RmtUserData::IDataPart {
    // These member names are both the JSON keys and the names SetBaseField looks up. Renaming one
    // would change the body and also leave the field unfilled, without a compile error.
    std::string gameID;
    std::string token;
    int32_t timestamp = 0;
    std::string opType;
    std::string playerID;
};
// The second argument names the described bases and is empty here, so IDataPart adds nothing to
// the body. The third lists the members to write; a new member has to be added there to be sent.
BOOST_DESCRIBE_STRUCT(BaseFields, (), (gameID, token, timestamp, opType, playerID))

// The records below with kCarriesItemData have their body trimmed of zero item counts and empty piece
// lists (PostDataExt::ToJson).

struct Login : BaseFields {
    // PostDataExt::ToJson tests for this constant at compile time and, where it is true, trims the
    // body before writing it. The trimmer walks the whole body, so item data nested at any depth
    // is reached. As a static constant it is not a field and is not sent.
    static constexpr bool kCarriesItemData = true;
    int32_t timeZone = 0;
    std::string os;
    std::string device;
    std::string version;
    int32_t channelID = 0;
    std::string bundleID;
    bool verifyOfflineBattle = false;
    int32_t prevLoginOnlineTime = 0;
    int64_t combatPower = 0;
    // A plain member, not an optional one, so its key is written whatever verifyOfflineBattle
    // says.
    RmtUserData::BattleSettleInfo offlineBattleInfo;
    std::string lang;
    bool isReLogin = false;
    std::vector<RmtUserData::UsedEquipInfo> usedEquipsInfo;
};
// Naming BaseFields as the base is what brings the five base fields into this record, ahead of its
// own. With an empty base list they would be missing from the body and SetBaseField would not find
// them.
BOOST_DESCRIBE_STRUCT(Login, (BaseFields),
                      (timeZone, os, device, version, channelID, bundleID, verifyOfflineBattle,
                       prevLoginOnlineTime, combatPower, offlineBattleInfo, lang, isReLogin, usedEquipsInfo))

struct VerifyBattle : BaseFields {
    static constexpr bool kCarriesItemData = true;
    int32_t timeZone = 0;
    std::string os;
    std::string device;
    std::string version;
    RmtUserData::BattleSettleInfo battleInfo;
    // Kept for the reply.
    RmtUserData::BattleSettleStageInfo curr_battle_stage;
    bool by_curr_battle = false;
};
BOOST_DESCRIBE_STRUCT(VerifyBattle, (BaseFields), (timeZone, os, device, version, battleInfo))

struct EnterBattle : BaseFields {
    // Left unset, this goes out as 0 and not as a missing key, because the record is not marked
    // for trimming.
    int32_t stage_id = 0;
};
BOOST_DESCRIBE_STRUCT(EnterBattle, (BaseFields), (stage_id))

// The minor-data save. Its parts are written as one JSON object by part name, in the order they were set,
// and its time stamp is text.
struct SaveMinor : RmtUserData::IDataPart {
    // The base fields are repeated here, not inherited, because timestamp has to be a string.
    // SetBaseField converts to the field's type, so a stamp of 1234 is stored as "1234".
    std::string gameID;
    std::string token;
    std::string timestamp;
    std::string opType;
    std::string playerID;
    // Left out of the describe line because PostDataExt has its own ToJson overload for this
    // record, which appends the parts under "airData". Writing the record through the generic
    // conversion alone would lose them.
    engine::OrderedMap<std::string, boost::json::value> airData;

    // Adds (or replaces) a minor-data part under its part name.
    template <class Part>
    void SetPart(std::string_view partName, const Part& part) {
        // The part is converted to JSON right away, so changes made to it after this call do not
        // reach the save; set it again to update it. The name is copied, so the view need not
        // outlive the call.
        airData.insert_or_assign(std::string(partName), engine::json::ToValue(part));
    }
};
BOOST_DESCRIBE_STRUCT(SaveMinor, (), (gameID, token, timestamp, opType, playerID))

struct FetchData : BaseFields {
    // Nothing here derives this list from typeFlag or the reverse, so the code that fills one has
    // to fill the other to match.
    std::vector<std::string> dataType;  // the part names asked for
    int32_t typeFlag = 0;               // kept: the same request as TypeFlag bits
};
BOOST_DESCRIBE_STRUCT(FetchData, (BaseFields), (dataType))

struct CollectStageReward : BaseFields {
    int32_t stage_reward_id = 0;
    // An integer, so it is written as a number, whereas flags such as isUpMaxLv are bool and are
    // written as true or false. Changing the type would change the body.
    int32_t collect_by_rv = 0;
};
BOOST_DESCRIBE_STRUCT(CollectStageReward, (BaseFields), (stage_reward_id, collect_by_rv))

struct CollectReward : BaseFields {
    // Trimming affects only objects that have an "item_pieces" member. In reward_items a count of
    // 0 is dropped and a count of 5 stays, while a reward_id or requestVer of 0 at the top level
    // is still written.
    static constexpr bool kCarriesItemData = true;
    int32_t reward_id = 0;
    std::vector<int32_t> player_lv_upg;
    int32_t collect_by_rv = 0;
    RmtUserData::ItemData reward_items;
    std::vector<RmtUserData::EquipComp> reward_equip_comps;
    // Not one of the fields SetBaseField fills, here or in the other records that have it; it
    // stays 0 unless the sender sets it.
    int32_t requestVer = 0;
};
BOOST_DESCRIBE_STRUCT(CollectReward, (BaseFields),
                      (reward_id, player_lv_upg, collect_by_rv, reward_items, reward_equip_comps, requestVer))

struct ConsumeItem : BaseFields {
    // The key starts with "item_" like the counts that trimming removes, yet a 0 here is sent: the
    // record is not marked for trimming, and its body has no "item_pieces" member.
    int32_t item_type = 0;
    int32_t consumed_count = 0;
};
BOOST_DESCRIBE_STRUCT(ConsumeItem, (BaseFields), (item_type, consumed_count))

struct GetEnergy : BaseFields {
    int32_t acquire_way = 0;
};
BOOST_DESCRIBE_STRUCT(GetEnergy, (BaseFields), (acquire_way))

struct UpgradeEquip : BaseFields {
    int32_t equip_id = 0;
    bool isInGuide = false;
    bool isUpMaxLv = false;
    int32_t requestVer = 0;
};
BOOST_DESCRIBE_STRUCT(UpgradeEquip, (BaseFields), (equip_id, isInGuide, isUpMaxLv, requestVer))

struct ComposeEquip : BaseFields {
    static constexpr bool kCarriesItemData = true;
    std::vector<int32_t> equip_ids;
    RmtUserData::EquipComp new_equip_comp;
    RmtUserData::ItemData return_items;
    // Must stay out of the describe line below, or the whole proposal would be sent along with the
    // request.
    QVConfig::EquipData::ComposeData composeData;  // kept: the proposal the reply applies
};
BOOST_DESCRIBE_STRUCT(ComposeEquip, (BaseFields), (equip_ids, new_equip_comp, return_items))

struct DecomposeEquip : BaseFields {
    static constexpr bool kCarriesItemData = true;
    std::vector<int32_t> equip_ids;
    std::vector<int32_t> new_levels;
    RmtUserData::ItemData return_items;
    int32_t requestVer = 0;
    QVConfig::EquipData::DecomposeData decomposeData;  // kept: the proposal the reply applies
};
BOOST_DESCRIBE_STRUCT(DecomposeEquip, (BaseFields), (equip_ids, new_levels, return_items, requestVer))

struct EquipUpgradeGrade : BaseFields {
    std::vector<int32_t> equip_ids;
    std::vector<PrstData::PieceRecord> equip_mats;
    int32_t requestVer = 0;
    // Stored in the record itself, so it travels with the request until the reply is handled.
    QVConfig::EquipData::CompEntity oldEntity;  // kept: the piece before the upgrade
};
BOOST_DESCRIBE_STRUCT(EquipUpgradeGrade, (BaseFields), (equip_ids, equip_mats, requestVer))

struct EquipRollbackGrade : BaseFields {
    std::vector<int32_t> equip_ids;
    int32_t requestVer = 0;
};
BOOST_DESCRIBE_STRUCT(EquipRollbackGrade, (BaseFields), (equip_ids, requestVer))

struct QuickEquipUpgradeGrade : BaseFields {
    std::vector<RmtUserData::QuickEquipGradeUpgrade> upgrade_list;
    int32_t requestVer = 0;
};
BOOST_DESCRIBE_STRUCT(QuickEquipUpgradeGrade, (BaseFields), (upgrade_list, requestVer))

struct UpgradeTalentSkill : BaseFields {
    int32_t upgrade_skill_id = 0;
};
BOOST_DESCRIBE_STRUCT(UpgradeTalentSkill, (BaseFields), (upgrade_skill_id))

// Requests of the base fields only.
struct GetChestInfo : BaseFields {};
// The line is needed even with no fields of its own: a description is not inherited, and
// SetBaseField accepts only described types. These base-only records produce the same keys, so
// opType alone tells their requests apart, and the sender has to set it.
BOOST_DESCRIBE_STRUCT(GetChestInfo, (BaseFields), ())
// Also the body of "GET_ACTIVITY_INFO".
struct GetDailyBoxInfo : BaseFields {};
BOOST_DESCRIBE_STRUCT(GetDailyBoxInfo, (BaseFields), ())
struct GetActivityInfo : BaseFields {};
BOOST_DESCRIBE_STRUCT(GetActivityInfo, (BaseFields), ())
struct SevenDaysLoginInfo : BaseFields {};
BOOST_DESCRIBE_STRUCT(SevenDaysLoginInfo, (BaseFields), ())

struct OpenChest : BaseFields {
    int32_t chest_id = 0;
    // A number flag like collect_by_rv, not a JSON boolean.
    int32_t open_by_rv = 0;
    int32_t cont_open_count = 0;
};
BOOST_DESCRIBE_STRUCT(OpenChest, (BaseFields), (chest_id, open_by_rv, cont_open_count))

struct GetLuckyLottery : BaseFields {
    int32_t chest_id = 0;
};
BOOST_DESCRIBE_STRUCT(GetLuckyLottery, (BaseFields), (chest_id))

struct OpenDailyBox : BaseFields {
    int32_t box_id = 0;
    int32_t open_by_rv = 0;
};
BOOST_DESCRIBE_STRUCT(OpenDailyBox, (BaseFields), (box_id, open_by_rv))

struct GetActivityCount : BaseFields {
    int32_t activity_id = 0;
};
BOOST_DESCRIBE_STRUCT(GetActivityCount, (BaseFields), (activity_id))

struct EnterActivity : BaseFields {
    int32_t activity_id = 0;
    int32_t stage_id = 0;
    bool is_sweep = false;
};
BOOST_DESCRIBE_STRUCT(EnterActivity, (BaseFields), (activity_id, stage_id, is_sweep))

struct UpgradeFighterLevel : BaseFields {
    int32_t fighter_id = 0;
    bool isUpMaxLv = false;
    int32_t requestVer = 0;
};
BOOST_DESCRIBE_STRUCT(UpgradeFighterLevel, (BaseFields), (fighter_id, isUpMaxLv, requestVer))

struct UpgradeFighterStar : BaseFields {
    int32_t fighter_id = 0;
    int32_t requestVer = 0;
};
BOOST_DESCRIBE_STRUCT(UpgradeFighterStar, (BaseFields), (fighter_id, requestVer))

struct ExchangeFighter : BaseFields {
    int32_t fighter_id = 0;
    // This record is not marked for trimming, so its item data goes out in full, zero counts and
    // an empty piece list included. Adding the marker would change the body.
    RmtUserData::ItemData exchange_consume;
    int32_t requestVer = 0;
};
BOOST_DESCRIBE_STRUCT(ExchangeFighter, (BaseFields), (fighter_id, exchange_consume, requestVer))

// Also the body of "EXCHANGE_BATTLING_ITEMS".
struct ExchangeItems : BaseFields {
    // Listed before storeItemID, while the other records that have a requestVer write it last. The
    // order here is the order in the body.
    int32_t requestVer = 0;
    int32_t storeItemID = 0;
};
BOOST_DESCRIBE_STRUCT(ExchangeItems, (BaseFields), (requestVer, storeItemID))

struct UserFeedbackData : RmtUserData::IDataPart {
    // The request's own fields come before the base fields, which inheriting BaseFields would not
    // allow, since inherited fields are written first. SetBaseField goes by name, so the position
    // makes no difference to it.
    std::string content;
    std::string emailAddr;
    std::string playerID;
    std::string gameID;
    std::string token;
    std::string opType;
    int32_t timestamp = 0;
};
BOOST_DESCRIBE_STRUCT(UserFeedbackData, (), (content, emailAddr, playerID, gameID, token, opType, timestamp))

struct SevenDaysLoginData : BaseFields {
    int32_t rewardDay = 0;
    int32_t claimByRv = 0;
};
BOOST_DESCRIBE_STRUCT(SevenDaysLoginData, (BaseFields), (rewardDay, claimByRv))

struct MergeGemData : BaseFields {
    // Gem ids are sent as text, unlike the numeric equip_ids of the equipment requests.
    std::vector<std::string> gemIds;
    RmtUserData::GemComp newGem;
    // Kept: the gems merged and the new gem.
    std::vector<GemData::GemEntity> spendGemsEntities;
    GemData::GemEntity newGemEntity;
};
BOOST_DESCRIBE_STRUCT(MergeGemData, (BaseFields), (gemIds, newGem))

struct AntiIndulgenceData : BaseFields {
    std::string verifyName;
    std::string verifyID;
};
BOOST_DESCRIBE_STRUCT(AntiIndulgenceData, (BaseFields), (verifyName, verifyID))

struct ResetFighterData : BaseFields {
    // The key sent is "fid", where the other fighter requests send "fighter_id"; renaming the
    // member to match them would change the body.
    int32_t fid = 0;
    int32_t requestVer = 0;
};
BOOST_DESCRIBE_STRUCT(ResetFighterData, (BaseFields), (fid, requestVer))

struct RankListPostData : BaseFields {
    // Only 32 bits wide, while Login carries combatPower in 64, so the value has to be at most
    // 2147483647.
    int32_t combatPower = 0;
    // For a combat power of 1200 and player id "77" the digest is taken over "1200:77".
    // SetBaseField does not compute it, so the sender has to use the same power and the same id
    // that go into the body.
    std::string sign;  // lower-case hex MD5 of the combat power text, ":" and the player id
};
BOOST_DESCRIBE_STRUCT(RankListPostData, (BaseFields), (combatPower, sign))

struct BindToPlatformData : BaseFields {
    // The ids and names are plain strings, so those of platforms not in use go out as empty text
    // and are not left out.
    std::string gameCenterUserId;
    std::string gameCenterLegacyId;
    std::string googlePlayGameUserId;
    std::string googlePlayGameUserName;
    std::string googlePlayGameEmail;
    std::string appleUserId;
    std::string appleUserName;
    std::string appleEmail;
    bool isTourist = false;
    std::string wxOpenId;
};
BOOST_DESCRIBE_STRUCT(BindToPlatformData, (BaseFields),
                      (gameCenterUserId, gameCenterLegacyId, googlePlayGameUserId, googlePlayGameUserName,
                       googlePlayGameEmail, appleUserId, appleUserName, appleEmail, isTourist, wxOpenId))

struct DeleteAccountData : BaseFields {
    // Has to stay out of the describe line, as a function has no JSON form. Whatever it captures
    // lives as long as this record or a copy of it.
    std::function<void(bool)> callback;  // kept: the caller's completion callback
};
BOOST_DESCRIBE_STRUCT(DeleteAccountData, (BaseFields), ())

struct EquipChange : BaseFields {
    // The two ids have different roles, so they are separate fields and not an equip_ids list;
    // swapping them makes a different request.
    int32_t main_equip_id = 0;
    int32_t assistant_equip_id = 0;
    bool isFree = false;
};
BOOST_DESCRIBE_STRUCT(EquipChange, (BaseFields), (main_equip_id, assistant_equip_id, isFree))

struct EquipChangeNum : RmtUserData::IDataPart {
    // Declares the base fields itself because timestamp comes before token here, an order
    // BaseFields cannot give.
    std::string gameID;
    int32_t timestamp = 0;
    std::string token;
    std::string opType;
    std::string playerID;
};
BOOST_DESCRIBE_STRUCT(EquipChangeNum, (), (gameID, timestamp, token, opType, playerID))

// The developer console's test code ("TESTGM"); no time stamp.
struct ErrorCode : RmtUserData::IDataPart {
    // With no timestamp field, SetBaseField skips that step and draws no request stamp, since a
    // stamp is taken only once the field is found. The same holds for the two records below.
    std::string gameID;
    std::string token;
    std::string opType;
    std::string playerID;
    int32_t code = 0;
};
BOOST_DESCRIBE_STRUCT(ErrorCode, (), (gameID, token, opType, playerID, code))

struct UpdatePlayerExtralInfo : RmtUserData::IDataPart {
    std::string gameID;
    std::string token;
    std::string opType;
    std::string playerID;
    // Written as a nested object under the key "info", after the base fields.
    RmtUserData::PlayerExtralInfo info;
};
BOOST_DESCRIBE_STRUCT(UpdatePlayerExtralInfo, (), (gameID, token, opType, playerID, info))

struct SwitchAccountData : RmtUserData::IDataPart {
    std::string gameID;
    std::string token;
    // Sits between token and opType in the body, which is another reason this record does not
    // build on BaseFields.
    std::string wxOpenId;
    std::string opType;
    std::string playerID;
    std::function<void(bool)> callback;  // kept, left empty by the sender
};
BOOST_DESCRIBE_STRUCT(SwitchAccountData, (), (gameID, token, wxOpenId, opType, playerID))

}  // namespace PostData
