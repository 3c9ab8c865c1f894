/*
 * Turns drop bundles into pooled pick-ups and keeps them in one live list. Drop and Place both
 * create through AddItemUnit, which lists what CreateBattleItem took from the pool and gave its
 * definitions; UpdateState culls and steps the list, and RemoveItem hands a pick-up back to a
 * pool. Init has to come first, because without the item table no bundle counts as droppable. The
 * manager starts paused, so UpdateState does nothing until SetPause(false).
 */
#include "battle/actors/ItemManager.h"

#include <algorithm>
#include <cmath>

#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUtil.h"
#include "battle/core/MulticoreMono.h"
#include "config/BaseConfig.h"
#include "config/EquipConfig.h"
#include "config/GemConfig.h"
#include "config/ItemUtil.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "foundation/Exceptions.h"
#include "foundation/GameContext.h"
#include "foundation/MathUtil.h"

namespace {

// Where suction pick-ups aim while there is no collector: far beyond any collect range.
constexpr float kFarAway = 2147483648.0f;

// A table holder the program registered; none where it has not (a battle without that table).
template <class T>
std::shared_ptr<T> Holder() {
    return GameContext::Main().Contains<T>() ? GameContext::Retrieve<T>() : nullptr;
}

float Radians(int32_t degrees) { return static_cast<float>(degrees) * engine::Mathf::Deg2Rad; }

}  // namespace

// The tables are looked up once here; one registered later is not seen until Init runs again. The
// battle manager is kept as a plain pointer and must stay alive while it is used.
void ItemManager::Init(IBattleManager* aBattleManager, const engine::Plane& aBattlePlane) {
    battleManager = aBattleManager;
    battlePlane = aBattlePlane;
    baseConfig = Holder<BaseConfig>();
    equipConfig = Holder<Veltrane::Data::EquipConfig>();
    gemConfig = Holder<QVConfig::GemConfig>();
}

// Pick-ups already lying around get the new range and anchor at the next unpaused UpdateState.
void ItemManager::SetTarget(engine::Transform* aTarget, float range) {
    target_ = aTarget;
    targetRange_ = range;
}

ItemPool* ItemManager::itemPool() const {
    if (battleManager == nullptr) return nullptr;
    // The battle manager's own pool wins; the instance registered under the battle's id is the
    // fallback.
    if (ItemPool* pool = battleManager->itemPool()) return pool;
    return MulticoreMono<ItemPool>::Instance(battleManager->id());
}

std::shared_ptr<const QVConfig::ItemDef> ItemManager::FindItemDef(int32_t itemId) const {
    if (!baseConfig) {
        engine::Debug::LogError("<color=red>Pick-ups without the item table.</color>");
        return nullptr;
    }
    // An unknown id becomes a log line and a null result, so one bad bundle does not stop the rest
    // of a drop. Other exception types still pass through.
    try {
        return baseConfig->GetItemDef(itemId);
    } catch (const Veltrane::UndefinedException& e) {
        engine::Debug::LogError(engine::Format("<color=red>{0}</color>", e.what()));
        return nullptr;
    }
}

bool ItemManager::IsDroppable(const QVConfig::ItemDropBundle& bundle) const {
    // The table lookup goes first, so an id without a row never reaches the drop rule.
    return FindItemDef(bundle.itemId) != nullptr && Veltrane::Data::ItemUtil::IsCanDropItem(bundle.itemId);
}

engine::Vector3 ItemManager::CollectAnchorPos() const {
    engine::Transform* collector = target_.get();
    if (collector == nullptr) return {kFarAway, 0.0f, 0.0f};
    // In parkour, or without a camera, the collector's position is used as it is; otherwise it is
    // mapped onto the battle plane through the stage camera.
    if ((battleManager != nullptr && battleManager->IsParkourState()) || !itemCamera)
        return collector->position();
    return BattleUtil::CalcPosInPlane(*itemCamera, battlePlane, collector->position());
}

void ItemManager::UpdateState(float deltaTime) {
    if (isPause) return;
    // Runs from the back because RemoveItem erases from this list; the indices still to come do
    // not shift. Land items are exempt from culling.
    for (size_t i = curItemList.size(); i-- > 0;) {
        BattleItem* item = curItemList[i].get();
        if (item == nullptr || (item->itemDef && item->itemDef->isLand)) continue;
        const engine::Vector3 local = item->transform()->localPosition();
        // The rectangle's y range bounds local z. The upper edges are exclusive: with x from -5 to
        // 5, an item at -5 stays and one at 5 is removed.
        const bool inside = local.x >= rang.xMin() && local.x < rang.xMax() && local.z >= rang.yMin() &&
                            local.z < rang.yMax();
        if (!inside) RemoveItem(item);
    }
    const engine::Vector3 anchor = CollectAnchorPos();
    for (size_t i = curItemList.size(); i-- > 0;) {
        BattleItem* item = curItemList[i].get();
        if (item == nullptr) continue;
        // Auto-suction items keep the collect range they have; the others follow the collector's.
        if (!(item->itemDef && item->itemDef->isAutoSuction) && item->collectRange() != targetRange_)
            item->SetCollectRange(targetRange_);
        item->SetCollectAnchor(anchor);
        item->UpdateState(deltaTime);
    }
}

void ItemManager::Drop(int32_t /*objectId*/, std::span<const QVConfig::ItemDropBundle> drops,
                       const engine::Vector3& position, ItemDropScene dropScene) {
    if (drops.empty()) return;
    const bool parkour = dropScene == ItemDropScene::Parkour;
    for (const QVConfig::ItemDropBundle& bundle : drops) {
        if (!IsDroppable(bundle)) continue;
        // One pick-up per unit: an itemCount of 3 gives three pick-ups of count 1, whereas Place
        // makes a single one carrying the whole count.
        for (int32_t n = 0; n < bundle.itemCount; ++n) {
            BattleItem* item = AddItemUnit(bundle, dropScene);
            if (item == nullptr) continue;
            item->count = 1;
            engine::Transform* trans = item->transform();
            // itemDef needs no null test, as CreateBattleItem sets it on each item it returns.
            if (item->itemDef->isLand) {
                item->forwardSpeed = 0.0f;
                if (landRoot) trans->SetParent(landRoot.get(), true);
            } else {
                // In parkour the drop drifts against the background speed: a speed of 2 gives -2,
                // and no battle manager gives no drift.
                item->forwardSpeed =
                    parkour ? -(battleManager != nullptr ? battleManager->GetBackgroundMoveSpeed() : 0.0f)
                            : itemForwardSpeed;
            }
            // Set after the reparenting above, so the drop starts at the given position under
            // either parent.
            trans->SetPosition(position);
            const float theta = Radians(engine::Random::Range(0, 359));
            if (parkour) {
                const float phi = Radians(engine::Random::Range(0, 359));
                const float r = engine::Random::Range(pkDropRadiusMin, pkDropRadiusMax);
                // A point on a sphere of radius r around the drop, with theta measured from the z
                // axis and phi turning about it, lifted by 0.1.
                engine::Vector3 landing =
                    position + engine::Vector3(r * std::sin(theta) * std::cos(phi),
                                               r * std::sin(theta) * std::sin(phi) + 0.1f,
                                               r * std::cos(theta));
                // Keeps the landing point above the start: r 0.4, theta 90 and phi 270 give a
                // height of -0.4 + 0.1 = -0.3, which is raised to +0.05.
                landing.y = std::max(landing.y, position.y + 0.05f);
                trans->SetLocalScale(engine::Vector3::one() * GetDropScale(item, ItemDropScene::Parkour));
                const float duration = engine::Random::Range(pkDropDurationMin, pkDropDurationMax);
                item->SetDrop(landing, duration, pkDropAnimCurve, pkCollectSpeed, pkCollectAccelDuration,
                              pkCollectSpeedCurve);
            } else {
                const float r = engine::Random::Range(dropRadiusMin, dropRadiusMax);
                // Here the landing point lies on a flat ring at the drop's own height.
                engine::Vector3 landing =
                    position + engine::Vector3(r * std::sin(theta), 0.0f, r * std::cos(theta));
                // Keeps pick-ups within the side limits: from x 2.5 with r 2 and theta 90 the
                // landing would be 4.5, which becomes 3 with the default limits.
                landing.x = engine::Mathf::Clamp(landing.x, limitMin, limitMax);
                trans->SetLocalScale(engine::Vector3::one() * GetDropScale(item, dropScene));
                // Puts the start height at zero relative to the parent, so this has to follow the
                // reparenting and SetPosition.
                engine::Vector3 local = trans->localPosition();
                local.y = 0.0f;
                trans->SetLocalPosition(local);
                const float duration = engine::Random::Range(dropDurationMin, dropDurationMax);
                item->SetDrop(landing, duration, dropAnimCurve, collectSpeed, collectAccelDuration,
                              collectSpeedCurve);
            }
        }
    }
}

void ItemManager::Place(std::span<const QVConfig::ItemDropBundle> drops, engine::Transform* anchor,
                        const ArrangementParam& arrangement) {
    if (drops.empty()) return;
    tmpPosList.clear();
    Veltrane::MathUtil::CalcArrangementPosition(arrangement, tmpPosList);
    // The shorter list decides: five positions and three bundles give three pick-ups. Bundle i
    // keeps position i, so a skipped bundle leaves a gap rather than moving the others up.
    const size_t count = std::min(tmpPosList.size(), drops.size());
    for (size_t i = 0; i < count; ++i) {
        const QVConfig::ItemDropBundle& bundle = drops[i];
        if (!IsDroppable(bundle)) continue;
        BattleItem* item = AddItemUnit(bundle, ItemDropScene::Parkour);
        if (item == nullptr) continue;
        item->count = bundle.itemCount;
        // It rides on its anchor: whatever drift it had in its last use must not carry it off.
        item->forwardSpeed = 0.0f;
        engine::Transform* trans = item->transform();
        // The parent comes first, because the position and scale that follow are local to the
        // anchor.
        trans->SetParent(anchor, false);
        trans->SetLocalPosition(tmpPosList[i]);
        trans->SetLocalScale(engine::Vector3::one() * GetDropScale(item, ItemDropScene::Parkour));
        item->Place();
    }
}

BattleItem* ItemManager::AddItemUnit(const QVConfig::ItemDropBundle& bundle, ItemDropScene dropScene) {
    BattleItem* item = CreateBattleItem(bundle, dropScene);
    if (item != nullptr) curItemList.emplace_back(item);
    return item;
}

// The item definition is required even for equipment and gems, whose own definitions then choose
// the template name. Null comes back when a definition, the pool or the template is missing, and
// callers skip that unit.
BattleItem* ItemManager::CreateBattleItem(const QVConfig::ItemDropBundle& bundle, ItemDropScene dropScene) {
    std::shared_ptr<const QVConfig::ItemDef> def = FindItemDef(bundle.itemId);
    ItemPool* pool = itemPool();
    if (!def || pool == nullptr) return nullptr;
    BattleItem* item = nullptr;
    if (bundle.isEquip()) {
        auto comp = equipConfig ? equipConfig->GetCompDef(bundle.equipId) : nullptr;
        if (!comp) {
            engine::Debug::LogError(
                engine::Format("<color=red>No equipment component {0} to drop.</color>", bundle.equipId));
            return nullptr;
        }
        item = pool->GetByName(comp->GetDropResName(dropScene));
        if (item != nullptr) {
            item->compDef = comp;
            item->equipLv = bundle.equipLv;
            item->equipGr = bundle.equipGr;
        }
    } else if (bundle.isGem()) {
        auto gem = gemConfig ? gemConfig->GetGemDefById(bundle.gemId) : nullptr;
        if (!gem) return nullptr;
        item = pool->GetByName(gem->GetDropResName(dropScene));
        if (item != nullptr) item->gemDef = gem;
    } else {
        item = pool->GetByName(def->GetDropResName(dropScene));
    }
    if (item != nullptr) item->itemDef = def;
    return item;
}

float ItemManager::GetDropScale(const BattleItem* item, ItemDropScene dropScene) const {
    if (item == nullptr || !item->itemDef) return 1.0f;
    // The item's type picks the source of the scale, so a gem or equipment item without its own
    // definition gets 1 and not the item row's scale.
    const auto type = static_cast<Veltrane::Data::ItemType>(item->itemDef->type);
    if (type == Veltrane::Data::ItemType::Gem)
        return item->gemDef ? item->gemDef->GetDropScale(dropScene) : 1.0f;
    if (type == Veltrane::Data::ItemType::Equipment)
        return item->compDef ? item->compDef->GetDropScale(dropScene) : 1.0f;
    return item->itemDef->GetDropScale(dropScene);
}

void ItemManager::RemoveItem(BattleItem* item) {
    auto it = std::find_if(curItemList.begin(), curItemList.end(),
                           [item](const engine::Ptr<BattleItem>& listed) { return listed.get() == item; });
    // The null test also matters after a hit: a null argument would match a list entry whose item
    // is already gone.
    if (item == nullptr || it == curItemList.end()) return;
    // Clear must not add or remove list entries, because the iterator found above is used right
    // after it.
    item->Clear();
    curItemList.erase(it);
    // The item goes back to the pool named by its own core id; this manager's pool is only the
    // fallback.
    ItemPool* pool = MulticoreMono<ItemPool>::Instance(item->poolCoreId());
    if (pool == nullptr) pool = itemPool();
    if (pool != nullptr) pool->Release(item, false);
}

void ItemManager::CollectAllItemsFast() {
    for (size_t i = curItemList.size(); i-- > 0;)
        if (BattleItem* item = curItemList[i].get()) item->CollectFast();
}

void ItemManager::RemoveAllItems() {
    for (size_t i = curItemList.size(); i-- > 0;) {
        // Guards against a removal that shortened the list by more than one entry.
        if (i >= curItemList.size()) continue;
        // Handles whose item is gone are erased here directly, since RemoveItem refuses null.
        if (BattleItem* item = curItemList[i].get())
            RemoveItem(item);
        else
            curItemList.erase(curItemList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    curItemList.clear();
}

// The battle manager, plane and tables stay, so new drops work without another Init.
void ItemManager::Clear() {
    RemoveAllItems();
    target_ = nullptr;
    targetRange_ = 0.0f;
}

ENGINE_COMPONENT_DEFINE(ItemManager)
