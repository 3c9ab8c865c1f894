#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "data/PrstDataBase.h"
#include "data/PrstDataUtil.h"

namespace PrstData {

// The kinds of pieces: pilot pieces and equipment materials.
enum class ItemPieceType : int32_t {
    None = 0,
    Actor = 1,
    Equip = 2,
};

// One counted item type of the core record.
class ItemBundleRecord : public IRecord, public QVConfig::IBundle {
public:
    int32_t itemType = 0;
    int32_t itemCount = 0;

    ItemBundleRecord() = default;
    ItemBundleRecord(int32_t type, int32_t count) : itemType(type), itemCount(count) {}
    ItemBundleRecord(const ItemBundleRecord&) = default;
    ItemBundleRecord& operator=(const ItemBundleRecord&) = default;

    int32_t GetId() const override { return itemType; }
    int32_t GetCount() const override { return itemCount; }
    int32_t GetBundleType() const override {
        return static_cast<int32_t>(Veltrane::Data::SuperiorItemType::Item);
    }
    QVConfig::ItemBundle ToItemBundle() const { return QVConfig::ItemBundle(itemType, itemCount); }

    BOOST_DESCRIBE_CLASS(ItemBundleRecord, (), (itemType, itemCount), (), ())
};

// Pieces of one kind and id (no id of its own: kind and id together identify it).
struct PieceRecord {
    int32_t pieceType = 0;  // an ItemPieceType
    int32_t id = 0;
    int32_t count = 0;

    PieceRecord() = default;
    PieceRecord(int32_t type, int32_t pieceId, int32_t pieceCount)
        : pieceType(type), id(pieceId), count(pieceCount) {}

    friend bool operator==(const PieceRecord&, const PieceRecord&) = default;
};
BOOST_DESCRIBE_STRUCT(PieceRecord, (), (pieceType, id, count))

// One owned fighter.
class FighterRecord : public IRecord {
public:
    int32_t id = 0;
    int32_t level = 0;
    int32_t star = 0;
    float starProgress = 0.0f;
    int32_t energy = 0;
    int32_t nextEnergyRecoverTime = 0;  // UTC seconds

    FighterRecord() = default;
    FighterRecord(const FighterRecord&) = default;
    FighterRecord& operator=(const FighterRecord&) = default;

    int32_t GetId() const override { return id; }
    // The float is compared exactly: the values come from the same table rows.
    bool CompairValues(int32_t otherLevel, int32_t otherStar, float otherStarProgress) const {
        return level == otherLevel && star == otherStar && starProgress == otherStarProgress;
    }

    BOOST_DESCRIBE_CLASS(FighterRecord, (), (id, level, star, starProgress, energy, nextEnergyRecoverTime),
                         (), ())
};

// The core record "core": level, experience, items and pieces, fighters, guide and stage-reward progress,
// name. Counts are never clamped: a consumption may leave a negative count, and checks compare signed
// values. Items are found by a scan for the first element of the type, pieces by kind and id together.
class CorePrstData : public PrstRecord<CorePrstData> {
public:
    int32_t isNewUser = 1;
    int32_t fighterId = 0;
    int32_t faceID = 0;
    int32_t currLevel = 0;
    int64_t expInLevel = 0;
    int64_t expTotal = 0;
    std::vector<ItemBundleRecord> itemBundles;
    std::vector<PieceRecord> itemPieces;
    std::vector<FighterRecord> fighterRecords;
    int32_t guideId = 0;
    int32_t stageRewardId = 1;
    std::string playerName = "PlayerX";
    int32_t changeNameCount = 0;

    explicit CorePrstData(std::string savedKey) : PrstRecord(std::move(savedKey)) {}

    int32_t GetItemCount(int32_t type) const;
    void SetItemCount(int32_t type, int32_t count);
    void AddItemCount(int32_t type, int32_t count, bool save);
    void ConsumeItemCount(int32_t type, int32_t count, bool save);
    void ConsumeItem(int32_t type, int32_t count);
    void ConsumeItems(std::span<const QVConfig::ItemBundle> bundles);
    void ConsumeItemArray(std::span<const QVConfig::ItemBundle> bundles);
    bool CheckItem(int32_t type, int32_t count) const;
    bool CheckItems(std::span<const QVConfig::ItemBundle> bundles) const;
    bool CheckItemArray(std::span<const QVConfig::ItemBundle> bundles) const;
    // Items and pilot pieces are checked; equipment, materials and the other kinds are not.
    bool CheckItems(std::span<const QVConfig::ItemDropBundle> bundles) const;
    bool CheckItemArray(std::span<const QVConfig::ItemDropBundle> bundles) const;
    void AddItemsCount(std::span<const QVConfig::ItemBundle> bundles);
    // Appends one element per bundle without merging: of two bundles of one type only the first counts.
    void SetAllItems(std::span<const QVConfig::ItemBundle> bundles);

    int32_t GetPieceCount(int32_t pieceType, int32_t id) const;
    void SetPieceCount(int32_t pieceType, int32_t id, int32_t count, bool save);
    void AddPieceCount(int32_t pieceType, int32_t id, int32_t count, bool save);
    void ConsumePiece(int32_t pieceType, int32_t id, int32_t count);
    bool CheckPiece(int32_t pieceType, int32_t id, int32_t count) const;
    void SetAllPieces(std::span<const PieceRecord> pieceRecords);

    // Items to their item type, pilot pieces to kind Actor, equipment materials to kind Equip; the other
    // kinds are skipped.
    void SetAllItemsAndPieces(std::span<const QVConfig::ItemDropBundle> bundles);
    void AddItemsAndPieces(std::span<const QVConfig::ItemDropBundle> bundles, bool save);
    void ConsumeItemsAndPieces(std::span<const QVConfig::ItemDropBundle> bundles);

    int32_t StarCount() const;
    void SetStarCount(int32_t count);
    int32_t DiamondCount() const;
    void SetDiamondCount(int32_t count);
    int32_t EnergyCount() const;
    void SetEnergyCount(int32_t count);

    int32_t FighterRecordIndexOf(int32_t fid) const {
        return PrstDataUtil::RecordIndexOf(fighterRecords, fid);
    }
    FighterRecord* GetFighterRecord(int32_t fid) { return PrstDataUtil::GetClassRecord(fighterRecords, fid); }
    void SetFighterRecord(const FighterRecord& record) {
        PrstDataUtil::SetClassRecord(fighterRecords, record);
    }

    BOOST_DESCRIBE_CLASS(CorePrstData, (),
                         (isNewUser, fighterId, faceID, currLevel, expInLevel, expTotal, itemBundles,
                          itemPieces, fighterRecords, guideId, stageRewardId, playerName, changeNameCount),
                         (), ())

private:
    ItemBundleRecord* FindItem(int32_t type);
    const ItemBundleRecord* FindItem(int32_t type) const;
    PieceRecord* FindPiece(int32_t pieceType, int32_t id);
    const PieceRecord* FindPiece(int32_t pieceType, int32_t id) const;
    void AddDropBundle(const QVConfig::ItemDropBundle& bundle);
};

}  // namespace PrstData
