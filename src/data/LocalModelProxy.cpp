/*
 * Applies the player's operations to the local records, with the models and events it inherits
 * from AbstractModelProxy. The stage, energy, reward and activity operations share one path: look
 * up the table row if one is needed, change the counts through CommonModel, EquipModel or
 * ModelData, raise the change events, then raise the operation's own result event. Listeners of
 * the result event therefore find the new values in place. A missing row ends the operation before
 * a count is changed.
 */
#include "data/LocalModelProxy.h"

#include "config/ActivityConfig.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "config/SevenDaysLoginConfig.h"
#include "config/StageConfig.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/LocalServiceModels.h"
#include "data/ModelSeams.h"
#include "data/SevenDaysLoginModel.h"
#include "engine/core/Debug.h"

using Veltrane::Data::ItemType;

namespace {
// An entity whose component the tables lack is left out with a red line; the rest of the grant goes on.
void Acquire(EquipModel& equipModel, const QVConfig::EquipData::CompEntity& entity) {
    try {
        equipModel.AcquireEquipEntity(entity);
    } catch (const std::exception& e) {
        engine::Debug::LogError("LocalModelProxy: equipment " + std::to_string(entity.compId) +
                                " is left out: " + e.what());
    }
}
}  // namespace

void LocalModelProxy::AddItemCount(int32_t type, int32_t count) {
    commonModel->AddItemCount(type, count, true);
    // The type can be anything here, so the event reports All instead of one item's flag.
    onItemDataChanged().Invoke(ItemChangeFlag::All);
}

void LocalModelProxy::AcquireEquipEntity(const QVConfig::EquipData::CompEntity& compEntity) {
    Acquire(*equipModel, compEntity);
    // Raised even when Acquire left the entity out, since it logs the failure and does not pass it
    // on.
    onEquipDataChanged().Invoke(EquipDataChangedFlag::Owned);
}

void LocalModelProxy::CollectReward(RewardType rewardType, bool byRv,
                                    const std::vector<QVConfig::ItemBundle>& items,
                                    const std::vector<QVConfig::EquipData::CompEntity>& equipComps,
                                    const std::vector<int32_t>& /*playerUpgData*/) {
    // A copy, because the input is const and the result event must report the counts after
    // doubling.
    std::vector<QVConfig::ItemBundle> granted = items;
    // A level-up's energy is the level's own: a video doubles everything else of it.
    if (byRv) {
        // Example: 10 energy and 50 diamonds taken by video become 10 and 100 for a player
        // upgrade, but 20 and 100 for another reward type.
        for (auto& item : granted) {
            const bool levelUpEnergy = rewardType == RewardType::PlayerUpgrade &&
                                       item.itemType == static_cast<int32_t>(ItemType::Energy);
            if (!levelUpEnergy) item.itemCount *= 2;
        }
    }
    for (const auto& item : granted) commonModel->AddItemCount(item.itemType, item.itemCount, true);
    // One event after the loop, so listeners see the finished totals and not a state between two
    // items.
    onItemDataChanged().Invoke(ItemChangeFlag::All);
    // Equipment is not doubled by a video.
    for (const auto& comp : equipComps) Acquire(*equipModel, comp);
    onEquipDataChanged().Invoke(EquipDataChangedFlag::Owned);
    onRewardCollected().Invoke(rewardType, granted, {});
}

void LocalModelProxy::CollectStageReward(int32_t stageRewardId, bool collectByRv) {
    const auto row = stageConfig ? stageConfig->GetStageRewardTemplate(stageRewardId) : nullptr;
    // Leaving here keeps stageRewardId where it was, so the reward is not passed over.
    if (!row) return;
    for (const auto& reward : row->rewards) {
        // The type comes from the bundle or, failing that, from its item id. A reward that
        // resolves to 0 is skipped and the others are still given.
        const int32_t type = ItemTypeOf(reward, "LocalModelProxy.CollectStageReward");
        if (type <= 0) continue;
        commonModel->AddItemCount(type, collectByRv ? reward.itemCount * 2 : reward.itemCount, true);
    }
    onItemDataChanged().Invoke(ItemChangeFlag::All);
    // Rewards are claimed in id order: after reward 5 the record points at 6, which
    // HaveGetAchieveReward then tests.
    modelData->SetStageRewardId(stageRewardId + 1);
    onCoreDataChanged().Invoke(CoreDataChangeFlag::StageReward);
    onStageRewardCollected().Invoke(stageRewardId, {}, collectByRv);
}

void LocalModelProxy::GetEnergy(EnergyAcquireWay acquireWay) {
    switch (acquireWay) {
        case EnergyAcquireWay::RewardedVideo:
            commonModel->AddItemCount(static_cast<int32_t>(ItemType::Energy), GameConst::ENERGY_FREE_COUNT,
                                      true);
            // A video's energy uses up one free refill: 3 left become 2.
            commonModel->SetRemainFreeEnergyCount(commonModel->RemainFreeEnergyCount() - 1);
            onRunningDataChanged().Invoke(RunningDataChangeFlag::RemainFreeEnergyCount);
            break;
        case EnergyAcquireWay::Diamond:
            commonModel->AddItemCount(static_cast<int32_t>(ItemType::Energy), GameConst::ENERGY_DIAMOND_COUNT,
                                      true);
            commonModel->ConsumeItem(static_cast<int32_t>(ItemType::Diamond), GameConst::ENERGY_DIAMOND_COST);
            // Raised here because the shared end of the method reports just Energy.
            onItemDataChanged().Invoke(ItemChangeFlag::Diamond);
            break;
        case EnergyAcquireWay::AutoRecover:
            commonModel->AddItemCount(static_cast<int32_t>(ItemType::Energy), 1, true);
            // Restamps the recovery time, so the next recovery is measured from this unit and not
            // from the one before.
            commonModel->SetLastPowerRcvrSec(CurrentAppData().NowUtcSec());
            break;
    }
    onItemDataChanged().Invoke(ItemChangeFlag::Energy);
    onEnergyGot().Invoke(acquireWay);
}

void LocalModelProxy::PurchaseActivityCount(int32_t activityId) {
    const auto def = activityConfig ? activityConfig->GetActivityDef(activityId) : nullptr;
    if (!def) {
        engine::Debug::LogError("LocalModelProxy: no activity " + std::to_string(activityId) +
                                " to buy a count of; nothing changed");
        return;
    }
    // An empty price means the purchase is free; the count below still goes up.
    if (!def->countPurchaseConsume.empty()) {
        commonModel->ConsumeItem(def->countPurchaseConsume);
        onItemDataChanged().Invoke(ItemChangeFlag::All);
    }
    // The record is a copy, so the new count goes back through the setter: 2 becomes 3, and an
    // activity without a record starts at 1. HasActivityEnterChance subtracts purchases from
    // entries, which makes each purchase worth one more entry.
    const auto record = modelData->GetActivityRecord(activityId);
    modelData->SetActivityPurchasedCount(activityId, record ? record->purchasedCount + 1 : 1);
    onActivityInfosChanged().Invoke();
    onActivityCountPurchased().Invoke(activityId);
}

void LocalModelProxy::EnterActivity(int32_t activityId, int32_t stageId, bool isSweep) {
    const auto def = activityConfig ? activityConfig->GetActivityDef(activityId) : nullptr;
    if (!def) {
        engine::Debug::LogError("LocalModelProxy: no activity " + std::to_string(activityId) +
                                " to enter; nothing changed");
        return;
    }
    // Without an entering cost the activity is entered for nothing.
    if (def->enterConsume.empty()) {
        engine::Debug::LogError("ActivityData.Def dont have enterConsume");
    } else {
        commonModel->ConsumeItem(static_cast<int32_t>(ItemType::Energy), def->enterConsume.front().itemCount);
        onItemDataChanged().Invoke(ItemChangeFlag::Energy);
    }
    const auto record = modelData->GetActivityRecord(activityId);
    // Entry count and time are stored in one call, so they are saved together.
    modelData->SetActivityRecord(activityId, record ? record->enterCount + 1 : 1,
                                 CurrentAppData().NowUtcSec());
    onActivityInfosChanged().Invoke();
    onActivityEntered().Invoke(activityId, stageId, isSweep);
}

void LocalModelProxy::SubmitUserFeedback(const std::string& /*emailAddr*/, const std::string& /*content*/) {
    // Without a registered controller nothing is shown.
    if (auto controller = FindSeam<IGameController>()) controller->ShowTipsText(kNoInternetTip);
}

void LocalModelProxy::ClaimSevenDaysLoginReward(int32_t day, bool byRv) {
    onReceiveSevenDaysRewardEvent().Invoke(day, byRv, {}, true);
    const auto def = sevenDaysLoginModel && sevenDaysLoginModel->config
                         ? sevenDaysLoginModel->config->GetSevenDaysDef(day)
                         : nullptr;
    if (!def) {
        engine::Debug::LogError("LocalModelProxy: no seven-day reward for day " + std::to_string(day));
        return;
    }
    // A list of its own keeps the table row unchanged when the video's extra reward is added and
    // the fighters are converted.
    std::vector<QVConfig::ItemDropBundle> rewards{def->rewards};
    if (byRv) rewards.push_back(def->extraRewards);
    // Has to come before the grant, which hands out whatever the list holds by then.
    fighterModel->CheckAndTransferFighterToPieces(rewards);
    GainItemDropBundlesAndNotifyChanged(rewards);
    // Recorded after the grant; the early return above leaves the day unclaimed.
    sevenDaysLoginModel->RecordClaimedReward(day);
}
