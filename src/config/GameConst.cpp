/*
 * Holds the game's changeable constants and moves them between built-in defaults and the values of
 * a loaded base row. One table, ForEachConstant, pairs each constant with its default and, where
 * there is one, its row field; small visitor structs walk it to write defaults, copy a row or
 * detect a difference. Defaults are written during static initialization, SetBaseConfig later
 * overwrites the row-backed constants, and ResetDefaults restores the whole table. The constants
 * are shared static members, so code that keeps its own copy of a value does not follow these
 * changes.
 */
#include "config/GameConst.h"

#include "engine/core/RunScope.h"
#include "foundation/AudioManager.h"

// The audio manager sits below the configuration and keeps its own copy of its pool sizes.
static_assert(GameConst::MULTIPLE_AUDIO_SOURCE_MAX == Veltrane::AudioManager::kMultipleAudioSourceMax);
// Compared at compile time: changing one copy alone stops the build, so both have to change
// together.
static_assert(GameConst::SINGLE_AUDIO_SOURCE_MAX == Veltrane::AudioManager::kSingleAudioSourceMax);

// No values are given here because ForEachConstant supplies them; a constant defined here but left
// out of that table stays zero or empty. These definitions must stay above kDefaultsApplied:
// dynamic initialization within a source file runs from top to bottom, and a string or vector
// constructed after the defaults were written could lose its value.
std::string GameConst::VALIDATE_UID;
std::string GameConst::VALIDATE_CODE_GP;
std::string GameConst::VALIDATE_CODE_IOS;
std::string GameConst::GAME_NAME;
std::string GameConst::DEF_LOCALIZATION;
std::string GameConst::MODEL_DISPATCH;
std::string GameConst::AESIV;
std::string GameConst::AESKEY;
int32_t GameConst::ENERGY_LIMIT;
int32_t GameConst::ENERGY_RECOVER_INTERVAL;
int32_t GameConst::ENERGY_INIT_COUNT;
int32_t GameConst::ENERGY_FREE_COUNT;
int32_t GameConst::ENERGY_FREE_LIMIT;
int32_t GameConst::ENERGY_DIAMOND_COUNT;
int32_t GameConst::ENERGY_DIAMOND_COST;
int32_t GameConst::START_INIT_COUNT;
int32_t GameConst::DIAMOND_INIT_COUNT;
int32_t GameConst::PLAYER_UPGRADE_DOUBLE_SKIP;
int32_t GameConst::REVIVAL_COST_DIAMOND;
int32_t GameConst::DAILY_GIFT_INTERVAL_TIME;
int32_t GameConst::OFFLINE_REWARD_TIME_LIMIT;
int32_t GameConst::IDLE_TIPS_TIME;
int32_t GameConst::CHANGE_NAME_COST;
int32_t GameConst::DISPATCH_REFRESH_COST;
int32_t GameConst::MAX_ITEM_COUNT;
float GameConst::REFRESH_RANK_CD;
int32_t GameConst::FEEDBACK_CD;
int32_t GameConst::EQUIP_TRANSFER_FREE_COUNT;
int32_t GameConst::EQUIP_TRANSFER_COST;
int32_t GameConst::SCORE_REWARD_ITEM_ID;
int32_t GameConst::OPENED_DISCORD_REWARD_ITEM_ID;
int32_t GameConst::TOWER_DAILY_MAX_COUNT;
float GameConst::TOWER_SWEEP_COMBAT_POWER;
int32_t GameConst::BATTLE_RWD_RESELECT_MIN_STAGE;
int32_t GameConst::BATTLE_RWD_DBL_MIN_STAGE;
int32_t GameConst::SHOP_UNLOCK_STAGE;
int32_t GameConst::DAILY_GIFT_UNLOCK_STAGE;
int32_t GameConst::ACTIVITY_UNLOCK_STAGE;
int32_t GameConst::EQUIP_UNLOCK_STAGE;
int32_t GameConst::FIGHTER_UPGRADE_UNLOCK_STAGE;
int32_t GameConst::ACTOR_UNLOCK_STAGE;
int32_t GameConst::LUCKY_LOTTERY_UNLOCK_STAGE;
int32_t GameConst::GEM_UNLOCK_STAGE;
int32_t GameConst::RANK_OPEN;
int32_t GameConst::FIRST_CHARGE_OPEN;
int32_t GameConst::DISPATCH_MISSION_OPEN;
int32_t GameConst::TOWER_OPEN;
int32_t GameConst::FIGHTER_UP_OPEN;
int32_t GameConst::IS_SHOW_GUILD_BUTTON;
int32_t GameConst::HIDDEN_LEVEL_LIMIT_COUNT;
int32_t GameConst::SHOW_DOUBLE_REWARD_BTN_COUNT;
int32_t GameConst::SHOW_REFRESH_BTN_COUNT;
bool GameConst::IS_SHOW_WANT_ALL_BTN;
bool GameConst::IS_SHOW_SEVEN_DAYS_LOGIN;
bool GameConst::IS_SHOW_STAGE_REWARD_IN_BATTLE;
bool GameConst::IS_SHOW_ACTIVITY_BTN;
bool GameConst::IS_SHOW_FIGHTER_POSTER;
bool GameConst::IS_SHOW_DIAMOND_PROM_LABEL;
bool GameConst::IS_SHOW_SWEEP_BUTTON;
bool GameConst::EQUIP_UPGRAD_EFC;
bool GameConst::IS_SHOW_STAGE_REWARDS_ANI;
bool GameConst::IS_AUTO_POP_SEVEN_DAYS_LOGIN;
bool GameConst::SHOW_SECOND_TALENT_GUIDE;
int32_t GameConst::FIRST_CHARGE_STORE_ID;
int32_t GameConst::SECOND_CHARGE_STORE_ID;
int32_t GameConst::THIRD_CHARGE_STORE_ID;
int32_t GameConst::WORLD_BOSS_STAGE_ID;
int32_t GameConst::WORLD_BOSS_ENERGY_COST;
int32_t GameConst::WORLD_BOSS_UNLOCK_STAGE;
int32_t GameConst::FREE_WORMHOLE_COUNT;
int32_t GameConst::WORMHOLE_COST;
int32_t GameConst::WORLD_BOSS_ROUND_LENGTH;
int32_t GameConst::WORLD_BOSS_TOTAL_ROUND;
int32_t GameConst::TUG_REFRESH_MISSION_DIAMOND;
int32_t GameConst::TUG_MAX_DISPATCH_FIGHTER;
int32_t GameConst::TUG_UNLOCK_STAGE;
int32_t GameConst::TUG_REFRESH_OPPONENT_DIAMOND;
int32_t GameConst::TUG_MAX_MISSION;
int32_t GameConst::TUG_MAX_DELETE_MISSION;
int32_t GameConst::TUG_ROB_PROTECT;
int32_t GameConst::TUG_COST_FUEL;
int32_t GameConst::TUG_MAX_FUEL;
int32_t GameConst::PIGGY_BANK_UNLOCK_STAGE;
int32_t GameConst::DEFAULT_FIGHTER;
std::vector<float> GameConst::DEFAULT_FIGHTER_PROPERTY;
std::vector<int32_t> GameConst::DEFAULT_EQUIP;
std::vector<int32_t> GameConst::DEFAULT_EQUIP_IDS;
int32_t GameConst::DEFAULT_ACTOR;
std::vector<float> GameConst::DEFAULT_ACTOR_PROPERTY;
int32_t GameConst::SPECIAL_MOVES_INIT_COUNT;
float GameConst::STAGE_CAMERA_FOLLOW_RANG_X;
engine::Vector3 GameConst::STAGE_PLAYER_OFFSET;
engine::Vector3 GameConst::STAGE_CLONE_PARTER_OFFSET;
float GameConst::CRASH_DAMAGE_COOLDOWN;

namespace {

using G = GameConst;
using B = GameBaseConfig;

// The one table of the changeable constants: each with its built-in default and, for the 79 that the
// base row overwrites, the row field it takes. A row field must have exactly the constant's type.
template <class Visitor>
void ForEachConstant(Visitor&& v) {
    // Fixed entries have no row field, so SetBaseConfig leaves them alone.
    v.Fixed(G::VALIDATE_UID, "3");
    v.Fixed(G::VALIDATE_CODE_GP, "211");
    v.Fixed(G::VALIDATE_CODE_IOS, "212");
    v.Fixed(G::GAME_NAME, "wex");
    v.Fixed(G::DEF_LOCALIZATION, "cn");
    v.Fixed(G::MODEL_DISPATCH, "DispatchModel");
    v.Row(G::AESIV, "", &B::AESIV);
    v.Row(G::AESKEY, "", &B::AESKEY);

    // Row takes the constant, its default and the member to copy. ENERGY_LIMIT starts at 25; after
    // a base row with playerEnergyLimit 30 it is 30, and ResetDefaults makes it 25 again.
    v.Row(G::ENERGY_LIMIT, 25, &B::playerEnergyLimit);
    v.Row(G::ENERGY_RECOVER_INTERVAL, 900, &B::playerEnergyRecoverInterval);
    v.Row(G::ENERGY_INIT_COUNT, 25, &B::playerEnergyInit);
    v.Row(G::ENERGY_FREE_COUNT, 5, &B::AdsEnergyCount);
    v.Row(G::ENERGY_FREE_LIMIT, 5, &B::freeEnergyCount);
    v.Row(G::ENERGY_DIAMOND_COUNT, 20, &B::EnergyDiamondCount);
    v.Row(G::ENERGY_DIAMOND_COST, 100, &B::EnergyDiamondCost);
    // Constant and field names do not always match, here START against Star, so look up the
    // pairing in this table instead of deriving it from the name.
    v.Row(G::START_INIT_COUNT, 0, &B::playerStarInit);
    v.Row(G::DIAMOND_INIT_COUNT, 0, &B::playerDiamondInit);
    v.Row(G::PLAYER_UPGRADE_DOUBLE_SKIP, 5, &B::PlayerUpgradeDoubleSkip);
    v.Row(G::REVIVAL_COST_DIAMOND, 20, &B::Resurrecteddiamond);
    v.Row(G::DAILY_GIFT_INTERVAL_TIME, 300, &B::dailyGiftIntervalTime);
    v.Row(G::OFFLINE_REWARD_TIME_LIMIT, 43200, &B::MaxTimeOffline);
    v.Row(G::IDLE_TIPS_TIME, 3600, &B::idle_tips_time);
    v.Row(G::CHANGE_NAME_COST, 100, &B::ChangeNameCost);
    v.Row(G::DISPATCH_REFRESH_COST, 100, &B::dispatch_refresh_cost);
    v.Row(G::MAX_ITEM_COUNT, 2000, &B::MaxItemCount);
    v.Row(G::REFRESH_RANK_CD, 300.0f, &B::RefreshRankCD);
    v.Row(G::FEEDBACK_CD, 600, &B::FeedbackCD);
    v.Row(G::EQUIP_TRANSFER_FREE_COUNT, 0, &B::equip_transfer_free_count);
    v.Row(G::EQUIP_TRANSFER_COST, 0, &B::equip_transfer_cost);
    v.Row(G::SCORE_REWARD_ITEM_ID, 0, &B::Scoringrewards);
    v.Row(G::OPENED_DISCORD_REWARD_ITEM_ID, 0, &B::OpenedDiscordRewards);
    v.Row(G::TOWER_DAILY_MAX_COUNT, 3, &B::TowerDailyMaxCount);
    v.Row(G::TOWER_SWEEP_COMBAT_POWER, 0.0f, &B::TowerSweepCombatPower);

    v.Row(G::BATTLE_RWD_RESELECT_MIN_STAGE, 10002, &B::BattleRwdReselectMinStage);
    v.Row(G::BATTLE_RWD_DBL_MIN_STAGE, 10002, &B::BattleRwdDblMinStage);
    v.Row(G::SHOP_UNLOCK_STAGE, 3, &B::ShopUnlockStage);
    v.Row(G::DAILY_GIFT_UNLOCK_STAGE, 3, &B::DailyGiftUnlockStage);
    v.Row(G::ACTIVITY_UNLOCK_STAGE, 3, &B::ActivityUnlockStage);
    v.Row(G::EQUIP_UNLOCK_STAGE, 2, &B::EquipUnlockStage);
    v.Row(G::FIGHTER_UPGRADE_UNLOCK_STAGE, 3, &B::FighterUpgradeUnlockStage);
    v.Row(G::ACTOR_UNLOCK_STAGE, 8, &B::actorOpen);
    v.Row(G::LUCKY_LOTTERY_UNLOCK_STAGE, 3, &B::LuckyLotteryUnlockStage);
    v.Row(G::GEM_UNLOCK_STAGE, 4, &B::GemUnlockStage);
    v.Row(G::RANK_OPEN, 3, &B::RankOpen);
    v.Row(G::FIRST_CHARGE_OPEN, 1, &B::FirstChargeOpen);
    v.Row(G::DISPATCH_MISSION_OPEN, 1, &B::DispatchMissionOpen);
    v.Row(G::TOWER_OPEN, 0, &B::TowerOpen);
    v.Row(G::FIGHTER_UP_OPEN, 2, &B::FighterUpOpen);
    v.Row(G::IS_SHOW_GUILD_BUTTON, 0, &B::GuildOpen);
    v.Row(G::HIDDEN_LEVEL_LIMIT_COUNT, 3, &B::HiddenLevelLimitCount);
    v.Row(G::SHOW_DOUBLE_REWARD_BTN_COUNT, 3, &B::ShowDoubleRewardBtnCount);
    v.Row(G::SHOW_REFRESH_BTN_COUNT, 3, &B::ShowRefreshBtnCount);
    v.Row(G::IS_SHOW_WANT_ALL_BTN, true, &B::IsShowWantAllBtn);
    v.Row(G::IS_SHOW_SEVEN_DAYS_LOGIN, true, &B::IsShowSevenDaysLogin);
    v.Row(G::IS_SHOW_STAGE_REWARD_IN_BATTLE, true, &B::IsShowStageRewardInBattle);
    v.Row(G::IS_SHOW_ACTIVITY_BTN, true, &B::IsShowActivityBtn);
    v.Row(G::IS_SHOW_FIGHTER_POSTER, true, &B::IsShowFighterPoster);
    v.Row(G::IS_SHOW_DIAMOND_PROM_LABEL, true, &B::IsShowDiamondPromLabel);
    v.Row(G::IS_SHOW_SWEEP_BUTTON, true, &B::IsShowSweepBtn);
    v.Row(G::EQUIP_UPGRAD_EFC, true, &B::EquipUpgradEfc);
    v.Row(G::IS_SHOW_STAGE_REWARDS_ANI, true, &B::IsShowStageRewardsAni);
    v.Row(G::IS_AUTO_POP_SEVEN_DAYS_LOGIN, false, &B::IsAutoPopSevenDaysLogin);
    v.Row(G::SHOW_SECOND_TALENT_GUIDE, false, &B::ShowSecondTalentGuide);

    // These four are set in code only; a base row cannot change them, unlike the world boss values
    // that follow.
    v.Fixed(G::FIRST_CHARGE_STORE_ID, 19);
    v.Fixed(G::SECOND_CHARGE_STORE_ID, 23);
    v.Fixed(G::THIRD_CHARGE_STORE_ID, 24);
    v.Fixed(G::WORLD_BOSS_STAGE_ID, 100001);
    // The zeros in this group hold until SetBaseConfig runs, so code that reads them earlier gets
    // 0.
    v.Row(G::WORLD_BOSS_ENERGY_COST, 0, &B::WorldBossEnergyCost);
    v.Row(G::WORLD_BOSS_UNLOCK_STAGE, 0, &B::WorldBossUnlockStage);
    v.Row(G::FREE_WORMHOLE_COUNT, 0, &B::FreeWormholeCount);
    v.Row(G::WORMHOLE_COST, 0, &B::WormholeCost);
    v.Row(G::WORLD_BOSS_ROUND_LENGTH, 0, &B::titan_round_length);
    v.Row(G::WORLD_BOSS_TOTAL_ROUND, 0, &B::titan_total_round);
    v.Row(G::TUG_REFRESH_MISSION_DIAMOND, 0, &B::box_manual_refresh_cost);
    v.Row(G::TUG_MAX_DISPATCH_FIGHTER, 0, &B::max_fighter_dispatch);
    v.Row(G::TUG_UNLOCK_STAGE, 0, &B::unlock_tug_stage);
    v.Row(G::TUG_REFRESH_OPPONENT_DIAMOND, 50, &B::player_manual_refresh_cost);
    v.Row(G::TUG_MAX_MISSION, 8, &B::max_resource_box);
    v.Row(G::TUG_MAX_DELETE_MISSION, 5, &B::box_manual_delete_count);
    v.Row(G::TUG_ROB_PROTECT, 2, &B::rob_protect);
    // The one TUG_ constant without a row field: it stays 1 whatever the base row holds.
    v.Fixed(G::TUG_COST_FUEL, 1);
    v.Row(G::TUG_MAX_FUEL, 16, &B::max_fuel);
    v.Row(G::PIGGY_BANK_UNLOCK_STAGE, 0, &B::piggy_bank_open);

    v.Row(G::DEFAULT_FIGHTER, 1, &B::default_fighter);
    // The vector type is spelled out because a bare braced list cannot be deduced for the
    // default's template parameter.
    v.Row(G::DEFAULT_FIGHTER_PROPERTY, std::vector<float>{1.0f, 0.0f, 0.0f}, &B::default_fighter_property);
    v.Row(G::DEFAULT_EQUIP, std::vector<int32_t>{}, &B::default_equipment);
    v.Row(G::DEFAULT_EQUIP_IDS, std::vector<int32_t>{}, &B::default_equipment_ids);
    v.Row(G::DEFAULT_ACTOR, 1, &B::default_actor);
    v.Row(G::DEFAULT_ACTOR_PROPERTY, std::vector<float>{1.0f, 0.0f, 0.0f, 0.0f}, &B::default_actor_property);
    v.Row(G::SPECIAL_MOVES_INIT_COUNT, 10, &B::stageSpeicalMovesCount);

    v.Fixed(G::STAGE_CAMERA_FOLLOW_RANG_X, 0.4f);
    v.Fixed(G::STAGE_PLAYER_OFFSET, engine::Vector3(0.0f, 0.0f, 0.35f));
    v.Fixed(G::STAGE_CLONE_PARTER_OFFSET, engine::Vector3(0.0f, 0.0f, 1.0f));
    v.Fixed(G::CRASH_DAMAGE_COOLDOWN, 1.0f);
}

struct ApplyDefaults {
    template <class T, class D>
    void Fixed(T& constant, const D& value) const {
        // The conversion turns a literal such as "3" into the constant's type, here std::string.
        // It is an explicit cast, so a fractional default given to an integer constant would be
        // truncated, not rejected.
        constant = T(value);
    }
    // T is deduced from both the constant and the member pointer, so a mismatch, such as an
    // int32_t constant with a float field, fails to compile even though the field is not read
    // here.
    template <class T, class D, class C>
    void Row(T& constant, const D& value, T C::*) const {
        constant = T(value);
    }
};

// Copies one base row over the constants. Holding the row by reference is enough, because the
// visitor is used only during a single ForEachConstant call.
struct ApplyRow {
    const GameBaseConfig& row;
    // Left empty so that constants without a row field keep their current value.
    template <class T, class D>
    void Fixed(T&, const D&) const {}
    template <class T, class D, class C>
    void Row(T& constant, const D&, T C::*field) const {
        // Copied without a check on the value: a row field holding 0 replaces a non-zero default,
        // so ENERGY_LIMIT would go from 25 to 0. Strings and vectors are copied in full, so the
        // constants do not depend on the row's lifetime.
        constant = row.*field;
    }
};

struct DiffersFromDefaults {
    // A reference, so that the const methods can write the result into the caller's variable.
    bool& differs;
    template <class T, class D>
    void Fixed(const T& constant, const D& value) const {
        // Once true, differs stays true and the remaining comparisons are skipped. Fixed constants
        // are checked as well, which catches a value assigned directly by other code.
        differs = differs || !(constant == T(value));
    }
    template <class T, class D, class C>
    void Row(const T& constant, const D& value, T C::*) const {
        // The current value is compared, not whether a row was applied: a row that merely repeats
        // the defaults counts as no difference.
        differs = differs || !(constant == T(value));
    }
};

// Defaults are in place before main, so code and tests see them without a table load.
[[maybe_unused]] const bool kDefaultsApplied = (GameConst::ResetDefaults(), true);

// A run's base table sets the constants; the next run starts from the defaults again.
const engine::RunScope::Entry constantsEntry("GameConst", &GameConst::ResetDefaults, [] {
    bool differs = false;
    ForEachConstant(DiffersFromDefaults{differs});
    return differs;
});

}  // namespace

// Also runs before main through kDefaultsApplied, so the table's defaults must not depend on
// dynamically initialized statics of other source files, whose order is not fixed.
void GameConst::ResetDefaults() { ForEachConstant(ApplyDefaults{}); }

// Needs no reset first: each row-backed constant is overwritten, so nothing of an earlier row
// survives in them.
void GameConst::SetBaseConfig(const GameBaseConfig& baseConfig) { ForEachConstant(ApplyRow{baseConfig}); }

std::string GameConst::GetDK() { return Settings::Get(CodingUtil::ScrambleKeySetting); }
