/*
 * Forwards the hub's stage calls to the single StageController and reads the running battle from
 * its battleData. The controller is looked up on each call and not cached, so calls are allowed
 * before one exists: commands then do nothing, and queries answer false, 0, null or an empty list.
 */
#include "app/hub/StageControllerHubStage.h"

#include "engine/render/Camera.h"
#include "stage/BattleData.h"
#include "stage/StageController.h"

namespace {

// Null with no controller or no battle data. The pointer is borrowed from the controller, so
// callers use it within one call and do not keep it.
BattleData* RunningBattle() {
    StageController* stage = StageController::Instance();
    return stage == nullptr ? nullptr : stage->battleData.get();
}

}  // namespace

bool StageControllerHubStage::IsInfiniteStage() {
    BattleData* battle = RunningBattle();
    return battle != nullptr && battle->IsInfiniteStage();
}

int32_t StageControllerHubStage::CurrStageDefId() {
    BattleData* battle = RunningBattle();
    if (battle == nullptr) return 0;
    // The two kinds keep their definitions in separate fields, so the kind is asked first. An
    // endless battle whose definition is not set answers 0 rather than falling back to the normal
    // stage's id.
    if (battle->IsInfiniteStage()) return battle->currInfStageConf ? battle->currInfStageConf->id : 0;
    return battle->currStageConf ? battle->currStageConf->id : 0;
}

StageConfig::ConfPtr StageControllerHubStage::currStageConf() {
    BattleData* battle = RunningBattle();
    return battle == nullptr ? nullptr : battle->currStageConf;
}

bool StageControllerHubStage::MapAsksCullingReset() {
    BattleData* battle = RunningBattle();
    return battle != nullptr && battle->currMapSettings.isNeedResetCameraCulling;
}

void StageControllerHubStage::SelectStage(StageConfig::ConfPtr stage, StageData::StageType stageType) {
    if (StageController* controller = StageController::Instance())
        controller->SelectStage(std::move(stage), stageType);
}

void StageControllerHubStage::SelectStage(StageConfig::InfiniteConfPtr stage) {
    if (StageController* controller = StageController::Instance()) controller->SelectStage(std::move(stage));
}

void StageControllerHubStage::SetStageResourceLoadFinished(std::function<void()> action) {
    // Replaces a callback set before; without a controller the action is dropped and never runs.
    if (StageController* controller = StageController::Instance())
        controller->StageResourceLoadFinished = std::move(action);
}

void StageControllerHubStage::LoadStage(const BattlingRecord* record) {
    if (StageController* controller = StageController::Instance()) controller->LoadStage(record);
}

void StageControllerHubStage::ClearStage() {
    if (StageController* controller = StageController::Instance()) controller->ClearStage();
}

void StageControllerHubStage::RestartStage() {
    if (StageController* controller = StageController::Instance()) controller->RestartStage();
}

void StageControllerHubStage::SweepStage(int32_t activityId, int32_t selectedId) {
    if (StageController* controller = StageController::Instance())
        controller->SweepStage(activityId, selectedId);
}

void StageControllerHubStage::EnableStageCamera() {
    StageController* controller = StageController::Instance();
    if (controller != nullptr && controller->stageCamera) controller->stageCamera->SetEnabled(true);
}

std::vector<QVConfig::ItemDropBundle> StageControllerHubStage::BattleDrops() {
    // The bundles are copied out in the iteration order of battleIDBDic, and their keys are left
    // behind.
    std::vector<QVConfig::ItemDropBundle> drops;
    if (BattleData* battle = RunningBattle())
        for (const auto& entry : battle->battleIDBDic) drops.push_back(entry.second);
    return drops;
}
