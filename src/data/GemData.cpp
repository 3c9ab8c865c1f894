/*
 * Works out what owned gems give: the attribute rows and combat power of a single gem, the tie
 * between a slot and its gem, and the bonus a group unlocks from the ratings in its slots. A slot
 * keeps the gem's id and a weak link to the owned list and searches that list whenever it is
 * asked. Group totals are computed from those searches on each call, so they follow changes of the
 * list at once. A gem or group without a definition contributes no rows and no power.
 */
#include "data/GemData.h"

#include <algorithm>

#include "config/Wrapping.h"
#include "engine/core/Guid.h"

namespace GemData {

using CombineAttrUtil = CombineAttr::CombineAttrUtil;

// Looks up by the stored type and level, so it has to be called again after either changes; until
// then GetRating and GetGemType answer from the old definition.
void GemEntity::SetDef(const QVConfig::GemConfig& gemConfig) { ownDef = gemConfig.GetGemDef(type, level); }

int32_t GemEntity::GetExtraCombatPower() const {
    int32_t power = 0;
    if (ownDef)
        for (const auto& row : ownDef->cmbAttrDefs) power = wrapping::Add(power, row.extraCombatPower);
    return power;
}

void GemEntity::AddToBattleAttr(BattleAttr& attr) const {
    if (!ownDef) return;
    for (const auto& row : ownDef->cmbAttrDefs) row.AddToBattleAttrs(&attr, nullptr);
}

void GemEntity::AddToESBattleAttr(EmittingPartType shooterType, BattleAttr& esBattleAttr) const {
    if (!ownDef) return;
    const int32_t compType = CombineAttrUtil::ConvertEmittingPartTypeToEquipCompType(shooterType);
    for (const auto& row : ownDef->cmbAttrDefs)
        if (row.compType == compType) row.AddToBattleAttrs(nullptr, &esBattleAttr);
}

void GemEntity::ExtractAttrDefToAttrs(std::vector<CombineAttr>& combineAttrs) const {
    if (!ownDef) return;
    // The 0 is the unlock level, which a single gem does not have, and true stacks equal
    // attributes.
    for (const auto& row : ownDef->cmbAttrDefs)
        CombineAttrUtil::ExtractAttrDefToAttrs(combineAttrs, row, 0, true);
}

std::string GemEntity::GetAttrDescString() const {
    std::vector<CombineAttr> attrs;
    ExtractAttrDefToAttrs(attrs);
    return CombineAttrUtil::GetFormattedDescStringList(attrs, "white", false);
}

std::string GemEntity::NewUniqueId() { return engine::Guid::NewGuid().ToString('N'); }

// Each call, also through hasGem, is a pass over the owned gems. The pointer refers into the
// vector itself, and the local shared_ptr ends on return, so it does not keep the gem alive.
GemEntity* GemSlotEntity::gemEntity() const {
    if (gemUniqueId_.empty()) return nullptr;
    const std::shared_ptr<std::vector<GemEntity>> owned = ownedGems_.lock();
    if (!owned) return nullptr;
    for (GemEntity& gem : *owned)
        if (gem.uniqueId == gemUniqueId_) return &gem;
    return nullptr;
}

// A gem already in the slot is not released here and would keep its slotId, so the caller detaches
// it first, as GemModel::UseGemEntity does.
bool GemSlotEntity::EmbedGem(const OwnedGems& ownedGems, std::string_view uniqueId) {
    if (!ownedGems || uniqueId.empty()) return false;
    for (GemEntity& gem : *ownedGems) {
        if (gem.uniqueId != uniqueId) continue;
        ownedGems_ = ownedGems;
        gemUniqueId_ = gem.uniqueId;
        gem.slotId = slotId;
        return true;
    }
    return false;
}

void GemSlotEntity::DetachGem() {
    // Must come before the two lines below, because the search needs both the list and the id.
    if (GemEntity* gem = gemEntity()) gem->slotId = 0;
    ownedGems_.reset();
    gemUniqueId_.clear();
}

GemSlotEntity* GemGroupEntity::GetOneEmptySlot() {
    for (GemSlotEntity& slot : gemSlotEntities)
        if (!slot.hasGem()) return &slot;
    return nullptr;
}

// 0 means that no slot is free, just as 0 in a gem means that it sits in none.
int32_t GemGroupEntity::GetOneEmptySlotId() {
    const GemSlotEntity* slot = GetOneEmptySlot();
    return slot != nullptr ? slot->slotId : 0;
}

bool GemGroupEntity::HasEmptySlot() const {
    return std::any_of(gemSlotEntities.begin(), gemSlotEntities.end(),
                       [](const GemSlotEntity& slot) { return !slot.hasGem(); });
}

int32_t GemGroupEntity::GetGroupGemsTotalLevel() const {
    int32_t total = 0;
    for (const GemSlotEntity& slot : gemSlotEntities)
        if (const GemEntity* gem = slot.gemEntity()) total = wrapping::Add(total, gem->GetRating());
    return total;
}

int32_t GemGroupEntity::GetActiveRewardAttrCount() const {
    if (!def) return 0;
    const int32_t total = GetGroupGemsTotalLevel();
    int32_t count = 0;
    // The levels must rise from first to last, since the loop stops at the first one above the
    // total. Levels 4, 8, 12 with a total of 9 give 2.
    for (int32_t threshold : def->rewardLevels) {
        if (threshold > total) break;
        ++count;
    }
    return count;
}

// With 3 levels reached and 2 rows in the table the result is 2, which keeps the loops below
// inside the rows. Without a definition it is 0, so those loops do not touch def.
size_t GemGroupEntity::ActiveRowCount() const {
    if (!def) return 0;
    return std::min(static_cast<size_t>(GetActiveRewardAttrCount()), def->groupCmbAttrDefs.size());
}

void GemGroupEntity::AddBattleAttr(BattleAttr& attr) const {
    const size_t active = ActiveRowCount();
    for (size_t i = 0; i < active; ++i) def->groupCmbAttrDefs[i].AddToBattleAttrs(&attr, nullptr);
}

void GemGroupEntity::AddToESBattleAttr(EmittingPartType shooterType, BattleAttr& esBattleAttr) const {
    const size_t active = ActiveRowCount();
    const int32_t compType = CombineAttrUtil::ConvertEmittingPartTypeToEquipCompType(shooterType);
    for (size_t i = 0; i < active; ++i) {
        const auto& row = def->groupCmbAttrDefs[i];
        if (row.compType == compType) row.AddToBattleAttrs(nullptr, &esBattleAttr);
    }
}

void GemGroupEntity::ExtractAttrDefToAttrs(std::vector<CombineAttr>& combineAttrs, bool needStackAttr) const {
    const size_t active = ActiveRowCount();
    for (size_t i = 0; i < active; ++i)
        CombineAttrUtil::ExtractAttrDefToAttrs(combineAttrs, def->groupCmbAttrDefs[i], 0, needStackAttr);
}

void GemGroupEntity::ExtarctNotActiveDefToAttrs(std::vector<CombineAttr>& combineAttrs,
                                                bool needStackAttr) const {
    if (!def) return;
    const auto& rows = def->groupCmbAttrDefs;
    // Starts where the active rows end: with levels 4, 8, 12 and a total of 9, index 2 comes first
    // and gets unlock level 12.
    for (size_t i = ActiveRowCount(); i < rows.size(); ++i) {
        // A row past the reward levels has no level that unlocks it; it shows as unlocked from 0.
        const int32_t unlockLevel = i < def->rewardLevels.size() ? def->rewardLevels[i] : 0;
        CombineAttrUtil::ExtractAttrDefToAttrs(combineAttrs, rows[i], unlockLevel, needStackAttr);
    }
}

int32_t GemGroupEntity::GetActiveExtraCombatPower() const {
    const size_t active = ActiveRowCount();
    int32_t power = 0;
    for (size_t i = 0; i < active; ++i)
        power = wrapping::Add(power, def->groupCmbAttrDefs[i].extraCombatPower);
    return power;
}

}  // namespace GemData
