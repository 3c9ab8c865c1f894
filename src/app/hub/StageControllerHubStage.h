#pragma once

#include <functional>
#include <vector>

#include "app/hub/HubSeams.h"

// The hub's stage seam over the stage controller's single instance; without an instance every call does
// nothing and every read answers none.
class StageControllerHubStage : public IHubStage {
public:
    bool IsInfiniteStage() override;
    int32_t CurrStageDefId() override;
    StageConfig::ConfPtr currStageConf() override;
    bool MapAsksCullingReset() override;
    void SelectStage(StageConfig::ConfPtr stage, StageData::StageType stageType) override;
    void SelectStage(StageConfig::InfiniteConfPtr stage) override;
    void SetStageResourceLoadFinished(std::function<void()> action) override;
    void LoadStage(const BattlingRecord* record) override;
    void ClearStage() override;
    void RestartStage() override;
    void SweepStage(int32_t activityId, int32_t selectedId) override;
    void EnableStageCamera() override;
    std::vector<QVConfig::ItemDropBundle> BattleDrops() override;
};
