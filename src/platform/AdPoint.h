#pragma once

#include <cstdint>

// The places that offer a rewarded video; the value travels as "ad_point" in the ad analytics. Points 20
// to 23 are interstitial places, which this build never shows.
enum class AdPoint : int32_t {
    None = 0,
    FreeEnergy = 1,
    RefreshSkillReward = 2,
    Revival = 3,
    FreeEquipment = 4,
    DoubleOfflineReward = 5,
    DoubleBattleReward = 6,
    SurpAllBattleReward = 7,
    DoubleStageReward = 8,
    DoublePlayerUpgradeReward = 9,
    DailyGiftStar = 10,
    DailyGiftResource = 11,
    DailyGiftDiamond = 12,
    SevenDaysLogin = 13,
    BattleStarShop = 14,
    FreeEquipMat = 15,
    FreeFighterMat = 16,
    FreeGemBox = 17,
    FreeFighterFamily = 18,
    FreeMixBox = 19,
    Int_BattleForceExit = 20,
    Int_DailyReward = 21,
    Int_SevenDays = 22,
    Int_TakeoffEquip = 23,
};

namespace platform {
// Makes the enumeration "AdPoint" known to the scripts (once per process; the script host applies it to
// every script state it makes).
void InstallAdScriptTypes();
}  // namespace platform
