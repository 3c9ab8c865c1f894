// In-battle rewards, revival and skill releases: the reward and revival states and the operations the
// battle screens call.

#include "stage/StageController.h"

bool StageController::FinishSkillReward(int32_t, SkillPtr) { return false; }
void StageController::FinishDoubleSkillReward(int32_t, SkillPtr) {}
void StageController::SkipDoubleSkillReward() {}
void StageController::FinishMultiSkillReward(const SkillDic&, const std::string&) {}
void StageController::FinishEquipReward(const CompEntity&) {}
void StageController::FinishBattleShop() {}
bool StageController::RevivalPlayer(float) { return true; }
bool StageController::DiamondRevivalPlayer() { return false; }
bool StageController::SetStageFailed() { return true; }
void StageController::ReleaseUltimateSkill(UltimateSkillData*) {}
void StageController::ReleaseActiveSkill(InternalSkillData*) {}
void StageController::HandleEnterBattleAction() {}
void StageController::AcquireSkillRewardItem() {}
void StageController::FinishGuideStage() {}
engine::Routine StageController::FinishGuideStageRoutine() { co_return; }
void StageController::ApplyPrepareSkillSelectState(RewardSource) {}
void StageController::ApplyWaitSkillSelectState() {}
void StageController::ApplyWaitEquipSelectState() {}
void StageController::ApplyWaitRevivalState(bool, float) {}
void StageController::UpdatePrepareSkillSelect() {}
void StageController::UpdateWaitSkillSelect() {}
