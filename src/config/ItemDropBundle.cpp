/*
 * Settles which kind a reward bundle is, derives a 32-bit key from that kind and its ids, and uses
 * the key to decide whether two bundles may be summed. superiorType picks the kind, uniqueKey
 * builds on it, and Add compares keys before it touches a count. Item bundles that carry an id but
 * no type, and the conversion from ItemBundle, read the base table through GameContext, so
 * BaseConfig has to be registered before those calls.
 */
#include "config/ItemDropBundle.h"

#include <stdexcept>

#include "config/BaseConfig.h"
#include "config/Wrapping.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"

namespace QVConfig {

using Veltrane::Data::SuperiorItemType;

namespace {

// The keys are 32-bit on purpose: from kind 3 on the kind's base leaves the range and wraps, so fighter,
// gem and material keys are negative. The stored reward maps rely on exactly these numbers.
int32_t KindBase(SuperiorItemType kind) {
    // Kind 2 gives 2000000000, which still fits; kind 3 gives 3000000000 and wraps to -1294967296.
    // Kinds 5 and 6 wrap past zero and are positive again. The product is unsigned because signed
    // overflow is undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(kind) * 1000000000u);
}

int32_t WrappingProduct(int32_t a, uint32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * b); }

}  // namespace

SuperiorItemType ItemDropBundle::superiorType() const {
    if (isEquip()) return SuperiorItemType::Equip;
    if (isItem()) return SuperiorItemType::Item;
    if (isFighter()) return SuperiorItemType::Fighter;
    if (isGem()) return SuperiorItemType::Gem;
    if (isActor()) return SuperiorItemType::Actor;
    if (isActorPiece()) return SuperiorItemType::ActorPiece;
    if (isEquipMaterial()) return SuperiorItemType::EquipMaterial;
    return SuperiorItemType::None;
}

int32_t ItemDropBundle::safeItemType() const {
    if (!isItem()) throw std::runtime_error("Only item types can get this property.");
    // Past the isItem test, an itemType that is not positive means itemId is positive, so the
    // lookup below runs with a positive id.
    if (itemType > 0 || itemId <= 0) return itemType;
    return GameContext::Retrieve<BaseConfig>()->GetItemDef(itemId)->type;
}

int32_t ItemDropBundle::uniqueKey() const {
    const SuperiorItemType kind = superiorType();
    const int32_t base = KindBase(kind);
    switch (kind) {
        case SuperiorItemType::Equip:
            // equipId 12, grade 3 and level 45 give 2000000000 + 1200000 + 3000 + 45 = 2001203045.
            // The parts stay apart while the level is below 1000 and the grade below 100.
            return wrapping::Add(wrapping::Add(wrapping::Add(base, WrappingProduct(equipId, 100000u)),
                                               WrappingProduct(equipGr, 1000u)),
                                 equipLv);
        case SuperiorItemType::Item:
            // Items are keyed by type, not id: two definitions of one type share a key, and a
            // bundle with just an id matches one with just the type.
            return wrapping::Add(base, safeItemType());
        case SuperiorItemType::Fighter:
            return wrapping::Add(base, fighterId);
        case SuperiorItemType::Gem:
            return wrapping::Add(base, gemId);
        case SuperiorItemType::Actor:
            return wrapping::Add(base, actorId);
        case SuperiorItemType::ActorPiece:
            return wrapping::Add(base, actorPieceId);
        case SuperiorItemType::EquipMaterial:
            return wrapping::Add(base, equipMatId);
        case SuperiorItemType::None:
            break;
    }
    return 0;
}

ItemDropBundle ItemDropBundle::Add(const ItemDropBundle& other) const {
    // Equal keys mean more than equal kinds: equipment must also agree in id, grade and level.
    if (other.uniqueKey() != uniqueKey())
        throw std::runtime_error("Items of different superior types cannot be added together.");
    if (fighterId > 0 || actorId > 0)
        throw std::runtime_error("Fighter and Actor superior type items do not add together.");
    // Starting from a copy keeps this bundle's ids and raw fields; for items of one type with
    // different ids, this one's itemId stays.
    ItemDropBundle sum = *this;
    if (equipId > 0) {
        sum.equipCount = wrapping::Add(equipCount, other.equipCount);
    } else if (isItem()) {
        sum.itemCount = wrapping::Add(itemCount, other.itemCount);
    } else if (gemId > 0) {
        sum.gemCount = wrapping::Add(gemCount, other.gemCount);
    } else if (actorPieceId > 0) {
        sum.actorPieceCount = wrapping::Add(actorPieceCount, other.actorPieceCount);
    } else if (equipMatId > 0) {
        sum.equipMatCount = wrapping::Add(equipMatCount, other.equipMatCount);
    }
    return sum;
}

std::string ItemDropBundle::ToString() const {
    // The log text tests the item kind before the equipment kind, unlike superiorType.
    if (isItem())
        return engine::Format("ItemDropBundle is Item. safeItemType={0}, itemCount={1}", safeItemType(),
                              itemCount);
    if (isEquip())
        return engine::Format("ItemDropBundle is Equip. equipId={0}, equipLv={1}, equipCount={2}", equipId,
                              equipLv, equipCount);
    if (isFighter())
        return engine::Format("ItemDropBundle is Fighter. fighterId={0}, fighterStar={1}, fighterLv={2}",
                              fighterId, fighterStar, fighterLv);
    if (isGem()) return engine::Format("ItemDropBundle is isGem. gemId={0}, gemCount={1}", gemId, gemCount);
    if (isActor())
        return engine::Format("ItemDropBundle is isActor. actorId={0}, actorStar={1}, actorLv={2}", actorId,
                              actorStar, actorLv);
    if (isActorPiece())
        return engine::Format("ItemDropBundle is isActorPiece. actorPieceId={0}, actorPieceCount={1}",
                              actorPieceId, actorPieceCount);
    if (isEquipMaterial())
        return engine::Format("ItemDropBundle is isEquipMaterial. equipMatId={0}, equipMatCount={1}",
                              equipMatId, equipMatCount);
    return engine::Format(
        "ItemDropBundle is Unknow. itemId={0}, itemCount={1}, equipId={2}, equipLv={3}, equipCount={4}, "
        "fighterId={5}, fighterStar={6}, fighterLv={7}",
        itemId, itemCount, equipId, equipLv, equipCount, fighterId, fighterStar, fighterLv);
}

ItemDropBundle ItemBundle::ToItemDropBundle() const {
    ItemDropBundle bundle;
    // itemType stays 0 here, so safeItemType later finds the type through this id.
    bundle.itemId = GameContext::Retrieve<BaseConfig>()->ToItemId(itemType);
    bundle.itemCount = itemCount;
    return bundle;
}

std::string ItemBundle::ToString() const {
    return engine::Format("ItemBundle type={0} count={1}", itemType, itemCount);
}

}  // namespace QVConfig
