/*
 * Finds unit templates that stages may need but the content does not provide, before a battle asks
 * for them. For each stage, or each segment of an endless one, it gathers unit names from the
 * waves, the virus trees and the placed batches, then tests each name against the unit set and the
 * asset addresses. The tests come in as functions, so the walk over the tables does not depend on
 * the resource manager. Problems are collected as text and the walk goes on, so one run reports
 * them together.
 */
#include "main/StageContentCheck.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_set>

#include "battle/core/BattleUnitPool.h"
#include "config/EquipConfig.h"
#include "config/StageConfig.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "foundation/ResourceManager.h"
#include "stage/StageResLoader.h"

namespace arclane {

namespace {

// The unit names one stage (or one endless segment) may pool, each once, in the order first met.
class UnitNames {
public:
    // insert reports through `second` whether the name is new, so a repeated name is stored once.
    // Empty names are dropped here, which spares the callers a test.
    void Add(const std::string& name) {
        if (!name.empty() && seen_.insert(name).second) names_.push_back(name);
    }
    const std::vector<std::string>& names() const { return names_; }

private:
    // The set answers whether a name was met; the vector keeps the order, so errors come out in
    // the order of the walk.
    std::unordered_set<std::string> seen_;
    std::vector<std::string> names_;
};

// Adds a node's own unit and then its children's, depth first. The caller starts at depth 0.
void AddVirusTree(const StageConfig& stages, int32_t nodeId, UnitNames& names, int32_t depth) {
    // A cycle in the relation table would otherwise walk for ever; the tables' trees are shallow.
    constexpr int32_t kMaxDepth = 64;
    // Depth 64 is still read and 65 is not, so a chain of 100 nodes gives its first 65.
    if (depth > kMaxDepth) return;
    StageConfig::VirusNodeConfPtr node;
    try {
        node = stages.GetVirusNodeConf(nodeId);
    } catch (const std::exception&) {
        return;  // the virus spawner reports its own missing nodes
    }
    if (!node) return;
    names.Add(node->unitName);
    for (const int32_t child : node->children) AddVirusTree(stages, child, names, depth + 1);
}

// Every batch any batch group of the wave's triggers may draw, not only the one a battle happens to draw.
void AddWaveUnits(const StageConfig& stages, int32_t waveId, const std::string& label, UnitNames& names,
                  std::vector<std::string>& errors) {
    // A wave that is absent or null adds one error and ends this wave only; the caller goes on to
    // the stage's next one.
    const auto wave = stages.waveDic.find(waveId);
    if (wave == stages.waveDic.end() || !wave->second) {
        errors.push_back(engine::Format("stage content: {0} names the wave {1}, which the wave tables lack",
                                        label, waveId));
        return;
    }
    std::vector<StageData::BatchGroup> groups;
    for (const auto& trigger : wave->second->batchTrigger) {
        // The vector is reused between triggers, so it is emptied first to keep an earlier
        // trigger's groups out of this one.
        groups.clear();
        stages.GetBatchGroups(trigger.groupID, groups);
        for (const StageData::BatchGroup& group : groups) {
            for (size_t j = 0; j < group.batchIDs.size(); ++j) {
                // The type list may be shorter than the id list: with three ids and one type, the
                // second and third batches count as Standard.
                const auto type = j < group.batchTypes.size() ? group.batchTypes[j] : Veltrane::BatchType::Standard;
                StageConfig::BatchPtr batch;
                try {
                    batch = stages.GetBatchConf(group.batchIDs[j], type);
                } catch (const std::exception& e) {
                    // The failure is recorded and the loop continues, so one bad batch does not
                    // hide the units of those after it.
                    errors.push_back(engine::Format("stage content: {0}: batch {1} of batch group {2}: {3}",
                                                    label, group.batchIDs[j], group.id, e.what()));
                    continue;
                }
                // A standard batch names one unit, while a virus batch names the root of a tree. A
                // null batch or one of another kind fails both casts and adds nothing.
                if (const auto* standard = dynamic_cast<const StageData::StandardBatch*>(batch.get()))
                    names.Add(standard->unitName);
                else if (const auto* virus = dynamic_cast<const StageData::VirusBatch*>(batch.get()))
                    AddVirusTree(stages, virus->nodeId, names, 0);
            }
        }
    }
}

// Adds the units of the land and parkour batches tied to the stage id. Ids that the batch tables
// lack are passed over without an error, unlike a wave's missing batches.
void AddPlacedUnits(const StageConfig& stages, int32_t stageId, UnitNames& names) {
    std::vector<StageData::LandBatchTrigger> land;
    stages.GetLandBatchTriggers(stageId, land);
    for (const auto& trigger : land)
        for (const int32_t id : trigger.batchIDs)
            if (const auto it = stages.landBatchDic.find(id); it != stages.landBatchDic.end() && it->second)
                names.Add(it->second->unitName);
    std::vector<StageData::ParkourBatchTrigger> parkour;
    stages.GetParkourBatchTriggers(stageId, parkour);
    for (const auto& trigger : parkour)
        for (const int32_t id : trigger.batchIDs)
            if (const auto it = stages.parkourBatchDic.find(id); it != stages.parkourBatchDic.end() && it->second)
                names.Add(it->second->unitName);
}

// The two tests are independent, so one name can give two errors. A lookup function left empty
// switches its test off.
void CheckNames(const std::string& label, const UnitNames& names, const StageContentLookup& lookup,
                std::vector<std::string>& errors) {
    for (const std::string& name : names.names()) {
        if (lookup.unitSetLists && !lookup.unitSetLists(name))
            errors.push_back(engine::Format(
                "stage content: {0} may pool the unit template {1}, which the battle unit set does not list",
                label, name));
        const std::string address = std::string(BattleUnitPool::PREFAB_PATH) + name;
        if (lookup.contentHas && !lookup.contentHas(address))
            errors.push_back(engine::Format(
                "stage content: {0} may pool the unit template {1}, but no asset has the address {2}", label,
                name, address));
    }
}

}  // namespace

// A null `equip` only leaves the equipment units out of the endless segments. The count rises per
// segment there: an endless stage with three segments adds 3 to stagesChecked.
StageContentReport CheckStageContent(const StageConfig& stages, const Veltrane::Data::EquipConfig* equip,
                                     const StageContentLookup& lookup) {
    StageContentReport report;
    for (const auto* table : {&stages.stageDic, &stages.dailyStageDic, &stages.towerStageDic}) {
        for (const auto& [id, stage] : *table) {
            if (!stage) continue;
            const std::string label = engine::Format("stage {0}", id);
            // The names start afresh for each stage, so a template missing from two stages is
            // reported under both labels.
            UnitNames names;
            if (stage->waveId)
                for (const int32_t waveId : *stage->waveId)
                    AddWaveUnits(stages, waveId, label, names, report.errors);
            AddPlacedUnits(stages, id, names);
            CheckNames(label, names, lookup, report.errors);
            ++report.stagesChecked;
        }
    }
    // An endless battle pools every equipment unit, and draws one segment of each group per run: every
    // segment is checked, the loop ones too.
    std::vector<std::string> equipmentUnits;
    if (equip != nullptr) equipmentUnits = equip->GetAllUnitNames();
    for (const auto& [id, stage] : stages.infiniteStageDic) {
        if (!stage) continue;
        for (const StageData::Segment& segment : stage->segments) {
            const std::string label = engine::Format("stage {0} segment {1}", id, segment.id);
            UnitNames names;
            for (const int32_t waveId : segment.waveIds) AddWaveUnits(stages, waveId, label, names, report.errors);
            // Placed units are looked up by stage id, so each segment of the stage gets the same
            // ones.
            AddPlacedUnits(stages, id, names);
            for (const std::string& name : equipmentUnits) names.Add(name);
            CheckNames(label, names, lookup, report.errors);
            ++report.stagesChecked;
        }
    }
    return report;
}

// Wires the check to the loaded tables and resources, logs each error and passes a one-line
// summary to `print`. Without stage tables it returns and prints nothing.
void RunStageContentCheck(const std::function<void(const std::string&)>& print) {
    const auto stages = GameContext::TryRetrieve<StageConfig>();
    if (!stages) return;
    const auto equip = GameContext::TryRetrieve<Veltrane::Data::EquipConfig>();
    auto* unitSet = Veltrane::ResourceManager::LoadAsset<BattleUnitAssetSet>(StageResLoader::kUnitAssetSet);
    StageContentLookup lookup;
    // AssetIndexOf gives a negative index for a name the set does not hold.
    lookup.unitSetLists = [unitSet](const std::string& name) {
        return unitSet != nullptr && unitSet->AssetIndexOf(name) >= 0;
    };
    // The layer is fetched on each call, and having none counts as the address being absent.
    lookup.contentHas = [](const std::string& address) {
        Veltrane::IAssetLayer* layer = Veltrane::ResourceManager::AssetLayer();
        return layer != nullptr && layer->ContainsKey(address);
    };
    StageContentReport report;
    // A missing unit set is reported as one error with 0 stages checked; running the check would
    // report each unit name instead.
    if (unitSet == nullptr)
        report.errors.push_back(engine::Format("stage content: no battle unit set at {0}",
                                               StageResLoader::kUnitAssetSet));
    else
        report = CheckStageContent(*stages, equip.get(), lookup);
    for (const std::string& error : report.errors) engine::Debug::LogError(error);
    print(engine::Format("stage content: {0} stages checked, {1} problems found", report.stagesChecked,
                         static_cast<int32_t>(report.errors.size())));
    // The set is released last, because the lookup above holds a raw pointer to it during the
    // check.
    if (unitSet != nullptr) Veltrane::ResourceManager::UnloadAsset(unitSet);
}

}  // namespace arclane
