/*
 * Edits the gem record in memory: a list of owned gems, and a list of used records that point to
 * them by unique id, so a slot's gem is found by searching the owned list. Adding, placing, taking
 * out and removing gems each end with a save, and slot changes are reported when the analytics
 * seam is present. Replacing both lists or resolving definitions leaves saving to the caller.
 */
#include "data/GemPrstData.h"

#include <algorithm>

#include "data/DataSeams.h"
#include "data/PrstRecordText.h"
#include "engine/prefs/PlayerPrefs.h"

namespace PrstData {

using GemData::GemEntity;

void GemPrstData::AquireGems(std::span<const GemEntity> gemEntities) {
    // Appending may reallocate the list, so a pointer got earlier from GetOwnedGemEntity must not
    // be kept across this call.
    ownedGems.insert(ownedGems.end(), gemEntities.begin(), gemEntities.end());
    Save();
}

GemEntity* GemPrstData::GetOwnedGemEntity(std::string_view id) {
    for (GemEntity& gem : ownedGems)
        if (gem.uniqueId == id) return &gem;
    return nullptr;
}

void GemPrstData::GetUsedGemEntities(std::vector<GemEntity*>& gemEntities) {
    for (const GemUsedRecord& used : usedGems) gemEntities.push_back(GetOwnedGemEntity(used.uniqueId));
}

void GemPrstData::RecordUseGem(int32_t slotId, const std::string& uniqueId) {
    // The search is by slot, so placing overwrites: with (a, 2) stored, putting b in slot 2 leaves
    // (b, 2).
    auto slot = std::find_if(usedGems.begin(), usedGems.end(),
                             [&](const GemUsedRecord& used) { return used.slotId == slotId; });
    if (slot != usedGems.end())
        *slot = GemUsedRecord(uniqueId, slotId);
    else
        usedGems.emplace_back(uniqueId, slotId);
    if (const GemEntity* gem = GetOwnedGemEntity(uniqueId)) {
        if (auto analytics = FindSeam<IPlayerDataAnalytics>()) analytics->TrackUsedGem(slotId, *gem);
    }
    Save();
}

void GemPrstData::RecordUnUseGem(const std::string& uniqueId) {
    const GemEntity* gem = GetOwnedGemEntity(uniqueId);
    auto analytics = gem != nullptr ? FindSeam<IPlayerDataAnalytics>() : nullptr;
    for (auto it = usedGems.begin(); it != usedGems.end();) {
        if (it->uniqueId != uniqueId) {
            ++it;
            continue;
        }
        // Reported before the erase because the slot id is read from the record being removed; gem
        // stays valid, as only the used list changes.
        if (analytics) analytics->TrackUsedGem(it->slotId, *gem);
        it = usedGems.erase(it);
    }
    Save();
}

void GemPrstData::RemoveOwnedGems(std::span<const GemEntity> gemEntities) {
    for (const GemEntity& gem : gemEntities) {
        auto owned = std::find_if(ownedGems.begin(), ownedGems.end(),
                                  [&](const GemEntity& o) { return o.uniqueId == gem.uniqueId; });
        if (owned != ownedGems.end()) ownedGems.erase(owned);
        // The used records go too, otherwise a slot would name a gem that is no longer owned.
        std::erase_if(usedGems, [&](const GemUsedRecord& used) { return used.uniqueId == gem.uniqueId; });
    }
    if (auto analytics = FindSeam<IPlayerDataAnalytics>()) analytics->TrackUsedGem(usedGems, ownedGems);
    Save();
}

void GemPrstData::SaveRedDot(const std::vector<int32_t>& slotIds, bool saveNow) {
    redDotSlotIds = slotIds;
    if (saveNow) Save();
}

void GemPrstData::ReplaceSavedData(std::span<const GemEntity> entities) {
    ownedGems.clear();
    usedGems.clear();
    for (const GemEntity& gem : entities) {
        ownedGems.push_back(gem);
        // Slot 0 means in no slot: a gem with slotId 4 also gets a used record, one with 0 is only
        // owned.
        if (gem.slotId > 0) usedGems.emplace_back(gem.uniqueId, gem.slotId);
    }
}

void GemPrstData::SetDefOfGemEntities(const QVConfig::GemConfig& gemConfig) {
    for (GemEntity& gem : ownedGems) gem.SetDef(gemConfig);
}

void GemPrstData::ReplaceSavedData(std::span<const GemEntity> entities,
                                   const QVConfig::GemConfig& gemConfig) {
    ReplaceSavedData(entities);
    SetDefOfGemEntities(gemConfig);
}

void GemPrstData::ClearSave() {
    ownedGems.clear();
    usedGems.clear();
    engine::PlayerPrefs::DeleteKey(savedKey);
    StoreChanges();
}

}  // namespace PrstData

template class PrstRecord<PrstData::GemPrstData>;
