/*
 * Carries out the battle service's operations directly on the local models instead of asking a
 * server. Each operation first looks up the models it needs, changes them, and then raises the
 * proxy's events so that listeners read the new state. EnterBattle charges the stage's cost and
 * resets the battle plan, and SettleBattleStage books the rewards and the stage record that
 * BattleModel built for a finished battle.
 */
#include "data/BattleServiceLocal.h"

#include "config/ActivityConfig.h"
#include "config/GameConst.h"
#include "config/ItemType.h"
#include "config/StageConfig.h"
#include "config/StageData.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/EquipModel.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/LocalServiceModels.h"
#include "data/ModelData.h"
#include "data/PrstDataUtil.h"
#include "engine/core/Debug.h"

using Veltrane::Data::ItemType;

std::shared_ptr<BattleService> BattleService::CreateLocalInstance() {
    return std::make_shared<BattleServiceLocal>();
}

void BattleServiceLocal::ConsumeDiamondInBattle(int32_t count) {
    auto common = LocalServiceModel<CommonModel>("BattleServiceLocal.ConsumeDiamondInBattle");
    auto proxy = LocalServiceModel<IModelProxy>("BattleServiceLocal.ConsumeDiamondInBattle");
    // Both are checked before anything is spent, so a diamond is never consumed without its change
    // event.
    if (!common || !proxy) return;
    common->ConsumeItem(static_cast<int32_t>(ItemType::Diamond), count);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::Diamond);
}

void BattleServiceLocal::ConsumeEnergyForStage(int32_t count) {
    auto common = LocalServiceModel<CommonModel>("BattleServiceLocal.ConsumeEnergyForStage");
    auto proxy = LocalServiceModel<IModelProxy>("BattleServiceLocal.ConsumeEnergyForStage");
    if (!common || !proxy) return;
    common->ConsumeItem(static_cast<int32_t>(ItemType::Energy), count);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::Energy);
}

void BattleServiceLocal::EnterBattle(int32_t stageId) {
    const char* op = "BattleServiceLocal.EnterBattle";
    auto proxy = LocalServiceModel<IModelProxy>(op);
    // The answer travels through the proxy, so without it there is nobody to tell. Any later
    // failure still reaches the reply at the end with entered false.
    if (!proxy) return;
    auto common = LocalServiceModel<CommonModel>(op);
    auto battle = LocalServiceModel<BattleModel>(op);
    auto stages = LocalServiceModel<StageConfig>(op);
    bool entered = false;
    if (common && battle && stages) {
        StageConfig::ConfPtr row;
        // The ordinary table is searched first and the tower table only if the id is absent there.
        // An entry found with a null row is treated like an unknown stage.
        if (auto it = stages->stageDic.find(stageId); it != stages->stageDic.end())
            row = it->second;
        else if (auto tower = stages->towerStageDic.find(stageId); tower != stages->towerStageDic.end())
            row = tower->second;
        if (!row) {
            engine::Debug::LogError(std::string(op) + ": stage " + std::to_string(stageId) +
                                    " is not in the stage tables; not entered");
        } else if (const QVConfig::ItemBundle& cost = row->runConsume;
                   cost.itemCount > 0 && common->GetItemCount(cost.itemType) < cost.itemCount) {
            engine::Debug::LogWarning(std::string(op) + ": stage " + std::to_string(stageId) + " costs " +
                                      std::to_string(cost.itemCount) + " of item " +
                                      std::to_string(cost.itemType) + ", " +
                                      std::to_string(common->GetItemCount(cost.itemType)) +
                                      " owned; not entered");
        } else {
            // cost is declared in the condition above and stays in scope here. Owning exactly the
            // price is enough, and a count of 0 makes the stage free. The limit test must come
            // before ConsumeItem, since the energy is lower afterwards; when it is already under
            // the limit, the running recovery time is left alone.
            if (cost.itemCount > 0) {
                // Energy leaving its limit regains from this moment on, as the hub's countdown counts.
                if (cost.itemType == static_cast<int32_t>(ItemType::Energy) &&
                    common->EnergyCount() >= GameConst::ENERGY_LIMIT)
                    common->SetLastPowerRcvrSec(CurrentAppData().NowUtcSec());
                common->ConsumeItem(cost.itemType, cost.itemCount);
                proxy->onItemDataChanged().Invoke(cost.itemType == static_cast<int32_t>(ItemType::Energy)
                                                      ? ItemChangeFlag::Energy
                                                      : ItemChangeFlag::All);
            }
            // No plan of an earlier battle may hand its drops to this one.
            battle->SetPrebattleData(RmtUserData::PrebattleInfo{});
            entered = true;
        }
    }
    // Raised for success and refusal alike, so a caller waiting on the reply always gets one once
    // the proxy was found.
    proxy->onEnterBattleResponded().Invoke(stageId, entered);
}

void BattleServiceLocal::SettleBattleStage(const RmtUserData::BattleSettleStageInfo& info) {
    const char* op = "BattleServiceLocal.SettleBattleStage";
    auto common = LocalServiceModel<CommonModel>(op);
    auto battle = LocalServiceModel<BattleModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    // Nothing is booked unless all three are present, which avoids granting rewards without a
    // stage record.
    if (!common || !battle || !proxy) return;

    // Only a victory counts towards an activity, and only when the stage id maps to one. A missing
    // activity table or hub skips this step and the rewards are still granted.
    if (info.is_victory) {
        auto activities = FindSeam<ActivityConfig>();
        auto hub = PrstDataUtil::GetModelData();
        int32_t activityId = 0;
        if (activities && hub && activities->GetActivityIdFromStageId(info.stage_id, activityId)) {
            hub->SetActivityCompleteCount(activityId);
            proxy->onActivityInfosChanged().Invoke();
        }
    }
    PrstDataUtil::AddItemDataToLocal(info.acquired_items, *common);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    if (!info.acquired_equip_comps.empty()) {
        // The equipment model is looked up only when there is something to add. If it is missing,
        // this part and its event are skipped and the rest of the settlement continues; gems work
        // the same way.
        if (auto equip = LocalServiceModel<EquipModel>(op)) {
            PrstDataUtil::AddEquipData(info.acquired_equip_comps, *equip);
            proxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::Owned);
        }
    }
    if (!info.acquired_gem_comps.empty()) {
        if (auto gem = LocalServiceModel<GemModel>(op)) {
            PrstDataUtil::AddGemData(info.acquired_gem_comps, *gem);
            proxy->onGemDataChanged().Invoke(GemDataChangedFlag::Owned);
        }
    }
    common->IncreaseExp(info.acquired_exp);

    PrstData::StageRecord record;
    record.stageID = info.stage_id;
    const auto waveCount = info.stage_tmpl && info.stage_tmpl->waveId
                               ? static_cast<int32_t>(info.stage_tmpl->waveId->size())
                               : 0;
    // With a template of 5 waves, 5 passed waves finish the stage and 4 do not. Without a template
    // the stage is not marked finished here, but SetStageRecord keeps a finished flag earned
    // earlier.
    record.isFinished = info.stage_tmpl != nullptr && info.passed_wave_count >= waveCount;
    record.waveHighest = info.passed_wave_count;
    record.isSettled = true;
    battle->SetStageRecord(record, true);
    // One call settles one battle, so the count rises by one, after the record is saved.
    battle->CountAcknowledgedSettles(1);
    // SetStageRecord has already announced the stage progress; this event adds the experience and
    // level changes made by IncreaseExp.
    proxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::StageProcess | CoreDataChangeFlag::PlayerExp |
                                      CoreDataChangeFlag::PlayerLevel);
}
