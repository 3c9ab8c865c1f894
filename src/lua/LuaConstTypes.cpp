/*
 * Publishes the C++ constants, settings, language codes and enumerations to a Lua state under the
 * names the scripts use. One function does it in a single pass without branches: plain values
 * first, then variables handed over by address, one callable, the language strings and the
 * enumeration tables. Whether an entry goes by value or by address decides when a script sees a
 * change, so that choice matters more than the order of the lines. The lists are written out by
 * hand, so a new constant or enumerator reaches the scripts only once it has an entry here.
 */
#include <string>

#include "config/GameConst.h"
#include "config/OpenChestConfig.h"
#include "config/StoreConfig.h"
#include "data/ModelEvents.h"
#include "foundation/NotificationEvents.h"
#include "lua/LuaBinding.h"
#include "lua/LuaBoundTypes.h"
#include "lua/LuaEnv.h"
#include "lua/LuaObjectTypes.h"

// The game's constants as the scripts read them: "GameConst.ENERGY_LIMIT" (the values the base
// configuration sets are read when asked, so a script sees them after the tables load), the nested
// enumerations ("GameConst.DiamondCostPoint.BuyEnergy"), and the flag and id classes.

namespace QVLua {

// Has the shape LuaClient::AddTypeRegistration accepts, a function taking the new LuaEnv.
// Registrations made there are kept and run on every new state, so this body has to stay
// repeatable. It holds no static or cached data of its own, and a second run simply fills the next
// state in the same way.
void RegisterConstTypes(LuaEnv& env) {
    using Veltrane::BattleCore::ViewBadgeFlag;
    using Veltrane::Data::OpenChestId;
    using Veltrane::Data::StoreItemType;
    // Every registration below has to go to this one pointer, because a name put into one Lua
    // state does not exist in another. The pointer belongs to env and is used only during this
    // call.
    lua_State* L = env.L();

    // Constant is handed the value itself, so what a script reads is settled at registration. Each
    // entry gives its name twice: the string is what a script writes, and the expression is what
    // the compiler checks. Renaming the member stops the build, but a mistyped string still builds
    // and shows up only when a script asks for the name.
    LuaObjectTypes::Constant(L, "GameConst", "ServerRequestVer", GameConst::ServerRequestVer);
    LuaObjectTypes::Constant(L, "GameConst", "MULTIPLE_AUDIO_SOURCE_MAX",
                             GameConst::MULTIPLE_AUDIO_SOURCE_MAX);
    LuaObjectTypes::Constant(L, "GameConst", "SINGLE_AUDIO_SOURCE_MAX", GameConst::SINGLE_AUDIO_SOURCE_MAX);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_CAMERA_FOLLOW", GameConst::STAGE_CAMERA_FOLLOW);
    // The script name repeats the member name letter for letter, RANG included. Lua compares names
    // exactly, so a script has to write GameConst.STAGE_CAMERA_FOLLOW_RANG_SCREEN. Changing only
    // the string here would cut off the scripts that use it while the C++ side still builds.
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_CAMERA_FOLLOW_RANG_SCREEN",
                             GameConst::STAGE_CAMERA_FOLLOW_RANG_SCREEN);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_CAMERA_FOLLOW_TIME", GameConst::STAGE_CAMERA_FOLLOW_TIME);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_LAND_UNIT_CAMERA_Z", GameConst::STAGE_LAND_UNIT_CAMERA_Z);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_ITEM_RANG_Z", GameConst::STAGE_ITEM_RANG_Z);
    // The first of these three names has no number and the others end in _2 and _3, so there is no
    // STAGE_POOL_POS_Y_1 to ask for. A script that builds the name from a number has to treat the
    // first one separately.
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_POOL_POS_Y", GameConst::STAGE_POOL_POS_Y);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_POOL_POS_Y_2", GameConst::STAGE_POOL_POS_Y_2);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_POOL_POS_Y_3", GameConst::STAGE_POOL_POS_Y_3);
    // The layer names come in pairs ending in _P and _E, here for bullets and just below for
    // units. Both halves of a pair go through the same call, so exchanging the two expressions
    // would still build. When editing, check that the suffix in the string matches the suffix in
    // the expression.
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_BULLET_LAYER_P", GameConst::STAGE_BULLET_LAYER_P);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_BULLET_LAYER_E", GameConst::STAGE_BULLET_LAYER_E);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_UNIT_LAYER_P", GameConst::STAGE_UNIT_LAYER_P);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_UNIT_LAYER_E", GameConst::STAGE_UNIT_LAYER_E);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_ITEM_LAYER", GameConst::STAGE_ITEM_LAYER);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_BACKGROUND_BOSS_STATIC",
                             GameConst::STAGE_BACKGROUND_BOSS_STATIC);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_BACKGROUND_BOSS_CLEAR",
                             GameConst::STAGE_BACKGROUND_BOSS_CLEAR);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_QUARN_FLASH_DURING", GameConst::STAGE_QUARN_FLASH_DURING);
    LuaObjectTypes::Constant(L, "GameConst", "STAGE_QUARN_FLASH_CD", GameConst::STAGE_QUARN_FLASH_CD);
    // These eight limits go by value, unlike settings such as ENERGY_LIMIT further down, which go
    // by address. If one of them became a variable that is filled in at load time, its line would
    // have to change to Static with an &; otherwise the scripts would keep the number that was
    // there at registration.
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_ATTRIBUTE_HPMAX_LIMIT",
                             GameConst::BATTLE_ATTRIBUTE_HPMAX_LIMIT);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_ATTRIBUTE_ATK_LIMIT",
                             GameConst::BATTLE_ATTRIBUTE_ATK_LIMIT);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_ATTRIBUTE_DEF_LIMIT",
                             GameConst::BATTLE_ATTRIBUTE_DEF_LIMIT);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_ATTRIBUTE_CRIT_LIMIT",
                             GameConst::BATTLE_ATTRIBUTE_CRIT_LIMIT);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_ATTRIBUTE_CRIT_DAMAGE_LIMIT",
                             GameConst::BATTLE_ATTRIBUTE_CRIT_DAMAGE_LIMIT);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_ATTRIBUTE_SPEED_LIMIT",
                             GameConst::BATTLE_ATTRIBUTE_SPEED_LIMIT);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_ATTRIBUTE_COOLDOWN_LIMIT",
                             GameConst::BATTLE_ATTRIBUTE_COOLDOWN_LIMIT);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_ATTRIBUTE_RECOVER_LIMIT",
                             GameConst::BATTLE_ATTRIBUTE_RECOVER_LIMIT);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_BUFFER_BLOODSUCKING_P",
                             GameConst::BATTLE_BUFFER_BLOODSUCKING_P);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_BUFFER_ICE_P", GameConst::BATTLE_BUFFER_ICE_P);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_BUFFER_FIRE_P", GameConst::BATTLE_BUFFER_FIRE_P);
    // The battle values are passed as they stand in C++, with no unit or scale applied on this
    // side. A script that repeats a C++ calculation with them has to use the units the C++ code
    // uses.
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_SHADOW_OFFSET", GameConst::BATTLE_SHADOW_OFFSET);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_ROTATION_PROCESS", GameConst::BATTLE_ROTATION_PROCESS);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_SWAY_TIME", GameConst::BATTLE_SWAY_TIME);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_SWAY_PROCESS", GameConst::BATTLE_SWAY_PROCESS);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_SWAY_ANGLE_M", GameConst::BATTLE_SWAY_ANGLE_M);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_SWAY_MAX", GameConst::BATTLE_SWAY_MAX);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_TURN_SLOW_PCT", GameConst::BATTLE_TURN_SLOW_PCT);
    // The two star limits are separate members and nothing here ties one to the other. A script
    // has to pick the one for the thing it counts and cannot derive either from its neighbour.
    LuaObjectTypes::Constant(L, "GameConst", "MAX_STAR_COUNT", GameConst::MAX_STAR_COUNT);
    LuaObjectTypes::Constant(L, "GameConst", "MAX_FIGHTER_STAR_COUNT", GameConst::MAX_FIGHTER_STAR_COUNT);
    // Publishing the atlas names lets scripts and C++ refer to an atlas through one definition. A
    // changed member reaches both sides with the next build, whereas a script that spelled the
    // text out itself would be left with the old name.
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_BATTLE_REWARD",
                             GameConst::UI_SPRITE_ATLAS_BATTLE_REWARD);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_BATTLING", GameConst::UI_SPRITE_ATLAS_BATTLING);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_MAP", GameConst::UI_SPRITE_ATLAS_MAP);
    // EQUIP_PART, EQUIP_COMP and the later EQUIPS are three distinct entries. There is no entry
    // named just UI_SPRITE_ATLAS_EQUIP, so a script has to give the full name of the one it wants.
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_EQUIP_PART",
                             GameConst::UI_SPRITE_ATLAS_EQUIP_PART);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_EQUIP_COMP",
                             GameConst::UI_SPRITE_ATLAS_EQUIP_COMP);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_TUTORIAL", GameConst::UI_SPRITE_ATLAS_TUTORIAL);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_TALENT", GameConst::UI_SPRITE_ATLAS_TALENT);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_LEVELSELECT",
                             GameConst::UI_SPRITE_ATLAS_LEVELSELECT);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_FIGHTER", GameConst::UI_SPRITE_ATLAS_FIGHTER);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_BATTLESHOP",
                             GameConst::UI_SPRITE_ATLAS_BATTLESHOP);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_GEMS", GameConst::UI_SPRITE_ATLAS_GEMS);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_RANKINGLIST",
                             GameConst::UI_SPRITE_ATLAS_RANKINGLIST);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_FIRSTCHARGE",
                             GameConst::UI_SPRITE_ATLAS_FIRSTCHARGE);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_EQUIPS", GameConst::UI_SPRITE_ATLAS_EQUIPS);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_COMMON", GameConst::UI_SPRITE_ATLAS_COMMON);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_TITAN_CHALLENGE",
                             GameConst::UI_SPRITE_ATLAS_TITAN_CHALLENGE);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_GATHER_CENTER",
                             GameConst::UI_SPRITE_ATLAS_GATHER_CENTER);
    LuaObjectTypes::Constant(L, "GameConst", "UI_SPRITE_ATLAS_PIGGY_BANK",
                             GameConst::UI_SPRITE_ATLAS_PIGGY_BANK);
    // These two names are in mixed case, unlike the upper-case names around them. Lua names are
    // case-sensitive, so GameConst.PATHDATABASEPATH would not reach this entry.
    LuaObjectTypes::Constant(L, "GameConst", "PathDataBasePath", GameConst::PathDataBasePath);
    LuaObjectTypes::Constant(L, "GameConst", "EmittingPresetPath", GameConst::EmittingPresetPath);
    LuaObjectTypes::Constant(L, "GameConst", "SATELLITE_RES_NAME", GameConst::SATELLITE_RES_NAME);
    LuaObjectTypes::Constant(L, "GameConst", "SHIELD_RES_NAME", GameConst::SHIELD_RES_NAME);
    LuaObjectTypes::Constant(L, "GameConst", "REVIVAL_SHIELD_RES_NAME", GameConst::REVIVAL_SHIELD_RES_NAME);
    LuaObjectTypes::Constant(L, "GameConst", "BATTLE_UPGRADE_EFF_RES_NAME",
                             GameConst::BATTLE_UPGRADE_EFF_RES_NAME);
    LuaObjectTypes::Constant(L, "GameConst", "YELLOW_STAR_NAME", GameConst::YELLOW_STAR_NAME);
    LuaObjectTypes::Constant(L, "GameConst", "RED_STAR_NAME", GameConst::RED_STAR_NAME);
    // The guide entries are eleven separate names, GUIDE_0 to GUIDE_10, not a Lua array. A script
    // can still choose one by number, because GameConst["GUIDE_" .. 3] is the same lookup as
    // GameConst.GUIDE_3. The numbering starts at 0, so a loop written in the usual Lua way from 1
    // would miss the first. A twelfth guide needs its own line here.
    LuaObjectTypes::Constant(L, "GameConst", "GUIDE_0", GameConst::GUIDE_0);
    LuaObjectTypes::Constant(L, "GameConst", "GUIDE_1", GameConst::GUIDE_1);
    LuaObjectTypes::Constant(L, "GameConst", "GUIDE_2", GameConst::GUIDE_2);
    LuaObjectTypes::Constant(L, "GameConst", "GUIDE_3", GameConst::GUIDE_3);
    LuaObjectTypes::Constant(L, "GameConst", "GUIDE_4", GameConst::GUIDE_4);
    LuaObjectTypes::Constant(L, "GameConst", "GUIDE_5", GameConst::GUIDE_5);
    LuaObjectTypes::Constant(L, "GameConst", "GUIDE_6", GameConst::GUIDE_6);
    LuaObjectTypes::Constant(L, "GameConst", "GUIDE_7", GameConst::GUIDE_7);
    LuaObjectTypes::Constant(L, "GameConst", "GUIDE_8", GameConst::GUIDE_8);
    LuaObjectTypes::Constant(L, "GameConst", "GUIDE_9", GameConst::GUIDE_9);
    LuaObjectTypes::Constant(L, "GameConst", "GUIDE_10", GameConst::GUIDE_10);
    // From here on entries are handed over by address, and the variable is read when a script
    // asks. Registration can therefore run before the configuration tables are loaded. The address
    // has to stay valid for as long as the Lua state can use it, which holds for static members of
    // GameConst because they live until the process ends. A pointer to a local variable or to an
    // element of a growing vector must not be registered this way.
    LuaObjectTypes::Static(L, "GameConst", "VALIDATE_UID", &GameConst::VALIDATE_UID);
    LuaObjectTypes::Static(L, "GameConst", "VALIDATE_CODE_GP", &GameConst::VALIDATE_CODE_GP);
    LuaObjectTypes::Static(L, "GameConst", "VALIDATE_CODE_IOS", &GameConst::VALIDATE_CODE_IOS);
    LuaObjectTypes::Static(L, "GameConst", "GAME_NAME", &GameConst::GAME_NAME);
    LuaObjectTypes::Static(L, "GameConst", "DEF_LOCALIZATION", &GameConst::DEF_LOCALIZATION);
    LuaObjectTypes::Static(L, "GameConst", "MODEL_DISPATCH", &GameConst::MODEL_DISPATCH);
    LuaObjectTypes::Static(L, "GameConst", "AESIV", &GameConst::AESIV);
    LuaObjectTypes::Static(L, "GameConst", "AESKEY", &GameConst::AESKEY);
    // As an example, suppose ENERGY_LIMIT holds 20 at registration and the base configuration then
    // sets it to 30. A script reading GameConst.ENERGY_LIMIT afterwards gets 30, where a Constant
    // entry would still give 20. The script can lose this again by itself: a line such as local
    // limit = GameConst.ENERGY_LIMIT copies the number, so a chunk that runs it before the tables
    // load keeps 20. Scripts should read the name at the point of use.
    LuaObjectTypes::Static(L, "GameConst", "ENERGY_LIMIT", &GameConst::ENERGY_LIMIT);
    LuaObjectTypes::Static(L, "GameConst", "ENERGY_RECOVER_INTERVAL", &GameConst::ENERGY_RECOVER_INTERVAL);
    LuaObjectTypes::Static(L, "GameConst", "ENERGY_INIT_COUNT", &GameConst::ENERGY_INIT_COUNT);
    LuaObjectTypes::Static(L, "GameConst", "ENERGY_FREE_COUNT", &GameConst::ENERGY_FREE_COUNT);
    LuaObjectTypes::Static(L, "GameConst", "ENERGY_FREE_LIMIT", &GameConst::ENERGY_FREE_LIMIT);
    LuaObjectTypes::Static(L, "GameConst", "ENERGY_DIAMOND_COUNT", &GameConst::ENERGY_DIAMOND_COUNT);
    LuaObjectTypes::Static(L, "GameConst", "ENERGY_DIAMOND_COST", &GameConst::ENERGY_DIAMOND_COST);
    // The starting amounts are exposed for reading only in the sense of their present value:
    // nothing here applies them to a player, so a later change to the variable alters what scripts
    // read and not what was already given out.
    LuaObjectTypes::Static(L, "GameConst", "START_INIT_COUNT", &GameConst::START_INIT_COUNT);
    LuaObjectTypes::Static(L, "GameConst", "DIAMOND_INIT_COUNT", &GameConst::DIAMOND_INIT_COUNT);
    LuaObjectTypes::Static(L, "GameConst", "PLAYER_UPGRADE_DOUBLE_SKIP",
                           &GameConst::PLAYER_UPGRADE_DOUBLE_SKIP);
    LuaObjectTypes::Static(L, "GameConst", "REVIVAL_COST_DIAMOND", &GameConst::REVIVAL_COST_DIAMOND);
    LuaObjectTypes::Static(L, "GameConst", "DAILY_GIFT_INTERVAL_TIME", &GameConst::DAILY_GIFT_INTERVAL_TIME);
    LuaObjectTypes::Static(L, "GameConst", "OFFLINE_REWARD_TIME_LIMIT",
                           &GameConst::OFFLINE_REWARD_TIME_LIMIT);
    LuaObjectTypes::Static(L, "GameConst", "IDLE_TIPS_TIME", &GameConst::IDLE_TIPS_TIME);
    LuaObjectTypes::Static(L, "GameConst", "CHANGE_NAME_COST", &GameConst::CHANGE_NAME_COST);
    LuaObjectTypes::Static(L, "GameConst", "DISPATCH_REFRESH_COST", &GameConst::DISPATCH_REFRESH_COST);
    LuaObjectTypes::Static(L, "GameConst", "MAX_ITEM_COUNT", &GameConst::MAX_ITEM_COUNT);
    LuaObjectTypes::Static(L, "GameConst", "REFRESH_RANK_CD", &GameConst::REFRESH_RANK_CD);
    LuaObjectTypes::Static(L, "GameConst", "FEEDBACK_CD", &GameConst::FEEDBACK_CD);
    LuaObjectTypes::Static(L, "GameConst", "EQUIP_TRANSFER_FREE_COUNT",
                           &GameConst::EQUIP_TRANSFER_FREE_COUNT);
    LuaObjectTypes::Static(L, "GameConst", "EQUIP_TRANSFER_COST", &GameConst::EQUIP_TRANSFER_COST);
    LuaObjectTypes::Static(L, "GameConst", "SCORE_REWARD_ITEM_ID", &GameConst::SCORE_REWARD_ITEM_ID);
    LuaObjectTypes::Static(L, "GameConst", "OPENED_DISCORD_REWARD_ITEM_ID",
                           &GameConst::OPENED_DISCORD_REWARD_ITEM_ID);
    LuaObjectTypes::Static(L, "GameConst", "TOWER_DAILY_MAX_COUNT", &GameConst::TOWER_DAILY_MAX_COUNT);
    LuaObjectTypes::Static(L, "GameConst", "TOWER_SWEEP_COMBAT_POWER", &GameConst::TOWER_SWEEP_COMBAT_POWER);
    LuaObjectTypes::Static(L, "GameConst", "BATTLE_RWD_RESELECT_MIN_STAGE",
                           &GameConst::BATTLE_RWD_RESELECT_MIN_STAGE);
    LuaObjectTypes::Static(L, "GameConst", "BATTLE_RWD_DBL_MIN_STAGE", &GameConst::BATTLE_RWD_DBL_MIN_STAGE);
    // Only the stage number is handed over. Whether a feature is open, and whether reaching the
    // stage is enough or it has to be passed, is decided by the code that makes the comparison.
    // More entries of this kind follow with the world boss, the tug and the piggy bank, so a
    // change to how they are read has to cover those lines too.
    LuaObjectTypes::Static(L, "GameConst", "SHOP_UNLOCK_STAGE", &GameConst::SHOP_UNLOCK_STAGE);
    LuaObjectTypes::Static(L, "GameConst", "DAILY_GIFT_UNLOCK_STAGE", &GameConst::DAILY_GIFT_UNLOCK_STAGE);
    LuaObjectTypes::Static(L, "GameConst", "ACTIVITY_UNLOCK_STAGE", &GameConst::ACTIVITY_UNLOCK_STAGE);
    LuaObjectTypes::Static(L, "GameConst", "EQUIP_UNLOCK_STAGE", &GameConst::EQUIP_UNLOCK_STAGE);
    LuaObjectTypes::Static(L, "GameConst", "FIGHTER_UPGRADE_UNLOCK_STAGE",
                           &GameConst::FIGHTER_UPGRADE_UNLOCK_STAGE);
    LuaObjectTypes::Static(L, "GameConst", "ACTOR_UNLOCK_STAGE", &GameConst::ACTOR_UNLOCK_STAGE);
    LuaObjectTypes::Static(L, "GameConst", "LUCKY_LOTTERY_UNLOCK_STAGE",
                           &GameConst::LUCKY_LOTTERY_UNLOCK_STAGE);
    LuaObjectTypes::Static(L, "GameConst", "GEM_UNLOCK_STAGE", &GameConst::GEM_UNLOCK_STAGE);
    // For the switches below, the C++ type of the member matters to a script. In Lua only nil and
    // false count as false, so the number 0 passes an if test. A bool member can be tested
    // directly, while an integer used as a switch has to be compared with a number. Check the
    // declaration in GameConst.h before changing a type, because the registration line would look
    // the same.
    LuaObjectTypes::Static(L, "GameConst", "RANK_OPEN", &GameConst::RANK_OPEN);
    LuaObjectTypes::Static(L, "GameConst", "FIRST_CHARGE_OPEN", &GameConst::FIRST_CHARGE_OPEN);
    LuaObjectTypes::Static(L, "GameConst", "DISPATCH_MISSION_OPEN", &GameConst::DISPATCH_MISSION_OPEN);
    LuaObjectTypes::Static(L, "GameConst", "TOWER_OPEN", &GameConst::TOWER_OPEN);
    LuaObjectTypes::Static(L, "GameConst", "FIGHTER_UP_OPEN", &GameConst::FIGHTER_UP_OPEN);
    LuaObjectTypes::Static(L, "GameConst", "IS_SHOW_GUILD_BUTTON", &GameConst::IS_SHOW_GUILD_BUTTON);
    LuaObjectTypes::Static(L, "GameConst", "HIDDEN_LEVEL_LIMIT_COUNT", &GameConst::HIDDEN_LEVEL_LIMIT_COUNT);
    LuaObjectTypes::Static(L, "GameConst", "SHOW_DOUBLE_REWARD_BTN_COUNT",
                           &GameConst::SHOW_DOUBLE_REWARD_BTN_COUNT);
    LuaObjectTypes::Static(L, "GameConst", "SHOW_REFRESH_BTN_COUNT", &GameConst::SHOW_REFRESH_BTN_COUNT);
    LuaObjectTypes::Static(L, "GameConst", "IS_SHOW_WANT_ALL_BTN", &GameConst::IS_SHOW_WANT_ALL_BTN);
    LuaObjectTypes::Static(L, "GameConst", "IS_SHOW_SEVEN_DAYS_LOGIN", &GameConst::IS_SHOW_SEVEN_DAYS_LOGIN);
    LuaObjectTypes::Static(L, "GameConst", "IS_SHOW_STAGE_REWARD_IN_BATTLE",
                           &GameConst::IS_SHOW_STAGE_REWARD_IN_BATTLE);
    LuaObjectTypes::Static(L, "GameConst", "IS_SHOW_ACTIVITY_BTN", &GameConst::IS_SHOW_ACTIVITY_BTN);
    LuaObjectTypes::Static(L, "GameConst", "IS_SHOW_FIGHTER_POSTER", &GameConst::IS_SHOW_FIGHTER_POSTER);
    LuaObjectTypes::Static(L, "GameConst", "IS_SHOW_DIAMOND_PROM_LABEL",
                           &GameConst::IS_SHOW_DIAMOND_PROM_LABEL);
    LuaObjectTypes::Static(L, "GameConst", "IS_SHOW_SWEEP_BUTTON", &GameConst::IS_SHOW_SWEEP_BUTTON);
    LuaObjectTypes::Static(L, "GameConst", "EQUIP_UPGRAD_EFC", &GameConst::EQUIP_UPGRAD_EFC);
    LuaObjectTypes::Static(L, "GameConst", "IS_SHOW_STAGE_REWARDS_ANI",
                           &GameConst::IS_SHOW_STAGE_REWARDS_ANI);
    LuaObjectTypes::Static(L, "GameConst", "IS_AUTO_POP_SEVEN_DAYS_LOGIN",
                           &GameConst::IS_AUTO_POP_SEVEN_DAYS_LOGIN);
    LuaObjectTypes::Static(L, "GameConst", "SHOW_SECOND_TALENT_GUIDE", &GameConst::SHOW_SECOND_TALENT_GUIDE);
    // The three store ids are independent variables. A script should read each by name and not
    // compute the second or third from the first, since nothing here makes them consecutive.
    LuaObjectTypes::Static(L, "GameConst", "FIRST_CHARGE_STORE_ID", &GameConst::FIRST_CHARGE_STORE_ID);
    LuaObjectTypes::Static(L, "GameConst", "SECOND_CHARGE_STORE_ID", &GameConst::SECOND_CHARGE_STORE_ID);
    LuaObjectTypes::Static(L, "GameConst", "THIRD_CHARGE_STORE_ID", &GameConst::THIRD_CHARGE_STORE_ID);
    LuaObjectTypes::Static(L, "GameConst", "WORLD_BOSS_STAGE_ID", &GameConst::WORLD_BOSS_STAGE_ID);
    LuaObjectTypes::Static(L, "GameConst", "WORLD_BOSS_ENERGY_COST", &GameConst::WORLD_BOSS_ENERGY_COST);
    LuaObjectTypes::Static(L, "GameConst", "WORLD_BOSS_UNLOCK_STAGE", &GameConst::WORLD_BOSS_UNLOCK_STAGE);
    // The two wormhole entries stand between the world boss entries but do not share their prefix,
    // so a search for WORLD_BOSS_ does not find them.
    LuaObjectTypes::Static(L, "GameConst", "FREE_WORMHOLE_COUNT", &GameConst::FREE_WORMHOLE_COUNT);
    LuaObjectTypes::Static(L, "GameConst", "WORMHOLE_COST", &GameConst::WORMHOLE_COST);
    LuaObjectTypes::Static(L, "GameConst", "WORLD_BOSS_ROUND_LENGTH", &GameConst::WORLD_BOSS_ROUND_LENGTH);
    LuaObjectTypes::Static(L, "GameConst", "WORLD_BOSS_TOTAL_ROUND", &GameConst::WORLD_BOSS_TOTAL_ROUND);
    // The tug settings are read one at a time, each from its own variable at the moment of access.
    // No entry here checks them against each other, so a relation between two of them, such as a
    // cost that must not exceed a maximum, has to be kept where the values are set.
    LuaObjectTypes::Static(L, "GameConst", "TUG_REFRESH_MISSION_DIAMOND",
                           &GameConst::TUG_REFRESH_MISSION_DIAMOND);
    LuaObjectTypes::Static(L, "GameConst", "TUG_MAX_DISPATCH_FIGHTER", &GameConst::TUG_MAX_DISPATCH_FIGHTER);
    LuaObjectTypes::Static(L, "GameConst", "TUG_UNLOCK_STAGE", &GameConst::TUG_UNLOCK_STAGE);
    LuaObjectTypes::Static(L, "GameConst", "TUG_REFRESH_OPPONENT_DIAMOND",
                           &GameConst::TUG_REFRESH_OPPONENT_DIAMOND);
    LuaObjectTypes::Static(L, "GameConst", "TUG_MAX_MISSION", &GameConst::TUG_MAX_MISSION);
    LuaObjectTypes::Static(L, "GameConst", "TUG_MAX_DELETE_MISSION", &GameConst::TUG_MAX_DELETE_MISSION);
    LuaObjectTypes::Static(L, "GameConst", "TUG_ROB_PROTECT", &GameConst::TUG_ROB_PROTECT);
    LuaObjectTypes::Static(L, "GameConst", "TUG_COST_FUEL", &GameConst::TUG_COST_FUEL);
    LuaObjectTypes::Static(L, "GameConst", "TUG_MAX_FUEL", &GameConst::TUG_MAX_FUEL);
    LuaObjectTypes::Static(L, "GameConst", "PIGGY_BANK_UNLOCK_STAGE", &GameConst::PIGGY_BANK_UNLOCK_STAGE);
    // The default fighter and actor each have a second entry ending in _PROPERTY, and the
    // equipment has one ending in _IDS. The members of such a pair are separate variables, so code
    // that replaces one of them has to keep the other in step. A script that reads both gets
    // whatever the two hold at that time.
    LuaObjectTypes::Static(L, "GameConst", "DEFAULT_FIGHTER", &GameConst::DEFAULT_FIGHTER);
    LuaObjectTypes::Static(L, "GameConst", "DEFAULT_FIGHTER_PROPERTY", &GameConst::DEFAULT_FIGHTER_PROPERTY);
    LuaObjectTypes::Static(L, "GameConst", "DEFAULT_EQUIP", &GameConst::DEFAULT_EQUIP);
    LuaObjectTypes::Static(L, "GameConst", "DEFAULT_EQUIP_IDS", &GameConst::DEFAULT_EQUIP_IDS);
    LuaObjectTypes::Static(L, "GameConst", "DEFAULT_ACTOR", &GameConst::DEFAULT_ACTOR);
    LuaObjectTypes::Static(L, "GameConst", "DEFAULT_ACTOR_PROPERTY", &GameConst::DEFAULT_ACTOR_PROPERTY);
    LuaObjectTypes::Static(L, "GameConst", "SPECIAL_MOVES_INIT_COUNT", &GameConst::SPECIAL_MOVES_INIT_COUNT);
    // This one goes by address, although STAGE_CAMERA_FOLLOW_RANG_SCREEN above goes by value. A
    // shared prefix says nothing about the kind of entry; look at the line that registers the name
    // to know whether a later change in C++ becomes visible.
    LuaObjectTypes::Static(L, "GameConst", "STAGE_CAMERA_FOLLOW_RANG_X",
                           &GameConst::STAGE_CAMERA_FOLLOW_RANG_X);
    LuaObjectTypes::Static(L, "GameConst", "STAGE_PLAYER_OFFSET", &GameConst::STAGE_PLAYER_OFFSET);
    LuaObjectTypes::Static(L, "GameConst", "STAGE_CLONE_PARTER_OFFSET",
                           &GameConst::STAGE_CLONE_PARTER_OFFSET);
    LuaObjectTypes::Static(L, "GameConst", "CRASH_DAMAGE_COOLDOWN", &GameConst::CRASH_DAMAGE_COOLDOWN);
    // ARC_LANE_ID is a function in C++ and stays one for the scripts, which have to write
    // GameConst.ARC_LANE_ID() with the parentheses. Without them a script gets the function and
    // not the id. The lambda calls through on every use, so the answer is computed at that time
    // and not stored at registration.
    LuaBinding::Function(L, "GameConst", "ARC_LANE_ID", [] { return GameConst::ARC_LANE_ID(); });
    // The dotted owner name nests these under GameConst, so GameConst.LanguageType.English gives
    // "en". The values are strings, unlike the numbers in the enumerations below, and are written
    // out here, so a code changed elsewhere in C++ has to be changed here as well. They are the
    // game's own codes and do not all follow ISO 639: Korean is "kr", where the standard has "ko".
    LuaObjectTypes::Constant(L, "GameConst.LanguageType", "None", std::string(""));
    LuaObjectTypes::Constant(L, "GameConst.LanguageType", "ChineseSimplified", std::string("cn"));
    // The code for simplified Chinese, "cn", is also the start of this one, "cnt". Code that
    // compares language codes has to compare the whole string, because a test for a leading "cn"
    // would accept both.
    LuaObjectTypes::Constant(L, "GameConst.LanguageType", "ChineseTraditional", std::string("cnt"));
    LuaObjectTypes::Constant(L, "GameConst.LanguageType", "Korean", std::string("kr"));
    // The key is spelled Japenese, and a script has to use exactly that spelling to reach the
    // value "jp".
    LuaObjectTypes::Constant(L, "GameConst.LanguageType", "Japenese", std::string("jp"));
    LuaObjectTypes::Constant(L, "GameConst.LanguageType", "English", std::string("en"));
    LuaObjectTypes::Constant(L, "GameConst.LanguageType", "Spanish", std::string("es"));
    LuaObjectTypes::Constant(L, "GameConst.LanguageType", "Russian", std::string("ru"));
    LuaObjectTypes::Constant(L, "GameConst.LanguageType", "Portuguese", std::string("pt"));
    LuaObjectTypes::Constant(L, "GameConst.LanguageType", "French", std::string("fr"));
    // The same holds for Germen, which stands for the code "ge". A corrected key would be a new
    // name to the scripts, so every script that uses this one would have to change along with it.
    LuaObjectTypes::Constant(L, "GameConst.LanguageType", "Germen", std::string("ge"));
    // Each pair joins a script name to the number of the C++ enumerator. The cast takes that
    // number from the enumerator itself, so renumbering the enumeration in C++ carries over
    // without an edit here, and the order of the pairs has no effect on the values. An enumerator
    // added in C++ stays unknown to the scripts until it gets a pair. The names are used as
    // spelled, BuyFither among them. Single and tenfold purchases are separate entries, and the 10
    // stands in front in Buy10HighMixBox but at the end in BuyUpBox10.
    LuaBinding::Enum(
        L, "GameConst.DiamondCostPoint",
        {{"BuyEnergy", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyEnergy)},
         {"BuyLowEquipBox", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyLowEquipBox)},
         {"BuyHighEquipBox", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyHighEquipBox)},
         {"Buy10HighEquipBox", static_cast<int64_t>(GameConst::DiamondCostPoint::Buy10HighEquipBox)},
         {"DiamondRevivalPlayer", static_cast<int64_t>(GameConst::DiamondCostPoint::DiamondRevivalPlayer)},
         {"BuyStar", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyStar)},
         {"BuyFither", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyFither)},
         {"BuyEquipModuleBox", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyEquipModuleBox)},
         {"BuyFighterResBox", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyFighterResBox)},
         {"BuyStarBattle", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyStarBattle)},
         {"Buy10FighterResBox", static_cast<int64_t>(GameConst::DiamondCostPoint::Buy10FighterResBox)},
         {"BuyGemBox", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyGemBox)},
         {"ResetFighter", static_cast<int64_t>(GameConst::DiamondCostPoint::ResetFighter)},
         {"ChangeName", static_cast<int64_t>(GameConst::DiamondCostPoint::ChangeName)},
         {"BuyLowMixBox", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyLowMixBox)},
         {"BuyHighMixBox", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyHighMixBox)},
         {"Buy10HighMixBox", static_cast<int64_t>(GameConst::DiamondCostPoint::Buy10HighMixBox)},
         {"RefreshDispatchMission",
          static_cast<int64_t>(GameConst::DiamondCostPoint::RefreshDispatchMission)},
         {"ResetActor", static_cast<int64_t>(GameConst::DiamondCostPoint::ResetActor)},
         {"BuyUpBox", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyUpBox)},
         {"BuyUpBox10", static_cast<int64_t>(GameConst::DiamondCostPoint::BuyUpBox10)},
         {"PurchaseIdleReward", static_cast<int64_t>(GameConst::DiamondCostPoint::PurchaseIdleReward)},
         {"EquipChange", static_cast<int64_t>(GameConst::DiamondCostPoint::EquipChange)},
         {"TugRefreshMission", static_cast<int64_t>(GameConst::DiamondCostPoint::TugRefreshMission)},
         {"TugRefreshOpponents", static_cast<int64_t>(GameConst::DiamondCostPoint::TugRefreshOpponents)}});
    // The names ending in Double are entries of their own beside the plain reward, so a doubled
    // reward is reported under a different number and not as the plain one with a flag added. A
    // script that sums a source has to include both PassStageReward and PassStageRewardDouble.
    LuaBinding::Enum(
        L, "GameConst.DiamondOutputPoint",
        {{"BuyDiamond", static_cast<int64_t>(GameConst::DiamondOutputPoint::BuyDiamond)},
         {"WatchVideoAdReward", static_cast<int64_t>(GameConst::DiamondOutputPoint::WatchVideoAdReward)},
         {"PlayerLvUpReward", static_cast<int64_t>(GameConst::DiamondOutputPoint::PlayerLvUpReward)},
         {"PlayerLvUpRewardDouble",
          static_cast<int64_t>(GameConst::DiamondOutputPoint::PlayerLvUpRewardDouble)},
         {"PassStageReward", static_cast<int64_t>(GameConst::DiamondOutputPoint::PassStageReward)},
         {"PassStageRewardDouble",
          static_cast<int64_t>(GameConst::DiamondOutputPoint::PassStageRewardDouble)},
         {"LuckyLottery", static_cast<int64_t>(GameConst::DiamondOutputPoint::LuckyLottery)},
         {"SevenDaysLogin", static_cast<int64_t>(GameConst::DiamondOutputPoint::SevenDaysLogin)},
         {"DailyMission", static_cast<int64_t>(GameConst::DiamondOutputPoint::DailyMission)},
         {"OpenedDiscord", static_cast<int64_t>(GameConst::DiamondOutputPoint::OpenedDiscord)},
         {"Tower", static_cast<int64_t>(GameConst::DiamondOutputPoint::Tower)},
         {"Mail", static_cast<int64_t>(GameConst::DiamondOutputPoint::Mail)},
         {"IdleReward", static_cast<int64_t>(GameConst::DiamondOutputPoint::IdleReward)},
         {"QuickIdleReward", static_cast<int64_t>(GameConst::DiamondOutputPoint::QuickIdleReward)},
         {"TugReward", static_cast<int64_t>(GameConst::DiamondOutputPoint::TugReward)},
         {"StageFinish", static_cast<int64_t>(GameConst::DiamondOutputPoint::StageFinish)},
         {"PurchasePiggyBank", static_cast<int64_t>(GameConst::DiamondOutputPoint::PurchasePiggyBank)}});
    // Several names also occur in DiamondOutputPoint, among them StageFinish, Tower, Mail and
    // TugReward. The numbers come from a different enumeration and need not agree, and once in Lua
    // both are plain numbers, so nothing stops a script from passing one where the other is
    // expected. Take the number from the table that matches what is being given out. The stage
    // reward is named differently too: StageReward here, PassStageReward there.
    LuaBinding::Enum(
        L, "GameConst.ItemOutputPoint",
        {{"StageFinish", static_cast<int64_t>(GameConst::ItemOutputPoint::StageFinish)},
         {"StageReward", static_cast<int64_t>(GameConst::ItemOutputPoint::StageReward)},
         {"StageRewardDouble", static_cast<int64_t>(GameConst::ItemOutputPoint::StageRewardDouble)},
         {"LuckyLottery", static_cast<int64_t>(GameConst::ItemOutputPoint::LuckyLottery)},
         {"SevenDaysLogin", static_cast<int64_t>(GameConst::ItemOutputPoint::SevenDaysLogin)},
         {"DailyMission", static_cast<int64_t>(GameConst::ItemOutputPoint::DailyMission)},
         {"Dispatch", static_cast<int64_t>(GameConst::ItemOutputPoint::Dispatch)},
         {"Tower", static_cast<int64_t>(GameConst::ItemOutputPoint::Tower)},
         {"Mail", static_cast<int64_t>(GameConst::ItemOutputPoint::Mail)},
         {"IdleReward", static_cast<int64_t>(GameConst::ItemOutputPoint::IdleReward)},
         {"QuickIdleReward", static_cast<int64_t>(GameConst::ItemOutputPoint::QuickIdleReward)},
         {"TugReward", static_cast<int64_t>(GameConst::ItemOutputPoint::TugReward)}});
    // The spending side for items is kept apart from the diamond one, so an upgrade paid partly in
    // items and partly in diamonds needs one number from each table. Fighter and actor have both a
    // level and a rate entry, while equipment has only the level entry.
    LuaBinding::Enum(
        L, "GameConst.ItemCostPoint",
        {{"EquipLvUpgrade", static_cast<int64_t>(GameConst::ItemCostPoint::EquipLvUpgrade)},
         {"FighterLvUpgrade", static_cast<int64_t>(GameConst::ItemCostPoint::FighterLvUpgrade)},
         {"FighterRateUpgrade", static_cast<int64_t>(GameConst::ItemCostPoint::FighterRateUpgrade)},
         {"ActorLvUpgrade", static_cast<int64_t>(GameConst::ItemCostPoint::ActorLvUpgrade)},
         {"ActorRateUpgrade", static_cast<int64_t>(GameConst::ItemCostPoint::ActorRateUpgrade)}});
    // StageFinish appears here for the third time, after the diamond and item tables. The full
    // path GameConst.GemOutputPoint.StageFinish is what tells them apart.
    LuaBinding::Enum(L, "GameConst.GemOutputPoint",
                     {{"StageFinish", static_cast<int64_t>(GameConst::GemOutputPoint::StageFinish)},
                      {"GemBox", static_cast<int64_t>(GameConst::GemOutputPoint::GemBox)}});
    // From here on the owner names carry no GameConst prefix, so a script writes
    // CoreDataChangeFlag.PlayerExp. The values go in without a cast, which works because they
    // convert to the 64-bit integer by themselves; if they became a scoped enumeration, each line
    // would need the static_cast used in the other tables. All has its own C++ value and is not
    // computed from the lines above it, so a new flag has to be taken into All on the C++ side.
    LuaBinding::Enum(L, "CoreDataChangeFlag",
                     {{"StageProcess", CoreDataChangeFlag::StageProcess},
                      {"PlayerExp", CoreDataChangeFlag::PlayerExp},
                      {"PlayerLevel", CoreDataChangeFlag::PlayerLevel},
                      {"StageReward", CoreDataChangeFlag::StageReward},
                      {"FighterLevel", CoreDataChangeFlag::FighterLevel},
                      {"FighterStar", CoreDataChangeFlag::FighterStar},
                      {"NewFighter", CoreDataChangeFlag::NewFighter},
                      {"FighterUsed", CoreDataChangeFlag::FighterUsed},
                      {"All", CoreDataChangeFlag::All}});
    // These flags come from the battle core namespace and are separate from the change flags
    // above, although both tables have an entry called All. The two must not be mixed in one
    // value, since a number from one table can mean something else in the other. As above, All is
    // passed on as C++ defines it, and adding a pair here does not widen it.
    LuaBinding::Enum(L, "ViewBadgeFlag",
                     {{"EquipUpgrade", ViewBadgeFlag::EquipUpgrade},
                      {"EquipCompose", ViewBadgeFlag::EquipCompose},
                      {"TalentSkillUpgrade", ViewBadgeFlag::TalentSkillUpgrade},
                      {"StageAchieve", ViewBadgeFlag::StageAchieve},
                      {"DailyGift", ViewBadgeFlag::DailyGift},
                      {"ShopFreeChest", ViewBadgeFlag::ShopFreeChest},
                      {"Activity", ViewBadgeFlag::Activity},
                      {"LuckyLottery", ViewBadgeFlag::LuckyLottery},
                      {"DailyMission", ViewBadgeFlag::DailyMission},
                      {"Fighter", ViewBadgeFlag::Fighter},
                      {"Gem", ViewBadgeFlag::Gem},
                      {"Actor", ViewBadgeFlag::Actor},
                      {"All", ViewBadgeFlag::All}});
    // The ids reach the scripts as plain numbers, which is the form OpenChestConfig's
    // GetOpenChestDef takes. The list is not grouped by reward: DailyMissionReward1 to
    // DailyMissionReward5 stand together and DailyMissionReward6 comes several lines later. A
    // script should therefore look each id up by name and not add to the first one. The prefixes
    // Free, Diamond, Key and Ad make separate ids for similar boxes, so FreeGemBox, DiamondGemBox
    // and KeyGemBox are three different entries.
    LuaBinding::Enum(L, "OpenChestId",
                     {{"FreeLowEquip", static_cast<int64_t>(OpenChestId::FreeLowEquip)},
                      {"DiamondLowEquip", static_cast<int64_t>(OpenChestId::DiamondLowEquip)},
                      {"FreeHighEquip", static_cast<int64_t>(OpenChestId::FreeHighEquip)},
                      {"DiamondHighEquip", static_cast<int64_t>(OpenChestId::DiamondHighEquip)},
                      {"DiamondHighEquip10", static_cast<int64_t>(OpenChestId::DiamondHighEquip10)},
                      {"DiamondEquipModule", static_cast<int64_t>(OpenChestId::DiamondEquipModule)},
                      {"DiamondFighterRes", static_cast<int64_t>(OpenChestId::DiamondFighterRes)},
                      {"LuckyLottery", static_cast<int64_t>(OpenChestId::LuckyLottery)},
                      {"DailyMissionReward1", static_cast<int64_t>(OpenChestId::DailyMissionReward1)},
                      {"DailyMissionReward2", static_cast<int64_t>(OpenChestId::DailyMissionReward2)},
                      {"DailyMissionReward3", static_cast<int64_t>(OpenChestId::DailyMissionReward3)},
                      {"DailyMissionReward4", static_cast<int64_t>(OpenChestId::DailyMissionReward4)},
                      {"DailyMissionReward5", static_cast<int64_t>(OpenChestId::DailyMissionReward5)},
                      {"FreeEquipModule", static_cast<int64_t>(OpenChestId::FreeEquipModule)},
                      {"FreeFighterRes", static_cast<int64_t>(OpenChestId::FreeFighterRes)},
                      {"DiamondFighterMat10", static_cast<int64_t>(OpenChestId::DiamondFighterMat10)},
                      {"KeyLowEquip", static_cast<int64_t>(OpenChestId::KeyLowEquip)},
                      {"KeyHighEquip", static_cast<int64_t>(OpenChestId::KeyHighEquip)},
                      {"KeyEquipModule", static_cast<int64_t>(OpenChestId::KeyEquipModule)},
                      {"KeyFighterRes", static_cast<int64_t>(OpenChestId::KeyFighterRes)},
                      {"DailyMissionReward6", static_cast<int64_t>(OpenChestId::DailyMissionReward6)},
                      {"DiamondGemBox", static_cast<int64_t>(OpenChestId::DiamondGemBox)},
                      {"FreeGemBox", static_cast<int64_t>(OpenChestId::FreeGemBox)},
                      {"KeyGemBox", static_cast<int64_t>(OpenChestId::KeyGemBox)},
                      {"FreeFighterFamily", static_cast<int64_t>(OpenChestId::FreeFighterFamily)},
                      {"DiamondFighterFamily10", static_cast<int64_t>(OpenChestId::DiamondFighterFamily10)},
                      {"DiamondFighterFamily", static_cast<int64_t>(OpenChestId::DiamondFighterFamily)},
                      {"KeyFighterFamily", static_cast<int64_t>(OpenChestId::KeyFighterFamily)},
                      {"AdMixBox", static_cast<int64_t>(OpenChestId::AdMixBox)},
                      {"DiamondLowMixBox", static_cast<int64_t>(OpenChestId::DiamondLowMixBox)},
                      {"FreeHighDiamondMixBox", static_cast<int64_t>(OpenChestId::FreeHighDiamondMixBox)},
                      {"DiamondHighMixBox", static_cast<int64_t>(OpenChestId::DiamondHighMixBox)},
                      {"KeyMixBox", static_cast<int64_t>(OpenChestId::KeyMixBox)},
                      {"DiamondMixBox10", static_cast<int64_t>(OpenChestId::DiamondMixBox10)},
                      {"KeyMixBox10", static_cast<int64_t>(OpenChestId::KeyMixBox10)},
                      {"DiamondUpBox10", static_cast<int64_t>(OpenChestId::DiamondUpBox10)},
                      {"DiamondUpBox", static_cast<int64_t>(OpenChestId::DiamondUpBox)}});
    // The type is again a plain number, the form StoreConfig's GetStoreItems accepts, so a script
    // can list one kind of row without knowing its value. A store type added in C++ needs a pair
    // here before a script can ask for it by name.
    LuaBinding::Enum(L, "StoreItemType",
                     {{"ChestItem", static_cast<int64_t>(StoreItemType::ChestItem)},
                      {"SubscriptItem", static_cast<int64_t>(StoreItemType::SubscriptItem)},
                      {"DiamondItem", static_cast<int64_t>(StoreItemType::DiamondItem)},
                      {"StarItem", static_cast<int64_t>(StoreItemType::StarItem)},
                      {"StageGift", static_cast<int64_t>(StoreItemType::StageGift)}});
}

}  // namespace QVLua
