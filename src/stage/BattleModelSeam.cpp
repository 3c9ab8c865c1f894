/*
 * Translates between the battle's plain record and the persisted one, and forwards the remaining
 * calls to the battle model. Saving runs through FillPrstData for the fields both kinds of battle
 * share, and ToPrstData adds the endless pools and places on top; ToRecord does the reverse. A
 * field added to the record has to be added in both directions, or it is lost on resume. The
 * common model serves only the diamond check.
 */
#include "stage/BattleModelSeam.h"

#include "data/BattleModel.h"
#include "data/CommonModel.h"

BattleModelSeam::BattleModelSeam(std::shared_ptr<BattleModel> model, std::shared_ptr<CommonModel> commonModel)
    : model_(std::move(model)), commonModel_(std::move(commonModel)) {}

// Expects a freshly made target: the equipment and gem lists are appended to, so filling the same
// data twice would double them, while the other fields are simply overwritten.
void BattleModelSeam::FillPrstData(const BattlingRecord& record, PrstData::BattlingPrstData& data) {
    data.ver = record.ver;
    data.stageId = record.stageId;
    data.waveIndex = record.waveIndex;
    data.stageLevel = record.stageLevel;
    data.revivalCount = record.revivalCount;
    data.playerHP = record.playerHP;
    data.playerHPMax = record.playerHPMax;
    data.items = record.items;
    for (const BattlingRecord::EquipItem& item : record.equipItems) {
        PrstData::BattlingEquipItemBundle bundle;
        bundle.compId = item.compId;
        bundle.itemCount = item.itemCount;
        bundle.lv = item.lv;
        bundle.gr = item.gr;
        data.equipItems.push_back(bundle);
    }
    for (const BattlingRecord::GemItem& item : record.gemItems) {
        PrstData::GemBundle bundle;
        bundle.compId = item.compId;
        bundle.itemCount = item.itemCount;
        data.gemItems.push_back(bundle);
    }
    data.usedSkills = record.usedSkills;
    data.dropsumes = record.dropsumes;
    data.destroyBattleUnitIds = record.destroyBattleUnitIds;
    data.prebattleInfo = record.prebattleInfo;
}

// Gives the endless form whatever the record holds, so the caller has to check the kind first, as
// SetBattlingData does.
PrstData::InfBattlingPrstData BattleModelSeam::ToPrstData(const BattlingRecord& record) {
    PrstData::InfBattlingPrstData data(record.savedKey);
    FillPrstData(record, data);
    data.equipPool.assign(record.equipPool.begin(), record.equipPool.end());
    data.entryEquipPool.assign(record.entryEquipPool.begin(), record.entryEquipPool.end());
    for (const BattlingRecord::UsedEquip& used : record.usedEquips)
        data.usedEquips.emplace_back(used.placeID, used.compEntityID);
    return data;
}

BattlingRecord BattleModelSeam::ToRecord(const PrstData::BattlingPrstData& data) {
    // The object's real type decides the kind, not a stored field: the cast gives null for an
    // ordinary record. The key chosen from it below marks the plain copy as endless or ordinary.
    const auto* inf = dynamic_cast<const PrstData::InfBattlingPrstData*>(&data);
    BattlingRecord record(inf ? BattlingRecord::kInfSavedKey : BattlingRecord::kSavedKey);
    record.ver = data.ver;
    record.stageId = data.stageId;
    record.waveIndex = data.waveIndex;
    record.stageLevel = data.stageLevel;
    record.revivalCount = data.revivalCount;
    record.playerHP = data.playerHP;
    record.playerHPMax = data.playerHPMax;
    record.items = data.items;
    for (const PrstData::BattlingEquipItemBundle& item : data.equipItems)
        record.equipItems.push_back({item.compId, item.itemCount, item.lv, item.gr});
    for (const PrstData::GemBundle& item : data.gemItems)
        record.gemItems.push_back({item.compId, item.itemCount});
    record.usedSkills = data.usedSkills;
    record.dropsumes = data.dropsumes;
    record.destroyBattleUnitIds = data.destroyBattleUnitIds;
    record.prebattleInfo = data.prebattleInfo;
    // An ordinary record has no pools or worn places, so those lists stay empty in the copy.
    if (inf) {
        record.equipPool.assign(inf->equipPool.begin(), inf->equipPool.end());
        record.entryEquipPool.assign(inf->entryEquipPool.begin(), inf->entryEquipPool.end());
        for (const PrstData::EquipUsedRecord& used : inf->usedEquips)
            record.usedEquips.push_back({used.placeID, used.compEntityID});
    }
    return record;
}

bool BattleModelSeam::IsStageFinished(int32_t stageId) const { return model_->IsStageFinished(stageId); }

int32_t BattleModelSeam::GetTopFinishedStageId(StageMode stageMode) const {
    return model_->GetTopFinishedStageId(stageMode);
}

int32_t BattleModelSeam::SelectedStageID() const { return model_->SelectedStageID(); }

void BattleModelSeam::SetSelectedStageID(int32_t value) { model_->SetSelectedStageID(value); }

int32_t BattleModelSeam::SelectedEliteStageID() const { return model_->SelectedEliteStageID(); }

void BattleModelSeam::SetSelectedEliteStageID(int32_t value) { model_->SetSelectedEliteStageID(value); }

// The model's call is not asked for a result; success is read from the balance instead. With 50
// diamonds and a count of 30, a drop to 20 returns true and an unchanged 50 returns false. A
// balance equal to the count is enough, while a count of zero or less, or a missing common model,
// fails before anything is spent.
bool BattleModelSeam::ConsumeDiamondInBattle(int32_t count) {
    if (count <= 0 || !commonModel_) return false;
    const int32_t before = commonModel_->DiamondCount();
    if (before < count) return false;
    model_->ConsumeDiamondInBattle(count);
    return commonModel_->DiamondCount() < before;
}

// The two kinds need separate branches: an ordinary battle passed through ToPrstData would take
// the endless type, and ToRecord would then read it back as an endless battle.
void BattleModelSeam::SetBattlingData(const BattlingRecord& record) {
    if (record.IsInfinite()) {
        model_->SetBattlingData(ToPrstData(record));
    } else {
        PrstData::BattlingPrstData data(record.savedKey);
        FillPrstData(record, data);
        model_->SetBattlingData(data);
    }
}

void BattleModelSeam::ClearBattlingStage(bool isAutoSave) { model_->ClearBattlingStage(isAutoSave); }

void BattleModelSeam::SettleBattle(IBattleData& battleData, bool isVictory, int32_t appointedStageId) {
    model_->SettleBattle(battleData, isVictory, appointedStageId);
}

// The model's pointer is handed on unchanged, so the list still belongs to the model and the
// caller must not free it.
const std::vector<int32_t>* BattleModelSeam::GetWaveDropIds(int32_t waveIndex) const {
    return model_->GetWaveDropIds(waveIndex);
}

const std::vector<RmtUserData::LandDropItemData>* BattleModelSeam::GetWaveLandDropItemsData(
    int32_t waveIndex) const {
    return model_->GetWaveLandDropItemsData(waveIndex);
}

// Refers to the model's own field, as do the two getters below, so a caller that needs the value
// to stay fixed has to copy it.
const std::string& BattleModelSeam::stageBattleId() const { return model_->stageBattleId; }

const std::vector<RmtUserData::DropIdValue>& BattleModelSeam::stageDropIds() const {
    return model_->stageDropIds;
}

const std::vector<RmtUserData::LandDropWaveData>& BattleModelSeam::stageLandDropData() const {
    return model_->stageLandDropData;
}
