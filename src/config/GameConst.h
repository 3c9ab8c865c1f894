/*
 * Holds the game's shared numbers, names and switches as static members, so that other code reads
 * them without an object. The tunable part arrives as one base row, declared as a base struct and
 * a derived struct that Boost.Describe makes readable field by field; SetBaseConfig then copies
 * that row over the built-in defaults. Code that runs before the table load therefore sees the
 * defaults, and the same member may hold another value afterwards. Fixed values are constexpr and
 * never change, while the store id and the descrambling key come through settings instead of the
 * row.
 */
#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/CodingUtil.h"
#include "foundation/Settings.h"

// The base row of "game_base_config" (only the first row of the table is used). A member missing from
// the row reads as 0, false or empty, and so does the constant it feeds: not the built-in default. The
// row is declared in two parts only because one field declaration holds at most 52 fields; the text
// knows nothing of it.
struct GameBaseConfigHead {
    // Member names matter beyond C++ here: Boost.Describe publishes each one under its exact
    // spelling, so a rename, even of an odd spelling, changes the name a reader of the row looks
    // for. A new tunable value needs its declaration, an entry in the describe list and a copy in
    // SetBaseConfig.
    int32_t defaultLanguage = 0;
    int32_t playerStarInit = 0;
    int32_t playerDiamondInit = 0;
    int32_t playerEnergyInit = 0;
    int32_t playerEnergyLimit = 0;
    int32_t playerEnergyRecoverInterval = 0;
    int32_t stageSpeicalMovesCount = 0;
    float stageDamageCoe = 0.0f;
    float stageDamageGoOnCoe = 0.0f;
    // A list missing from the row stays empty, so code using this or another list of the row has
    // to check its size before indexing: element 0 does not exist by default.
    std::vector<float> stageBulletWeaken;
    int32_t freeEnergyCount = 0;
    int32_t default_fighter = 0;
    std::vector<float> default_fighter_property;
    std::vector<int32_t> default_equipment;
    std::vector<int32_t> default_equipment_ids;
    int32_t default_actor = 0;
    std::vector<float> default_actor_property;
    int32_t Scoringrewards = 0;
    int32_t Resurrecteddiamond = 0;
    int32_t dailyGiftIntervalTime = 0;
    int32_t EnergyDiamondCount = 0;
    int32_t EnergyDiamondCost = 0;
    int32_t PlayerUpgradeDoubleSkip = 0;
    int32_t MaxTimeOffline = 0;
    int32_t idle_tips_time = 0;
    int32_t AdsEnergyCount = 0;
    int32_t ShopUnlockStage = 0;
    int32_t DailyGiftUnlockStage = 0;
    int32_t ActivityUnlockStage = 0;
    int32_t EquipUnlockStage = 0;
    int32_t FighterUpgradeUnlockStage = 0;
    int32_t actorOpen = 0;
    int32_t HiddenLevelLimitCount = 0;
    int32_t ShowDoubleRewardBtnCount = 0;
    int32_t ShowRefreshBtnCount = 0;
    bool IsShowWantAllBtn = false;
    int32_t LuckyLotteryUnlockStage = 0;
    int32_t BattleRwdReselectMinStage = 0;
    int32_t BattleRwdDblMinStage = 0;
};
// Only the members named in this list are visible to reflection. A field declared above but left
// out here still compiles and simply keeps its initializer, which looks exactly like a value
// missing from the row. The empty first parentheses mean that there is no base. The list holds 39
// names, so 13 more fit under the limit of 52.
BOOST_DESCRIBE_STRUCT(GameBaseConfigHead, (),
                      (defaultLanguage, playerStarInit, playerDiamondInit, playerEnergyInit,
                       playerEnergyLimit, playerEnergyRecoverInterval, stageSpeicalMovesCount, stageDamageCoe,
                       stageDamageGoOnCoe, stageBulletWeaken, freeEnergyCount, default_fighter,
                       default_fighter_property, default_equipment, default_equipment_ids, default_actor,
                       default_actor_property, Scoringrewards, Resurrecteddiamond, dailyGiftIntervalTime,
                       EnergyDiamondCount, EnergyDiamondCost, PlayerUpgradeDoubleSkip, MaxTimeOffline,
                       idle_tips_time, AdsEnergyCount, ShopUnlockStage, DailyGiftUnlockStage,
                       ActivityUnlockStage, EquipUnlockStage, FighterUpgradeUnlockStage, actorOpen,
                       HiddenLevelLimitCount, ShowDoubleRewardBtnCount, ShowRefreshBtnCount, IsShowWantAllBtn,
                       LuckyLotteryUnlockStage, BattleRwdReselectMinStage, BattleRwdDblMinStage))

struct GameBaseConfig : GameBaseConfigHead {
    bool IsShowSevenDaysLogin = false;
    bool IsShowStageRewardInBattle = false;
    bool IsShowActivityBtn = false;
    bool IsShowFighterPoster = false;
    bool IsShowDiamondPromLabel = false;
    // Both strings are in the describe list below, so generic code that prints every described
    // member of a row would print them too. A loaded row needs the same care in logs as the
    // constants it fills.
    std::string AESIV;
    std::string AESKEY;
    bool EquipUpgradEfc = false;
    bool IsShowStageRewardsAni = false;
    int32_t GemUnlockStage = 0;
    bool IsAutoPopSevenDaysLogin = false;
    bool IsShowSweepBtn = false;
    int32_t ChangeNameCost = 0;
    int32_t RankOpen = 0;
    float RefreshRankCD = 0.0f;
    int32_t FirstChargeOpen = 0;
    int32_t DispatchMissionOpen = 0;
    int32_t dispatch_refresh_cost = 0;
    int32_t TowerDailyMaxCount = 0;
    int32_t TowerOpen = 0;
    int32_t OpenedDiscordRewards = 0;
    bool ShowSecondTalentGuide = false;
    float TowerSweepCombatPower = 0.0f;
    int32_t GuildOpen = 0;
    int32_t MaxItemCount = 0;
    int32_t FighterUpOpen = 0;
    int32_t equip_transfer_free_count = 0;
    int32_t equip_transfer_cost = 0;
    int32_t WorldBossEnergyCost = 0;
    int32_t WorldBossUnlockStage = 0;
    int32_t FreeWormholeCount = 0;
    int32_t WormholeCost = 0;
    int32_t titan_round_length = 0;
    int32_t titan_total_round = 0;
    int32_t box_manual_refresh_cost = 0;
    int32_t max_fighter_dispatch = 0;
    int32_t unlock_tug_stage = 0;
    int32_t player_manual_refresh_cost = 0;
    int32_t max_resource_box = 0;
    int32_t box_manual_delete_count = 0;
    int32_t rob_protect = 0;
    int32_t max_fuel = 0;
    int32_t piggy_bank_open = 0;
    int32_t FeedbackCD = 0;
};
// Naming GameBaseConfigHead as the base joins the two parts: a walk that asks Boost.Describe for
// inherited members meets the 39 fields of the head as well as the 44 listed here. With empty
// parentheses instead, the fields of the head would drop out of that walk and keep their
// initializers. Eight more names fit in this list.
BOOST_DESCRIBE_STRUCT(GameBaseConfig, (GameBaseConfigHead),
                      (IsShowSevenDaysLogin, IsShowStageRewardInBattle, IsShowActivityBtn,
                       IsShowFighterPoster, IsShowDiamondPromLabel, AESIV, AESKEY, EquipUpgradEfc,
                       IsShowStageRewardsAni, GemUnlockStage, IsAutoPopSevenDaysLogin, IsShowSweepBtn,
                       ChangeNameCost, RankOpen, RefreshRankCD, FirstChargeOpen, DispatchMissionOpen,
                       dispatch_refresh_cost, TowerDailyMaxCount, TowerOpen, OpenedDiscordRewards,
                       ShowSecondTalentGuide, TowerSweepCombatPower, GuildOpen, MaxItemCount, FighterUpOpen,
                       equip_transfer_free_count, equip_transfer_cost, WorldBossEnergyCost,
                       WorldBossUnlockStage, FreeWormholeCount, WormholeCost, titan_round_length,
                       titan_total_round, box_manual_refresh_cost, max_fighter_dispatch, unlock_tug_stage,
                       player_manual_refresh_cost, max_resource_box, box_manual_delete_count, rob_protect,
                       max_fuel, piggy_bank_open, FeedbackCD))

// Game-wide constants and tuning values. The changeable ones get their built-in defaults when the
// program starts (the table of defaults and of the base-row fields that overwrite them is in
// GameConst.cpp); SetBaseConfig then overwrites 79 of them from the base row during the table load.
// The unlock stages are 1-based positions in the main stage list, except the two BATTLE_RWD_* values,
// which are stage ids.
class GameConst {
public:
    // An instance carries no data, since the class has nothing but static members; creating one
    // neither loads nor resets anything.
    GameConst() = default;

    // Identity, codes and keys.
    static constexpr int32_t ServerRequestVer = 2;
    // Unlike the constants around it, the store id is not held in a member: ARC_LANE_ID() asks
    // Settings on each call and returns text, so a caller that needs a number has to convert it.
    static constexpr SettingDef ArcLaneIdSetting{"arc_lane_id", "1000000017"};
    // The game's numeric store id, also sent to the game server as the game id.
    static std::string ARC_LANE_ID() { return Settings::Get(ArcLaneIdSetting); }
    // The std::string and std::vector members are defined in a source file, and C++ does not fix
    // the order in which the statics of different source files are initialized. A static
    // initializer elsewhere must therefore not read them, as they may not be constructed yet. The
    // constexpr members have no such restriction.
    static std::string VALIDATE_UID;
    static std::string VALIDATE_CODE_GP;
    static std::string VALIDATE_CODE_IOS;
    static std::string GAME_NAME;
    static std::string DEF_LOCALIZATION;
    static std::string MODEL_DISPATCH;  // the name under which the scripts register the dispatch model
    // The key and IV with which the player-data models encode the player id; they arrive only with the
    // base row and are secrets: never log them.
    static std::string AESIV;
    static std::string AESKEY;
    // Where the descrambling key comes from: the name of the secret setting GetDK reads.
    static constexpr std::string_view DK = CodingUtil::ScrambleKeySetting.name;

    // Energy, currency and timers (seconds).
    static int32_t ENERGY_LIMIT;
    // A base row without the interval turns this into 0, so code that divides elapsed seconds by
    // it has to test for zero first.
    static int32_t ENERGY_RECOVER_INTERVAL;
    static int32_t ENERGY_INIT_COUNT;
    static int32_t ENERGY_FREE_COUNT;
    static int32_t ENERGY_FREE_LIMIT;
    static int32_t ENERGY_DIAMOND_COUNT;
    static int32_t ENERGY_DIAMOND_COST;
    static int32_t START_INIT_COUNT;
    static int32_t DIAMOND_INIT_COUNT;
    static int32_t PLAYER_UPGRADE_DOUBLE_SKIP;
    static int32_t REVIVAL_COST_DIAMOND;
    static int32_t DAILY_GIFT_INTERVAL_TIME;
    static int32_t OFFLINE_REWARD_TIME_LIMIT;
    static int32_t IDLE_TIPS_TIME;
    static int32_t CHANGE_NAME_COST;
    static int32_t DISPATCH_REFRESH_COST;
    static int32_t MAX_ITEM_COUNT;
    // A float, unlike most durations in this group: storing it in an int32_t would cut 2.5 seconds
    // to 2.
    static float REFRESH_RANK_CD;
    static int32_t FEEDBACK_CD;
    static int32_t EQUIP_TRANSFER_FREE_COUNT;
    static int32_t EQUIP_TRANSFER_COST;
    static int32_t SCORE_REWARD_ITEM_ID;
    static int32_t OPENED_DISCORD_REWARD_ITEM_ID;
    static int32_t TOWER_DAILY_MAX_COUNT;
    static float TOWER_SWEEP_COMBAT_POWER;

    // Unlock stages and feature switches.
    static int32_t BATTLE_RWD_RESELECT_MIN_STAGE;
    static int32_t BATTLE_RWD_DBL_MIN_STAGE;
    // From here on, a stage number is a position and not an id. In a list with the stage ids 101,
    // 102 and 103, position 2 means stage 102, found at index 1. Comparing a position with a stage
    // id, as the two values above call for, would give a wrong answer. Position 0, which a missing
    // field produces, lies before the first stage, so a test such as "reached position >= value"
    // passes at once.
    static int32_t SHOP_UNLOCK_STAGE;
    static int32_t DAILY_GIFT_UNLOCK_STAGE;
    static int32_t ACTIVITY_UNLOCK_STAGE;
    static int32_t EQUIP_UNLOCK_STAGE;
    static int32_t FIGHTER_UPGRADE_UNLOCK_STAGE;
    static int32_t ACTOR_UNLOCK_STAGE;
    static int32_t LUCKY_LOTTERY_UNLOCK_STAGE;
    static int32_t GEM_UNLOCK_STAGE;
    static int32_t RANK_OPEN;
    static int32_t FIRST_CHARGE_OPEN;
    static int32_t DISPATCH_MISSION_OPEN;
    static int32_t TOWER_OPEN;
    static int32_t FIGHTER_UP_OPEN;
    // An int32_t in spite of its name. Copying it into a bool would lose the number, since 1 and
    // 30 both become true.
    static int32_t IS_SHOW_GUILD_BUTTON;
    static int32_t HIDDEN_LEVEL_LIMIT_COUNT;
    static int32_t SHOW_DOUBLE_REWARD_BTN_COUNT;
    static int32_t SHOW_REFRESH_BTN_COUNT;
    static bool IS_SHOW_WANT_ALL_BTN;
    static bool IS_SHOW_SEVEN_DAYS_LOGIN;
    static bool IS_SHOW_STAGE_REWARD_IN_BATTLE;
    static bool IS_SHOW_ACTIVITY_BTN;
    static bool IS_SHOW_FIGHTER_POSTER;
    static bool IS_SHOW_DIAMOND_PROM_LABEL;
    static bool IS_SHOW_SWEEP_BUTTON;
    static bool EQUIP_UPGRAD_EFC;
    static bool IS_SHOW_STAGE_REWARDS_ANI;
    static bool IS_AUTO_POP_SEVEN_DAYS_LOGIN;
    static bool SHOW_SECOND_TALENT_GUIDE;

    // Store ids, world boss, tug and piggy bank.
    static int32_t FIRST_CHARGE_STORE_ID;
    static int32_t SECOND_CHARGE_STORE_ID;
    static int32_t THIRD_CHARGE_STORE_ID;
    static int32_t WORLD_BOSS_STAGE_ID;  // looked up in the daily stage table
    static int32_t WORLD_BOSS_ENERGY_COST;
    static int32_t WORLD_BOSS_UNLOCK_STAGE;
    static int32_t FREE_WORMHOLE_COUNT;
    static int32_t WORMHOLE_COST;
    static int32_t WORLD_BOSS_ROUND_LENGTH;
    static int32_t WORLD_BOSS_TOTAL_ROUND;
    static int32_t TUG_REFRESH_MISSION_DIAMOND;
    static int32_t TUG_MAX_DISPATCH_FIGHTER;
    static int32_t TUG_UNLOCK_STAGE;
    static int32_t TUG_REFRESH_OPPONENT_DIAMOND;
    static int32_t TUG_MAX_MISSION;
    static int32_t TUG_MAX_DELETE_MISSION;
    static int32_t TUG_ROB_PROTECT;
    static int32_t TUG_COST_FUEL;
    static int32_t TUG_MAX_FUEL;
    static int32_t PIGGY_BANK_UNLOCK_STAGE;

    // New-player defaults.
    static int32_t DEFAULT_FIGHTER;
    // A vector has one element type, so the whole numbers are stored as float beside the progress
    // value. With {3, 2, 0.5}, index 0 gives level 3, index 1 gives star 2 and index 2 gives
    // progress 0.5. Convert the first two before using them as integer keys.
    static std::vector<float> DEFAULT_FIGHTER_PROPERTY;  // level, star and star progress of a new fighter
    static std::vector<int32_t> DEFAULT_EQUIP;           // component ids of the starting equipment
    // Belongs with DEFAULT_EQUIP: when one list gains, loses or reorders an entry, the other has
    // to be changed with it, or ids and components no longer correspond.
    static std::vector<int32_t> DEFAULT_EQUIP_IDS;       // the ids given to those components
    static int32_t DEFAULT_ACTOR;
    static std::vector<float> DEFAULT_ACTOR_PROPERTY;
    static int32_t SPECIAL_MOVES_INIT_COUNT;

    // Battle scene.
    static constexpr int32_t MULTIPLE_AUDIO_SOURCE_MAX = 5;
    static constexpr int32_t SINGLE_AUDIO_SOURCE_MAX = 5;
    static constexpr engine::Vector2 STAGE_CAMERA_FOLLOW{0.0f, 2.0f};
    // Changeable, although most of its neighbours are constexpr, so it cannot serve as a template
    // argument or an array size, and a copy kept elsewhere does not follow a later change or
    // ResetDefaults.
    static float STAGE_CAMERA_FOLLOW_RANG_X;
    static constexpr float STAGE_CAMERA_FOLLOW_RANG_SCREEN = 0.75f;
    static constexpr float STAGE_CAMERA_FOLLOW_TIME = 0.8f;
    // Read as x, y, width and height, the four numbers span -6 to 6 across and -2 to 14 along the
    // other axis. The last two are then sizes, not the far corner, so moving the near edge moves
    // the far edge too.
    static constexpr engine::Rect STAGE_BULLET_RANG{-6.0f, -2.0f, 12.0f, 16.0f};
    static constexpr float STAGE_LAND_UNIT_CAMERA_Z = 0.5f;
    static constexpr float STAGE_ITEM_RANG_Z = -7.0f;
    // The three heights lie exactly 10000 apart, which keeps what is placed at one of them well
    // away from the others. They are still small enough for float: near 29999 neighbouring values
    // differ by about 0.002, so small offsets added to them survive.
    static constexpr float STAGE_POOL_POS_Y = 9999.0f;
    static constexpr float STAGE_POOL_POS_Y_2 = 19999.0f;
    static constexpr float STAGE_POOL_POS_Y_3 = 29999.0f;
    // The five layer numbers run from 10 to 14 and have to stay distinct; if two were equal, a
    // test by layer could no longer tell those groups apart.
    static constexpr int32_t STAGE_BULLET_LAYER_P = 10;
    static constexpr int32_t STAGE_BULLET_LAYER_E = 11;
    static constexpr int32_t STAGE_UNIT_LAYER_P = 12;
    static constexpr int32_t STAGE_UNIT_LAYER_E = 13;
    static constexpr int32_t STAGE_ITEM_LAYER = 14;
    static constexpr bool STAGE_BACKGROUND_BOSS_STATIC = false;
    static constexpr bool STAGE_BACKGROUND_BOSS_CLEAR = true;
    static engine::Vector3 STAGE_PLAYER_OFFSET;
    static engine::Vector3 STAGE_CLONE_PARTER_OFFSET;
    static constexpr float STAGE_QUARN_FLASH_DURING = 0.15f;
    static constexpr float STAGE_QUARN_FLASH_CD = 0.05f;
    // Mind the integer range when multiplying values near these limits. 9999 times 99999 is
    // 999890001 and fits in int32_t, whose maximum is 2147483647, but 999999 times 9999 is
    // 9998990001 and does not, so such a product needs a wider type. As a float, each whole number
    // up to 999999 is still exact.
    static constexpr int32_t BATTLE_ATTRIBUTE_HPMAX_LIMIT = 999999;
    static constexpr int32_t BATTLE_ATTRIBUTE_ATK_LIMIT = 9999;
    static constexpr int32_t BATTLE_ATTRIBUTE_DEF_LIMIT = 9999;
    static constexpr int32_t BATTLE_ATTRIBUTE_CRIT_LIMIT = 9999;
    static constexpr int32_t BATTLE_ATTRIBUTE_CRIT_DAMAGE_LIMIT = 99999;
    static constexpr float BATTLE_ATTRIBUTE_SPEED_LIMIT = 99.0f;
    static constexpr float BATTLE_ATTRIBUTE_COOLDOWN_LIMIT = 0.01f;
    static constexpr int32_t BATTLE_ATTRIBUTE_RECOVER_LIMIT = 99;
    static float CRASH_DAMAGE_COOLDOWN;  // collision-damage cooldown set on both entities of a collision
    static constexpr float BATTLE_BUFFER_BLOODSUCKING_P = 0.01f;
    static constexpr float BATTLE_BUFFER_ICE_P = 0.1f;
    static constexpr float BATTLE_BUFFER_FIRE_P = 0.1f;
    static constexpr engine::Vector3 BATTLE_SHADOW_OFFSET{0.5f, 0.0f, -0.2f};
    static constexpr float BATTLE_ROTATION_PROCESS = 0.8f;
    static constexpr float BATTLE_SWAY_TIME = 5.0f;
    static constexpr float BATTLE_SWAY_PROCESS = 2.5f;
    static constexpr float BATTLE_SWAY_ANGLE_M = 1.2f;
    static constexpr float BATTLE_SWAY_MAX = 65.0f;
    static constexpr float BATTLE_TURN_SLOW_PCT = 3.5f;
    // Valid indexes are 0 to 2, and operator[] does not check them. Used as a factor, 1.0 leaves a
    // value unchanged, so all three steps are currently neutral.
    static constexpr std::array<float, 3> BATTLE_BULLET_CHAIN_AMPLIFIER{1.0f, 1.0f, 1.0f};
    static constexpr int32_t MAX_STAR_COUNT = 6;
    // One lower than MAX_STAR_COUNT, so the two limits are not interchangeable: a loop over
    // fighter stars that used the other would run one step too far.
    static constexpr int32_t MAX_FIGHTER_STAR_COUNT = 5;

    // Resource paths and names.
    static constexpr std::string_view UI_SPRITE_ATLAS_BATTLE_REWARD = "UISprite/BattleRewardIcon";
    // These views point at string literals, which live as long as the program, so keeping a copy
    // of the view is fine. Joining one with a name needs a std::string first.
    static constexpr std::string_view UI_SPRITE_ATLAS_BATTLING = "UISprite/Battling";
    static constexpr std::string_view UI_SPRITE_ATLAS_MAP = "UISprite/Map";
    static constexpr std::string_view UI_SPRITE_ATLAS_EQUIP_PART = "UISprite/EquipPart";
    static constexpr std::string_view UI_SPRITE_ATLAS_EQUIP_COMP = "UISprite/EquipComp";
    static constexpr std::string_view UI_SPRITE_ATLAS_TUTORIAL = "UISprite/EquipPart";  // shares the atlas
    static constexpr std::string_view UI_SPRITE_ATLAS_TALENT = "UISprite/Talent";
    static constexpr std::string_view UI_SPRITE_ATLAS_LEVELSELECT = "UISprite/LevelSelect";
    static constexpr std::string_view UI_SPRITE_ATLAS_FIGHTER = "UISprite/FighterUI";
    static constexpr std::string_view UI_SPRITE_ATLAS_BATTLESHOP = "UISprite/BattleShopAtlas";
    static constexpr std::string_view UI_SPRITE_ATLAS_GEMS = "UISprite/GemsAtlas";
    static constexpr std::string_view UI_SPRITE_ATLAS_RANKINGLIST = "UISprite/RankingList";
    static constexpr std::string_view UI_SPRITE_ATLAS_FIRSTCHARGE = "UISprite/FirstCharge";
    static constexpr std::string_view UI_SPRITE_ATLAS_EQUIPS = "UISprite/EquipsAtlas";
    static constexpr std::string_view UI_SPRITE_ATLAS_COMMON = "UISprite/CommonAtlas";
    static constexpr std::string_view UI_SPRITE_ATLAS_TITAN_CHALLENGE = "UISprite/TitanChallenge";
    static constexpr std::string_view UI_SPRITE_ATLAS_GATHER_CENTER = "UISprite/GatherCenter";
    static constexpr std::string_view UI_SPRITE_ATLAS_PIGGY_BANK = "UISprite/PiggyBank";
    // The slash at the end is part of the value, here and in EmittingPresetPath: a file name is
    // appended directly, so "PathData/" and "a" give "PathData/a".
    static constexpr std::string_view PathDataBasePath = "PathData/";
    static constexpr std::string_view EmittingPresetPath = "DanmakuData/";
    static constexpr std::string_view SATELLITE_RES_NAME = "satellite";
    static constexpr std::string_view SHIELD_RES_NAME = "shield";
    // Has the same text as SHIELD_RES_NAME but is a separate constant, so changing one leaves the
    // other as it was.
    static constexpr std::string_view REVIVAL_SHIELD_RES_NAME = "shield";
    static constexpr std::string_view BATTLE_UPGRADE_EFF_RES_NAME = "eff_playerUpgrade";
    static constexpr std::string_view YELLOW_STAR_NAME = "common_star_img1";
    static constexpr std::string_view RED_STAR_NAME = "common_star_img4";

    // Guide step ids.
    static constexpr int32_t GUIDE_0 = 0;
    static constexpr int32_t GUIDE_1 = 1;
    static constexpr int32_t GUIDE_2 = 2;
    static constexpr int32_t GUIDE_3 = 3;
    static constexpr int32_t GUIDE_4 = 4;
    static constexpr int32_t GUIDE_5 = 5;
    static constexpr int32_t GUIDE_6 = 6;
    static constexpr int32_t GUIDE_7 = 7;
    static constexpr int32_t GUIDE_8 = 8;
    static constexpr int32_t GUIDE_9 = 9;
    static constexpr int32_t GUIDE_10 = 10;

    // A struct used as a scope for text codes, not an enum, so nothing stops other strings from
    // being passed where a code is expected. Compare whole strings: "cn" is also the beginning of
    // "cnt", and a prefix test would mix up the two Chinese variants. The codes are not all ISO
    // 639-1, which has "ko", "ja" and "de" where this list has "kr", "jp" and "ge".
    struct LanguageType {
        static constexpr std::string_view None = "";
        static constexpr std::string_view ChineseSimplified = "cn";
        static constexpr std::string_view ChineseTraditional = "cnt";
        static constexpr std::string_view Korean = "kr";
        static constexpr std::string_view Japenese = "jp";
        static constexpr std::string_view English = "en";
        static constexpr std::string_view Spanish = "es";
        static constexpr std::string_view Russian = "ru";
        static constexpr std::string_view Portuguese = "pt";
        static constexpr std::string_view French = "fr";
        static constexpr std::string_view Germen = "ge";
    };

    // The analytics vocabulary of diamond, item and gem costs and outputs.
    enum class DiamondCostPoint : int32_t {
        // The numbers are written out so that reordering the lines does not change them. Add new
        // points with an unused number at the end; renumbering an existing one would give data
        // already recorded under it another meaning.
        BuyEnergy = 0,
        BuyLowEquipBox = 1,
        BuyHighEquipBox = 2,
        Buy10HighEquipBox = 3,
        DiamondRevivalPlayer = 4,
        BuyStar = 5,
        BuyFither = 6,
        BuyEquipModuleBox = 7,
        BuyFighterResBox = 8,
        BuyStarBattle = 9,
        Buy10FighterResBox = 10,
        BuyGemBox = 11,
        ResetFighter = 12,
        ChangeName = 13,
        BuyLowMixBox = 14,
        BuyHighMixBox = 15,
        Buy10HighMixBox = 16,
        RefreshDispatchMission = 17,
        ResetActor = 18,
        BuyUpBox = 19,
        BuyUpBox10 = 20,
        PurchaseIdleReward = 21,
        EquipChange = 22,
        TugRefreshMission = 23,
        TugRefreshOpponents = 24,
    };
    enum class DiamondOutputPoint : int32_t {
        // Numbers are only meaningful together with their enum: LuckyLottery is 6 here but 3 in
        // ItemOutputPoint, and Tower is 10 here but 7 there. Being enum classes, they do not
        // convert to each other implicitly, but a cast to int32_t loses that protection.
        BuyDiamond = 0,
        WatchVideoAdReward = 1,
        PlayerLvUpReward = 2,
        PlayerLvUpRewardDouble = 3,
        PassStageReward = 4,
        PassStageRewardDouble = 5,
        LuckyLottery = 6,
        SevenDaysLogin = 7,
        DailyMission = 8,
        OpenedDiscord = 9,
        Tower = 10,
        Mail = 11,
        IdleReward = 12,
        QuickIdleReward = 13,
        TugReward = 14,
        StageFinish = 15,
        PurchasePiggyBank = 16,
    };
    enum class ItemOutputPoint : int32_t {
        // StageFinish is 0 here and in GemOutputPoint but 15 in DiamondOutputPoint, so a number
        // must not be carried over from one enum to another.
        StageFinish = 0,
        StageReward = 1,
        StageRewardDouble = 2,
        LuckyLottery = 3,
        SevenDaysLogin = 4,
        DailyMission = 5,
        Dispatch = 6,
        Tower = 7,
        Mail = 8,
        IdleReward = 9,
        QuickIdleReward = 10,
        TugReward = 11,
    };
    enum class ItemCostPoint : int32_t {
        EquipLvUpgrade = 0,
        FighterLvUpgrade = 1,
        FighterRateUpgrade = 2,
        ActorLvUpgrade = 3,
        ActorRateUpgrade = 4,
    };
    enum class GemOutputPoint : int32_t {
        StageFinish = 0,
        GemBox = 1,
    };

    // Copies the base row into the 79 constants it overwrites; called once by the table load.
    static void SetBaseConfig(const GameBaseConfig& baseConfig);
    // The 16-character descrambling key of the table texts, built from the secret setting named by DK
    // (its default is the key the sample content was scrambled with). Never log it.
    static std::string GetDK();
    // Every changeable constant back to its built-in default (a fresh start for tests and restarts).
    static void ResetDefaults();
};
