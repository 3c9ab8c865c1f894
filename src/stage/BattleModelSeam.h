#pragma once

#include <memory>

#include "data/ModelRef.h"
#include "data/PrstRecords.h"
#include "stage/BattleDataSeams.h"
#include "stage/BattlingRecord.h"

class BattleModel;
class CommonModel;

// The player's battle model as the battle state sees it. The battling record crosses field by field: the
// battle's plain copy becomes the persisted record (the endless form for an endless copy) and back.
class BattleModelSeam : public IBattleStageModel {
public:
    BattleModelSeam(std::shared_ptr<BattleModel> model, std::shared_ptr<CommonModel> commonModel);

    static PrstData::InfBattlingPrstData ToPrstData(const BattlingRecord& record);
    // The endless fields are copied when the record is an endless one.
    static BattlingRecord ToRecord(const PrstData::BattlingPrstData& data);

    bool IsStageFinished(int32_t stageId) const override;
    int32_t GetTopFinishedStageId(StageMode stageMode) const override;
    int32_t SelectedStageID() const override;
    void SetSelectedStageID(int32_t value) override;
    int32_t SelectedEliteStageID() const override;
    void SetSelectedEliteStageID(int32_t value) override;
    // Spent when the diamonds held cover the count and the local count went down.
    bool ConsumeDiamondInBattle(int32_t count) override;
    void SetBattlingData(const BattlingRecord& record) override;
    void ClearBattlingStage(bool isAutoSave) override;
    void SettleBattle(IBattleData& battleData, bool isVictory, int32_t appointedStageId) override;
    const std::vector<int32_t>* GetWaveDropIds(int32_t waveIndex) const override;
    const std::vector<RmtUserData::LandDropItemData>* GetWaveLandDropItemsData(
        int32_t waveIndex) const override;
    const std::string& stageBattleId() const override;
    const std::vector<RmtUserData::DropIdValue>& stageDropIds() const override;
    const std::vector<RmtUserData::LandDropWaveData>& stageLandDropData() const override;

private:
    static void FillPrstData(const BattlingRecord& record, PrstData::BattlingPrstData& data);

    ModelRef<BattleModel> model_;
    ModelRef<CommonModel> commonModel_;
};
