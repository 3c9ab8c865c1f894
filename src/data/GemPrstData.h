#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/GemConfig.h"
#include "data/GemData.h"
#include "data/PrstDataBase.h"
#include "data/PrstRecords.h"

namespace PrstData {

// "gem": every owned gem, which gem sits in which slot, and the slots marked with a red dot. The gem model
// keeps them in memory and changes them through these operations; every change that reaches the analytics
// user properties goes through the analytics seam.
class GemPrstData : public PrstRecord<GemPrstData> {
public:
    std::vector<GemData::GemEntity> ownedGems;
    std::vector<GemUsedRecord> usedGems;
    std::vector<int32_t> redDotSlotIds;

    explicit GemPrstData(std::string savedKey) : PrstRecord(std::move(savedKey)) {}

    void SaveData() { Save(); }
    // The owned gems of a record, sharing the record's lifetime: what gem slots find their gems in.
    static GemData::OwnedGems SharedOwnedGems(const std::shared_ptr<GemPrstData>& record) {
        return record ? GemData::OwnedGems(record, &record->ownedGems) : nullptr;
    }
    // Appends the gems in their order, then saves.
    void AquireGems(std::span<const GemData::GemEntity> gemEntities);
    // The first owned gem with that id (valid until the list next changes), or null.
    GemData::GemEntity* GetOwnedGemEntity(std::string_view id);
    // Per used record in order, the owned gem it names, or null when it names none.
    void GetUsedGemEntities(std::vector<GemData::GemEntity*>& gemEntities);
    // The slot's used record becomes (uniqueId, slotId), or one is appended; saves.
    void RecordUseGem(int32_t slotId, const std::string& uniqueId);
    // Removes every used record of the gem; saves.
    void RecordUnUseGem(const std::string& uniqueId);
    // Removes each gem (by unique id) from the owned gems and every used record of it; saves.
    void RemoveOwnedGems(std::span<const GemData::GemEntity> gemEntities);
    void SaveRedDot(const std::vector<int32_t>& slotIds, bool saveNow);
    // Resolves the definition of every owned gem (after the record is read).
    void SetDefOfGemEntities(const QVConfig::GemConfig& gemConfig);
    // The server's gems replace the owned and used lists, each with its definition resolved; the red dots
    // stay. Does not save.
    void ReplaceSavedData(std::span<const GemData::GemEntity> entities, const QVConfig::GemConfig& gemConfig);
    // The same, keeping whatever definitions the given gems carry.
    void ReplaceSavedData(std::span<const GemData::GemEntity> entities);
    // Empties the owned and used lists and deletes the stored text.
    void ClearSave();

    BOOST_DESCRIBE_CLASS(GemPrstData, (), (ownedGems, usedGems, redDotSlotIds), (), ())
};

}  // namespace PrstData
