// The battle data's stage start from a saved record, the player's set-up, the skill-card and endless
// equipment choices and the battling record.

#include <algorithm>
#include <cmath>

#include "battle/actors/PlayerAircraft.h"
#include "config/BattleConfig.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "foundation/KeyVariantPair.h"
#include "stage/BattleData.h"

namespace Veltrane::Data {

namespace {
// Compared with the compType of a drawn entity's definition when the developer's endless start
// looks for a main gun.
constexpr int32_t kMainGunCompType = 1;
}

// ---- stage start ----

void BattleData::InitStage(const BattlingRecord* prevBattlingData) {
    battlingData =
        BattlingRecord(IsInfiniteStage() ? BattlingRecord::kInfSavedKey : BattlingRecord::kSavedKey);
    if (prevBattlingData && prevBattlingData->IsValid()) {
        // The whole-record copy below also overwrites savedKey. Setting the key aside keeps the
        // record filed under this stage's kind, endless or not, whatever key the source carried.
        const std::string key = battlingData.savedKey;
        battlingData = *prevBattlingData;
        battlingData.savedKey = key;
    }
    InitDropsumeArry();
    // Comes after InitDropsumeArry because the restore adds the saved counters on top through
    // AddDropItemCount.
    if (battlingData.IsValid()) RestoreCollectedItems(battlingData);

    int32_t waveIndex = 0;
    if (battlingData.IsValid()) {
        // The record holds the last wave that was recorded, so a stored index of 4 resumes at 5. A
        // valid record wins over debugWaveId, which counts from 1: a debug value of 3 starts at
        // index 2.
        waveIndex = battlingData.waveIndex + 1;
    } else if (debugWaveId > 0) {
        waveIndex = debugWaveId - 1;
    }
    SetCurrWaveIndex(waveIndex);
    if (IsInfiniteStage()) PrepareDataForSegment();
}

// The inverse of the sorting in RecordToBattlingData: each saved list becomes bundles with only
// that kind's fields set, keyed again by uniqueKey in battleIDBDic.
void BattleData::RestoreCollectedItems(const BattlingRecord& record) {
    const auto insert = [this](const QVConfig::ItemDropBundle& bundle) {
        // TryAdd keeps the entry already present, so on a duplicate key the first count stands and
        // the two are not summed.
        if (!battleIDBDic.TryAdd(bundle.uniqueKey(), bundle))
            engine::Debug::LogError(engine::Format(
                "InitStage: the saved record holds the drop {0} twice; the second entry is skipped.",
                bundle.ToString()));
    };
    for (const QVConfig::ItemBundle& item : record.items) {
        QVConfig::ItemDropBundle bundle;
        bundle.itemType = item.itemType;
        bundle.itemCount = item.itemCount;
        insert(bundle);
    }
    for (const BattlingRecord::EquipItem& item : record.equipItems) {
        QVConfig::ItemDropBundle bundle;
        bundle.equipId = item.compId;
        // Level and grade are raised to at least 1, so an entry saved with 0 comes back as level
        // 1, grade 1.
        bundle.equipLv = std::max(item.lv, 1);
        bundle.equipGr = std::max(item.gr, 1);
        bundle.equipCount = item.itemCount;
        insert(bundle);
    }
    for (const BattlingRecord::GemItem& item : record.gemItems) {
        QVConfig::ItemDropBundle bundle;
        bundle.gemId = item.compId;
        bundle.gemCount = item.itemCount;
        insert(bundle);
    }
    for (const DropsumeConf& counter : record.dropsumes) AddDropItemCount(counter.dropId, counter.count);
}

// ---- player set-up ----

void BattleData::RefreshUsedEquipData() {
    usedEquipData.equipCompIds.clear();
    // The keys stay and only their values drop to 0, so a part that lost its equipment reads as 0
    // instead of keeping the old component.
    for (auto& entry : usedEquipData.equipCompDic) entry.second = 0;
    usedEquipData.fighterId = fighterModel ? fighterModel->UsedFighterId() : 0;
    // An endless stage takes its equipment from the battle's own selector and does not fall back
    // to the player's equipment model; without a selector the list stays empty.
    if (IsInfiniteStage()) {
        if (battleEquipSelector)
            battleEquipSelector->GetUsedEquipCompIds(usedEquipData.equipCompIds, &usedEquipData.equipCompDic);
    } else if (equipModel) {
        equipModel->GetUsedEquipCompIds(usedEquipData.equipCompIds, &usedEquipData.equipCompDic);
    }
    usedEquipData.suitCompCount = 0;
    // suitCompCount is filled by reference in this call, hence the reset just before. Without a
    // suit model both values are 0.
    usedEquipData.suitId =
        suitModel ? suitModel->GetUsedSuitId(usedEquipData, usedEquipData.suitCompCount) : 0;
    usedEquipData.skillSetIds.clear();
    if (fighterModel) fighterModel->GetUsedSkillSetIds(usedEquipData.fighterId, usedEquipData.skillSetIds);
    if (equipModel) equipModel->GetUsedSkillSetIds(usedEquipData.skillSetIds);
}

// Sets up the fighter in a fixed order: selectors, loadout, level, attributes, skills from the
// tower or the record, then HP and listeners. Later steps read what earlier ones leave in the
// members, so reordering them changes the result.
void BattleData::InitPlayer(PlayerAircraft* player) {
    currPlayer = player;
    combatPowerRatio = 1.0f;
    const bool valid = battlingData.IsValid();

    if (IsInfiniteStage()) {
        IBattleEquipSelector::InitPools pools;
        if (valid) {
            pools.entryEquips = battlingData.entryEquipPool;
            pools.equips = battlingData.equipPool;
            // The saved list of place and entity pairs becomes a map again; if a place occurs
            // twice, the later pair wins.
            for (const BattlingRecord::UsedEquip& used : battlingData.usedEquips)
                pools.placeDic[used.placeID] = used.compEntityID;
        }
        // A null pools pointer tells the factory that there is nothing to resume. The selector
        // must exist before RefreshUsedEquipData, which asks it for the used components in an
        // endless stage.
        battleEquipSelector =
            factories_.equipSelector ? factories_.equipSelector(*this, valid ? &pools : nullptr) : nullptr;
    }
    skillSelector = factories_.skillSelector ? factories_.skillSelector(*this) : nullptr;

    RefreshUsedEquipData();
    SetCurrLevel(valid ? battlingData.stageLevel : 1);

    if (usedAttrsData) {
        // Everything is built once with ALL here; later choices refresh only the groups they
        // touch.
        usedAttrsData->SetUnitSpecialAttr(IUserAttrsData::ALL);
        usedAttrsData->SetUnitAttrs(IUserAttrsData::ALL);
        usedAttrsData->SetESAttrs(IUserAttrsData::ALL);
        usedAttrsData->SetupEmittingPresets();
        usedAttrsData->SetupActiveSkills();
        usedAttrsData->SetBuffs();
    }

    if (IsTowerStage()) ApplyInherentTowerSkills();

    if (valid) {
        if (player) player->revivalCount = battlingData.revivalCount;
        // Announces the restored experience and level to the listeners. A level without a
        // configuration reports a maximum of 0.
        onBattleExpChanged.Invoke(ItemCount(ItemType::Exp),
                                  currBattlingLevelConf ? currBattlingLevelConf->expMax : 0, currLevel_,
                                  false);
        // Goes through UseBattleSkill without HP recovery and without saving, so resuming neither
        // heals the fighter nor rewrites the record halfway through the set-up.
        if (!battlingData.usedSkills.empty()) ReapplyUsedSkills(battlingData.usedSkills);
        destroyBattleUnitIdList.insert(destroyBattleUnitIdList.end(),
                                       battlingData.destroyBattleUnitIds.begin(),
                                       battlingData.destroyBattleUnitIds.end());
        // The stored kills are the battle's kills so far: without them a resumed battle settles with
        // only the kills of the waves it flew itself. The record tags no entry as counted, so a kill of a
        // not-counted unit in a stored wave is counted here too.
        enemyKilled += static_cast<int32_t>(battlingData.destroyBattleUnitIds.size());
    }

    if (player) {
        // HP is set after the skills are applied, so the fallback to hpMAX() is read at that
        // point. A stored 300 is set as 300; a stored 0 or a new battle gives the full maximum.
        player->CheckHP(false, false);
        // A record without HP (written while the fighter lay dead) resumes it whole, not dead on arrival.
        player->SetHP(valid && battlingData.playerHP > 0 ? battlingData.playerHP : player->hpMAX());
    }

    if (usedAttrsData) usedAttrsData->SetUltimateSkillData();

    if (player) {
        player->onActiveSkillReleased().AddListener<&BattleData::OnActiveSkillReleased>(this);
        player->onActiveSkillFinished().AddListener<&BattleData::OnActiveSkillFinished>(this);
    }

    if (IsInfiniteStage() && debugWaveId > 0) DrawDebugEquipEntity();

    if (debugBattleStar != 0) {
        QVConfig::ItemDropBundle stars;
        stars.itemType = static_cast<int32_t>(ItemType::BattleStar);
        stars.itemCount = debugBattleStar;
        // Replaces the star entry under this key, so the debug amount is the resulting count and
        // is not added to restored stars.
        battleIDBDic.insert_or_assign(stars.uniqueKey(), stars);
    }

    if (usedAttrsData) usedAttrsData->OnPlayerInit();
}

// Draws up to kDebugEquipDrawLimit times and equips the first main gun found. The draws are made
// with a reselect count of 0 and nothing is saved.
void BattleData::DrawDebugEquipEntity() {
    if (!battleEquipSelector) return;
    std::vector<CompEntity> drawn;
    for (int32_t attempt = 0; attempt < kDebugEquipDrawLimit; ++attempt) {
        drawn.clear();
        battleEquipSelector->SelectEquipEntities(0, drawn);
        const auto mainGun = std::find_if(drawn.begin(), drawn.end(), [](const CompEntity& entity) {
            return entity.ownerDef && entity.ownerDef->compType == kMainGunCompType;
        });
        if (mainGun != drawn.end()) {
            UseEquipEntity(*mainGun, false);
            return;
        }
    }
    engine::Debug::LogError(engine::Format(
        "The developer's endless start drew no main gun in {0} draws; it goes on with what it drew.",
        kDebugEquipDrawLimit));
    // The list is cleared before each draw, so this is the first entity of the last draw. If that
    // draw was empty, nothing is equipped.
    if (!drawn.empty()) UseEquipEntity(drawn.front(), false);
}

// For each inherent group of the stage, gives every equipped component the first skill of the
// group that lists it as usable. Two groups and three components therefore yield at most six
// skills. It needs equipCompIds and skillSetIds from RefreshUsedEquipData.
void BattleData::ApplyInherentTowerSkills() {
    if (!currStageConf || !battleConfig || !skillSelector) return;
    std::vector<SkillPtr> skills;
    for (const int32_t group : currStageConf->inherentUsedSkillGroups) {
        skills.clear();
        battleConfig->GetSkillDefsByGroup(group, usedEquipData.skillSetIds, skills);
        for (const int32_t compId : usedEquipData.equipCompIds) {
            const auto it = std::find_if(skills.begin(), skills.end(), [compId](const SkillPtr& skill) {
                return skill && std::find(skill->canUseEquipIds.begin(), skill->canUseEquipIds.end(),
                                          compId) != skill->canUseEquipIds.end();
            });
            if (it == skills.end()) continue;
            // The card is looked up inside the loop, after earlier skills were used, so the
            // selector answers for its current state.
            const int32_t cardId = skillSelector->GetUnusedCardId((*it)->kindId, nullptr);
            UseBattleSkill(cardId, *it, true, false);
        }
    }
}

// Takes the list by value: ids are converted and erased in this copy while the battling record
// keeps its own list.
void BattleData::ReapplyUsedSkills(std::vector<int32_t> usedSkills) {
    if (!battleConfig || !skillSelector) return;
    // Runs from the back so that erasing does not disturb the indices still to come. With three
    // ids and the middle one dropped at i = 1, the last moves to 1 and the loop goes on at 0.
    for (size_t i = usedSkills.size(); i-- > 0;) {
        if (battleConfig->ContainsSkillId(usedSkills[i])) continue;
        const int32_t converted = battleConfig->ConvertSkillIdFromCmpt(usedSkills[i]);
        if (converted > 0) {
            usedSkills[i] = converted;
        } else {
            engine::Debug::LogWarning(engine::Format(
                "The saved skill {0} is no longer in the tables; it is dropped.", usedSkills[i]));
            usedSkills.erase(usedSkills.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const int32_t skillId : usedSkills) {
        int32_t cardId = -1;
        SkillPtr skill;
        // The selector is asked by kind, not by the saved id, so it decides which card and skill
        // are applied. The -1 and null set before the call mark a kind for which it offers
        // nothing.
        skillSelector->SelectSkill(battleConfig->SkillKindOf(skillId), cardId, skill);
        if (cardId >= 0 && skill) UseBattleSkill(cardId, skill, true, false);
    }
}

// ---- choices ----

void BattleData::UseBattleSkill(int32_t cardId, SkillPtr skill, bool ignoreHPRecover, bool saveBattlingData) {
    if (!skill) return;
    if (skillSelector) skillSelector->UseSkill(cardId, skill);
    if (usedAttrsData) {
        usedAttrsData->SetUnitSpecialAttr(IUserAttrsData::BATTLING_SKILL);
        usedAttrsData->SetUnitAttrs(IUserAttrsData::BATTLING_SKILL);
        usedAttrsData->SetESAttrs(IUserAttrsData::BATTLING_SKILL);
        usedAttrsData->SetupEmittingPresets();
        usedAttrsData->SetupAssistSkills();
    }
    if (!ignoreHPRecover && currPlayer) {
        // A skill that raises maximum HP has its CheckHP before the regeneration below, which
        // takes its share of hpMAX().
        if (skill->unitBattleAttr &&
            (skill->unitBattleAttr->hpMAX > 0 || skill->unitBattleAttr->hpMAXP > 0.0f))
            currPlayer->CheckHP(false, true);
        if (skill->ContainsType(BattleSkillType::HpRegen)) {
            const float hpP = KeyVariantPairExt::GetFloatValue(skill->reqVars, "hpP");
            // hpP is a fraction of maximum HP, rounded down: 0.25 of 1050 is 262.5 and recovers
            // 262.
            currPlayer->Recover(
                static_cast<int64_t>(std::floor(hpP * static_cast<float>(currPlayer->hpMAX()))));
        }
    }
    // Only the first effect is queued; DelayShowEffect later hands the list to the fighter.
    if (!skill->effectRes.empty()) delayShowEffectList.push_back(skill->effectRes.front());
    // Each applied skill settles one pending level-up: with a count of 3, one card pays one
    // regeneration and leaves 2. The count also drops when there is no player or no regeneration.
    if (waveLevelUpCount > 0) {
        if (currPlayer) {
            const int32_t regen = currPlayer->battleAttrColl().totalAttr().levelUpHpRegen;
            if (regen > 0) {
                currPlayer->Recover(regen);
                delayShowEffectList.emplace_back("Cure");
            }
        }
        --waveLevelUpCount;
    }
    // A normal stage still at level 1 is not saved here. The wave index stays untouched because
    // the choice falls inside a wave.
    if (saveBattlingData && (!IsNormalStage() || currLevel_ >= 2)) SaveBattlingData(false);
}

void BattleData::UseEquipEntity(const CompEntity& equipEntity, bool saveBattlingData) {
    if (!battleEquipSelector) return;
    battleEquipSelector->UseEquipEntity(equipEntity);
    // The snapshot must be refreshed after the selector has changed and before the skill selector
    // and the attributes are notified, as it describes the equipment in use.
    RefreshUsedEquipData();
    if (skillSelector) skillSelector->OnUsedEquipChanged();
    if (usedAttrsData) {
        // Battle skills are recomputed together with the equipment, since the set of used
        // components has just changed.
        constexpr int32_t flags = IUserAttrsData::EQUIP | IUserAttrsData::BATTLING_SKILL;
        usedAttrsData->SetUnitSpecialAttr(flags);
        usedAttrsData->SetUnitAttrs(flags);
        usedAttrsData->SetESAttrs(flags);
        usedAttrsData->SetupEmittingPresets();
        usedAttrsData->SetUltimateSkillData();
        usedAttrsData->SetupActiveSkills();
    }
    if (saveBattlingData) SaveBattlingData(false);
}

// Unlike UseEquipEntity, this leaves the loadout snapshot and the skill selector alone and
// refreshes only the equipment share of the attributes and the emitting presets.
void BattleData::UpgradeEquipEntity(const CompEntity& equipEntity, bool saveBattlingData) {
    if (!battleEquipSelector) return;
    battleEquipSelector->UpgradeEquipEntity(equipEntity);
    if (usedAttrsData) {
        usedAttrsData->SetUnitAttrs(IUserAttrsData::EQUIP);
        usedAttrsData->SetESAttrs(IUserAttrsData::EQUIP);
        usedAttrsData->SetupEmittingPresets();
    }
    if (saveBattlingData) SaveBattlingData(false);
}

void BattleData::SelectBattleSkills(int32_t count, int32_t reselectCount,
                                    const std::vector<int32_t>& excludes, SkillDic& coll) {
    if (skillSelector) skillSelector->SelectSkills(count, reselectCount, excludes, coll);
}

void BattleData::SelectBattleSkills(int32_t count, int32_t reselectCount, SkillDic& coll) {
    if (skillSelector) skillSelector->SelectSkills(count, reselectCount, coll);
}

void BattleData::SelectBattleSkill(int32_t kindId, int32_t& cardId, SkillPtr& skillDef) {
    // Both outputs are reset first, so a caller without a skill selector gets -1 and null, not
    // stale values.
    cardId = -1;
    skillDef = nullptr;
    if (skillSelector) skillSelector->SelectSkill(kindId, cardId, skillDef);
}

std::optional<std::vector<QVConfig::ItemBundle>> BattleData::GetSkillReselectCost(int32_t reselectCount) {
    return skillSelector ? skillSelector->GetReselectCost(reselectCount) : std::nullopt;
}

int32_t BattleData::GetSkillReselectMaxCount() {
    return skillSelector ? skillSelector->GetReselectMaxCount() : 0;
}

void BattleData::ReplaceToEquivalentSkills(SkillDic& skills) {
    if (skillSelector) skillSelector->ReplaceToEquivalentSkills(skills);
}

std::vector<BattleData::SkillPtr> BattleData::GetUsedSkills() {
    return skillSelector ? skillSelector->GetUsedSkills() : std::vector<SkillPtr>{};
}

int32_t BattleData::GetSkillCardState(int32_t skillCardId) {
    return skillSelector ? skillSelector->GetCardState(skillCardId) : IBattleSkillSelector::UNUSED;
}

std::optional<std::vector<QVConfig::ItemBundle>> BattleData::GetEquipReselectCost(int32_t reselectCount) {
    return battleEquipSelector ? battleEquipSelector->GetEquipReselectCost(reselectCount) : std::nullopt;
}

int32_t BattleData::GetEquipReselectMaxCount() {
    return battleEquipSelector ? battleEquipSelector->GetEquipReselectMaxCount() : 0;
}

void BattleData::SelectEntryEquipEntities(std::vector<CompEntity>& coll) {
    if (battleEquipSelector) battleEquipSelector->SelectEntryEquipEntities(coll);
}

void BattleData::SelectEquipEntities(int32_t reselectCount, std::vector<CompEntity>& coll) {
    if (battleEquipSelector) battleEquipSelector->SelectEquipEntities(reselectCount, coll);
}

void BattleData::GetUsedEquipEntities(std::vector<CompEntity>& coll) {
    if (battleEquipSelector) battleEquipSelector->GetUsedEquipEntities(coll);
}

void BattleData::GetUpgradeableEquipEntities(std::vector<CompEntity>& coll) {
    if (battleEquipSelector) battleEquipSelector->GetUpgradeableEquipEntities(coll);
}

// ---- battling record ----

BattlingRecord& BattleData::RecordToBattlingData(bool recordWave) {
    BattlingRecord& record = battlingData;
    record.stageId = currStageId;
    // A save inside a wave leaves the index alone. If wave 3 was recorded last and wave 4 is being
    // flown, the record still says 3 and InitStage resumes at 4, so the unfinished wave is flown
    // again.
    if (recordWave) record.waveIndex = currWaveIndex;
    record.stageLevel = currLevel_;
    if (currPlayer) {
        record.revivalCount = currPlayer->revivalCount;
        record.playerHP = currPlayer->hp();
        record.playerHPMax = currPlayer->hpMAX();
    }

    // The same record object is refilled on every save, so the lists are emptied first; otherwise
    // entries would pile up.
    record.items.clear();
    record.equipItems.clear();
    record.gemItems.clear();
    for (const auto& entry : battleIDBDic) {
        const QVConfig::ItemDropBundle& bundle = entry.second;
        if (bundle.isItem()) {
            record.items.emplace_back(bundle.safeItemType(), bundle.itemCount);
        } else if (bundle.isEquip()) {
            record.equipItems.push_back({bundle.equipId, bundle.equipCount, bundle.equipLv, bundle.equipGr});
        } else if (bundle.isGem()) {
            record.gemItems.push_back({bundle.gemId, bundle.gemCount});
        }
    }

    record.usedSkills.clear();
    // Skills are stored by id only, in the selector's order, and ReapplyUsedSkills walks them in
    // that order on resume.
    for (const SkillPtr& skill : GetUsedSkills())
        if (skill) record.usedSkills.push_back(skill->id);
    record.dropsumes = dropsumeArray;
    record.destroyBattleUnitIds = destroyBattleUnitIdList;
    if (battleModel) {
        record.prebattleInfo.battle_id = battleModel->stageBattleId();
        record.prebattleInfo.drop_ids = battleModel->stageDropIds();
        record.prebattleInfo.land_drop_data = battleModel->stageLandDropData();
    }

    // Only an endless stage stores its equipment pools; InitPlayer feeds them back to the selector
    // factory.
    if (IsInfiniteStage() && battleEquipSelector) {
        record.entryEquipPool.clear();
        record.equipPool.clear();
        record.usedEquips.clear();
        battleEquipSelector->GetEntryEquipEntities(record.entryEquipPool);
        battleEquipSelector->GetEquipEntities(record.equipPool);
        IBattleEquipSelector::PlaceDic used;
        battleEquipSelector->GetUsedEquipEntities(used);
        for (const auto& [placeId, entityId] : used) record.usedEquips.push_back({placeId, entityId});
    }
    return record;
}

void BattleData::SaveBattlingData(bool recordWave) {
    // Tower and world boss stages are not saved, and the return comes before the member record is
    // touched.
    if (IsTowerStage() || IsWorldBossStage()) return;
    BattlingRecord& record = RecordToBattlingData(recordWave);
    if (battleModel) battleModel->SetBattlingData(record);
}

// ---- fighter services ----

void BattleData::CheckPlayerHP(bool toFull, bool recoverDiff) {
    if (currPlayer) currPlayer->CheckHP(toFull, recoverDiff);
}

void BattleData::DelayShowEffect() {
    if (currPlayer) currPlayer->DelayPlayBuffEffect(delayShowEffectList);
}

// Only the transform skill matters: it changes the fighter's form, which is copied into the
// loadout snapshot.
void BattleData::OnActiveSkillReleased(InternalSkillData* skillData) {
    if (!skillData || !skillData->IsSkill(InternalSkillId::Transform) || !currPlayer) return;
    usedEquipData.fighterForm = currPlayer->currForm();
}

void BattleData::OnActiveSkillFinished(InternalSkillData* skillData) {
    if (!skillData || !skillData->IsSkill(InternalSkillId::Transform) || !currPlayer) return;
    usedEquipData.fighterForm = currPlayer->currForm();
    // The form is stored before the emitting presets are rebuilt, so the rebuild happens with the
    // new form already in the snapshot.
    if (usedAttrsData) usedAttrsData->SetupEmittingPresets();
}

}  // namespace Veltrane::Data
