/*
 * Spawns a wave's units from a list of batch records and counts them. Init gives the
 * collaborators; for each wave the batches are added, Launch starts the run and Update moves a
 * shared clock, first opening batches whose time has come and then adding the later units of
 * standard batches. Virus batches grow through OnBattleUnitKilled instead, when a tagged unit
 * dies. Listeners of onUnitGenerated may call Clear in the middle of either path, so both compare
 * generation_ after each spawn before they touch the batch again.
 */
#include "stage/BatchFactory.h"

#include <algorithm>
#include <utility>

#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnit.h"
#include "config/IBattleAttr.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/VertexPath.h"
#include "engine/text/Format.h"

namespace {

constexpr const char* kEmptyUnitFormat = "<color=red>Empty unit:{0}</color>";
constexpr int32_t kBatchSource = static_cast<int32_t>(AttrSource::Batch);
constexpr int32_t kVirusNodeSource = static_cast<int32_t>(AttrSource::VirusNode);

// Either set may be missing and is then skipped. Both go in under the batch source, apart from the
// node ratios, which GenerateVirusUnit adds under a source of their own.
void AddBatchAttrs(BattleUnit* unit, const IRunBathData& batch) {
    if (const BattleAttr* attr = batch.GetBattleAttr())
        BattleExtensions::AddBattleAttr(*unit, attr, kBatchSource);
    if (const EmitAttr* attr = batch.GetEmitAttr()) BattleExtensions::AddEmitAttr(*unit, attr, kBatchSource);
}

}  // namespace

BatchFactory::BatchFactory() {
    batchDataList.reserve(128);
    countDic.reserve(32);
    timerDic.reserve(32);
    removedIndices.reserve(32);
}

void BatchFactory::Init(IBattleManager* aBattleManager, IBattleUnitCreator* aUnitCreator) {
    battleManager = aBattleManager;
    unitCreator = aUnitCreator;
}

// The manager, the creator and the event's listeners stay, so the next wave needs no new Init.
void BatchFactory::Clear() {
    isRunning = false;
    batchDataList.clear();
    countDic.clear();
    timerDic.clear();
    startedIndices.clear();
    removedIndices.clear();
    unitCount = 0;
    finishedUnitCount = 0;
    timeElapsed = 0.0f;
    currIndex = -1;
    // The units of the list just dropped keep their batch indices; a new generation tells their deaths
    // apart from those of the next list's units.
    ++generation_;
}

void BatchFactory::AddBatch(std::shared_ptr<const IRunBathData> batchData) {
    if (!batchData) return;
    // Uncounted batches still spawn, but enter neither unitCount nor finishedUnitCount. If every
    // batch is uncounted, unitCount stays 0 and IsFinished stays false.
    if (!batchData->GetUnitProperty().notCounted) unitCount += batchData->GetUnitCount();
    batchDataList.push_back(std::move(batchData));
}

// Rewinds only the batch index. The clock and the counters go back to zero in Clear, so a new wave
// is cleared and filled before it is launched.
void BatchFactory::Launch() {
    currIndex = -1;
    isRunning = true;
}

void BatchFactory::Update(float deltaTime) {
    if (!isRunning || batchDataList.empty()) return;
    timeElapsed += deltaTime;
    // A listener of onUnitGenerated may clear the factory; the step ends there.
    const uint32_t generation = generation_;

    for (int32_t i = currIndex + 1; i < static_cast<int32_t>(batchDataList.size()); ++i) {
        const IRunBathData& batch = *batchDataList[static_cast<size_t>(i)];
        // An empty batch is passed at once, without waiting for its generate time and without an
        // entry in the count and timer maps.
        if (batch.GetUnitCount() <= 0) {
            currIndex = i;
            continue;
        }
        if (timeElapsed < batch.GetGenerateTime()) continue;

        const VirusBatchData* virus = AsVirus(batch);
        bool treeGone = false;
        if (virus != nullptr) {
            if (!virus->rootNode)
                engine::Debug::LogError(
                    engine::Format("<color=red>Virus batch {0} has no root node.</color>", i));
            treeGone =
                !virus->rootNode || !GenerateVirusUnit(i, *virus, *virus->rootNode,
                                                       BattleObjectNodePath::Root(), engine::Vector3::zero());
        } else if (const StandardBatchData* standard = AsStandard(batch)) {
            GenerateStandardUnit(i, *standard, 0);
        }
        // After a Clear the batch reference and the index no longer belong to the list, so nothing
        // below may run.
        if (generation != generation_) return;
        // Finished means spawned or given up, not killed: the count rises even when the creator
        // gave no unit, so a bad unit name cannot hold the wave open.
        if (!batch.GetUnitProperty().notCounted) ++finishedUnitCount;
        currIndex = i;
        if (batch.GetUnitCount() > 1) {
            // The first unit is already out, so the count starts at 1. A batch of one needs no
            // follow-up and is never tracked here.
            countDic[i] = 1;
            timerDic[i] = 0.0f;
            startedIndices.push_back(i);
        }
        // A root that could not be made takes its whole tree with it: those units count as gone.
        if (treeGone) {
            const int32_t rest =
                virus->rootNode ? virus->rootNode->CountNodes() - 1 : batch.GetUnitCount() - 1;
            if (rest > 0) CountSpawn(i, batch, rest);
        }
    }

    // A batch opened above is visited in this same step, so its timer already takes this
    // deltaTime. Finished keys are only noted during the loop and erased after it, which keeps k
    // in step with the list.
    for (size_t k = 0; k < startedIndices.size(); ++k) {
        const int32_t key = startedIndices[k];
        timerDic[key] += deltaTime;
        const IRunBathData& batch = *batchDataList[static_cast<size_t>(key)];
        const StandardBatchData* standard = AsStandard(batch);
        // Virus batches wait in the list too, but their counts grow through CountSpawn and not by
        // the timer.
        if (standard == nullptr) continue;
        int32_t& spawned = countDic[key];
        if (spawned >= batch.GetUnitCount()) continue;
        // At most one unit per batch comes out in a step, and the timer restarts from zero. With
        // an interval of 0.5 and a timer at 0.6, one unit is made and the extra 0.1 is dropped.
        if (standard->generateInterval <= timerDic[key]) {
            ++spawned;
            timerDic[key] = 0.0f;
            GenerateStandardUnit(key, *standard, spawned - 1);
            // Clear would have erased the map entry that spawned refers to, so this check comes
            // before its next use.
            if (generation != generation_) return;
            if (!batch.GetUnitProperty().notCounted) ++finishedUnitCount;
            if (spawned >= batch.GetUnitCount()) removedIndices.push_back(key);
        }
    }
    RemoveFinishedIndices();
}

namespace {

template <class Record>
const Record* RecordOfKind(const IRunBathData& batch, BatchType kind, const char* mismatch) {
    // A batch of another kind is an ordinary no and stays silent. Only a record whose class
    // contradicts its declared kind is logged, and it too gives null.
    if (batch.GetBatchType() != kind) return nullptr;
    const auto* record = dynamic_cast<const Record*>(&batch);
    if (record == nullptr) engine::Debug::LogError(mismatch);
    return record;
}

}  // namespace

const VirusBatchData* BatchFactory::AsVirus(const IRunBathData& batch) {
    return RecordOfKind<VirusBatchData>(batch, BatchType::Virus,
                                        "<color=red>A virus batch that is no virus record.</color>");
}

const StandardBatchData* BatchFactory::AsStandard(const IRunBathData& batch) {
    return RecordOfKind<StandardBatchData>(batch, BatchType::Standard,
                                           "<color=red>A standard batch that is no standard record.</color>");
}

void BatchFactory::OnBattleUnitKilled(BattleUnit* unit) {
    if (unit == nullptr || !unit->nodePath().IsValid()) return;
    // Only a unit of the current list may split, and only into its own batch's tree.
    const BatchUnitTag* tag = unit->GetComponent<BatchUnitTag>();
    if (tag == nullptr || tag->generation != generation_) return;
    const int32_t index = unit->objId().b;
    if (index < 0 || index >= static_cast<int32_t>(batchDataList.size())) return;
    const std::shared_ptr<const IRunBathData>& batchPtr = batchDataList[static_cast<size_t>(index)];
    // The index and the tag must lead to the same record; otherwise the unit's path would be
    // followed in a tree it does not come from.
    if (batchPtr != tag->batch) return;
    const VirusBatchData* virus = AsVirus(*batchPtr);
    if (virus == nullptr) return;
    const VirusBatchData& batch = *virus;
    const uint32_t generation = generation_;

    const std::vector<int32_t>& path = *unit->nodePath().GetValue();
    const VirusNode* node = batch.rootNode.get();
    // The first path entry stands for the root, so the walk starts at depth 1. A path whose later
    // entries are 2 and 1 leads to the root's child 2 and then to that node's child 1.
    for (size_t depth = 1; depth < path.size() && node != nullptr; ++depth)
        node = node->GetChild(path[depth]);
    if (node == nullptr) {
        engine::Debug::LogError(engine::Format("<color=red>Virus batch {0} has no node {1}.</color>", index,
                                               unit->nodePath().ToString()));
        return;
    }

    // Taken once before the spawning, so all children appear where the parent died.
    const engine::Vector3 at = unit->transform()->position();
    for (int32_t i = 0; i < static_cast<int32_t>(node->children.size()); ++i) {
        const VirusNode* child = node->GetChild(i);
        if (child == nullptr) continue;
        const BattleObjectNodePath childPath(unit->nodePath().Add({i}));
        const bool made = GenerateVirusUnit(index, batch, *child, childPath, at);
        if (generation != generation_) return;
        // A child counts whether or not it was made. If it was not, its descendants can never
        // appear, so they are counted as well: a failed child with 3 nodes adds 1 and then 2.
        CountSpawn(index, batch, 1);
        if (!made && child->CountNodes() > 1) CountSpawn(index, batch, child->CountNodes() - 1);
    }
    RemoveFinishedIndices();
}

// Adds to the batch's progress and notes its index once, at the step that reaches the unit count.
// With 1 of 4 units counted, adding 3 completes the batch, and a further call does not note it
// again. The caller runs RemoveFinishedIndices afterwards.
void BatchFactory::CountSpawn(int32_t index, const IRunBathData& batch, int32_t count) {
    int32_t& spawned = countDic[index];
    const bool wasComplete = spawned >= batch.GetUnitCount();
    spawned += count;
    if (!batch.GetUnitProperty().notCounted) finishedUnitCount += count;
    if (!wasComplete && spawned >= batch.GetUnitCount()) removedIndices.push_back(index);
}

void BatchFactory::RemoveFinishedIndices() {
    for (size_t i = removedIndices.size(); i-- > 0;) {
        const int32_t key = removedIndices[i];
        countDic.erase(key);
        timerDic.erase(key);
        if (auto it = std::find(startedIndices.begin(), startedIndices.end(), key);
            it != startedIndices.end())
            startedIndices.erase(it);
    }
    removedIndices.clear();
}

BatchUnitTag* BatchFactory::TagUnit(BattleUnit* unit, int32_t index) {
    // A tag already on the unit is overwritten instead of joined by a second one, so the kill
    // handler finds just the latest batch and generation.
    BatchUnitTag* tag = unit->GetComponent<BatchUnitTag>();
    if (tag == nullptr) tag = unit->gameObject()->AddComponent<BatchUnitTag>();
    tag->batch = batchDataList[static_cast<size_t>(index)];
    tag->generation = generation_;
    return tag;
}

// Unit numbers start at 0: the opening unit gets 0, and Update passes spawned - 1 for the later
// ones. Listeners are told last, when tag, attributes, AI, place and state are set.
void BatchFactory::GenerateStandardUnit(int32_t index, const StandardBatchData& batch, int32_t unitNumber) {
    BattleUnit* unit = unitCreator != nullptr
                           ? unitCreator->CreateUnit(BattleObjectId(index, unitNumber, -1, -1),
                                                     batch.unitName, batch.unitLevel, batch.unitProperty)
                           : nullptr;
    if (unit == nullptr) {
        engine::Debug::LogError(engine::Format(kEmptyUnitFormat, batch.unitName));
        return;
    }
    TagUnit(unit, index);
    AddBatchAttrs(unit, batch);
    unit->SetAI(std::make_unique<StandardUnitAI>(unit, batch.AIData));

    engine::Transform* trans = unit->transform();
    trans->SetLocalPosition(engine::Vector3::zero());
    // The enter path wins over the walk path, and the unit starts at the chosen path's beginning,
    // turned along it. With neither path it stays at the local origin.
    const engine::VertexPath* path = nullptr;
    if (batch.AIData && batch.AIData->enterVertexPath)
        path = batch.AIData->enterVertexPath.get();
    else if (batch.AIData && batch.AIData->walkVertexPath)
        path = batch.AIData->walkVertexPath.get();
    if (path != nullptr) {
        trans->SetLocalPosition(path->GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop));
        trans->SetLocalRotation(path->GetRotationAtDistance(0.0f, engine::EndOfPathInstruction::Stop));
    }
    unit->SetState(BattleUnit::State::Pose);
    onUnitGenerated.Invoke(index, unit);
}

bool BatchFactory::GenerateVirusUnit(int32_t index, const VirusBatchData& batch, const VirusNode& node,
                                     const BattleObjectNodePath& nodePath, const engine::Vector3& spawnPos) {
    BattleUnit* unit = unitCreator != nullptr
                           ? unitCreator->CreateUnit(BattleObjectId(index, node.unitNumber, -1, -1), nodePath,
                                                     node.unitName, batch.unitLevel, batch.unitProperty)
                           : nullptr;
    if (unit == nullptr) {
        engine::Debug::LogError(engine::Format(kEmptyUnitFormat, node.unitName));
        return false;
    }
    BatchUnitTag* tag = TagUnit(unit, index);
    AddBatchAttrs(unit, batch);
    // The unit's collector keeps the set by reference: it lives on the unit's tag.
    tag->virusNodeAttr = BattleAttr();
    // The ratios become offsets from 1: a ratio of 1.5 gives 0.5, and a ratio of 1 gives 0, no
    // change.
    tag->virusNodeAttr.SetDAtkP(node.atkRatio - 1.0f);
    tag->virusNodeAttr.SetDHpMAXP(node.hpRatio - 1.0f);
    BattleExtensions::AddBattleAttr(*unit, &tag->virusNodeAttr, kVirusNodeSource);
    unit->SetAI(std::make_unique<VirusUnitAI>(unit, node.AIData, node.depth > 0));
    // A root ignores spawnPos and draws its own place; Update passes zero for it. Children take
    // the place where their parent died.
    unit->transform()->SetPosition(node.depth <= 0 ? RootSpawnPos(batch) : spawnPos);
    // Comes after the attribute sets, so that the fill follows the node's change to maximum HP.
    unit->CurEntitiesFullHP();
    unit->SetState(BattleUnit::State::Pose);
    onUnitGenerated.Invoke(index, unit);
    return true;
}

// Draws a point between the batch's two viewport corners. Without a manager it gives the origin,
// and with fewer than two corners the whole viewport from 0 to 1 is used.
engine::Vector3 BatchFactory::RootSpawnPos(const VirusBatchData& batch) const {
    if (battleManager == nullptr) return engine::Vector3::zero();
    if (batch.spawnPos.size() < 2) {
        engine::Debug::LogError(
            "<color=red>Virus batch without its two spawn corners: placed anywhere in view.</color>");
        return battleManager->RandomBattleViewportToWorldPos(engine::Vector2(0.0f, 0.0f),
                                                             engine::Vector2(1.0f, 1.0f));
    }
    return battleManager->RandomBattleViewportToWorldPos(batch.spawnPos[0], batch.spawnPos[1]);
}

ENGINE_COMPONENT_DEFINE(BatchUnitTag)
