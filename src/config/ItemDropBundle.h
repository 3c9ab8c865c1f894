#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

#include "config/ItemBundle.h"
#include "config/ItemType.h"

namespace QVConfig {

// The universal reward record: one counted item, equipment piece, gem, fighter, pilot, or a stack of
// pilot pieces or equipment material. The tables store it by field name, absent fields reading as 0.
//
// A bundle is of the kind of the first test that holds, in the SuperiorItemType order (equipment before
// item); the fields of the other kinds are ignored by every operation but Clone and Add, which copy them.
struct ItemDropBundle {
    int32_t itemId = 0;
    int32_t itemType = 0;
    int32_t itemCount = 0;
    int32_t equipId = 0;
    int32_t equipLv = 0;
    int32_t equipGr = 0;
    int32_t equipCount = 0;
    int32_t gemId = 0;
    int32_t gemCount = 0;
    int32_t fighterId = 0;
    int32_t fighterStar = 0;
    int32_t fighterLv = 0;
    int32_t actorId = 0;
    int32_t actorStar = 0;
    int32_t actorLv = 0;
    int32_t actorPieceId = 0;
    int32_t actorPieceCount = 0;
    int32_t equipMatId = 0;
    int32_t equipMatCount = 0;
    int32_t rawSuperiorType = 0;  // a SuperiorItemType: the kind before the game converted the reward
    int32_t rawFighterId = 0;

    // The owned-equipment record of the game server: only its comp_id, lv and gr are read.
    template <class EquipComp>
    static ItemDropBundle FromRmtEquipComp(const EquipComp& equipComp) {
        ItemDropBundle bundle;
        bundle.equipId = equipComp.comp_id;
        bundle.equipLv = equipComp.lv;
        bundle.equipGr = equipComp.gr;
        bundle.equipCount = 1;
        return bundle;
    }

    bool isEquip() const { return equipId > 0; }
    bool isItem() const { return itemId > 0 || itemType > 0; }
    bool isFighter() const { return fighterId > 0; }
    bool isGem() const { return gemId > 0; }
    bool isActor() const { return actorId > 0; }
    bool isActorPiece() const { return actorPieceId > 0; }
    bool isEquipMaterial() const { return equipMatId > 0; }
    Veltrane::Data::SuperiorItemType superiorType() const;

    // The item type of an item bundle: itemType when it is set (or there is no id), else the type of the
    // item definition itemId in the base table. Throws std::runtime_error for any other kind.
    int32_t safeItemType() const;
    // The identity of what the bundle holds, whatever the amount; 32-bit with wrapping.
    int32_t uniqueKey() const;

    // itemType and itemCount as they are (not safeItemType).
    ItemBundle ToItemBundle() const { return ItemBundle(itemType, itemCount); }
    ItemDropBundle Clone() const { return *this; }
    // A new bundle with the counts of its kind summed; throws std::runtime_error for bundles of
    // different keys and for fighters and pilots. Neither operand changes.
    ItemDropBundle Add(const ItemDropBundle& other) const;
    std::string ToString() const;
    std::array<ItemDropBundle, 1> ToArray() const { return {*this}; }

    friend bool operator==(const ItemDropBundle&, const ItemDropBundle&) = default;
};
BOOST_DESCRIBE_STRUCT(ItemDropBundle, (),
                      (itemId, itemType, itemCount, equipId, equipLv, equipGr, equipCount, gemId, gemCount,
                       fighterId, fighterStar, fighterLv, actorId, actorStar, actorLv, actorPieceId,
                       actorPieceCount, equipMatId, equipMatCount, rawSuperiorType, rawFighterId))

}  // namespace QVConfig
