/*
 * Turns the equipped loadout into live parts of the current fighter. The steps for presets, pets,
 * active skills and satellites first take off what an earlier run put on, then ask the injected
 * models, or the equipment choice in an endless stage, what is used now. Pet groups and skill
 * records are owned here while the fighter gets raw pointers to them, so the fighter has to let go
 * before they are freed. The equipment attribute layer must be filled before the presets, because
 * the armour ring reads its numbers from it. Most of the work needs a fighter and is skipped
 * without one; the ultimate skill is kept here and announced through the battle data.
 */
#include <algorithm>
#include <cmath>

#include "battle/actors/FighterAddOns.h"
#include "battle/actors/PetData.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/EmittingSystem.h"
#include "config/AssistSkillConfig.h"
#include "config/AttributeLevel.h"
#include "config/BattleConfig.h"
#include "config/EquipConfig.h"
#include "config/EquipExtensions.h"
#include "config/GameConst.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "foundation/KeyVariantPair.h"
#include "foundation/ResourceManager.h"
#include "stage/ActiveSkillRecords.h"
#include "stage/BattleData.h"
#include "stage/UserAttrsData.h"

namespace Veltrane::Data {

namespace {

using PlaceId = QVConfig::EquipData::PlaceId;
using CompEntity = QVConfig::EquipData::CompEntity;

// Both kinds of pet get this fixed maximum HP; neither the star level nor the skill's variables
// change it.
constexpr int32_t kPetHpMax = 999;

int32_t Place(PlaceId p) { return static_cast<int32_t>(p); }
int32_t Flag(InternalSkillId id) { return static_cast<int32_t>(id); }

// Converts to the BattleUnit base before the type is lost. A void pointer made straight from
// PlayerAircraft can hold another address when the base sits at an offset, and would then not
// compare equal to one made from a BattleUnit pointer.
const void* SenderOf(PlayerAircraft& player) { return static_cast<const BattleUnit*>(&player); }

}  // namespace

EmittingSystemPreset* UserAttrsData::LoadEmittingPreset(const std::string& presetName) {
    if (presetName.empty()) return nullptr;
    return Veltrane::ResourceManager::LoadAsset<EmittingSystemPreset>(
        std::string(GameConst::EmittingPresetPath) + presetName);
}

// An endless stage does not fall back to the equipment model: before its choice exists, the names
// stay as the caller left them.
void UserAttrsData::FillEquipPresets() {
    const UserEquippedData& loadout = owner->usedEquipData;
    if (owner->IsInfiniteStage()) {
        if (IBattleEquipSelector* choice = EquipChoice())
            choice->GetUsedEmittingPresets(loadout, emittingPresetDic);
    } else if (equipModel) {
        equipModel->GetUsedEmittingPresets(loadout, emittingPresetDic);
    }
}

void UserAttrsData::FetchEmittingPresets() {
    // Every part stays in the map, so a part without a preset is cleared by the set-up.
    for (auto& [part, name] : emittingPresetDic) name = std::nullopt;
    // The sources write into the same map in turn, equipment, fighter, suit, then skills, so a
    // later one can replace an earlier one's preset. Reordering the calls changes which preset
    // wins.
    FillEquipPresets();
    const UserEquippedData& loadout = owner->usedEquipData;
    if (fighterModel) fighterModel->OverrideEmittingPresets(loadout.fighterId, loadout, emittingPresetDic);
    if (suitModel) suitModel->OverrideUsedEmittingPresets(loadout, emittingPresetDic);
    if (IBattleSkillSelector* skills = Skills()) skills->OverrideUsedEmittingPresets(emittingPresetDic);
}

void UserAttrsData::SetupEmittingPresets() {
    FetchEmittingPresets();
    PlayerAircraft* player = owner->currPlayer.get();
    if (player == nullptr) return;
    // Armour and drones come off before the lookup, so a place that is now empty does not keep its
    // former unit. Slot 1 is the left drone and slot 2 the right one.
    player->RemoveArmorUnit(0);
    player->RemoveUAV(1);
    player->RemoveUAV(2);

    // These three stage kinds read the player's own equipment. When neither they nor an endless
    // choice apply, the block below is skipped and no drones or armour are added.
    const bool fromModel = owner->IsNormalStage() || owner->IsTowerStage() || owner->IsWorldBossStage();
    IBattleEquipSelector* choice = EquipChoice();
    auto entityOn = [&](PlaceId place) -> const CompEntity* {
        if (choice != nullptr) return choice->GetUsedEquipEntity(Place(place));
        if (fromModel && equipModel) return equipModel->GetUsedEquipEntity(Place(place));
        return nullptr;
    };
    if (fromModel || choice != nullptr) {
        const int32_t fighterId = owner->usedEquipData.fighterId;
        // Null stands for an empty place as well as for a missing config, so the users below need
        // just one test before looking at the list.
        auto namesOf = [&](const CompEntity* e) -> const std::vector<std::string>* {
            return e != nullptr && equipConfig != nullptr ? equipConfig->GetUnitNames(e->compId, fighterId)
                                                          : nullptr;
        };
        if (const auto* names = namesOf(entityOn(PlaceId::UAV_L)); names && !names->empty())
            player->AddUAV((*names)[0], 1);
        // The right drone takes the second name of its component's list, the left one the first. A
        // right-hand component with a single name therefore gives no drone.
        if (const auto* names = namesOf(entityOn(PlaceId::UAV_R)); names && names->size() >= 2)
            player->AddUAV((*names)[1], 2);
        const CompEntity* armor = entityOn(PlaceId::Armor);
        if (const auto* names = namesOf(armor); names && !names->empty()) {
            player->AddArmorUnit((*names)[0]);
            // The ring's count, size, speed and renewal time come from the equipment layer, not
            // from the armour entity; the entity supplies just the bullet resource. If the added
            // unit is not a satellite ring, the cast gives null and nothing is set.
            const ArmorAttr& attrs = equipBattleAttr.armor;
            if (attrs.ContainsType(ArmorType::Satellite))
                if (auto* ring = dynamic_cast<ArmorSatellite*>(player->GetArmorUnit(0))) {
                    ring->SetBulletResName(
                        armor->ownerDef ? armor->ownerDef->GetRequiredResName("satBulletRes").value_or("")
                                        : std::string());
                    ring->SetBulletCount(attrs.satBulletCount);
                    ring->SetSize(attrs.satSize);
                    ring->m_Speed = attrs.satRotSpeed;
                    ring->m_BulletRenewCd = attrs.satBulletRenewCd;
                }
        }
    }

    for (const auto& [part, name] : emittingPresetDic) {
        player->ClearEmittingPreset(part);
        player->SetEmittingPreset(part, LoadEmittingPreset(name.value_or("")));
    }

    // The old pets must go before SetupPets frees the groups they point to, and the ready state
    // comes last so that it covers the newly added pets.
    player->ClearAllPets();
    SetupPets(*player);
    player->SetPetsToReadyState();
}

void UserAttrsData::SetupPets(PlayerAircraft& player) {
    // The fighter holds no controller now, so the groups it was given before can go.
    petDatas_.clear();
    tmpExtraSkills.clear();
    const UserEquippedData& loadout = owner->usedEquipData;
    tmpSkillTypes = {BattleSkillType::Assist, BattleSkillType::Pet};
    if (fighterModel)
        fighterModel->GetUsedExtraSkills(loadout.fighterId, SkillTrigger::BattleStart, tmpSkillTypes, loadout,
                                         tmpExtraSkills);
    // Walks the list backwards and skips a pet id the fighter already has, so the later entry
    // wins. With A, B and C where A and C share id 7, C is set up first and A is skipped.
    for (size_t i = tmpExtraSkills.size(); i-- > 0;) {
        const BattleExtraSkill* skill = tmpExtraSkills[i].get();
        if (skill == nullptr) continue;
        // This test comes first, so a skill of both types is treated as Assist and its pet
        // variables are not read.
        if (skill->ContainsType(BattleSkillType::Assist)) {
            auto config = battleConfig
                              ? battleConfig->GetAssistSkillConfig<AssistSkillConfig>(skill->assistConfigId)
                              : nullptr;
            if (!config) continue;
            player.SetInherentAssistSkill(config);
            if (config->type() != BattleAssistSkillType::HornetPet) continue;
            // The type check above is what makes this unchecked cast valid.
            const auto& hornet = static_cast<const PetConfig&>(*config);
            if (player.HasPet(hornet.uniqueId)) continue;
            auto pet = std::make_unique<PetData>();
            pet->uniqueId = hornet.uniqueId;
            pet->type = PetType::Hornet;
            const AttributeLevel* star = nullptr;
            if (fighterModel)
                if (auto entity = fighterModel->GetFighterEntity(loadout.fighterId))
                    star = EquipExtensions::GetStarAttrLevel(*entity);
            // Count and attack are rounded down from the star level: a value of 2.9 gives 2.
            // Without a star level both are 0, yet the group is still set up.
            pet->count = star ? engine::Mathf::FloorToInt(star->pointSkillSecondVal) : 0;
            pet->battleAttr.atk = star ? engine::Mathf::FloorToInt(star->pointSkillMainVal) : 0;
            pet->unitRes = hornet.petRes;
            pet->battleAttr.hpMAX = kPetHpMax;
            player.SetupPet(pet.get(), static_cast<int32_t>(PetType::Hornet), &hornet);
            // Moving the unique_ptr leaves the PetData at its address, so the pointer just given
            // to the fighter stays good.
            petDatas_.push_back(std::move(pet));
        } else if (skill->ContainsType(BattleSkillType::Pet)) {
            // This kind has no config record: its values come from the skill's variables and
            // duration, and the fighter gets a null config.
            const int32_t uniqueId = KeyVariantPairExt::GetIntValue(skill->reqVars, "uniqueId");
            if (player.HasPet(uniqueId)) continue;
            auto pet = std::make_unique<PetData>();
            pet->uniqueId = uniqueId;
            pet->type = static_cast<PetType>(KeyVariantPairExt::GetIntValue(skill->reqVars, "petType"));
            pet->count = KeyVariantPairExt::GetIntValue(skill->reqVars, "petCount");
            pet->renewCd = KeyVariantPairExt::GetIntValue(skill->reqVars, "petRenewCd");
            pet->unitRes = KeyVariantPairExt::GetStringValue(skill->reqVars, "petUnitRes");
            pet->duration = skill->duration;
            pet->battleAttr.hpMAX = kPetHpMax;
            player.SetupPet(pet.get(), static_cast<int32_t>(pet->type), nullptr);
            petDatas_.push_back(std::move(pet));
        }
    }
}

// Collects the fighter's skills, then appends the suit's, and sets them up in that order. The
// scratch lists are shared with SetupPets, so both methods reset them before use.
void UserAttrsData::SetupActiveSkills() {
    PlayerAircraft* player = owner->currPlayer.get();
    if (player == nullptr) return;
    player->RemoveAllActiveSkills();
    // A record still running on the fighter stays alive until it is done.
    std::erase_if(activeSkillDatas_, [&](const std::unique_ptr<InternalSkillData>& s) {
        const auto& running = player->releasingSkills();
        return std::find(running.begin(), running.end(), s.get()) == running.end();
    });
    tmpExtraSkills.clear();
    tmpSkillTypes = {BattleSkillType::Danmaku, BattleSkillType::Transform, BattleSkillType::Assist};
    const UserEquippedData& loadout = owner->usedEquipData;
    if (fighterModel)
        fighterModel->GetUsedExtraSkills(loadout.fighterId, SkillTrigger::Active, tmpSkillTypes, loadout,
                                         tmpExtraSkills);
    if (suitModel)
        suitModel->GetUsedExtraSkills(SkillTrigger::Active, tmpSkillTypes, loadout, tmpExtraSkills);
    for (const ExtraSkillPtr& skill : tmpExtraSkills) SetupActiveSkill(skill.get(), false);
}

// Returns a plain pointer for the caller to fill. It survives later additions, because growing the
// vector moves just the owning pointers. The newest record is at the back, which SetupActiveSkill
// relies on when it drops one.
InternalSkillData* UserAttrsData::NewActiveSkill(PlayerAircraft& player, const BattleExtraSkill& skill) {
    auto record = std::make_unique<InternalSkillData>();
    record->uniqueId = player.GenerateActiveSkillId();
    record->enabled = true;
    record->trigger = static_cast<SkillTrigger>(skill.trigger);
    InternalSkillData* raw = record.get();
    activeSkillDatas_.push_back(std::move(record));
    return raw;
}

// Fills a record with the skill's general values, then lets the skill's types add to or replace
// them. The fighter gets the record only if some type has set a flag.
void UserAttrsData::SetupActiveSkill(const BattleExtraSkill* extraSkill, bool /*isBattling*/) {
    PlayerAircraft* player = owner->currPlayer.get();
    if (extraSkill == nullptr || player == nullptr ||
        extraSkill->trigger != static_cast<int32_t>(SkillTrigger::Active))
        return;
    const BattleExtraSkill& skill = *extraSkill;
    const auto debugCd = static_cast<float>(owner->debugSkillCd);
    // A debug cooldown above 0 replaces the skill's, phantom's or banshee's own: with 2, a skill
    // of 30 gets 2; with 0 it keeps 30.
    auto cdOr = [&](float own) { return debugCd > 0.0f ? debugCd : own; };
    InternalSkillData* record = NewActiveSkill(*player, skill);
    record->cd = cdOr(static_cast<float>(skill.skillCD));
    record->duration = static_cast<float>(skill.duration);
    record->activeIcon = !skill.skillIcons.empty() ? skill.skillIcons[0] : std::string();
    record->deactiveIcon = skill.skillIcons.size() >= 2 ? skill.skillIcons[1] : std::string();

    if (skill.ContainsType(BattleSkillType::Transform))
        record->skillIdFlags |= Flag(InternalSkillId::Transform);
    ActiveSkillRecords::AddSkillParts(*record, skill, &LoadEmittingPreset);

    if (skill.ContainsType(BattleSkillType::Assist)) {
        auto config = battleConfig
                          ? battleConfig->GetAssistSkillConfig<AssistSkillConfig>(skill.assistConfigId)
                          : nullptr;
        if (config) {
            player->SetInherentAssistSkill(config);
            if (config->type() == BattleAssistSkillType::Phantom) {
                const auto& phantom = static_cast<const PhantomSkillConfig&>(*config);
                // The flag joins those already set, while the phantom's duration, cooldown and
                // icons overwrite the general ones from above. The return keeps the record from
                // being added a second time at the end.
                record->skillIdFlags |= Flag(InternalSkillId::Phantom);
                record->duration = phantom.phantomDuration;
                record->cd = cdOr(phantom.phantomCd);
                record->unitRes = phantom.phantomUnitRes;
                record->activeIcon = phantom.phantomActiveIcon;
                record->deactiveIcon = phantom.phantomDeactiveIcon;
                player->AddActiveSkill(record);
                return;
            }
            if (config->type() == BattleAssistSkillType::Banshee) {
                const auto& banshee = static_cast<const BansheeSkillConfig&>(*config);
                // A banshee needs two records, each with its own id, made from the same skill. The
                // second is now at the back of the vector, so this branch must return before the
                // pop_back below, which would remove the wrong one.
                InternalSkillData* blood = NewActiveSkill(*player, skill);
                ActiveSkillRecords::SetBansheeRecords(*record, *blood, banshee, cdOr(banshee.transformCd));
                player->AddActiveSkill(blood);
                player->AddActiveSkill(record);
                return;
            }
        }
    }
    // No flag means no type produced anything usable, for example an assist skill whose config was
    // not found. The record is still the last one here, so pop_back frees exactly this one.
    if (record->skillIdFlags != 0)
        player->AddActiveSkill(record);
    else
        activeSkillDatas_.pop_back();
}

void UserAttrsData::SetupAssistSkills() {
    PlayerAircraft* player = owner->currPlayer.get();
    if (player == nullptr) return;
    // Done before the config check, so old satellites disappear even when there is nothing to add.
    // Ids without a config, or of another assist type, are passed over.
    player->DestroyExtension(1);
    if (battleConfig == nullptr) return;
    for (int32_t id : usedAssistSkillConfIds) {
        auto config = battleConfig->GetAssistSkillConfig<AssistSkillConfig>(id);
        if (config && config->type() == BattleAssistSkillType::Satellite)
            player->AddExtension(1, config.get());
    }
}

// Needs no fighter. In stages other than endless, normal and tower the entity stays null, which
// leaves no ultimate skill.
void UserAttrsData::SetUltimateSkillData() {
    const CompEntity* entity = nullptr;
    const int32_t place = Place(PlaceId::UltimateSkill);
    if (owner->IsInfiniteStage()) {
        if (IBattleEquipSelector* choice = owner->battleEquipSelector.get())
            entity = choice->GetUsedEquipEntity(place);
    } else if ((owner->IsNormalStage() || owner->IsTowerStage()) && equipModel) {
        entity = equipModel->GetUsedEquipEntity(place);
    }
    // Dropped before the lookup, so a missing row leaves no skill instead of the previous one.
    ultimateSkillData_.reset();
    if (entity != nullptr && entity->ownerDef && battleConfig != nullptr) {
        const int32_t id = static_cast<int32_t>(entity->ownerDef->ultimateSkillId);
        if (auto def = battleConfig->GetUltimateSkill(id)) {
            ultimateSkillData_ = std::make_unique<UltimateSkillData>();
            ultimateSkillData_->def = *def;
            ultimateSkillData_->duration = static_cast<float>(def->duration);
        } else {
            engine::Debug::LogError(
                engine::Format("No ultimate skill row {0} for component {1}.", id, entity->compId));
        }
    }
    // The record restores the power already collected, then tells its listeners (also when there is none).
    if (ultimateSkillData_) owner->SetUltimateSkillPowerPoint();
    owner->onUltimateDataSet.Invoke();
}

void UserAttrsData::SetBuffs() {
    PlayerAircraft* player = owner->currPlayer.get();
    if (player == nullptr) return;
    if (equipModel)
        for (auto& [part, list] : equipESBuffDic)
            equipModel->AddToEquipEmitterBuffIds(part, toUnitBuffs, equipESBuffDic);
    for (auto& [part, list] : equipESBuffDic) player->AddEsPartBuffs(part, list, SenderOf(*player));
    if (fighterModel)
        fighterModel->AddToUnitBuff(owner->usedEquipData.fighterId, toUnitBuffs, fighterESBuffDic,
                                    toPetBuffs);
    for (auto& [part, list] : fighterESBuffDic) player->AddEsPartBuffs(part, list, SenderOf(*player));
    // Comes after both models have had the chance to add to this list; applied earlier, it would
    // miss the fighter's entries.
    player->AddBuffs(toUnitBuffs, SenderOf(*player));
}

}  // namespace Veltrane::Data
