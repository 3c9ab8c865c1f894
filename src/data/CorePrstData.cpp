/*
 * Reads and changes the item and piece counts that the core record holds in two unsorted vectors.
 * A lookup scans for the first matching element; setting or adding changes that element, or
 * appends a new one when there is none. Checking and consuming are separate steps: no consumption
 * here refuses for lack of stock, so a caller that must not go below zero runs the matching check
 * first. Changes end in Save(), except where a save flag of false leaves that call to the caller.
 */
#include "data/CorePrstData.h"

#include "config/Wrapping.h"
#include "data/PrstRecordText.h"

namespace PrstData {

using QVConfig::ItemBundle;
using QVConfig::ItemDropBundle;
using Veltrane::Data::ItemType;
using Veltrane::Data::SuperiorItemType;

namespace {
constexpr int32_t kActor = static_cast<int32_t>(ItemPieceType::Actor);
constexpr int32_t kEquip = static_cast<int32_t>(ItemPieceType::Equip);
}  // namespace

// The pointer leads into itemBundles and is valid only until that vector grows or is cleared. The
// callers here use it at once and append only when it is null.
ItemBundleRecord* CorePrstData::FindItem(int32_t type) {
    for (ItemBundleRecord& record : itemBundles)
        if (record.itemType == type) return &record;
    return nullptr;
}

const ItemBundleRecord* CorePrstData::FindItem(int32_t type) const {
    for (const ItemBundleRecord& record : itemBundles)
        if (record.itemType == type) return &record;
    return nullptr;
}

// Kind and id must both match: Actor 5 and Equip 5 are two separate records.
PieceRecord* CorePrstData::FindPiece(int32_t pieceType, int32_t id) {
    for (PieceRecord& record : itemPieces)
        if (record.pieceType == pieceType && record.id == id) return &record;
    return nullptr;
}

const PieceRecord* CorePrstData::FindPiece(int32_t pieceType, int32_t id) const {
    for (const PieceRecord& record : itemPieces)
        if (record.pieceType == pieceType && record.id == id) return &record;
    return nullptr;
}

// A type without a record reads as 0, so callers cannot tell it from a stored 0.
int32_t CorePrstData::GetItemCount(int32_t type) const {
    const ItemBundleRecord* record = FindItem(type);
    return record == nullptr ? 0 : record->itemCount;
}

void CorePrstData::SetItemCount(int32_t type, int32_t count) {
    if (ItemBundleRecord* record = FindItem(type))
        record->itemCount = count;
    else
        itemBundles.emplace_back(type, count);
    Save();
}

// An absent type starts at the given count. The sum goes through wrapping::Add because overflow of
// a plain signed addition is undefined in C++.
void CorePrstData::AddItemCount(int32_t type, int32_t count, bool save) {
    if (ItemBundleRecord* record = FindItem(type))
        record->itemCount = wrapping::Add(record->itemCount, count);
    else
        itemBundles.emplace_back(type, count);
    if (save) Save();
}

// An absent type stays absent here and nothing is subtracted, whereas ConsumeItem would append a
// record with a negative count.
void CorePrstData::ConsumeItemCount(int32_t type, int32_t count, bool save) {
    if (ItemBundleRecord* record = FindItem(type))
        record->itemCount = wrapping::Sub(record->itemCount, count);
    if (save) Save();
}

// Reads an absent type as 0 and writes the difference back: 3 held minus 5 stores -2, and with no
// record at all a new one with -5 is appended.
void CorePrstData::ConsumeItem(int32_t type, int32_t count) {
    SetItemCount(type, wrapping::Sub(GetItemCount(type), count));
}

// Bundles are subtracted one after another, so two bundles of 4 of the same type take 10 down to
// 2. Each step saves on its own through SetItemCount.
void CorePrstData::ConsumeItems(std::span<const ItemBundle> bundles) {
    for (const ItemBundle& bundle : bundles) ConsumeItem(bundle.itemType, bundle.itemCount);
}

void CorePrstData::ConsumeItemArray(std::span<const ItemBundle> bundles) { ConsumeItems(bundles); }

// The comparison is signed: a need of 0 is met by an absent type but not by a stored count of -2.
bool CorePrstData::CheckItem(int32_t type, int32_t count) const { return GetItemCount(type) >= count; }

// Stops at the first bundle that is not covered; an empty list passes.
bool CorePrstData::CheckItems(std::span<const ItemBundle> bundles) const {
    for (const ItemBundle& bundle : bundles)
        if (!CheckItem(bundle.itemType, bundle.itemCount)) return false;
    return true;
}

bool CorePrstData::CheckItemArray(std::span<const ItemBundle> bundles) const { return CheckItems(bundles); }

bool CorePrstData::CheckItems(std::span<const ItemDropBundle> bundles) const {
    for (const ItemDropBundle& bundle : bundles) {
        switch (bundle.superiorType()) {
            case SuperiorItemType::Item:
                if (!CheckItem(bundle.safeItemType(), bundle.itemCount)) return false;
                break;
            case SuperiorItemType::ActorPiece:
                if (!CheckPiece(kActor, bundle.actorPieceId, bundle.actorPieceCount)) return false;
                break;
            default:
                break;
        }
    }
    return true;
}

bool CorePrstData::CheckItemArray(std::span<const ItemDropBundle> bundles) const {
    return CheckItems(bundles);
}

// Adds with save false so that the whole list costs a single Save() after the loop.
void CorePrstData::AddItemsCount(std::span<const ItemBundle> bundles) {
    for (const ItemBundle& bundle : bundles) AddItemCount(bundle.itemType, bundle.itemCount, false);
    Save();
}

void CorePrstData::SetAllItems(std::span<const ItemBundle> bundles) {
    itemBundles.clear();
    for (const ItemBundle& bundle : bundles) itemBundles.emplace_back(bundle.itemType, bundle.itemCount);
    Save();
}

int32_t CorePrstData::GetPieceCount(int32_t pieceType, int32_t id) const {
    const PieceRecord* record = FindPiece(pieceType, id);
    return record == nullptr ? 0 : record->count;
}

// Replaces the count instead of adding to it; a missing record is appended even when the count is
// 0 or negative.
void CorePrstData::SetPieceCount(int32_t pieceType, int32_t id, int32_t count, bool save) {
    if (PieceRecord* record = FindPiece(pieceType, id))
        record->count = count;
    else
        itemPieces.emplace_back(pieceType, id, count);
    if (save) Save();
}

void CorePrstData::AddPieceCount(int32_t pieceType, int32_t id, int32_t count, bool save) {
    if (PieceRecord* record = FindPiece(pieceType, id))
        record->count = wrapping::Add(record->count, count);
    else
        itemPieces.emplace_back(pieceType, id, count);
    if (save) Save();
}

void CorePrstData::ConsumePiece(int32_t pieceType, int32_t id, int32_t count) {
    SetPieceCount(pieceType, id, wrapping::Sub(GetPieceCount(pieceType, id), count), true);
}

bool CorePrstData::CheckPiece(int32_t pieceType, int32_t id, int32_t count) const {
    return GetPieceCount(pieceType, id) >= count;
}

// Copies the records as they are, without merging equal kind and id. The span must not view
// itemPieces itself, since assigning a vector from its own elements is undefined.
void CorePrstData::SetAllPieces(std::span<const PieceRecord> pieceRecords) {
    itemPieces.assign(pieceRecords.begin(), pieceRecords.end());
    Save();
}

// Shared step of the two list methods below. It never saves, so whoever calls it decides when the
// finished change is saved.
void CorePrstData::AddDropBundle(const ItemDropBundle& bundle) {
    switch (bundle.superiorType()) {
        case SuperiorItemType::Item:
            AddItemCount(bundle.safeItemType(), bundle.itemCount, false);
            break;
        case SuperiorItemType::ActorPiece:
            AddPieceCount(kActor, bundle.actorPieceId, bundle.actorPieceCount, false);
            break;
        case SuperiorItemType::EquipMaterial:
            AddPieceCount(kEquip, bundle.equipMatId, bundle.equipMatCount, false);
            break;
        default:
            break;
    }
}

// Starting from empty vectors, the bundles go through the adding path, so equal ones merge: two
// item bundles of one type with 3 and 4 give one record of 7. SetAllItems would leave two records.
void CorePrstData::SetAllItemsAndPieces(std::span<const ItemDropBundle> bundles) {
    itemBundles.clear();
    itemPieces.clear();
    for (const ItemDropBundle& bundle : bundles) AddDropBundle(bundle);
    Save();
}

void CorePrstData::AddItemsAndPieces(std::span<const ItemDropBundle> bundles, bool save) {
    for (const ItemDropBundle& bundle : bundles) AddDropBundle(bundle);
    if (save) Save();
}

void CorePrstData::ConsumeItemsAndPieces(std::span<const ItemDropBundle> bundles) {
    for (const ItemDropBundle& bundle : bundles) {
        switch (bundle.superiorType()) {
            case SuperiorItemType::Item:
                // An item type without a record is left alone, while the piece cases below read a
                // missing record as 0 and store the negative result.
                ConsumeItemCount(bundle.safeItemType(), bundle.itemCount, false);
                break;
            case SuperiorItemType::ActorPiece:
                SetPieceCount(
                    kActor, bundle.actorPieceId,
                    wrapping::Sub(GetPieceCount(kActor, bundle.actorPieceId), bundle.actorPieceCount), true);
                break;
            case SuperiorItemType::EquipMaterial:
                SetPieceCount(kEquip, bundle.equipMatId,
                              wrapping::Sub(GetPieceCount(kEquip, bundle.equipMatId), bundle.equipMatCount),
                              true);
                break;
            default:
                break;
        }
    }
    // Needed for the item bundles, which were changed with save false; the piece cases have
    // already saved.
    Save();
}

// These accessors are shortcuts to the same itemBundles records, so a change made through
// AddItemCount shows here too, and each setter saves at once.
int32_t CorePrstData::StarCount() const { return GetItemCount(static_cast<int32_t>(ItemType::Star)); }
void CorePrstData::SetStarCount(int32_t count) { SetItemCount(static_cast<int32_t>(ItemType::Star), count); }
int32_t CorePrstData::DiamondCount() const { return GetItemCount(static_cast<int32_t>(ItemType::Diamond)); }
void CorePrstData::SetDiamondCount(int32_t count) {
    SetItemCount(static_cast<int32_t>(ItemType::Diamond), count);
}
int32_t CorePrstData::EnergyCount() const { return GetItemCount(static_cast<int32_t>(ItemType::Energy)); }
void CorePrstData::SetEnergyCount(int32_t count) {
    SetItemCount(static_cast<int32_t>(ItemType::Energy), count);
}

}  // namespace PrstData

// Emits the members of the record base for this type in this translation unit. It stands outside
// PrstData because an explicit instantiation must be in a namespace that encloses its template.
template class PrstRecord<PrstData::CorePrstData>;
