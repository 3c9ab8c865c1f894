// The collected-drop table, pick-ups by item type, parkour event rewards, drop caps, battle experience and
// levels, ultimate power and the endless wave rewards of the battle data.

#include <cmath>

#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/UltimateSkillData.h"
#include "battle/core/BattleItem.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "stage/BattleData.h"

namespace Veltrane::Data {

namespace {

QVConfig::ItemDropBundle ItemOf(ItemType itemType, int32_t count) {
    QVConfig::ItemDropBundle bundle;
    bundle.itemType = static_cast<int32_t>(itemType);
    bundle.itemCount = count;
    return bundle;
}

QVConfig::ItemDropBundle EquipOf(int32_t id, int32_t count, int32_t lv, int32_t gr) {
    QVConfig::ItemDropBundle bundle;
    bundle.equipId = id;
    bundle.equipLv = lv;
    bundle.equipGr = gr;
    bundle.equipCount = count;
    return bundle;
}

QVConfig::ItemDropBundle GemOf(int32_t id, int32_t count) {
    QVConfig::ItemDropBundle bundle;
    bundle.gemId = id;
    bundle.gemCount = count;
    return bundle;
}

// ItemCount and the other lookups search by this key, while MergeInto files an entry under the
// bundle's own uniqueKey(), so the two must agree for plain items. An item type with value 3 gets
// key 1000000003.
int32_t KeyOf(ItemType itemType) { return BattleData::kPlainItemKeyBase + static_cast<int32_t>(itemType); }

}  // namespace

// Keeps one entry per key: the first bundle is stored as it comes, and a later one is combined
// through Add, whose result replaces the entry. Both the battle table and the event reward table
// are filled this way.
void BattleData::MergeInto(DropDic& dic, const QVConfig::ItemDropBundle& bundle) {
    const int32_t key = bundle.uniqueKey();
    const auto it = dic.find(key);
    if (it == dic.end()) {
        dic.Add(key, bundle);
    } else {
        it->second = it->second.Add(bundle);
    }
}

void BattleData::AddItem(ItemType itemType, int32_t count) {
    MergeInto(battleIDBDic, ItemOf(itemType, count));
}

void BattleData::AddEquip(int32_t id, int32_t count, int32_t lv, int32_t gr) {
    MergeInto(battleIDBDic, EquipOf(id, count, lv, gr));
}

void BattleData::AddGem(int32_t id, int32_t count) { MergeInto(battleIDBDic, GemOf(id, count)); }

// A type that was never collected counts as 0, so callers need no check of their own. Only the
// battle table is read, not the event rewards.
int32_t BattleData::ItemCount(ItemType itemType) const {
    const auto it = battleIDBDic.find(KeyOf(itemType));
    return it == battleIDBDic.end() ? 0 : it->second.itemCount;
}

// Only tests and deducts nothing; an empty list passes.
bool BattleData::CheckItems(const std::vector<QVConfig::ItemBundle>& bundles) const {
    for (const QVConfig::ItemBundle& bundle : bundles)
        if (ItemCount(static_cast<ItemType>(bundle.itemType)) < bundle.itemCount) return false;
    return true;
}

// With 30 stars held, a cost of 30 succeeds and leaves an entry of 0, while a cost of 31 returns
// false and changes nothing. Without an entry the call fails, whatever the cost.
bool BattleData::TryConsumeBattleStar(int32_t cost) {
    const auto it = battleIDBDic.find(KeyOf(ItemType::BattleStar));
    if (it == battleIDBDic.end()) {
        engine::Debug::LogError("Not found battleStar in itemDic");
        return false;
    }
    const int32_t left = it->second.itemCount - cost;
    if (left < 0) return false;
    it->second.itemCount = left;
    return true;
}

// ---- pick-ups ----

void BattleData::AcquireItem(BattleItem* battleItem, ItemDropScene dropScene) {
    if (!battleItem) return;
    if (!battleItem->itemDef) {
        engine::Debug::LogError("AcquireItem: the pick-up has no item definition; it is skipped.");
        return;
    }
    const auto type = static_cast<ItemType>(battleItem->itemDef->type);
    int32_t count = battleItem->count;
    // Stars are counted by worth: a pick-up of 3 with value 5 becomes 15. This comes before both
    // records below, so the event rewards and the battle table get the same amount.
    if (type == ItemType::Star || type == ItemType::BattleStar) count *= battleItem->itemDef->value;
    // A parkour pick-up is recorded in addition to the normal one, not in place of it.
    if (dropScene == ItemDropScene::Parkour) RecordEventReward(type, count, battleItem);
    AcquireItem(type, count, battleItem);
}

void BattleData::AcquireItem(ItemType itemType, int32_t count, BattleItem* battleItem) {
    // Power leaves the method early because it is stored scaled and limited, unlike the plain
    // count that AddItem takes for the other types below.
    if (itemType == ItemType::USPower) {
        UltimateSkillData* ultimate = ultimateSkillData();
        if (!ultimate) return;
        const int32_t pointLimit = ultimate->def.pointLimit;
        // The table holds power in tenths of a point, hence the factor 10. The limit is tested
        // before adding, so the last pick-up may pass it: with a limit of 100, a stored 995 still
        // accepts 20 and becomes 1015.
        if (ItemCount(ItemType::USPower) < pointLimit * 10) {
            const float recoverP =
                currPlayer ? currPlayer->specialAttrColl().totalAttr().usPowerRecoverP : 0.0f;
            // Rounded up, so a fractional bonus still yields a whole unit: a count of 5 with a
            // recovery bonus of 0.25 gives 6.25 and stores 7.
            AddItem(ItemType::USPower,
                    static_cast<int32_t>(std::ceil((1.0f + recoverP) * static_cast<float>(count))));
            // The points are recomputed from the table, so the amount must be added first. Once
            // they are at the limit, no change is raised.
            if (ultimate->powerPoint < static_cast<float>(pointLimit)) {
                SetUltimateSkillPowerPoint();
                onUltimatePowerChanged.Invoke(ultimate->powerPoint);
            }
        }
        return;
    }

    // Equipment and gems get this plain count by type as well as their entry by id below.
    // Experience must be in the table before SettleLevel reads it.
    AddItem(itemType, count);
    switch (itemType) {
        case ItemType::Reward:
            onRewardAcquired.Invoke();
            break;
        case ItemType::Equipment:
            if (battleItem) {
                if (battleItem->compDef) {
                    AddEquip(battleItem->compDef->id, count, battleItem->equipLv, battleItem->equipGr);
                } else {
                    engine::Debug::LogError(
                        "AcquireItem: an equipment pick-up has no component definition; "
                        "only its count is kept.");
                }
            }
            break;
        case ItemType::RecoverHp:
            if (currPlayer && battleItem && battleItem->itemDef) {
                const BattleAttr& attr = currPlayer->battleAttrColl().totalAttr();
                // The flat bonus is added before the percentage applies: value 20, flat bonus 5
                // and 0.1 give 1.1 * 25 = 27.5, floored to 27.
                const float heal = (1.0f + attr.itemHpRegenAddP) *
                                   static_cast<float>(battleItem->itemDef->value + attr.itemHpRegenAdd);
                currPlayer->Recover(static_cast<int64_t>(std::floor(heal)));
            }
            break;
        case ItemType::Gem:
            if (battleItem) {
                if (battleItem->gemDef) {
                    AddGem(battleItem->gemDef->id, count);
                } else {
                    engine::Debug::LogError(
                        "AcquireItem: a gem pick-up has no gem definition; only its count "
                        "is kept.");
                }
            }
            break;
        case ItemType::Exp: {
            const int32_t n = SettleLevel();
            // Adds up over several pick-ups, so the last argument of onBattleExpChanged tells
            // whether any level-up is counted so far, not whether this pick-up caused one.
            waveLevelUpCount += n;
            // The new level's HP maximum takes effect now, as an HP card's does: a battle resumed from
            // its record computes the maximum from the level's attributes, and the two must agree.
            if (n > 0) CheckPlayerHP(false, true);
            // Raised even when no level was gained, since the experience itself changed. The
            // maximum is sent as 0 when the level reached has no row.
            onBattleExpChanged.Invoke(ItemCount(ItemType::Exp),
                                      currBattlingLevelConf ? currBattlingLevelConf->expMax : 0, currLevel_,
                                      waveLevelUpCount > 0);
            break;
        }
        default:
            break;
    }
}

// Keeps a separate total of what an event gave. The types that return at once act directly on the
// battle in AcquireItem, so they are not listed as rewards.
void BattleData::RecordEventReward(ItemType itemType, int32_t count, BattleItem* battleItem) {
    if (count <= 0) return;
    switch (itemType) {
        case ItemType::Reward:
        case ItemType::RecoverHp:
        case ItemType::USPower:
        case ItemType::Exp:
            return;
        case ItemType::Equipment:
            if (!battleItem || !battleItem->compDef) {
                engine::Debug::LogError(
                    "RecordEventReward: an equipment reward without its component "
                    "definition is skipped.");
                return;
            }
            // No plain count by type is kept here, unlike in AcquireItem, so the entry by
            // component id is the only trace of the reward.
            MergeInto(eventRewardIDBDic,
                      EquipOf(battleItem->compDef->id, count, battleItem->equipLv, battleItem->equipGr));
            return;
        case ItemType::Gem:
            if (!battleItem || !battleItem->gemDef) {
                engine::Debug::LogError(
                    "RecordEventReward: a gem reward without its gem definition is skipped.");
                return;
            }
            MergeInto(eventRewardIDBDic, GemOf(battleItem->gemDef->id, count));
            return;
        default:
            MergeInto(eventRewardIDBDic, ItemOf(itemType, count));
            return;
    }
}

// Adds the rewards of the last row whose wave is not beyond currWaveIndex. With rows at waves 5,
// 10 and 20 and index 12, the row for 10 is chosen; before the first row nothing is given.
void BattleData::CalcInfiniteReward() {
    if (!stageConfig) return;
    std::shared_ptr<const StageData::InfiniteRewardsTemplate> chosen;
    for (const auto& entry : stageConfig->infiniteRewardDic) {
        if (!entry.second) continue;
        // Stopping at the first row beyond the current wave relies on the rows coming in ascending
        // wave order.
        if (entry.second->wave > currWaveIndex) break;
        chosen = entry.second;
    }
    if (!chosen || chosen->id <= 0) return;
    for (const QVConfig::ItemDropBundle& reward : chosen->rewards) {
        const int32_t key = reward.uniqueKey();
        // A reward already in the table is added to its entry, except a fighter or an actor, whose
        // existing entry stays as it is.
        const auto it = battleIDBDic.find(key);
        if (it == battleIDBDic.end()) {
            battleIDBDic.Add(key, reward);
        } else if (!reward.isFighter() && !reward.isActor()) {
            it->second = it->second.Add(reward);
        }
    }
}

// ---- levels ----

void BattleData::SetCurrLevel(int32_t value) {
    // The level and its row are set before the attribute layer is rebuilt, because that call names
    // only the layer and passes no level. An unknown level leaves the row none.
    currLevel_ = value;
    currBattlingLevelConf = stageConfig ? stageConfig->GetStageLevelTemplate(value) : nullptr;
    if (usedAttrsData) usedAttrsData->SetUnitAttrs(IUserAttrsData::BATTLING_LEVEL);
}

// Turns collected experience into levels and returns how many were gained. With 250 experience and
// maxima of 100 and then 120, it gains two levels and leaves 30.
int32_t BattleData::SettleLevel() {
    if (!currBattlingLevelConf) {
        engine::Debug::LogError(engine::Format(
            "SettleLevel: battle level {0} has no level row; the experience settles no level.", currLevel_));
        return 0;
    }
    int32_t remaining = ItemCount(ItemType::Exp);
    int32_t n = 0;
    // SetCurrLevel swaps the row inside the loop, so each pass tests the new level's maximum. A
    // missing row ends the climb, and so does a maximum of 0, which would otherwise loop without
    // using up experience.
    while (currBattlingLevelConf && currBattlingLevelConf->expMax > 0 &&
           remaining >= currBattlingLevelConf->expMax) {
        remaining -= currBattlingLevelConf->expMax;
        SetCurrLevel(currLevel_ + 1);
        ++n;
    }
    const auto it = battleIDBDic.find(KeyOf(ItemType::Exp));
    // Only the remainder is written back, so experience already spent on levels is not counted
    // again at the next pick-up.
    if (it != battleIDBDic.end()) it->second.itemCount = remaining;
    return n;
}

// ---- ultimate power ----

void BattleData::SetUltimateSkillPowerPoint() {
    UltimateSkillData* ultimate = ultimateSkillData();
    if (!ultimate) return;
    const auto it = battleIDBDic.find(KeyOf(ItemType::USPower));
    if (it == battleIDBDic.end()) return;
    // Converts stored tenths to points and caps them: 370 gives 37 points, and 1015 with a limit
    // of 100 gives 100.
    ultimate->powerPoint = std::min(static_cast<float>(it->second.itemCount) / 10.0f,
                                    static_cast<float>(ultimate->def.pointLimit));
}

// Takes the points from the skill and ten times as much from the table, 125 for 12.5 points;
// otherwise the next recomputation from the table would give them back. Without a power entry the
// change event is not raised.
void BattleData::ConsumeUltimateSkillPowerPoint(float value) {
    UltimateSkillData* ultimate = ultimateSkillData();
    if (ultimate) ultimate->powerPoint -= value;
    const auto it = battleIDBDic.find(KeyOf(ItemType::USPower));
    if (it == battleIDBDic.end()) return;
    it->second.itemCount -= static_cast<int32_t>(value * 10.0f);
    onUltimatePowerChanged.Invoke(ultimate ? ultimate->powerPoint : 0.0f);
}

// ---- drop caps ----

void BattleData::InitDropsumeArry() {
    // Cleared first, so a stage type without caps, or one whose configuration is none, ends with
    // no counters and no drop is limited.
    dropsumeArray.clear();
    dropsumeCaps_.clear();
    const std::vector<DropsumeConf>* caps = nullptr;
    if (IsNormalStage() && currStageConf) caps = &currStageConf->dropsume;
    if (IsInfiniteStage() && currInfStageConf) caps = &currInfStageConf->dropsume;
    if (!caps) return;
    dropsumeCaps_ = *caps;
    // One counter starting at 0 is made per cap, in the same order, because IsCanDropItem pairs
    // them by index.
    for (const DropsumeConf& cap : *caps) dropsumeArray.push_back(DropsumeConf{cap.dropId, 0});
}

// An id without a cap has no counter, so its drops are not counted.
void BattleData::AddDropItemCount(int32_t dropId, int32_t count) {
    for (DropsumeConf& counter : dropsumeArray)
        if (counter.dropId == dropId) counter.count += count;
}

bool BattleData::IsCanDropItem(int32_t dropId) const {
    for (size_t i = 0; i < dropsumeArray.size(); ++i) {
        if (dropsumeArray[i].dropId != dropId) continue;
        // A cap of 3 allows a drop while the counter is 0 to 2 and refuses it from 3 on.
        return i < dropsumeCaps_.size() && dropsumeArray[i].count < dropsumeCaps_[i].count;
    }
    return true;
}

}  // namespace Veltrane::Data
