// The trigger half of the stage run data: the waves' picked triggers and batch
// groups, the virus trees, and the commit of a wave into time-ordered batches
// and spawner records.

#include "stage/StageRunData.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "battle/actors/BattleModelProxy.h"
#include "battle/actors/UnitPathManager.h"
#include "battle/core/BattleSeams.h"
#include "config/BaseConfig.h"
#include "config/BattleUnitConfig.h"
#include "config/StageConfig.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "foundation/MathUtil.h"
#include "stage/BattleData.h"

namespace {

// Asks Contains before Retrieve, so a service that nobody registered comes back as null instead of
// being requested.
template <class T>
std::shared_ptr<T> RetrieveOrNone() {
    return GameContext::Main().Contains<T>() ? GameContext::Retrieve<T>() : nullptr;
}

// A split tree deeper than any authored one is a loop in the node table.
constexpr int32_t kMaxVirusDepth = 64;

// A batch that cannot be run; the trigger build logs it and leaves the batch
// out.
class SkippedBatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes the raw number from the wave row. The three types listed here keep an empty trigger list
// in InitBattleBatchTriggers, so CommitWaveData stops early for them.
bool IsWaveWithoutBatches(int32_t waveType) {
    const auto type = static_cast<StageData::WaveType>(waveType);
    return type == StageData::WaveType::Surprise || type == StageData::WaveType::Store ||
           type == StageData::WaveType::SurprisePlus;
}

// Keeps the list a set in insertion order by a linear search, so the first occurrence of a name
// decides its place.
void AddNameWhenAbsent(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// Builds the id list for the log line: 3 and 7 give "3,7", and an empty list gives an empty text.
std::string JoinIds(const std::vector<int32_t>& ids) {
    std::string out;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(ids[i]);
    }
    return out;
}

// Turns an optional pointer into an owned value: null becomes nullopt, anything else is copied.
// The spawner records use it so that they do not depend on the trigger the pointer came from.
template <class T>
std::optional<T> CopyOf(const T* value) {
    return value ? std::optional<T>(*value) : std::nullopt;
}

}  // namespace

// Only capacity is reserved here; every list still starts empty. InitBattleBatchTriggers sets the
// real length of batchTriggers, one entry for each wave.
StageRunData::StageRunData() {
    batchTriggers.reserve(64);
    landBatchTriggers.reserve(128);
    parkourBatchTriggers.reserve(64);
    waveBatches.reserve(32);
    waveBatchDatas.reserve(32);
    waveItemDropDic.reserve(512);
    waveLandDropTimes.reserve(8);
    waveLandItemDropBundles.reserve(512);
    parkourIdbs.reserve(16);
    parkourRewardIdbs.reserve(16);
    parkourRewardIdbs2.reserve(4);
    parkourItemPlaces.reserve(16);
}

// ---- pass-throughs ----

BattleUnitPool* StageRunData::unitPool() const { return battleManager ? battleManager->unitPool() : nullptr; }

// Null until Init has supplied a battle manager; ToStandardBatchData tests for that and then
// leaves its paths unset.
UnitPathManager* StageRunData::pathManager() const {
    return battleManager ? battleManager->pathManager() : nullptr;
}

// The static empty list gives the returned reference something valid to point to when there is no
// battle data, so callers can loop without a test.
const std::vector<StageData::WaveConf>& StageRunData::currWaves() const {
    static const std::vector<StageData::WaveConf> none;
    return battleData ? battleData->currWaves : none;
}

// -1 stands for no current wave when battle data is missing.
int32_t StageRunData::currWaveIndex() const { return battleData ? battleData->currWaveIndex : -1; }

int32_t StageRunData::currStageId() const { return battleData ? battleData->currStageId : 0; }

// May be null, in which case the batch records get unit level 0.
const StageData::WaveConf* StageRunData::currWaveTmpl() const {
    return battleData ? battleData->currWaveConf() : nullptr;
}

std::shared_ptr<const StageData::Conf> StageRunData::currStageConf() const {
    return battleData ? battleData->currStageConf : nullptr;
}

// ---- set-up ----

void StageRunData::Init(IBattleManager* aBattleManager, Veltrane::Data::BattleData* aBattleData) {
    battleManager = aBattleManager;
    battleData = aBattleData;
    ResolveInjectedMembers();
}

// Looks the services up once, at the moment of the call. One registered later stays null here
// until this runs again.
void StageRunData::ResolveInjectedMembers() {
    baseConfig = RetrieveOrNone<BaseConfig>();
    unitConfig = RetrieveOrNone<BattleUnitConfig>();
    stageConfig = RetrieveOrNone<StageConfig>();
    battleModel = RetrieveOrNone<IBattleStageModel>();
}

// Caches the proxy on first use; a configProxy that is already set is kept and used as it is.
BattleModelProxy& StageRunData::Config() {
    if (!configProxy) configProxy = &BattleModelProxy::Inst();
    return *configProxy;
}

// ---- trigger lists ----

void StageRunData::InitBattleBatchTriggers() {
    // The committed batches point into the trigger lists about to be refilled; their spawner records
    // hold copies and stay.
    waveBatches.clear();
    // One trigger list is kept for each wave, at the same index. The two loops below grow or
    // shrink only the tail, so the remaining inner lists keep their storage.
    const std::vector<StageData::WaveConf>& waves = currWaves();
    while (batchTriggers.size() < waves.size()) batchTriggers.emplace_back();
    while (batchTriggers.size() > waves.size()) batchTriggers.pop_back();

    for (size_t i = 0; i < waves.size(); ++i) {
        std::vector<BatchTrigger>& triggers = batchTriggers[i];
        // Cleared before the skip test below, so a wave that ends up without batches does not keep
        // the triggers of an earlier build.
        triggers.clear();
        const StageData::WaveConf& wave = waves[i];
        if (IsWaveWithoutBatches(wave.waveType) || wave.batchTriggerWeight.empty()) continue;

        tmpWeights.clear();
        tmpInvalidGroups.clear();
        wave.TrimBatchTriggerWeights(tmpWeights, tmpInvalidGroups);
        if (!tmpInvalidGroups.empty())
            engine::Debug::LogError(
                engine::Format("<color=red>Invalid batch trigger group, waveId={0}, "
                               "groups={1}</color>",
                               wave.id, JoinIds(tmpInvalidGroups)));
        // The draw returns a position in tmpWeights, not a group id. The list is tested first, so
        // an empty one gives -1 and the wave is left without triggers.
        const int32_t picked = tmpWeights.empty() ? -1 : Veltrane::MathUtil::RandomWithWeight(tmpWeights);
        if (picked < 0) continue;

        // Translates the drawn position into its group id: with groups 4 and 9 in the list,
        // position 1 fetches the triggers of group 9.
        wave.GetBatchTrigger(tmpWeights[static_cast<size_t>(picked)].group, triggers);
        // Stable, so a seeded run lays equal times out the same way every time.
        std::stable_sort(triggers.begin(), triggers.end(),
                         [](const BatchTrigger& a, const BatchTrigger& b) { return a.time < b.time; });

        for (BatchTrigger& trigger : triggers) {
            tmpBatchGroups.clear();
            Config().GetBatchGroups(trigger.groupID, tmpBatchGroups);
            // A second draw, made separately for each trigger, picks one of the batch groups
            // behind its groupID. Two triggers with the same groupID can therefore run different
            // batches.
            const int32_t group =
                tmpBatchGroups.empty() ? -1 : Veltrane::MathUtil::RandomWithWeight(tmpBatchGroups);
            // Without a batch group the trigger stays in the list as GetBatchTrigger delivered it.
            // CommitWaveBatchData checks the list sizes before it indexes, partly for such
            // entries.
            if (group < 0) continue;
            const StageData::BatchGroup& batchGroup = tmpBatchGroups[static_cast<size_t>(group)];

            // Built as a separate object and moved over the list entry at the end. The time is
            // copied unchanged, so the sorting done above still holds.
            BatchTrigger run;
            run.time = trigger.time;
            run.weightGroup = trigger.weightGroup;
            run.groupID = trigger.groupID;
            run.batchIDs = batchGroup.batchIDs;
            run.batchBattleAttrs = batchGroup.batchBattleAttrs;
            run.batchEmitAttrs = batchGroup.batchEmitAttrs;
            run.batchTime = batchGroup.batchTime;
            // Has to come before the loop below, which reads the type at each batch id's index to
            // look up the row.
            run.SetBatchTypes(batchGroup.batchTypes);
            // Sized up front so that batches[j] belongs to batchIDs[j]. A lookup that throws
            // leaves its entry null, which later steps read as "skipped", and the other indexes do
            // not shift.
            run.batches.resize(run.batchIDs.size());
            for (size_t j = 0; j < run.batchIDs.size(); ++j) {
                try {
                    run.batches[j] = Config().GetBatchConf(run.batchIDs[j], run.batchTypes[j]);
                } catch (const std::exception& e) {
                    engine::Debug::LogError(
                        engine::Format("<color=red>Batch {0} of batch group {1} skipped: {2}</color>",
                                       run.batchIDs[j], run.groupID, e.what()));
                }
            }
            // Needs the ids, types and rows filled in above. The three output lists are members of
            // the same run object, so the results move into the trigger list with it.
            CalcTriggerData(run, run.rootVirusNodes, run.unitCountColl, run.requiredUnitNames);
            trigger = std::move(run);
        }
    }

    // Land and parkour triggers belong to the whole stage, so they are fetched once by stage id
    // and not drawn wave by wave. Without battle data that id is 0.
    landBatchTriggers.clear();
    Config().GetLandBatchTriggers(currStageId(), landBatchTriggers);
    parkourBatchTriggers.clear();
    Config().GetParkourBatchTriggers(currStageId(), parkourBatchTriggers);
}

// Validates every batch row of a trigger and derives its split tree, its counted units and the
// unit names it needs. A bad batch is logged and blanked while the rest carry on, so one broken
// row does not cost the whole trigger.
void StageRunData::CalcTriggerData(BatchTrigger& batchTrigger,
                                   std::vector<std::shared_ptr<VirusNode>>& virusNodeColl,
                                   std::vector<int32_t>& unitCountColl,
                                   std::vector<std::string>& unitNameColl) {
    const size_t count = batchTrigger.batchIDs.size();
    // Both lists get exactly one entry per batch id, so null or 0 marks a batch that contributes
    // nothing. The name list is not reset; names are only added to it.
    virusNodeColl.assign(count, nullptr);
    unitCountColl.assign(count, 0);
    for (size_t j = 0; j < count; ++j) {
        const std::shared_ptr<const StageData::BatchBase>& batch = batchTrigger.batches[j];
        if (!batch) continue;
        try {
            if (batchTrigger.batchTypes[j] == Veltrane::BatchType::Virus) {
                const auto* virus = dynamic_cast<const StageData::VirusBatch*>(batch.get());
                if (!virus) throw SkippedBatch("the row is not a virus batch");
                // The tree's names are added only once the whole tree is known to be
                // sound.
                std::vector<std::string> names;
                const auto nodeConf = Config().GetVirusNodeConf(virus->nodeId);
                const auto aiConf = Config().GetVirusAIConf(nodeConf->unitAI);
                if (!aiConf) throw SkippedBatch(engine::Format("no virus AI {0}", nodeConf->unitAI));
                auto root = std::make_shared<VirusNode>();
                root->depth = 0;
                root->unitNumber = 0;
                root->unitName = nodeConf->unitName;
                root->atkRatio = nodeConf->atkRatio;
                root->hpRatio = nodeConf->hpRatio;
                root->AIData = ToRunVirusAIData(*aiConf);
                AddNameWhenAbsent(names, root->unitName);
                // Numbers the nodes below the root, which itself is 0. After the traversal it
                // equals the number of descendants.
                int32_t unitNumber = 0;
                if (!nodeConf->children.empty()) {
                    // Depth of the root's children. It is passed by reference and changes during
                    // the recursion, so it is a local that is thrown away afterwards.
                    int32_t depth = 1;
                    TraverseVirusTree(*nodeConf, *root, names, depth, unitNumber);
                }
                for (const std::string& name : names) AddNameWhenAbsent(unitNameColl, name);
                virusNodeColl[j] = std::move(root);
                // The root is added to its descendants: a root with children A and B, where A has
                // one child, ends at unitNumber 3 and counts 4 units. A not-counted batch keeps
                // the 0 assigned above.
                if (!virus->notCounted) unitCountColl[j] = unitNumber + 1;
            } else {
                const auto* standard = dynamic_cast<const StageData::StandardBatch*>(batch.get());
                if (!standard) throw SkippedBatch("the row is not a standard batch");
                // Checked already here, although ToStandardBatchData looks the AI up again, so
                // that a batch without one is dropped before its units are counted or its unit
                // name is requested.
                if (!Config().GetStandardAIConf(standard->unitAI))
                    throw SkippedBatch(engine::Format("no standard AI {0}", standard->unitAI));
                unitCountColl[j] = standard->notCounted ? 0 : standard->unitCount;
                AddNameWhenAbsent(unitNameColl, standard->unitName);
            }
        } catch (const std::exception& e) {
            engine::Debug::LogError(
                engine::Format("<color=red>Batch {0} of batch group {1} skipped: {2}</color>",
                               batchTrigger.batchIDs[j], batchTrigger.groupID, e.what()));
            // Row, tree and count are blanked together, so the commit makes no entry for this
            // batch and adds 0 to the total. No name needs taking back, because names are added
            // after the last check that throws.
            batchTrigger.batches[j] = nullptr;
            virusNodeColl[j] = nullptr;
            unitCountColl[j] = 0;
        }
    }
}

// Builds the children of one node depth first. Both depth and unitNumber are shared by reference
// through the recursion: depth goes up and down with it, while unitNumber only rises.
void StageRunData::TraverseVirusTree(const StageData::VirusNodeConf& nodeConf, VirusNode& node,
                                     std::vector<std::string>& unitNameColl, int32_t& depth,
                                     int32_t& unitNumber) {
    // Children at depth 64 are still built; a call that would build depth 65 throws. The exception
    // passes through all levels to CalcTriggerData, which drops the whole batch.
    if (depth > kMaxVirusDepth) throw SkippedBatch(engine::Format("virus node {0} loops", nodeConf.id));
    node.children.clear();
    node.children.reserve(nodeConf.children.size());
    for (const int32_t childId : nodeConf.children) {
        // Counted before descending, so a subtree takes its numbers before the next sibling: with
        // children A and B and A's child C, A is 1, C is 2 and B is 3.
        ++unitNumber;
        const auto childConf = Config().GetVirusNodeConf(childId);
        const auto aiConf = Config().GetVirusAIConf(childConf->unitAI);
        if (!aiConf) throw SkippedBatch(engine::Format("no virus AI {0}", childConf->unitAI));
        auto child = std::make_shared<VirusNode>();
        child->depth = depth;
        child->unitNumber = unitNumber;
        child->unitName = childConf->unitName;
        child->atkRatio = childConf->atkRatio;
        child->hpRatio = childConf->hpRatio;
        child->AIData = ToRunVirusAIData(*aiConf);
        node.children.push_back(child);
        AddNameWhenAbsent(unitNameColl, child->unitName);
        if (!childConf->children.empty()) {
            // Raised only when there is a level to enter; the called function lowers it again as
            // its last step, so the next sibling gets the same depth as this child.
            ++depth;
            TraverseVirusTree(*childConf, *child, unitNameColl, depth, unitNumber);
        }
    }
    // Balances the caller's increment. When an exception skips this line nothing is off, because
    // the depth counter is abandoned along with the tree.
    --depth;
}

// Each call makes a new data object, so two nodes that use the same AI row do not share run-time
// data.
std::shared_ptr<VirusUnitAI::Data> StageRunData::ToRunVirusAIData(const VirusAIConf& AIConf) {
    auto data = std::make_shared<VirusUnitAI::Data>();
    data->moveDir = AIConf.moveDir;
    data->elasticForce = AIConf.elasticForce;
    data->hitReactionTime = AIConf.hitReactionTime;
    data->hitSlowDownSpeed = AIConf.hitSlowDownSpeed;
    return data;
}

// ---- wave commit ----

void StageRunData::CommitWaveData() {
    // The previous wave's results are dropped before any early return, so a wave without triggers
    // leaves empty lists and not the old batches.
    waveBatches.clear();
    waveItemDropDic.clear();
    waveLandItemDropBundles.clear();
    waveLandDropTimes.clear();
    waveBatchDatas.clear();
    if (!battleData) return;
    // This is the wave's index within the current segment, which is how batchTriggers is laid out.
    // The range test also covers a negative index and trigger lists that have not been built.
    const int32_t index = battleData->currWaveIndexOfSegment;
    if (index < 0 || index >= static_cast<int32_t>(batchTriggers.size())) return;
    const std::vector<BatchTrigger>& triggers = batchTriggers[static_cast<size_t>(index)];
    if (triggers.empty()) return;
    CommitWaveBatchData(triggers);
    DistributeWaveDrop();
}

// Works in three passes: flatten the triggers into batch entries, sort them by time, then make one
// spawner record per entry. Since the records are made after the sort, both lists share the same
// order.
void StageRunData::CommitWaveBatchData(const std::vector<BatchTrigger>& waveTriggers) {
    int32_t total = 0;
    for (const BatchTrigger& trigger : waveTriggers) {
        for (size_t j = 0; j < trigger.batchIDs.size(); ++j) {
            const auto index = static_cast<int32_t>(j);
            // The size tests here and below matter for triggers that were left without a batch
            // group, whose derived lists may be shorter than batchIDs.
            const int32_t n = j < trigger.unitCountColl.size() ? trigger.unitCountColl[j] : 0;
            if (j < trigger.batches.size() && trigger.batches[j]) {
                BatchRunConf conf;
                conf.batchConf = trigger.batches[j];
                conf.batchType =
                    j < trigger.batchTypes.size() ? trigger.batchTypes[j] : Veltrane::BatchType::Standard;
                // A batch's time is an offset from its trigger: a trigger at 10 with a batch time
                // of 2.5 generates at 12.5. Batches of different triggers can therefore
                // interleave, which is why a sort follows.
                conf.generateTime = trigger.time + trigger.GetBatchTime(index);
                conf.battleAttr = trigger.GetBattleAttr(index);
                conf.emitAttr = trigger.GetEmitAttr(index);
                conf.unitCount = n;
                conf.rootVirusNode = j < trigger.rootVirusNodes.size() ? trigger.rootVirusNodes[j] : nullptr;
                waveBatches.push_back(std::move(conf));
            }
            total += n;
        }
    }

    // Entries with equal times keep their trigger order, and within a trigger their batch order.
    std::stable_sort(
        waveBatches.begin(), waveBatches.end(),
        [](const BatchRunConf& a, const BatchRunConf& b) { return a.generateTime < b.generateTime; });

    // A record that cannot be made leaves its entry out of both lists, which stay
    // index for index, and out of the wave's total, which must stay reachable.
    size_t kept = 0;
    // Compacts in place. If the second of three entries fails, the third is copied to index 1,
    // kept ends at 2 and the resize cuts the leftover. As kept is at most i, no unread entry is
    // overwritten.
    for (size_t i = 0; i < waveBatches.size(); ++i) {
        const BatchRunConf& conf = waveBatches[i];
        std::shared_ptr<IRunBathData> record;
        if (conf.batchType == Veltrane::BatchType::Virus) {
            record = ToVirusBatchData(conf);
        } else {
            record = ToStandardBatchData(conf);
        }
        if (!record) {
            // Takes back exactly what the first pass added for this entry, which is 0 for a
            // not-counted batch.
            total -= conf.unitCount;
            continue;
        }
        waveBatchDatas.push_back(std::move(record));
        if (kept != i) waveBatches[kept] = waveBatches[i];
        ++kept;
    }
    waveBatches.resize(kept);

    // The wave figures are overwritten but the battle total is added to, so committing the same
    // wave twice would count its enemies twice.
    if (battleData) {
        battleData->enemyTotalsOfWave = total;
        battleData->enemyKilledOfWave = 0;
        // The whole battle's count grows wave by wave; nothing else adds to it, so the settlement's kill
        // share would otherwise read kills over nothing.
        battleData->enemyTotals += total;
    }
}

// Returns null after logging when the row or its AI is missing; CommitWaveBatchData then removes
// the entry.
std::shared_ptr<StandardBatchData> StageRunData::ToStandardBatchData(const BatchRunConf& batchRunConf) {
    const auto* batch = dynamic_cast<const StageData::StandardBatch*>(batchRunConf.batchConf.get());
    if (!batch) {
        engine::Debug::LogError(
            "<color=red>A standard batch entry holds no "
            "standard batch row.</color>");
        return nullptr;
    }
    const auto ai = Config().GetStandardAIConf(batch->unitAI);
    if (!ai) {
        engine::Debug::LogError(engine::Format("<color=red>Batch {0} skipped: no standard AI {1}</color>",
                                               batch->id, batch->unitAI));
        return nullptr;
    }
    auto record = std::make_shared<StandardBatchData>();
    record->batchType = Veltrane::BatchType::Standard;
    record->unitName = batch->unitName;
    record->unitProperty = BattleUnitProperty(batch->unitType, batch->unitBranch, batch->notCounted);
    // The level comes from the battle data's current wave, while the triggers were chosen by the
    // index within the segment. Both must already point at the wave being committed.
    const StageData::WaveConf* wave = currWaveTmpl();
    record->unitLevel = wave ? wave->unitsLevel : 0;
    record->unitCount = batch->unitCount;
    record->generateInterval = batch->interval;
    record->generateTime = batchRunConf.generateTime;
    record->battleAttr = CopyOf(batchRunConf.battleAttr);
    record->emitAttr = CopyOf(batchRunConf.emitAttr);

    // The AI data comes with the new record and is filled in place. It merges two sources: the
    // shared AI row and the batch's own row.
    StandardUnitAI::Data& data = *record->AIData;
    data.isLook = ai->isLook;
    data.rotationSpeed = ai->rotationSpeed;
    data.walkCD = ai->walkCD;
    data.walkType = static_cast<engine::EndOfPathInstruction>(ai->walkType);
    data.loopAttr = batch->loopAttr;
    // Not the same setting as data.isLook above: that one comes from the AI row, this one from the
    // batch row.
    data.isLookOnMoving = batch->isLook;
    data.unitDuring = batch->unitDuring;
    data.unitReentryTime = batch->unitReentryTime;
    // Paths are resolved by name at commit time. An empty name, or no path manager, leaves the
    // record's path at its default.
    if (UnitPathManager* paths = pathManager()) {
        if (!ai->walkPathRes.empty()) data.walkVertexPath = paths->GetVertexPath(ai->walkPathRes);
        if (!batch->pathRes.empty()) data.enterVertexPath = paths->GetVertexPath(batch->pathRes);
        if (!batch->pathExitRes.empty()) data.exitVertexPath = paths->GetVertexPath(batch->pathExitRes);
    }
    return record;
}

std::shared_ptr<VirusBatchData> StageRunData::ToVirusBatchData(const BatchRunConf& batchRunConf) {
    const auto* batch = dynamic_cast<const StageData::VirusBatch*>(batchRunConf.batchConf.get());
    // The cast yields null both for a missing row and for a row of another kind, so this one test
    // covers those cases and a missing tree.
    if (!batch || !batchRunConf.rootVirusNode) {
        engine::Debug::LogError(
            "<color=red>A virus batch entry holds no virus "
            "batch row or no split tree.</color>");
        return nullptr;
    }
    auto record = std::make_shared<VirusBatchData>();
    record->batchType = Veltrane::BatchType::Virus;
    record->unitProperty = BattleUnitProperty(batch->unitType, batch->unitBranch, batch->notCounted);
    // A not-counted batch still spawns its whole tree; only the wave's total
    // leaves it out.
    record->unitCount = batchRunConf.rootVirusNode->CountNodes();
    const StageData::WaveConf* wave = currWaveTmpl();
    record->unitLevel = wave ? wave->unitsLevel : 0;
    record->generateTime = batchRunConf.generateTime;
    record->battleAttr = CopyOf(batchRunConf.battleAttr);
    record->emitAttr = CopyOf(batchRunConf.emitAttr);
    // The tree is shared with the trigger and the batch entry, not copied, so a change made
    // through the record's root shows in them too.
    record->rootNode = batchRunConf.rootVirusNode;
    const std::vector<float>& pos = batch->spawnPos;
    // The four numbers hold both first coordinates, then both second ones: 1, 2, 3, 4 becomes the
    // points (1, 3) and (2, 4). A list of any other length falls back to (0, 1) and (1, 1).
    if (pos.size() == 4) {
        record->spawnPos = {engine::Vector2(pos[0], pos[2]), engine::Vector2(pos[1], pos[3])};
    } else {
        record->spawnPos = {engine::Vector2(0.0f, 1.0f), engine::Vector2(1.0f, 1.0f)};
    }
    return record;
}
