/*
 * Publishes the ad places to the Lua scripts as an enumeration named "AdPoint". The installer
 * hands a callback to the script client once, and the callback writes the names and numbers into
 * the environment it is given.
 */
#include "platform/AdPoint.h"

#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"

namespace platform {

namespace {
// The list repeats the values of enum class AdPoint by hand, and nothing here compares the two. A
// place added or renumbered in the header must be changed here as well, or scripts and C++ will
// disagree about its number.
void RegisterAdPoint(QVLua::LuaEnv& env) {
    QVLua::LuaBinding::Enum(env.L(), "AdPoint",
                            {{"None", 0},
                             {"FreeEnergy", 1},
                             {"RefreshSkillReward", 2},
                             {"Revival", 3},
                             {"FreeEquipment", 4},
                             {"DoubleOfflineReward", 5},
                             {"DoubleBattleReward", 6},
                             {"SurpAllBattleReward", 7},
                             {"DoubleStageReward", 8},
                             {"DoublePlayerUpgradeReward", 9},
                             {"DailyGiftStar", 10},
                             {"DailyGiftResource", 11},
                             {"DailyGiftDiamond", 12},
                             {"SevenDaysLogin", 13},
                             {"BattleStarShop", 14},
                             {"FreeEquipMat", 15},
                             {"FreeFighterMat", 16},
                             {"FreeGemBox", 17},
                             {"FreeFighterFamily", 18},
                             {"FreeMixBox", 19},
                             {"Int_BattleForceExit", 20},
                             {"Int_DailyReward", 21},
                             {"Int_SevenDays", 22},
                             {"Int_TakeoffEquip", 23}});
}
}  // namespace

void InstallAdScriptTypes() {
    static bool installed = false;
    if (installed) return;
    // Set before the registration call, so that any further call returns at once and the callback
    // is not added twice.
    installed = true;
    QVLua::LuaClient::AddTypeRegistration(&RegisterAdPoint);
}

}  // namespace platform
