// The drop half of the stage run data: a wave's drop configurations split over the parts its standard
// batches spawn, and the ground units' land drops with their per-wave limits.

#include <cstdint>
#include <exception>

#include "battle/actors/BattleModelProxy.h"
#include "battle/core/BattleUnitPool.h"
#include "config/BattleUnitConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "foundation/MathUtil.h"
#include "stage/BattleData.h"
#include "stage/BattleDataSeams.h"
#include "stage/StageRunData.h"

namespace {

constexpr const char* kMissingGroup = "<color=red>Can not find ItemDropGroup, ItemDropGroup id: {0}</color>";

}  // namespace

// ---- wave drops ----

void StageRunData::DistributeWaveDrop() {
    // The spawner records in waveBatchDatas must already be those of the wave, because the split
    // below reads its parts from them. The work runs in a fixed order: reset the land-drop
    // counters, choose the wave's drop configurations, list each part that will spawn with its
    // weight, then share out each configuration over those parts.
    const StageData::WaveConf* wave = currWaveTmpl();
    const bool infinite = battleData && battleData->IsInfiniteStage();

    // One counter per land-drop entry of the wave.
    if (infinite) {
        if (wave && !wave->landsDropIds.empty()) {
            if (wave->landsDropIds.size() != wave->landsDroptimes.size())
                engine::Debug::LogError(engine::Format(
                    "<color=red>LandsDropIds and landsDroptimes of wave {0} do not match!</color>",
                    wave->id));
            // Starting again from zero makes the land-drop limits count per wave. If the wave has
            // no entries the old counters stay, which does no harm: the land-drop methods read the
            // same list and return before they look at a counter.
            waveLandDropTimes.assign(wave->landsDropIds.size(), 0);
        }
    } else if (battleModel) {
        if (const auto* entries = battleModel->GetWaveLandDropItemsData(currWaveIndex()))
            waveLandDropTimes.assign(entries->size(), 0);
    }

    // Both calculations below only append, so the lists have to be emptied first.
    waveDropGroupIds.clear();
    waveDropConfList.clear();
    if (infinite) {
        LocalCalcWaveDropConfList();
    } else {
        RemoteCalcWaveDropConfList();
    }

    // Every part of every unit the standard batches will spawn, in spawn order.
    waveDropWeightDic.clear();
    // Without a pool or an asset set the loop does not run, the part list stays empty and no part
    // receives a drop.
    const BattleUnitAssetSet* assets = nullptr;
    if (BattleUnitPool* pool = unitPool()) assets = pool->GetAssetSet();
    for (size_t i = 0; assets && i < waveBatchDatas.size(); ++i) {
        // Records of another batch kind are passed over, but i still counts them: the first number
        // of a part's key is the index in waveBatchDatas, not a running number of standard
        // batches.
        const auto* batch = dynamic_cast<const StandardBatchData*>(waveBatchDatas[i].get());
        if (!batch) continue;
        const int32_t assetIndex = assets->AssetIndexOf(batch->unitName);
        if (assetIndex < 0) continue;
        const BattleUnitAssetSet::UnitAsset& asset = assets->unitAssets()[static_cast<size_t>(assetIndex)];
        // The weights are read once per batch, since its units share one asset and so the same
        // parts. Without a unit configuration each part weighs 1 and no part is favoured.
        tmpDropWeights.clear();
        for (const BattleUnitAssetSet::StepIdGroup& step : asset.propertyIds)
            for (const int32_t propertyId : step.entityPropertyIds)
                tmpDropWeights.push_back(unitConfig ? unitConfig->GetEntityPropertyWeight(propertyId) : 1);
        for (int32_t u = 0; u < batch->unitCount; ++u) {
            // w must walk steps and entities in the order in which the weights were collected. A
            // unit whose two steps hold 2 and 1 entities gets the keys (i,u,0,0), (i,u,0,1) and
            // (i,u,1,0), which take the weights 0, 1 and 2.
            size_t w = 0;
            for (size_t s = 0; s < asset.propertyIds.size(); ++s)
                for (size_t e = 0; e < asset.propertyIds[s].entityPropertyIds.size(); ++e)
                    waveDropWeightDic[BattleObjectId(static_cast<int32_t>(i), u, static_cast<int32_t>(s),
                                                     static_cast<int32_t>(e))] = tmpDropWeights[w++];
        }
    }

    // The scratch list changes its meaning here: from one unit's weights to those of all parts, in
    // the order of the dictionary.
    tmpDropWeights.clear();
    for (const auto& [key, weight] : waveDropWeightDic) tmpDropWeights.push_back(weight);
    for (size_t j = 0; j < waveDropConfList.size(); ++j) {
        const ItemDropConf& conf = *waveDropConfList[j];
        // What is shared out is countMax itself; no count is drawn and countMin plays no part. The
        // result is read with k in step with the dictionary, so its entries must follow the order
        // of the weights.
        const std::vector<int32_t> counts =
            Veltrane::MathUtil::DistributeToInt(conf.countMax, tmpDropWeights);
        size_t k = 0;
        for (const auto& [key, weight] : waveDropWeightDic) {
            std::vector<ItemDropBundle>& drops = waveItemDropDic[key];
            // The array is sized when the part receives its first configuration, one slot for
            // each, so that slot j belongs to waveDropConfList[j]. A share of 0 is stored too and
            // keeps the slots aligned.
            if (drops.empty()) drops.resize(waveDropConfList.size());
            drops[j] = conf.ToItemDropBundle(counts[k++]);
        }
    }
}

// A failed lookup becomes an empty pointer, which the callers test for, so one bad id costs its
// own entry and not the rest of the wave.
StageRunData::DropConfPtr StageRunData::FindDropConf(int32_t dropId) {
    try {
        return Config().GetItemDropConf(dropId);
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            engine::Format("<color=red>No drop for id {0}: {1}</color>", dropId, e.what()));
        return nullptr;
    }
}

StageRunData::DropConfPtr StageRunData::PickDropConf(int32_t groupId) {
    try {
        return Config().GetItemDropConfByGroup(groupId);
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            engine::Format("<color=red>No drop for group {0}: {1}</color>", groupId, e.what()));
        return nullptr;
    }
}

// Works in two passes: the chance test picks the groups, then each picked group is turned into a
// configuration. A group id listed twice is tested twice and can be kept twice.
void StageRunData::LocalCalcWaveDropConfList() {
    const StageData::WaveConf* wave = currWaveTmpl();
    if (!wave) return;
    for (const int32_t groupId : wave->waveDropIds) {
        const auto group = Config().GetItemDropGroup(groupId);
        if (!group) {
            engine::Debug::LogError(engine::Format(kMissingGroup, groupId));
            continue;
        }
        if (PassDropChance(groupId, group->dropProb)) waveDropGroupIds.push_back(groupId);
    }
    // The configuration of the group's own id, not a draw from the group's list.
    for (const int32_t groupId : waveDropGroupIds)
        if (DropConfPtr conf = FindDropConf(groupId)) waveDropConfList.push_back(std::move(conf));
}

// The model's ids are taken as they come: no chance is tested, no group is counted and
// waveDropGroupIds stays empty.
void StageRunData::RemoteCalcWaveDropConfList() {
    if (!battleModel) return;
    const std::vector<int32_t>* ids = battleModel->GetWaveDropIds(currWaveIndex());
    if (!ids) return;
    for (const int32_t id : *ids)
        if (DropConfPtr conf = FindDropConf(id)) waveDropConfList.push_back(std::move(conf));
}

// The pointer leads into the dictionary's own entry, so it must not be used after RemoveDrop for
// that part.
const std::vector<QVConfig::ItemDropBundle>* StageRunData::GetItemDropBundles(
    const BattleObjectId& objId) const {
    const auto it = waveItemDropDic.find(objId);
    return it == waveItemDropDic.end() ? nullptr : &it->second;
}

void StageRunData::RemoveDrop(const BattleObjectId& objId) { waveItemDropDic.erase(objId); }

// ---- land drops ----

std::vector<QVConfig::ItemDropBundle> StageRunData::GetLandItemDropBundles() {
    if (battleData && battleData->IsInfiniteStage()) return GetLandItemDropBundlesFromLocal();
    return GetLandItemDropBundlesFromRemote();
}

int32_t StageRunData::LandDropTimes(size_t entry) const {
    return entry < waveLandDropTimes.size() ? waveLandDropTimes[entry] : 0;
}

// The list grows to reach the entry: with two counters, entry 3 makes it four long and sets the
// last to 1.
void StageRunData::CountLandDrop(size_t entry) {
    if (entry >= waveLandDropTimes.size()) waveLandDropTimes.resize(entry + 1, 0);
    ++waveLandDropTimes[entry];
}

std::vector<QVConfig::ItemDropBundle> StageRunData::GetLandItemDropBundlesFromLocal() {
    waveLandItemDropBundles.clear();
    const StageData::WaveConf* wave = currWaveTmpl();
    if (!wave || wave->landsDropIds.empty()) return {};
    for (size_t i = 0; i < wave->landsDropIds.size(); ++i) {
        // An entry without a limit (a content error logged at the commit) never drops.
        const int32_t limit = i < wave->landsDroptimes.size() ? wave->landsDroptimes[i] : 0;
        // The limit is checked before anything is drawn, so an entry that has used it up takes no
        // more random numbers.
        if (LandDropTimes(i) >= limit) continue;
        const int32_t groupId = wave->landsDropIds[i];
        const auto group = Config().GetItemDropGroup(groupId);
        if (!group) {
            engine::Debug::LogError(engine::Format(kMissingGroup, groupId));
            continue;
        }
        const DropConfPtr conf = PickDropConf(groupId);
        if (!conf) {
            engine::Debug::LogError(
                engine::Format("<color=red>Can not find ItemDropDef, group id: {0}</color>", groupId));
            continue;
        }
        // The count is drawn even when the chance then fails; swapping the two would change the
        // sequence of a seeded run. The chance test comes last because passing it can raise the
        // battle's count of the group, which must not happen for an entry without a configuration.
        const int32_t count = RandomCount(conf->countMin, conf->countMax);
        if (!PassDropChance(groupId, group->dropProb)) continue;
        CountLandDrop(i);
        waveLandItemDropBundles.push_back(conf->ToItemDropBundle(count));
    }
    return waveLandItemDropBundles;
}

std::vector<QVConfig::ItemDropBundle> StageRunData::GetLandItemDropBundlesFromRemote() {
    waveLandItemDropBundles.clear();
    const auto* entries = battleModel ? battleModel->GetWaveLandDropItemsData(currWaveIndex()) : nullptr;
    if (!entries) return {};
    for (size_t i = 0; i < entries->size(); ++i) {
        const RmtUserData::LandDropItemData& entry = (*entries)[i];
        if (LandDropTimes(i) >= entry.mt) continue;
        const DropConfPtr conf = FindDropConf(entry.v);
        if (!conf) continue;
        const int32_t count = RandomCount(conf->countMin, conf->countMax);
        // Unlike the local path, this roll leaves the battle's group counts alone.
        if (!RollProbability(entry.p)) continue;
        CountLandDrop(i);
        waveLandItemDropBundles.push_back(conf->ToItemDropBundle(count));
    }
    return waveLandItemDropBundles;
}

// ---- draws ----

bool StageRunData::RollProbability(float p) {
    if (p >= 1.0f) return true;
    if (p <= 0.0f) return false;
    return engine::Random::Range(0.0f, 1.0f) <= p;
}

bool StageRunData::PassDropChance(int32_t groupId, float dropProb) {
    // Certain groups neither test nor raise the battle's count of the group.
    if (dropProb >= 1.0f) return true;
    if (dropProb <= 0.0f) return false;
    // The draw is made before the group's allowance is asked for, so a group that may not drop any
    // more still uses one random number. Without battle data an uncertain group never passes.
    const float r = engine::Random::Range(0.0f, 1.0f);
    if (!battleData || !battleData->IsCanDropItem(groupId) || r > dropProb) return false;
    battleData->AddDropItemCount(groupId, 1);
    return true;
}

int32_t StageRunData::RandomCount(int32_t countMin, int32_t countMax) {
    // The engine answers the lower end for a reversed range.
    return engine::Random::Range(countMin, countMax < INT32_MAX ? countMax + 1 : countMax);
}
