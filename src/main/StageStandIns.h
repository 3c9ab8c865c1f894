#pragma once

// What a stage flown by the program needs of subsystems that are not built yet, in their place: the
// battle's analytics written to the log, and the pilot seam that names the parkour course's runner.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/IActorModel.h"
#include "stage/BattleDataSeams.h"

namespace arclane {

using LinePrinter = std::function<void(const std::string&)>;

// Each analytics event becomes one line "analytics: <event> <arguments>", then goes on to `next` (the
// analytics facade in the program) when there is one.
class LogBattleAnalytics : public IBattleAnalytics {
public:
    explicit LogBattleAnalytics(LinePrinter print, std::shared_ptr<IBattleAnalytics> next = nullptr)
        : print_(std::move(print)), next_(std::move(next)) {}
    void TrackBattlePassWave(int32_t wave) override;
    void TrackStageBegin(int32_t stageId) override;
    void TrackStageFinish(int32_t stageId, bool isCompleted, int32_t reason) override;
    void TrackStageHeightestWave() override;
    void TrackWaveComplete(int32_t stageId, int32_t waveNum) override;
    void TrackBattleEventSelect(int32_t stageId, int32_t waveIndex, bool isEnter) override;
    void TrackRevive(int32_t stageId) override;
    void TrackDiamondCost(int32_t point, int32_t count, const std::string& extraData) override;
    void TrackGuideStagePassed(int32_t stageId) override;
    void TrackSweepActivity(int32_t activityId, int32_t levelId) override;
    void TrackStageLoading(int32_t stageId, const std::string& step, int64_t time) override;
    void TrackWithTime(const std::string& key, int64_t time) override;

private:
    LinePrinter print_;
    std::shared_ptr<IBattleAnalytics> next_;
};

// The pilot in use as the battle reads it: the pilot's id from the player's pilot model (the scripts',
// looked up each time), and the runner of the parkour course, the content's one runner template, for the
// scripts name their pilots by display text only. The pilot's shares of the fighter's sets stay out of the
// headless flights, as they were before the runner was needed: the flights keep flying the fighter they
// always flew.
class ActorModelStandIn : public IBattleActorModel {
public:
    explicit ActorModelStandIn(std::string runnerTemplate) : runnerTemplate_(std::move(runnerTemplate)) {}
    std::string GetUnitName(int32_t) override { return runnerTemplate_; }
    int32_t GetUsedActorId() override;
    void AddToUnitBattleAttr(int32_t, const UserEquippedData&, BattleAttr&) override {}
    void AddToESAttrs(int32_t, EmittingPartType, const UserEquippedData&, BattleAttr&, EmitAttr&) override {}
    void GetActivatedExtraSkill(int32_t, std::vector<BattleExtraSkill>&) override {}
    void AddToUnitSpecialAttr(int32_t, const UserEquippedData&, SpecialAttr&) override {}

private:
    std::string runnerTemplate_;
};

}  // namespace arclane
