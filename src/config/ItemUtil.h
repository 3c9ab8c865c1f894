#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ActorPieceDef.h"
#include "config/BaseConfig.h"
#include "config/EquipData.h"
#include "config/EquipMaterialDef.h"
#include "config/GemConfig.h"
#include "config/ItemBundle.h"
#include "config/ItemDef.h"
#include "config/ItemDropBundle.h"
#include "config/ItemType.h"
#include "config/ItemViewInfo.h"
#include "config/UnitData.h"
#include "engine/core/OrderedMap.h"

namespace Veltrane::Data {

// What every layer that handles items shares: the server keys of the item types, conversions between
// item ids and types, the classification of item types, the star merge and the builders of the item
// cells' view records.
//
// The tables are the ones registered in the service locator (the base, fighter, equipment and gem
// tables; a missing one throws engine::KeyNotFoundException). The suit table and the fighter model are
// optional: without them there are no suit icons and no fighter counts as in use. Main thread only.
class ItemUtil {
public:
    using ItemViewInfo = QVConfig::ItemViewInfo;
    using ItemBundle = QVConfig::ItemBundle;
    using ItemDropBundle = QVConfig::ItemDropBundle;
    using CompDef = QVConfig::EquipData::CompDef;
    using CompEntity = QVConfig::EquipData::CompEntity;

    // Brings the static tables into being early; nothing else.
    static void Init();

    // The 55 item types the game server keeps counts of, with their keys, in a fixed order.
    static const engine::OrderedMap<ItemType, std::string>& typeKeyMap();
    // engine::KeyNotFoundException for a type without a key.
    static const std::string& TypeToKey(ItemType type);
    static const std::string& TypeToKey(int32_t type) { return TypeToKey(static_cast<ItemType>(type)); }
    // The type of the exact key (case counts); None for any other text.
    static ItemType KeyToType(std::string_view key);
    static int32_t KeyToIntType(std::string_view key) { return static_cast<int32_t>(KeyToType(key)); }

    // The type of an item definition; engine::KeyNotFoundException for an id the base table lacks.
    static ItemType ToItemType(int32_t itemId) { return static_cast<ItemType>(ToIntItemType(itemId)); }
    static int32_t ToIntItemType(int32_t itemId);
    // The first item definition of the type, in load order; -1 when there is none.
    static int32_t ToItemId(ItemType itemType) { return ToItemId(static_cast<int32_t>(itemType)); }
    static int32_t ToItemId(int32_t itemType);
    // The uniqueKey of an item bundle of that type.
    static int32_t ToIdbUniqueKey(int32_t itemType);
    static int32_t ToIdbUniqueKey(ItemType itemType) {
        return ToIdbUniqueKey(static_cast<int32_t>(itemType));
    }
    // The worth of one unit: of the first definition of the type, or of the definition itemId.
    static int32_t GetItemValue(ItemType itemType);
    static int32_t GetItemValue(int32_t itemId);
    static int32_t ItemBundleIndexOf(std::span<const ItemBundle> bundles, int32_t itemType);
    static ItemDropBundle ToItemDropBundle(const CompEntity& compEntity);
    // The stars of the star bundles summed into one star bundle; a bundle that is not an item throws
    // std::runtime_error ("Only item types can get this property.").
    static ItemDropBundle MergeStarDropBundles(std::span<const ItemDropBundle> bundles);

    // Lists the scripts read and may replace; the classification below does not depend on them.
    static const std::vector<int32_t>& materialItemTypes();
    static void SetMaterialItemTypes(std::vector<int32_t> types);
    static const std::vector<int32_t>& keysItemTypes();
    static void SetKeysItemTypes(std::vector<int32_t> types);
    static const std::vector<int32_t>& actorExpCardItemTypes();
    static void SetActorExpCardItemTypes(std::vector<int32_t> types);

    // Classification of item types.
    static bool IsFighterPiece(int32_t itemType) {
        return (itemType >= 101 && itemType <= 121) || itemType == 1101;
    }
    static bool IsTitanModule(int32_t itemType) { return itemType == 46; }
    static bool IsTugModule(int32_t itemType) { return itemType == 47 || itemType == 48; }
    static bool IsEquipModule(int32_t itemType) {
        return (itemType >= 8 && itemType <= 12) || itemType == 15;
    }
    static bool IsFighterModule(int32_t itemType) { return itemType == 19 || itemType == 20; }
    static bool IsActorExpCard(int32_t itemType) { return itemType >= 29 && itemType <= 33; }
    static bool IsActorMaterial(int32_t itemType) { return itemType >= 29 && itemType <= 34; }
    static bool IsActorPiece(int32_t itemType) { return itemType == 28; }
    static bool IsMaterial(int32_t itemType);
    static bool IsAbstractItem(int32_t itemType);
    // By item id: star, battle star, reward, equipment, HP repair and gem items, and materials.
    static bool IsCanDropItem(int32_t itemId);
    static bool IsGainDirectlyItem(int32_t itemType) {
        return itemType == 36 || itemType == 16 || itemType == 6;
    }

    // Sprite names.
    static std::string GetItemViewBgByRating(int32_t rarity);
    static std::string GetProgressBgByRarity(int32_t rarity);
    static std::string GetCommonCompTypeImg(int32_t compType);

    // View builders; every field a builder does not name stays 0, false or empty.
    static ItemViewInfo ToItemViewInfoByItemDef(const QVConfig::ItemDef& itemDef, int32_t count,
                                                int32_t needCount);
    static ItemViewInfo ToItemViewInfo(const ItemBundle& itemBundle);
    static std::vector<ItemViewInfo> ToViewInfos(std::span<const ItemBundle> bundles);
    static ItemViewInfo EquipToItemViewInfo(const CompDef& compDef, int32_t count, int32_t level,
                                            int32_t grade);
    static ItemViewInfo EquipToItemViewInfo(const CompEntity& compEntity, int32_t count);
    static ItemViewInfo EquipToItemViewInfo(const CompEntity& compEntity,
                                            const QVConfig::EquipData::EquipCost& cost, int32_t count);
    static ItemViewInfo FighterToItemViewInfo(const UnitData::FighterDef& fighterDef, int32_t level,
                                              int32_t star);
    static ItemViewInfo FighterToItemViewInfo(const UnitData::FighterEntity& fighterEntity);
    static ItemViewInfo FighterPieceToItemViewInfo(const UnitData::FighterEntity& fighterEntity,
                                                   int32_t count, int32_t needCount);
    static ItemViewInfo ToItemViewInfoOnlyIcon(const UnitData::FighterDef& fighterDef);
    // A gem the player holds: its definition and its unique id.
    static ItemViewInfo ToItemViewInfoByGemEntity(const GemData::GemDef& ownDef, std::string_view uniqueId,
                                                  int32_t count);
    static ItemViewInfo ToItemViewInfoByActorPieceDef(const ActorPieceDef& actorPieceDef, int32_t count);
    static ItemViewInfo ToItemViewInfoByEquipMaterialDef(const EquipMaterialDef& def, int32_t count);
    static ItemViewInfo ToItemViewInfo(const QVConfig::EquipData::MaterialCost& materialCost);
    // A stored piece record (pieceType 1 a pilot piece, 2 equipment material); any record type with the
    // fields pieceType, id and count.
    template <class PieceRecord>
    requires requires(const PieceRecord& r) {
        r.pieceType;
        r.id;
        r.count;
    }
    static ItemViewInfo ToItemViewInfo(const PieceRecord& record) {
        return PieceToItemViewInfo(record.pieceType, record.id, record.count);
    }
    static ItemViewInfo PieceToItemViewInfo(int32_t pieceType, int32_t id, int32_t count);
    static ItemViewInfo ToItemViewInfo(const ObjPreviewDef& preview);
    static ItemViewInfo ToItemViewInfo(const ItemDropBundle& itemDropBundle);
    static ItemViewInfo ToItemViewInfoFromLua(const ItemDropBundle& itemDropBundle) {
        return ToItemViewInfo(itemDropBundle);
    }
    static std::vector<ItemViewInfo> ToViewInfos(std::span<const ItemDropBundle> bundles);
    // By sortIndex, ascending; equal indices keep no particular order.
    static void SortItemViewInfoList(std::vector<ItemViewInfo>& list);
};

}  // namespace Veltrane::Data
