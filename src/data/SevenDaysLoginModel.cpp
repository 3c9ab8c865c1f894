/*
 * Works out from the stored seven-day record whether a reward is waiting, and advances or claims
 * days on a local copy that is written back through the hub. Init must run first, as it sets the
 * hub the other methods use.
 */
#include "data/SevenDaysLoginModel.h"

#include <algorithm>

#include "config/SevenDaysLoginConfig.h"
#include "data/IModelProxy.h"
#include "data/ModelData.h"
#include "foundation/GameContext.h"

void SevenDaysLoginModel::DeclareInjection(InjectionTable<SevenDaysLoginModel>& t) {
    t.Inject<IModelProxy>("modelProxy", &SevenDaysLoginModel::modelProxy);
    t.Inject<SevenDaysLoginConfig>("config", &SevenDaysLoginModel::config);
}

void SevenDaysLoginModel::Init(std::shared_ptr<ModelData> hub) {
    GameContext::Resolve(this);
    modelData = std::move(hub);
}

bool SevenDaysLoginModel::HasAvaliableReward() {
    // The stored record as it is: asking must not make one.
    const PrstData::SevenDaysLoginRecord& record = modelData->running().sevenDaysLoginRecord;
    if (record.currentDay <= 0) return false;
    // Only days both reached and listed count: currentDay 3 with entries 1, 1, 0, 0 checks three
    // and finds the third unclaimed.
    const size_t days = std::min(static_cast<size_t>(record.currentDay), record.claimedRewards.size());
    for (size_t i = 0; i < days; ++i)
        if (record.claimedRewards[i] == 0) return true;
    return false;
}

void SevenDaysLoginModel::UpdateSevenDaysLoginRecord() {
    PrstData::SevenDaysLoginRecord record;
    if (modelData->GetSevenDaysLoginRecord(record)) return;
    if (record.currentDay < static_cast<int32_t>(record.claimedRewards.size())) record.currentDay += 1;
    modelData->SetSevenDaysLoginRecord(record);
}

void SevenDaysLoginModel::RecordClaimedReward(int32_t day) {
    PrstData::SevenDaysLoginRecord record;
    modelData->GetSevenDaysLoginRecord(record);
    // Days count from 1, so day 3 marks index 2; with an empty list every day is ignored.
    if (day < 1 || day > static_cast<int32_t>(record.claimedRewards.size())) return;
    record.claimedRewards[static_cast<size_t>(day - 1)] = 1;
    modelData->SetSevenDaysLoginRecord(record);
}
