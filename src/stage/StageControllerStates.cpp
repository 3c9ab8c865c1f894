// The stage's per-frame update, its state machine and waves, and the unit events.

#include "stage/StageController.h"

void StageController::Update() {}
void StageController::UpdateState(float) {}
void StageController::UpdateWave(float) {}
void StageController::CommitWave() {}
void StageController::HandleWaveCleared() {}
bool StageController::IsWaveFinished() { return false; }
bool StageController::IsWaveOutTimeLimit() const { return false; }
bool StageController::IsWaveTimeout() const { return false; }
bool StageController::IsWaveUnitsDestroy() const { return false; }
bool StageController::IsWaveUnitsCleared() const { return false; }
void StageController::ApplyWaveEnteringState() {}
void StageController::EnterSurpriseWave(const WaveConf&) {}
void StageController::EnterBossWave(const WaveConf&, bool) {}
void StageController::FinishSurpriseWave() {}
void StageController::FinishNonsurpriseWave() {}
void StageController::HandleSurpriseWaveFinish() {}
void StageController::ApplyNormalState() {}
void StageController::ApplyEnteringState() {}
void StageController::ApplyVictoryState() {}
void StageController::ApplyFailedState(FailedReason) {}
void StageController::FinishStage() {}
void StageController::ChooseStart() {}
void StageController::GoToReady() {}
void StageController::WaveFinishingNextStep() {}
void StageController::StartEnteredWave() {}
void StageController::TestWaveEnd() {}

void StageController::OnBattleEntityHPChanged(BattleUnit*, BattleEntity*, DamageInfo) {}
void StageController::OnBattleEntityDamageDodged(BattleUnit*, BattleEntity*, bool) {}
void StageController::OnBattleUnitRevival(BattleUnit*) {}
void StageController::OnBattleUnitBeginToDied(BattleUnit*) {}
void StageController::OnBattleEntityDestroy(BattleEntity*) {}
void StageController::OnItemCollided(BattleItem*) {}
void StageController::OnFuryTimeChanged(BattleUnit*, float) {}
void StageController::OnBattleUnitGenerated(int32_t, BattleUnit*) {}
void StageController::OnBattleUnitSleep(BattleUnit*) {}
