/*
 * Carries out the proxy operations that need more than a plain forward to the hub: resolving
 * dependencies, choosing an activity's level, and granting rewards locally. A grant is sent by its
 * kind to the equipment, fighter or common model, and the batch version raises change events once
 * the whole batch is applied. The hub comes from Preinit and the models from Init, so both must
 * have run before a grant or a lookup.
 */
#include "data/AbstractModelProxy.h"

#include <algorithm>

#include "config/BaseConfig.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/DailyMissionModel.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/ProductModel.h"
#include "data/SevenDaysLoginModel.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"

using Veltrane::Data::ItemUtil;
using Veltrane::Data::SuperiorItemType;

void AbstractModelProxy::DeclareInjection(InjectionTable<AbstractModelProxy>& t) {
    // Abstract, but made through its derived proxies' default constructors.
    t.Constructor<>();
    // Each line ties a type and a name to the member that receives it. The hub is not in this
    // table; Preinit hands it over.
    t.Inject<ActivityConfig>("activityConfig", &AbstractModelProxy::activityConfig);
    t.Inject<Veltrane::Data::FighterConfig>("fighterConfig", &AbstractModelProxy::fighterConfig);
    t.Inject<StageConfig>("stageConfig", &AbstractModelProxy::stageConfig);
    t.Inject<BaseConfig>("baseConfig", &AbstractModelProxy::baseConfig);
    t.Inject<CommonModel>("commonModel", &AbstractModelProxy::commonModel);
    t.Inject<SevenDaysLoginModel>("sevenDaysLoginModel", &AbstractModelProxy::sevenDaysLoginModel);
    t.Inject<DailyMissionModel>("dailyMissionModel", &AbstractModelProxy::dailyMissionModel);
    t.Inject<ProductModel>("productModel", &AbstractModelProxy::productModel);
    t.Inject<BattleModel>("battleModel", &AbstractModelProxy::battleModel);
    t.Inject<EquipModel>("equipModel", &AbstractModelProxy::equipModel);
    t.Inject<FighterModel>("fighterModel", &AbstractModelProxy::fighterModel);
}

void AbstractModelProxy::Init() { GameContext::Resolve(this); }

void AbstractModelProxy::UpdateActivityState(int32_t id, engine::DateTime openTime,
                                             engine::DateTime closeTime, bool inOpenTime,
                                             bool newActivityOpen) {
    // The hub is updated before the event, so listeners that read the activity state back see the
    // new one. A change with newActivityOpen false is stored without an event.
    modelData->UpdateActivitiesState(id, openTime, closeTime, inOpenTime, newActivityOpen);
    if (newActivityOpen) onActivityInfosChanged().Invoke();
}

// The group's choice is kept in the record of its first activity, and selLevelId is itself an
// activity id. With activities 101, 102 and 103, a record on 101 holding 102 gives 102; no record,
// 0 or an id outside the group gives 101. An unknown or empty group gives 0.
int32_t AbstractModelProxy::GetActivitySelectedLevel(int32_t groupId) {
    const auto group = activityConfig->GetGroupDef(groupId);
    if (!group || group->activityDefs.empty() || !group->activityDefs.front()) return 0;
    const int32_t firstId = group->activityDefs.front()->id;
    const auto record = modelData->GetActivityRecord(firstId);
    if (record && record->selLevelId > 0 && group->ContainsActivity(record->selLevelId))
        return record->selLevelId;
    return firstId;
}

void AbstractModelProxy::ClearOfflineReward() {
    commonModel->offlineRewardStars = 0;
    commonModel->offlineTime = 0;
}

bool AbstractModelProxy::HasAvaliableSevenDaysReward() { return sevenDaysLoginModel->HasAvaliableReward(); }

void AbstractModelProxy::SetDailyMissionDayTime(int32_t v) {
    modelData->SetDailyMissionDayTime(v);
    // Marked after the store, so the new time is already in place when the common model is told.
    commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::DAILY_MISSION);
}

// The kinds are tested in the order equipment, fighter, item, and the first match decides. A
// failed grant of a kind handled here returns None, so the batch version goes on to the next
// bundle.
SuperiorItemType AbstractModelProxy::GainItemDropBundle(const QVConfig::ItemDropBundle& b) {
    if (b.isEquip()) {
        try {
            // One piece whatever the count.
            equipModel->AcquireEquipEntity(equipModel->GenerateEquipEntity(b.equipId, b.equipLv, b.equipGr));
        } catch (const std::exception& e) {
            engine::Debug::LogError("A local grant of equipment " + std::to_string(b.equipId) +
                                    " is left out: " + e.what());
            return SuperiorItemType::None;
        }
        return SuperiorItemType::Equip;
    }
    if (b.isFighter()) {
        const auto def = fighterConfig->GetFighterDef(b.fighterId);
        if (!def) return SuperiorItemType::None;
        // The defaults are read by position: level, star, star progress. A short list is allowed:
        // {5, 2} gives level 5, star 2 and progress 0, and an empty one gives level 1, star 0 and
        // progress 0.
        const auto& property = GameConst::DEFAULT_FIGHTER_PROPERTY;
        PrstData::FighterRecord record;
        record.id = b.fighterId;
        record.level = property.size() > 0 ? static_cast<int32_t>(property[0]) : 1;
        record.star = property.size() > 1 ? static_cast<int32_t>(property[1]) : 0;
        record.starProgress = property.size() > 2 ? property[2] : 0.0f;
        record.energy = def->dispatchEnergy;
        // The record is stored first, so it is there when ReinitFighter runs for the same id.
        fighterModel->SetFighterRecord(record);
        fighterModel->ReinitFighter(b.fighterId);
        return SuperiorItemType::Fighter;
    }
    if (b.isItem()) {
        // A bundle may name its item by type alone (the seven-day table does); an id the item table lacks
        // is left out with a red line rather than stopping the whole grant.
        int32_t type = b.itemType;
        // A positive itemType is used as it stands and itemId is not looked up; only a type of 0
        // or less is derived from the id.
        if (type <= 0) {
            try {
                type = ItemUtil::ToIntItemType(b.itemId);
            } catch (const std::exception&) {
                engine::Debug::LogError("A local grant of item " + std::to_string(b.itemId) +
                                        " is left out: the item table has no such item");
                return SuperiorItemType::None;
            }
        }
        commonModel->AddItemCount(type, b.itemCount, true);
        return SuperiorItemType::Item;
    }
    return SuperiorItemType::None;
}

void AbstractModelProxy::GainItemDropBundlesAndNotifyChanged(
    const std::vector<QVConfig::ItemDropBundle>& bundles) {
    std::vector<SuperiorItemType> kinds;
    for (const auto& bundle : bundles) {
        const SuperiorItemType kind = GainItemDropBundle(bundle);
        // Keeps one entry per kind: item, fighter, item gives Item, Fighter and so two events.
        // None may be listed too; the switch below raises nothing for it.
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
    // Runs after the last grant, so a listener that reads the models sees the whole batch, not
    // part of it.
    for (SuperiorItemType kind : kinds) {
        switch (kind) {
            case SuperiorItemType::Fighter:
                onCoreDataChanged().Invoke(CoreDataChangeFlag::NewFighter);
                break;
            case SuperiorItemType::Equip:
                onEquipDataChanged().Invoke(EquipDataChangedFlag::Owned);
                break;
            case SuperiorItemType::Item:
                onItemDataChanged().Invoke(ItemChangeFlag::All);
                break;
            default:
                break;
        }
    }
}
