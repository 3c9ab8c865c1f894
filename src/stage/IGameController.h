#pragma once

// What the stage side calls of the game controller: battle entry, the battle and settlement views, sounds,
// the camera-culling fixer and the box-transport scene. The game controller of the start-up and hub layer
// implements it and registers it in the service locator under IStageGameController (and under the player
// data's IGameController, which this extends: the tip and reward calls are the same controller's). The
// stage finds it absent until then and skips the call.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/BattleSeams.h"
#include "config/ItemDropBundle.h"
#include "config/StageData.h"
#include "data/ModelSeams.h"
#include "stage/IBattleSkillSelector.h"

class IStageGameController : public IGameController {
public:
    using SkillPtr = IBattleSkillSelector::SkillPtr;

    // Enters the selected stage: loads it, or asks the server first for main and tower stages.
    virtual void EnterBattle() = 0;
    // The endless-mode equipment panel and battle shop.
    virtual void ShowBattleEquipView() = 0;
    virtual void ShowBattleShopView() = 0;
    // With the flag the extra (free) revival is offered, without it the diamond and video revivals.
    virtual void ShowBattleRevivalView(bool flag, float revivalHpPct) = 0;
    virtual void ShowBattleSkillDoubleView(int32_t doubleCardId, SkillPtr doubleSkill) = 0;
    // Counts a refresh offer in the battle data and shows the skill-card panel of the source.
    virtual void ShowBattleSkillView(RewardSource source) = 0;
    virtual void ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>& stageRewardItems) = 0;
    virtual void ShowBattleFailedView() = 0;
    // Closes every visible window and opens the battle main window.
    virtual void ShowBattleView() = 0;
    // Screen ids may be empty: no trigger screen, or no current screen.
    virtual void ShowRateWindow(int32_t battleWinStageId, int32_t newUnlockStageID,
                                const std::string& triggerScreenId, const std::string& curScreenId) = 0;
    virtual void ShowStageUnlockView(const StageData::Conf& stage, const std::string& triggerScreenId,
                                     const std::string& curScreenId) = 0;
    // The sweep result view with the battle data's collected drops.
    virtual void ShowSweepView(int32_t activityId) = 0;
    // Music or sound by the template's type; an id without a template does nothing.
    virtual void PlaySound(int32_t id) = 0;
    virtual void PreLoadSound(int32_t id) = 0;
    virtual void ActiveCameraCulling(bool isOn) = 0;
    // Entering and leaving the box-transport mode.
    virtual void EnterTugScene() = 0;
    virtual void ExitTugScene() = 0;
};
