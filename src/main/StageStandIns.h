#pragma once

// What a stage flown by the program needs of subsystems that are not built yet, in their place: the stage
// side of the hub's model proxy, the battle's analytics written to the log, a recorder of what the battle
// model is handed at settlement (every call passes on to the player's real battle model), and a view binder
// that leaves the level window's record as made (the pilot answers the battle's screens).

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/IActorModel.h"
#include "stage/BattleDataSeams.h"
#include "stage/IViewBinder.h"

namespace Veltrane::Data {
class BattleData;
}
using BattleData = Veltrane::Data::BattleData;

namespace arclane {

using LinePrinter = std::function<void(const std::string&)>;

// Each analytics event becomes one line "analytics: <event> <arguments>".
class LogBattleAnalytics : public IBattleAnalytics {
public:
    explicit LogBattleAnalytics(LinePrinter print) : print_(std::move(print)) {}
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
};

// What SettleBattle received, in the words the program prints.
struct Settlement {
    bool victory = false;
    int32_t stageId = 0;
    int32_t failedReason = 0;  // BattleData::FailedReason; meaningful when lost
    int32_t wavesReached = 0;  // the current wave's number (index + 1)
    int32_t waveTotals = 0;
    int32_t level = 0;
    int32_t experience = 0;
    // "type:id x count" per collected bundle, in collection order; equipment and gems on their own.
    std::vector<std::string> items;
    std::vector<std::string> equipment;
    std::vector<std::string> gems;

    // The settlement lines (without the revival count, which the pilot knows).
    std::vector<std::string> Lines() const;
    // `full`, when given, adds what the settle interface does not carry (level and failure reason).
    static Settlement Of(IBattleData& data, const BattleData* full, bool isVictory, int32_t appointedStageId);
};

// Passes every call on to the player's battle model; SettleBattle is recorded first.
class SettlementRecorder : public IBattleStageModel {
public:
    explicit SettlementRecorder(std::shared_ptr<IBattleStageModel> inner) : inner_(std::move(inner)) {}

    // The stage's own battle data, read beside the settle interface; may stay unset.
    const BattleData* battle = nullptr;
    const std::optional<Settlement>& settlement() const { return settlement_; }
    int32_t recordsSaved() const { return recordsSaved_; }
    int32_t recordsCleared() const { return recordsCleared_; }

    bool IsStageFinished(int32_t stageId) const override { return inner_->IsStageFinished(stageId); }
    int32_t GetTopFinishedStageId(StageMode stageMode) const override {
        return inner_->GetTopFinishedStageId(stageMode);
    }
    int32_t SelectedStageID() const override { return inner_->SelectedStageID(); }
    void SetSelectedStageID(int32_t value) override { inner_->SetSelectedStageID(value); }
    int32_t SelectedEliteStageID() const override { return inner_->SelectedEliteStageID(); }
    void SetSelectedEliteStageID(int32_t value) override { inner_->SetSelectedEliteStageID(value); }
    bool ConsumeDiamondInBattle(int32_t count) override { return inner_->ConsumeDiamondInBattle(count); }
    void SetBattlingData(const BattlingRecord& record) override {
        ++recordsSaved_;
        inner_->SetBattlingData(record);
    }
    void ClearBattlingStage(bool isAutoSave) override {
        ++recordsCleared_;
        inner_->ClearBattlingStage(isAutoSave);
    }
    void SettleBattle(IBattleData& battleData, bool isVictory, int32_t appointedStageId) override;
    const std::vector<int32_t>* GetWaveDropIds(int32_t waveIndex) const override {
        return inner_->GetWaveDropIds(waveIndex);
    }
    const std::vector<RmtUserData::LandDropItemData>* GetWaveLandDropItemsData(
        int32_t waveIndex) const override {
        return inner_->GetWaveLandDropItemsData(waveIndex);
    }
    const std::string& stageBattleId() const override { return inner_->stageBattleId(); }
    const std::vector<RmtUserData::DropIdValue>& stageDropIds() const override {
        return inner_->stageDropIds();
    }
    const std::vector<RmtUserData::LandDropWaveData>& stageLandDropData() const override {
        return inner_->stageLandDropData();
    }

private:
    std::shared_ptr<IBattleStageModel> inner_;
    std::optional<Settlement> settlement_;
    int32_t recordsSaved_ = 0;
    int32_t recordsCleared_ = 0;
};

// The pilot in use as the battle reads it: the pilot's id from the player's pilot model (the scripts'),
// and the runner of the parkour course, the content's one runner template, for the scripts name their
// pilots by display text only. The pilot's shares of the fighter's sets stay out of the headless flights,
// as they were before the runner was needed: the flights keep flying the fighter they always flew.
class ActorModelStandIn : public IBattleActorModel {
public:
    ActorModelStandIn(std::shared_ptr<IActorModel> inner, std::string runnerTemplate)
        : inner_(std::move(inner)), runnerTemplate_(std::move(runnerTemplate)) {}
    std::string GetUnitName(int32_t) override { return runnerTemplate_; }
    int32_t GetUsedActorId() override { return inner_ ? inner_->GetUsedActorId() : 1; }
    void AddToUnitBattleAttr(int32_t, const UserEquippedData&, BattleAttr&) override {}
    void AddToESAttrs(int32_t, EmittingPartType, const UserEquippedData&, BattleAttr&, EmitAttr&) override {}
    void GetActivatedExtraSkill(int32_t, std::vector<BattleExtraSkill>&) override {}
    void AddToUnitSpecialAttr(int32_t, const UserEquippedData&, SpecialAttr&) override {}

private:
    std::shared_ptr<IActorModel> inner_;
    std::string runnerTemplate_;
};

class PassThroughViewBinder : public IViewBinder {
public:
    void Bind(LevelSelectProperties&) override {}
};

}  // namespace arclane
