#pragma once

// What the screen binding hands the battle screens of the stage controller: its events, the actions the
// screens call, the battle, its data and its camera. The stage controller makes one per stage
// (StageController::ScreenBinding); the screens, or whatever stands in for them, bind to it when the
// battle screen is shown, so a cleared or restarted stage binds again.

#include <cstdint>
#include <functional>
#include <string>

#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnitEvents.h"
#include "battle/core/InternalSkillData.h"
#include "config/ConfigEvents.h"
#include "config/EquipData.h"
#include "config/StageConfig.h"
#include "config/StageData.h"
#include "foundation/NotificationEvents.h"
#include "stage/IBattleSkillSelector.h"

namespace engine {
class Camera;
}
namespace Veltrane::Data {
class BattleData;
}
struct UltimateSkillData;

struct BattleScreenBinding {
    using SkillPtr = IBattleSkillSelector::SkillPtr;
    using SkillDic = IBattleSkillSelector::SkillDic;

    // Events.
    Veltrane::BattleCore::IntEvent* battleEvent = nullptr;
    Veltrane::BattleCore::BoolEvent* playerRunaway = nullptr;
    Veltrane::BattleCore::BattleWaveEvent* waveInfo = nullptr;
    Veltrane::BattleCore::BattleUnitEvent* showInfo = nullptr;
    BattleEvents::HPChangedEvent* onBattleEntityHPChanged = nullptr;
    BattleEvents::DamageDodgedEvent* onBattleEntityDamageDodged = nullptr;
    BattleEvents::FuryTimeEvent* onBattleUnitFuryTimeChanged = nullptr;

    // The battle screen's actions.
    std::function<void()> HandleEnterBattleAction;
    std::function<void(float, float)> CameraShake;
    std::function<void(UltimateSkillData*)> ReleaseUltimateSkill;
    std::function<void(InternalSkillData*)> ReleaseActiveSkill;
    // The pause menu's.
    std::function<void(bool)> SetPause;
    std::function<bool()> SetStageFailed;
    // The revival window's.
    std::function<bool(float)> RevivalPlayer;
    std::function<bool()> DiamondRevivalPlayer;
    // The level window's.
    std::function<void(StageConfig::ConfPtr, StageData::StageType)> SelectStage;
    // The reward panels'.
    std::function<bool(int32_t, SkillPtr)> FinishSkillReward;
    std::function<void(int32_t, SkillPtr)> FinishDoubleSkillReward;
    std::function<void()> SkipDoubleSkillReward;
    std::function<void(const SkillDic&, const std::string&)> FinishMultiSkillReward;
    std::function<void(const QVConfig::EquipData::CompEntity&)> FinishEquipReward;
    std::function<void()> FinishBattleShop;

    IBattleManager* battleManager = nullptr;
    Veltrane::Data::BattleData* battleData = nullptr;
    engine::Camera* battleCamera = nullptr;
};
