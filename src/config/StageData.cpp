/*
 * Implements the record methods that do more than hold data: index lookups into a trigger's
 * parallel arrays, selection of a wave's triggers and weights, and adding a battle level to a
 * unit's attributes. The selections append to the caller's vectors.
 */
#include "config/StageData.h"

#include <algorithm>

#include "config/Wrapping.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace {

// The hornet pets, whose attack the battle levels raise.
constexpr int32_t kHornetPetType = 2;

// An index out of range and an empty entry both give null. The pointer refers into the list, so it
// must not be kept across a change to that list.
template <class T>
const T* EntryOrNone(const std::vector<std::optional<T>>& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[static_cast<size_t>(index)])
        return nullptr;
    return &*list[static_cast<size_t>(index)];
}

}  // namespace

// batchIDs must be filled first, since its size sets the length. Three batches with the one type
// Virus give Virus, Standard, Standard.
void StageData::BatchTrigger::SetBatchTypes(std::span<const Veltrane::BatchType> batchTypesConf) {
    batchTypes.assign(batchIDs.size(), Veltrane::BatchType::Standard);
    if (batchTypesConf.size() > batchIDs.size())
        engine::Debug::LogError(engine::Format(
            "<color=red>Batch trigger of group {0} lists {1} batch types for {2} batches.</color>", groupID,
            static_cast<int64_t>(batchTypesConf.size()), static_cast<int64_t>(batchIDs.size())));
    const size_t n = std::min(batchTypesConf.size(), batchIDs.size());
    std::copy_n(batchTypesConf.begin(), n, batchTypes.begin());
}

float StageData::BatchTrigger::GetBatchTime(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= batchTime.size()) return 0.0f;
    return batchTime[static_cast<size_t>(index)];
}

const BattleAttr* StageData::BatchTrigger::GetBattleAttr(int32_t index) const {
    return EntryOrNone(batchBattleAttrs, index);
}

const EmitAttr* StageData::BatchTrigger::GetEmitAttr(int32_t index) const {
    return EntryOrNone(batchEmitAttrs, index);
}

void StageData::WaveConf::GetBatchTrigger(int32_t weightGroup, std::vector<BatchTrigger>& coll) const {
    for (const BatchTrigger& trigger : batchTrigger)
        if (trigger.weightGroup == weightGroup) coll.push_back(trigger);
}

// Triggers in group 1 with weights for groups 1 and 2 put the first weight in coll and the number
// 2 in no.
void StageData::WaveConf::TrimBatchTriggerWeights(std::vector<BatchTriggerWeight>& coll,
                                                  std::vector<int32_t>& no) const {
    for (const BatchTriggerWeight& weight : batchTriggerWeight) {
        const bool used = std::any_of(batchTrigger.begin(), batchTrigger.end(),
                                      [&](const BatchTrigger& t) { return t.weightGroup == weight.group; });
        if (used)
            coll.push_back(weight);
        else
            no.push_back(weight.group);
    }
}

void StageData::BattlingLevelConf::AddToBattleAttr(BattleAttr& attr) const {
    attr.hpMAX = wrapping::Add(attr.hpMAX, static_cast<int64_t>(hpMAX));
    attr.atk = wrapping::Add(attr.atk, atk);
    attr.def = wrapping::Add(attr.def, def);
    // Taken by reference so that a newly made entry lands in the dictionary. Calling this twice on
    // one attr adds the level twice.
    std::shared_ptr<PetBattleAttr>& pet = attr.petAttrDic[kHornetPetType];
    if (!pet) pet = std::make_shared<PetBattleAttr>();
    pet->type = kHornetPetType;
    pet->atk = wrapping::Add(pet->atk, petAtk);
    pet->atkP += petAtkP;
}
