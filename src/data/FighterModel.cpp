/*
 * Keeps the player's fighters in two layers: the saved records in corePrstData, and one entity for
 * each configured fighter whose ownership, level, star and upgrade flags are derived from its
 * record. Init has to run first, as it obtains the models and fills the entity maps and
 * tableOrder. A change to a single record goes through SetFighterRecord, which saves it and then
 * refreshes the entity. The attribute methods gather the unlocked skills in the shared
 * usedExtraSkill list and add their effects to the caller's figures. The methods at the end
 * forward the player's commands to FighterService.
 */
#include "data/FighterModel.h"

#include <algorithm>
#include <cmath>

#include "config/CommonDefsExt.h"
#include "config/EquipExtensions.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/DataStorage.h"
#include "data/DomainServices.h"
#include "data/IEquipSuitModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"

using Veltrane::Data::EquipExtensions;

namespace {

// Reads a start value by position: index 0 is used as the level and index 1 as the star. A table
// too short for the index gives level 1 or star 0, and the cast drops any fraction.
int32_t DefaultProperty(size_t index) {
    const auto& p = GameConst::DEFAULT_FIGHTER_PROPERTY;
    return index < p.size() ? static_cast<int32_t>(p[index]) : (index == 0 ? 1 : 0);
}

// The third entry of the same table, or 0 when the table has fewer than three.
float DefaultProgress() {
    const auto& p = GameConst::DEFAULT_FIGHTER_PROPERTY;
    return p.size() > 2 ? p[2] : 0.0f;
}

// Gives null for an index below 0 or past the end, so callers test a pointer and not a range. The
// pointer leads into the table itself and is valid as long as that vector is not changed.
const AttributeLevel* Row(const std::vector<AttributeLevel>& rows, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < rows.size() ? &rows[static_cast<size_t>(index)]
                                                                  : nullptr;
}

}  // namespace

void FighterModel::DeclareInjection(InjectionTable<FighterModel>& t) {
    t.Inject<IModelProxy>("modelProxy", &FighterModel::modelProxy);
    t.Inject<Veltrane::Data::FighterConfig>("config", &FighterModel::config);
    t.Inject<CommonModel>("commonModel", &FighterModel::commonModel);
}

// One object is registered under three types, so a lookup through either interface reaches this
// same model. Unregister has to name the same three.
void FighterModel::Register(const std::shared_ptr<FighterModel>& model) {
    GameContext::Register<FighterModel>(model);
    GameContext::Register<IFighterModel>(std::static_pointer_cast<IFighterModel>(model));
    GameContext::Register<IFighterContribution>(std::static_pointer_cast<IFighterContribution>(model));
}

void FighterModel::Unregister() {
    GameContext::Unregister<FighterModel>();
    GameContext::Unregister<IFighterModel>();
    GameContext::Unregister<IFighterContribution>();
}

// Null for an id the table does not hold; the callers take that as an unknown fighter and return a
// default or do nothing.
std::shared_ptr<const FighterModel::FighterDef> FighterModel::Def(int32_t fid) const {
    const auto it = config->defDic.find(fid);
    return it == config->defDic.end() ? nullptr : it->second;
}

void FighterModel::Init(std::shared_ptr<ModelData> /*modelData*/) {
    // Comes first because everything below depends on it: the loop reads config, and
    // SetFighterEntity needs commonModel and corePrstData.
    GameContext::Resolve(this);
    suitConfig = FindSeam<IEquipSuitConfig>();
    suitModel = FindSeam<IEquipSuitModel>();
    corePrstData = GetRecordPart<PrstData::CorePrstData>(PrstDataKey::CORE);
    tableOrder.clear();
    fighterEntityDic.clear();
    defaultEntityDic.clear();
    for (const auto& [id, def] : config->defDic) {
        tableOrder.push_back(id);
        const auto suit = suitConfig ? suitConfig->GetBelongedSuitByFighter(id) : nullptr;

        // The preview stands at the first level and star rows of the table, whatever the player
        // owns. SetFighterEntity looks only in fighterEntityDic, so a preview is not touched by
        // later record or item changes.
        auto preview = std::make_shared<FighterEntity>();
        preview->def = def;
        preview->suitDef = suit;
        preview->level = def->attrLevels.empty() ? 1 : def->attrLevels.front().levelValue;
        preview->star = def->starLevels.empty() ? 0 : def->starLevels.front().levelValue;
        preview->CreateExtraItems();
        preview->CreateStarExtraItems();
        preview->UpdateExtraItems();
        preview->UpdateStarExtraItems();
        defaultEntityDic[id] = preview;

        auto entity = std::make_shared<FighterEntity>();
        entity->def = def;
        entity->suitDef = suit;
        entity->level = DefaultProperty(0);
        entity->star = DefaultProperty(1);
        entity->starProgress = DefaultProgress();
        // The entity must be in the map before the next call, which finds it by id and returns at
        // once when it is absent. The extra items are updated after that, with the record's level
        // and star already in place.
        fighterEntityDic[id] = entity;
        SetFighterEntity(id);
        entity->CreateExtraItems();
        entity->CreateStarExtraItems();
        entity->UpdateExtraItems();
        entity->UpdateStarExtraItems();

        FillStarCaps(*def);
    }
    // Added after the loop, so that OnItemChanged meets only finished entities.
    modelProxy->onItemDataChanged().AddListener<&FighterModel::OnItemChanged>(this);
    listenedProxy_ = modelProxy;
}

FighterModel::~FighterModel() {
    // Removes the listener from the very proxy it was added to, even if modelProxy has been set to
    // another since. When Init never ran there is no proxy to leave.
    if (IModelProxy* proxy = listenedProxy_.get())
        proxy->onItemDataChanged().RemoveListener<&FighterModel::OnItemChanged>(this);
}

void FighterModel::FillStarCaps(const FighterDef& def) const {
    // Maps a star to the highest level it allows. When the rows of levels 1 to 10 require star 0
    // and those of levels 11 to 20 require star 1, the caps are 10 and 20.
    std::map<int32_t, int32_t> caps;
    for (const auto& level : def.attrLevels) {
        auto [it, fresh] = caps.emplace(level.requiredStar, level.levelValue);
        if (!fresh) it->second = std::max(it->second, level.levelValue);
    }
    // The star rows belong to the table holder's definition; their level cap is derived here, once.
    auto& stars = const_cast<std::vector<AttributeLevel>&>(def.starLevels);
    for (auto& star : stars) {
        auto found = caps.find(star.levelValue);
        if (found == caps.end()) {
            // A star no level row asks for takes the highest cap below it. With 10 at star 0 and
            // 20 at star 1, star 2 gets 20 at k = 1 and keeps max(20, 10) = 20 at k = 0. The value
            // stays in the map, so further rows of that star find it at once.
            for (int32_t k = star.levelValue - 1; k >= 0; --k) {
                const auto lower = caps.find(k);
                if (lower == caps.end()) continue;
                auto [entry, fresh] = caps.emplace(star.levelValue, lower->second);
                if (!fresh) entry->second = std::max(entry->second, lower->second);
            }
            found = caps.find(star.levelValue);
        }
        if (found == caps.end()) {
            // No cap at this star or below it: the fighter's top level, so the star never blocks levelling.
            const int32_t top = def.attrLevels.empty() ? 0 : def.attrLevels.back().levelValue;
            engine::Debug::LogError("Fighter " + std::to_string(def.id) + " has no level cap for star " +
                                    std::to_string(star.levelValue) +
                                    "; the last level row's value is taken.");
            found = caps.emplace(star.levelValue, top).first;
        }
        star.maxLevel = found->second;
    }
}

// ---- queries ----

int32_t FighterModel::UsedFighterId() const { return corePrstData->fighterId; }

// The id is stored without an ownership check, so the caller has to pass a fighter the player
// owns, as CheckUsedFighter does. Saving comes before the event, so listeners read the new id.
void FighterModel::SetUsedFighterId(int32_t id) {
    corePrstData->fighterId = id;
    corePrstData->Save();
    commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::CORE);
    modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::FighterUsed);
}

FighterModel::EntityPtr FighterModel::GetFighterEntity(int32_t fid) const {
    const auto it = fighterEntityDic.find(fid);
    return it == fighterEntityDic.end() ? nullptr : it->second;
}

FighterModel::EntityPtr FighterModel::GetDefaultEntity(int32_t fid) const {
    const auto it = defaultEntityDic.find(fid);
    return it == defaultEntityDic.end() ? nullptr : it->second;
}

// The pointer leads into the record vector and becomes invalid when a record is added or the list
// is cleared. The upgrade methods therefore copy the record before they change it.
const PrstData::FighterRecord* FighterModel::GetFighterRecord(int32_t id) const {
    for (const auto& record : corePrstData->fighterRecords)
        if (record.id == id) return &record;
    return nullptr;
}

std::vector<PrstData::FighterRecord> FighterModel::GetAllFighterRecords() const {
    return corePrstData->fighterRecords;
}

// Appends to coll without clearing it.
void FighterModel::GetOwnedFighterIds(std::vector<int32_t>& coll) const {
    for (const auto& record : corePrstData->fighterRecords) coll.push_back(record.id);
}

std::vector<int32_t> FighterModel::GetOwnedFighterIds() const {
    std::vector<int32_t> ids;
    GetOwnedFighterIds(ids);
    return ids;
}

int32_t FighterModel::GetOwnedFighterCount() const {
    return static_cast<int32_t>(corePrstData->fighterRecords.size());
}

// Reads the entity's flag and not the records, so the answer is current only once SetFighterEntity
// has run for this fighter; SetFighterRecord sees to that after each change.
bool FighterModel::IsOwnedFighter(int32_t fid) const {
    const auto entity = GetFighterEntity(fid);
    return entity && entity->owned;
}

// Compares the pieces held with the count needed to obtain the fighter; it says nothing about
// whether the player has the fighter already.
bool FighterModel::IsOwnedEnoughItemFighter(int32_t fid) const {
    const auto def = Def(fid);
    return def && commonModel->GetItemCount(def->pieceItemType) >= def->getRequiredItems.itemCount;
}

void FighterModel::GetFighterEntities(std::vector<EntityPtr>& coll, bool /*excludeUnopened*/) const {
    for (int32_t id : tableOrder) {
        const auto entity = GetFighterEntity(id);
        if (entity && entity->def->isOpen) coll.push_back(entity);
    }
}

void FighterModel::GetExtraItems(int32_t fid, std::vector<UnitData::FighterExtraItem>& coll) const {
    if (const auto entity = GetFighterEntity(fid))
        coll.insert(coll.end(), entity->extraItems.begin(), entity->extraItems.end());
}

void FighterModel::GetStarExtraItems(int32_t fid, std::vector<UnitData::FighterExtraItem>& coll) const {
    if (const auto entity = GetFighterEntity(fid))
        coll.insert(coll.end(), entity->starExtraItems.begin(), entity->starExtraItems.end());
}

std::string FighterModel::GetUnitName(int32_t fid) const {
    const auto def = Def(fid);
    return def ? def->unitName : std::string();
}

std::string FighterModel::GetPreviewName(int32_t fid) const {
    const auto def = Def(fid);
    return def ? def->previewName : std::string();
}

std::shared_ptr<const BattleExtraSkill> FighterModel::GetInherentExtraSkill(int32_t fid) const {
    const auto def = Def(fid);
    return def ? config->GetExtraSkill(def->extraSkillId) : nullptr;
}

int32_t FighterModel::StarAttLevelIndexOf(int32_t fid, int32_t star, float progress) const {
    return EquipExtensions::StarAttLevelIndexOf(Def(fid).get(), star, progress);
}

// The star state comes from the entity, which SetFighterRecord keeps equal to the record. Null
// means an unknown fighter, a star state no row matches, or a fighter already on the last row.
const AttributeLevel* FighterModel::InternalGetNextStarAttrLevel(int32_t fid, int32_t /*star*/,
                                                                 float /*progress*/) const {
    const auto entity = GetFighterEntity(fid);
    if (!entity) return nullptr;
    const int32_t index = StarAttLevelIndexOf(fid, entity->star, entity->starProgress);
    return index < 0 ? nullptr : Row(entity->def->starLevels, index + 1);
}

bool FighterModel::HaveUpgradableEntity() const {
    for (int32_t id : tableOrder) {
        const auto entity = GetFighterEntity(id);
        if (!entity || !entity->owned) continue;
        const auto& def = *entity->def;
        if (def.attrLevels.empty() || def.starLevels.empty()) continue;
        // Levels count from 1 and rows from 0, so level 5 reads row 4. That row also holds the
        // price of the step to level 6.
        const AttributeLevel* cur = Row(def.attrLevels, entity->level - 1);
        const AttributeLevel* sCur =
            Row(def.starLevels, StarAttLevelIndexOf(id, entity->star, entity->starProgress));
        const AttributeLevel& max = def.attrLevels.back();
        const AttributeLevel& sMax = def.starLevels.back();
        if (cur && commonModel->CheckItems(cur->updConsumeItems) && cur->levelValue < max.levelValue)
            return true;
        // A star step asks for more than its price: the fighter's level must reach the requiredLv
        // of the current star row, and the star must lie below the last row's.
        if (cur && sCur && commonModel->CheckItems(sCur->updConsumeItems) &&
            cur->levelValue >= sCur->requiredLv && sCur->levelValue < sMax.levelValue)
            return true;
    }
    return false;
}

std::vector<QVConfig::ItemBundle> FighterModel::GetResetFighterReturnItemBundle(
    const FighterEntity& entity) const {
    std::vector<QVConfig::ItemBundle> bundles;
    // Merges by item type, so each type appears once: 100 of a type followed by 50 of it become
    // one entry of 150. The order is that of first appearance.
    const auto add = [&](const std::vector<QVConfig::ItemBundle>& items) {
        for (const auto& item : items) {
            auto it = std::find_if(bundles.begin(), bundles.end(), [&](const QVConfig::ItemBundle& b) {
                return b.itemType == item.itemType;
            });
            if (it == bundles.end())
                bundles.push_back(item);
            else
                it->itemCount += item.itemCount;
        }
    };
    if (!entity.def) return bundles;
    const auto& def = *entity.def;
    // Adds the price of each level step already taken. At level 4 these are rows 0, 1 and 2; at
    // level 1 there are none. The size check covers a level beyond the end of the table.
    for (int32_t i = 0; i + 1 < entity.level && static_cast<size_t>(i) < def.attrLevels.size(); ++i)
        add(def.attrLevels[static_cast<size_t>(i)].updConsumeItems);
    const int32_t idx = StarAttLevelIndexOf(def.id, entity.star, entity.starProgress);
    // Adds the star rows before the current one, whose own price has not been paid yet. A negative
    // index, when no row matches, adds nothing.
    for (int32_t i = 0; i < idx; ++i) add(def.starLevels[static_cast<size_t>(i)].updConsumeItems);
    return bundles;
}

// Only works out what a reset would give; neither the record nor the items change. An empty level
// or star table leaves the matching fields at the defaults of ResetFighterData.
UnitData::ResetFighterData FighterModel::CalcFighterReset(const EntityPtr& fighterEntity) const {
    UnitData::ResetFighterData data;
    data.fighterEntity = fighterEntity;
    if (!fighterEntity || !fighterEntity->def) return data;
    const auto& def = *fighterEntity->def;
    if (!def.attrLevels.empty()) data.newLevel = def.attrLevels.front().levelValue;
    if (!def.starLevels.empty()) {
        data.newStar = def.starLevels.front().levelValue;
        data.newStarProgress = def.starLevels.front().progress;
    }
    data.returnItems = GetResetFighterReturnItemBundle(*fighterEntity);
    return data;
}

bool FighterModel::HasSameFighter(const QVConfig::ItemDropBundle& b) const {
    return b.isFighter() && GetFighterRecord(b.fighterId) != nullptr;
}

std::optional<std::vector<int32_t>> FighterModel::SortFighterIdByPower(
    const std::vector<int32_t>& /*ids*/) const {
    return std::nullopt;
}

// ---- attribute assembly ----

void FighterModel::CollectUnlocked(int32_t fid) {
    // The list is shared by the attribute methods and emptied here, so its content holds only
    // until the next of them runs. Nothing called inside their loops may come back to this method,
    // since that would change the vector being walked.
    usedExtraSkill.clear();
    GetUnlockedExtraSkill(fid, usedExtraSkill);
}

void FighterModel::AddToUnitBattleAttr(int32_t fid, const UserEquippedData& usedEquipData, BattleAttr& attr) {
    const auto entity = GetFighterEntity(fid);
    if (!entity) return;
    // A failure in the base figures is logged and stops here, so the skills below still count.
    try {
        EquipExtensions::AddToBattleAttrWithBase(*entity, attr);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Fighter " + std::to_string(fid) +
                                " adds no level or star points: " + e.what());
    }
    CollectUnlocked(fid);
    for (const auto& skill : usedExtraSkill)
        if (skill) CommonDefsExt::AddToBattleAttr(*skill, SkillTrigger::BattleStart, usedEquipData, attr);
}

void FighterModel::AddToESAttrs(int32_t fid, EmittingPartType shooterType,
                                const UserEquippedData& usedEquipData, BattleAttr& battleAttr,
                                EmitAttr* emitAttr) {
    if (!GetFighterEntity(fid)) return;
    CollectUnlocked(fid);
    for (const auto& skill : usedExtraSkill)
        if (skill)
            CommonDefsExt::AddToESAttrs(*skill, SkillTrigger::BattleStart, shooterType, usedEquipData,
                                        battleAttr, emitAttr);
}

void FighterModel::AddToUnitSpecialAttr(int32_t fid, const UserEquippedData& usedEquipData,
                                        SpecialAttr& attr) {
    const auto entity = GetFighterEntity(fid);
    if (!entity) return;
    // This attribute belongs to the definition itself and is added without regard to any unlocked
    // skill.
    if (entity->def->inherentSpecialAttr) attr.Add(&*entity->def->inherentSpecialAttr);
    CollectUnlocked(fid);
    for (const auto& skill : usedExtraSkill)
        if (skill) CommonDefsExt::AddToSpecialAttr(*skill, SkillTrigger::BattleStart, usedEquipData, attr);
}

void FighterModel::AddToUnitBuff(int32_t fid, std::vector<int32_t>& unitBuff,
                                 std::map<EmittingPartType, std::vector<int32_t>>& emitterPartBuffDic,
                                 std::vector<int32_t>& petBuffs) {
    if (!GetFighterEntity(fid)) return;
    CollectUnlocked(fid);
    for (const auto& skill : usedExtraSkill)
        if (skill) CommonDefsExt::AddToBattleBuffIds(*skill, &unitBuff, &emitterPartBuffDic, &petBuffs);
}

void FighterModel::OverrideEmittingPresets(int32_t fid, const UserEquippedData& usedEquipData,
                                           std::map<EmittingPartType, std::optional<std::string>>& coll) {
    if (!GetFighterEntity(fid)) return;
    CollectUnlocked(fid);
    for (const auto& skill : usedExtraSkill)
        if (skill)
            CommonDefsExt::OverrideEmittingPresets(*skill, SkillTrigger::BattleStart, usedEquipData, coll);
}

void FighterModel::GetUsedExtraSkills(int32_t fid, SkillTrigger trigger,
                                      std::span<const BattleSkillType> types,
                                      const UserEquippedData& usedEquipData, std::vector<SkillPtr>& coll) {
    if (!GetFighterEntity(fid)) return;
    CollectUnlocked(fid);
    // Only skills that pass the trigger, type and equipment conditions are handed out; coll is
    // appended to, not cleared.
    for (const auto& skill : usedExtraSkill)
        if (skill && CommonDefsExt::ValidateConditions(*skill, trigger, types, usedEquipData))
            coll.push_back(skill);
}

void FighterModel::GetUsedSkillSetIds(int32_t fid, std::vector<int32_t>& coll) {
    if (!GetFighterEntity(fid)) return;
    CollectUnlocked(fid);
    for (const auto& skill : usedExtraSkill)
        if (skill) CommonDefsExt::GetSkillSetIds(*skill, coll);
}

void FighterModel::GetFighterBuffIds(int32_t fid, std::vector<int32_t>& ids) const {
    std::vector<SkillPtr> skills;
    // Collects into a local list, so usedExtraSkill is left alone. The cast is needed because
    // GetUnlockedExtraSkill is not declared const, though it writes only to the list it is given.
    const_cast<FighterModel*>(this)->GetUnlockedExtraSkill(fid, skills);
    for (const auto& skill : skills)
        if (skill && !skill->battleBuffs.empty())
            ids.insert(ids.end(), skill->battleBuffs.begin(), skill->battleBuffs.end());
}

// Gathers what other fighters contribute to this one. The member pointer chooses between level
// items and star items, so both share one loop, and only unlocked items whose effect is meant for
// all fighters count.
void FighterModel::GetSharedUnlocked(int32_t excludeFid,
                                     std::vector<UnitData::FighterExtraItem> FighterEntity::*items,
                                     std::vector<SkillPtr>& coll) const {
    for (int32_t id : tableOrder) {
        if (id == excludeFid) continue;
        // The entity is used without a null test because Init gives each id in tableOrder an entry
        // in fighterEntityDic.
        for (const auto& item : (*GetFighterEntity(id)).*items)
            if (item.unlocked && item.attr && item.attr->affect == UnitData::ExtraSkillAffect::All &&
                item.attr->extraSkill)
                coll.push_back(item.attr->extraSkill);
    }
}

void FighterModel::GetSharedUnlockedLevelExtraSkill(int32_t excludeFid, std::vector<SkillPtr>& coll) const {
    GetSharedUnlocked(excludeFid, &FighterEntity::extraItems, coll);
}

void FighterModel::GetSharedUnlockedStarExtraSkill(int32_t excludeFid, std::vector<SkillPtr>& coll) const {
    GetSharedUnlocked(excludeFid, &FighterEntity::starExtraItems, coll);
}

void FighterModel::GetSharedUnlockedExtraSkill(int32_t excludeFid, std::vector<SkillPtr>& coll) const {
    GetSharedUnlockedLevelExtraSkill(excludeFid, coll);
    GetSharedUnlockedStarExtraSkill(excludeFid, coll);
}

void FighterModel::GetUnlockedExtraSkill(int32_t fid, std::vector<SkillPtr>& coll) {
    const auto entity = GetFighterEntity(fid);
    if (!entity) return;
    // fid is left out of the shared pass because its own skills are added from its entity in the
    // next step.
    GetSharedUnlockedExtraSkill(fid, coll);
    EquipExtensions::GetAllUnlockedExtraSkill(*entity, coll);
}

// ---- local rules ----

void FighterModel::SetFighterRecord(const PrstData::FighterRecord& record) {
    auto& records = corePrstData->fighterRecords;
    // Replaces the record with the same id or appends a new one, so setting a record adds no
    // second entry for a fighter.
    auto it = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.id == record.id; });
    if (it != records.end())
        *it = record;
    else
        records.push_back(record);
    corePrstData->Save();
    // Without this the entity would go on showing the old level, star and ownership.
    ReinitFighter(record.id);
}

void FighterModel::ReinitFighter(int32_t fighterId) {
    SetFighterEntity(fighterId);
    if (const auto entity = GetFighterEntity(fighterId)) {
        entity->UpdateExtraItems();
        entity->UpdateStarExtraItems();
    }
}

void FighterModel::SetFighterEntity(int32_t fid) {
    const auto entity = GetFighterEntity(fid);
    if (!entity) return;
    const PrstData::FighterRecord* record = GetFighterRecord(fid);
    // No record means the fighter is not owned, and the entity goes back to the configured start
    // values.
    if (!record) {
        entity->owned = false;
        entity->used = false;
        entity->level = DefaultProperty(0);
        entity->star = DefaultProperty(1);
        entity->starProgress = DefaultProgress();
        return;
    }
    entity->owned = true;
    entity->used = fid == corePrstData->fighterId;
    entity->level = record->level;
    entity->star = record->star;
    entity->starProgress = record->starProgress;
    const auto& def = *entity->def;
    // With no level or star rows there is nothing to compare, and back() on an empty vector must
    // not be reached.
    if (def.attrLevels.empty() || def.starLevels.empty()) {
        entity->upgradable = entity->starUpgradable = false;
        return;
    }
    // At level 5 the current row is index 4 and the next is index 5. At the top level next is
    // null, which alone rules out a level upgrade.
    const AttributeLevel* cur = Row(def.attrLevels, entity->level - 1);
    const AttributeLevel* next = Row(def.attrLevels, entity->level);
    const AttributeLevel& max = def.attrLevels.back();
    const int32_t sIndex = StarAttLevelIndexOf(fid, entity->star, entity->starProgress);
    const AttributeLevel* sCur = Row(def.starLevels, sIndex);
    const AttributeLevel* sNext = sIndex < 0 ? nullptr : Row(def.starLevels, sIndex + 1);
    const AttributeLevel& sMax = def.starLevels.back();
    // The price comes from the current row, the star demand from the next. If the row of level 11
    // requires star 1, a fighter at level 10 and star 0 is not upgradable however many items the
    // player has.
    entity->upgradable = next && cur && commonModel->CheckItems(cur->updConsumeItems) &&
                         cur->levelValue < max.levelValue && sCur && sCur->levelValue >= next->requiredStar;
    // The mirror case for stars: here both the price and the level demand are read from the
    // current star row.
    entity->starUpgradable = sNext && sCur && commonModel->CheckItems(sCur->updConsumeItems) && cur &&
                             cur->levelValue >= sCur->requiredLv && sCur->levelValue < sMax.levelValue;
}

// Uses a fixed level 1 and star 0, where ResetFighterData takes the configured start values.
// Energy starts full, so no recovery time is set.
PrstData::FighterRecord FighterModel::StartingRecord(const FighterDef& def) const {
    PrstData::FighterRecord record;
    record.id = def.id;
    record.level = 1;
    record.star = 0;
    record.starProgress = 0.0f;
    record.energy = def.dispatchEnergy;
    record.nextEnergyRecoverTime = 0;
    return record;
}

// Changes the local record only and consumes no items. A fighter without a record gets the
// starting record, so the first call brings it to level 1 and the second to level 2.
void FighterModel::UpgradeFighter(int32_t fid) {
    const auto def = Def(fid);
    if (!def) return;
    const PrstData::FighterRecord* current = GetFighterRecord(fid);
    PrstData::FighterRecord record;
    if (current) {
        if (!def->attrLevels.empty() && current->level >= def->attrLevels.back().levelValue) return;
        record = *current;
        ++record.level;
    } else {
        record = StartingRecord(*def);
    }
    SetFighterRecord(record);
}

void FighterModel::UpgradeFighterStar(int32_t fid) {
    const auto def = Def(fid);
    if (!def) return;
    const PrstData::FighterRecord* current = GetFighterRecord(fid);
    PrstData::FighterRecord record;
    if (current) {
        if (!def->starLevels.empty() && current->star >= def->starLevels.back().levelValue) return;
        // The step goes to the next row, which may be the same star with more progress. With rows
        // (1, 0), (1, 0.5) and (2, 0), a fighter on the first goes to star 1 with progress 0.5 and
        // only then to star 2.
        const AttributeLevel* next = InternalGetNextStarAttrLevel(fid, current->star, current->starProgress);
        if (!next) {
            engine::Debug::LogError("Fighter " + std::to_string(fid) + " stays at star " +
                                    std::to_string(current->star) + ": no star row matches its star state.");
            return;
        }
        record = *current;
        record.star = next->levelValue;
        record.starProgress = next->progress;
    } else {
        record = StartingRecord(*def);
    }
    SetFighterRecord(record);
}

// Overwrites the whole record, energy included, or creates one if there is none. That is why
// UnlockNewFighter can use it to grant a fighter.
void FighterModel::ResetFighterData(int32_t fid) {
    const auto def = Def(fid);
    if (!def) return;
    PrstData::FighterRecord record;
    record.id = fid;
    record.level = DefaultProperty(0);
    record.star = DefaultProperty(1);
    record.starProgress = DefaultProgress();
    record.energy = def->dispatchEnergy;
    record.nextEnergyRecoverTime = 0;
    SetFighterRecord(record);
}

void FighterModel::UnlockNewFighter(int32_t fighterId) { ResetFighterData(fighterId); }

void FighterModel::ClearAllFighterRecords() {
    corePrstData->fighterRecords.clear();
    corePrstData->Save();
    // This path bypasses SetFighterRecord, so each entity has to be refreshed here to lose its
    // ownership.
    for (int32_t id : tableOrder) ReinitFighter(id);
}

void FighterModel::CheckUsedFighter() {
    if (IsOwnedFighter(UsedFighterId())) return;
    // Falls back to the first fighter in table order that has a record. When the player owns none,
    // the used id stays as it is.
    for (int32_t id : tableOrder) {
        if (!GetFighterRecord(id)) continue;
        SetUsedFighterId(id);
        return;
    }
}

void FighterModel::UpdateFighterEnergy(int32_t fighterId) {
    const PrstData::FighterRecord* current = GetFighterRecord(fighterId);
    const auto def = Def(fighterId);
    if (!current || !def) return;
    // Works on a copy and stores it through SetFighterRecord, which saves and refreshes the entity
    // even if no energy was regained.
    PrstData::FighterRecord record = *current;
    UpdateFighterEnergy(record, *def);
    SetFighterRecord(record);
}

void FighterModel::UpdateFighterEnergy(PrstData::FighterRecord& rec, const FighterDef& def) const {
    const int32_t now = CurrentAppData().NowUtcSec();
    // Catches up on all points due since the last call. With energy 1 of 3, next time 100, a step
    // of 50 and now at 175, the first pass gives energy 2 and next time 150, the second gives
    // energy 3 and ends. A point due exactly now still waits.
    while (rec.energy < def.dispatchEnergy && rec.nextEnergyRecoverTime - now < 0) {
        ++rec.energy;
        if (rec.energy >= def.dispatchEnergy) {
            // At full energy the time is set to 0, so no stale time is carried along.
            rec.nextEnergyRecoverTime = 0;
            return;
        }
        rec.nextEnergyRecoverTime += def.energyRecoveryTime;
    }
}

// Replaces the bundle as a whole, so nothing of the fighter entry remains. An id without a
// definition leaves a default bundle.
void FighterModel::TransferFighterToPieces(QVConfig::ItemDropBundle& bundle) const {
    const auto def = Def(bundle.fighterId);
    QVConfig::ItemDropBundle pieces;
    if (def) {
        pieces.itemId = Veltrane::Data::ItemUtil::ToItemId(def->piece.itemType);
        pieces.itemCount = def->piece.itemCount;
    }
    bundle = pieces;
}

bool FighterModel::CheckAndTransferFighterToPieces(std::vector<QVConfig::ItemDropBundle>& bundles,
                                                   QVConfig::ItemDropBundle& fighterBundle,
                                                   QVConfig::ItemDropBundle& pieceBundle) const {
    fighterBundle = {};
    pieceBundle = {};
    // Changes the list in place and stops at the first fighter the player already owns. That entry
    // is reported both as it was and as the pieces it became; with no match both outputs are left
    // empty and the list is unchanged.
    for (auto& bundle : bundles) {
        if (!HasSameFighter(bundle)) continue;
        fighterBundle = bundle;
        TransferFighterToPieces(bundle);
        pieceBundle = bundle;
        return true;
    }
    return false;
}

bool FighterModel::CheckAndTransferFighterToPieces(std::vector<QVConfig::ItemDropBundle>& bundles) const {
    QVConfig::ItemDropBundle fighter;
    QVConfig::ItemDropBundle pieces;
    return CheckAndTransferFighterToPieces(bundles, fighter, pieces);
}

void FighterModel::OnItemChanged(int32_t flag) {
    // Other item changes are skipped. The upgrade flags depend on the item counts, which is why
    // the entities are refreshed although no record has changed.
    if ((flag & (ItemChangeFlag::Star | ItemChangeFlag::FighterModules)) == 0) return;
    for (int32_t id : tableOrder) SetFighterEntity(id);
}

// ---- service ----

void FighterModel::UpgradeFighterLevel(int32_t fighterId, bool isUpMaxLv,
                                       const std::vector<QVConfig::ItemBundle>& items) {
    FighterService::GetInstance().UpgradeFighterLevel(fighterId, isUpMaxLv, items);
}
// The overload with items hands the command to the service; the one that takes only an id changes
// the local record itself.
void FighterModel::UpgradeFighterStar(int32_t fighterId, const std::vector<QVConfig::ItemBundle>& items) {
    FighterService::GetInstance().UpgradeFighterStar(fighterId, items);
}
void FighterModel::ResetFighter(const FighterEntity& fighterEntity) {
    FighterService::GetInstance().ResetFighter(fighterEntity);
}
void FighterModel::UseFighter(int32_t fighterId) { FighterService::GetInstance().UseFighter(fighterId); }

void FighterModel::S2CUseFighter(const std::string& useType, int32_t fightId) {
    // Nothing in this model changes here: both values are only passed on to whoever listens for
    // the message.
    MessageDispatcher::Broadcast(QVMessage::UpdatePlayerInfo::UpdatePlayerExtralInfo, TransArg(useType),
                                 TransArg(fightId));
}
