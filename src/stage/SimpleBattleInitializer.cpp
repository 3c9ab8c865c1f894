/*
 * Builds the fights shown in the preview: it turns unit parameter records into a fighter with
 * attributes, emitters, pets and active skills, and into enemies with an AI, on top of a
 * SimpleBattleController that owns the managers and pools. InitAsync has to finish first;
 * CreatePlayer and CreateEnemies then fill a showing and Clear ends it. The fighter's set-up is
 * written to be repeated: when a transform skill is released or finishes, the attribute, preset
 * and pet tables are rebuilt from the same record for the new form. The skill and pet data live
 * here and reach the fighter as raw pointers, so they are released after the fighter.
 */
#include "stage/SimpleBattleInitializer.h"

#include <algorithm>

#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/PetData.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/UnitPathManager.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/InternalSkillData.h"
#include "config/CommonDefsExt.h"
#include "config/IBattleAttr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "foundation/AudioManager.h"
#include "foundation/KeyVariantPair.h"
#include "foundation/ResourceManager.h"
#include "stage/ActiveSkillRecords.h"
#include "stage/SimpleBattleController.h"

namespace {

// The source tag on the attribute layers added here. Adding and clearing must use the same tag, so
// that a repeated set-up takes away its own layers and leaves those of other sources alone.
constexpr int32_t kInherent = static_cast<int32_t>(AttrSource::Inherent);
// How far in front of the camera an enemy's spawn point is taken before it is carried onto its plane.
constexpr float kSpawnViewDepth = 10.0f;

// Values are combined with OR into skillIdFlags, so one record can carry several skill kinds.
int32_t Flag(InternalSkillId id) { return static_cast<int32_t>(id); }

// Lists in the unit record are ordered by part, so a list position and the part's enum value are
// the same number.
EmittingPartType Part(int32_t index) { return static_cast<EmittingPartType>(index); }

// The cast to BattleUnit comes before the type is lost: with several base classes, a pointer to
// the derived object and one to a base can differ in address, and a sender compared as a plain
// address must always be taken from the same base.
const void* SenderOf(PlayerAircraft& fighter) { return static_cast<const BattleUnit*>(&fighter); }

// The point of the camera's sight through a viewport point, kSpawnViewDepth ahead, carried along that line
// onto the horizontal plane at the height; the point itself when the line never meets the plane.
engine::Vector3 CalcPosInPlane(engine::Camera* camera, const std::array<float, 2>& viewPos, float height) {
    // Without a camera there is no line of sight, so the unit goes to the world's vertical axis at
    // the wanted height.
    if (camera == nullptr) return engine::Vector3(0.0f, height, 0.0f);
    const engine::Vector3 ahead =
        camera->ViewportToWorldPoint(engine::Vector3(viewPos[0], viewPos[1], kSpawnViewDepth));
    const engine::Vector3 eye = camera->transform()->position();
    // The sight runs from the eye through the point ahead, so the unit still appears at the asked
    // viewport spot after the move. With the eye at (0, 20, 0), the point ahead at (0, 12, 6) and
    // height 0, the line drops 8 per step, needs 2.5 steps and ends at (0, 0, 15).
    const engine::Ray sight(eye, ahead - eye);
    const engine::Plane plane(engine::Vector3::up(), engine::Vector3(0.0f, height, 0.0f));
    float enter = 0.0f;
    if (plane.Raycast(sight, enter)) return sight.GetPoint(enter);
    return ahead;
}

}  // namespace

SimpleBattleInitializer::SimpleBattleInitializer() = default;
SimpleBattleInitializer::~SimpleBattleInitializer() = default;

// ---- initialisation ----

engine::Routine SimpleBattleInitializer::InitAsync() {
    // The fighter show is started by the game controller and by its own routine: whichever comes second
    // waits for the first, so the per-part entries and the battle's registrations are made once.
    if (isInitialized) co_return;
    if (initializing_) {
        while (!isInitialized) co_yield nullptr;
        co_return;
    }
    // Set before the first suspension, so a caller arriving while this run is suspended takes the
    // waiting branch above.
    initializing_ = true;
    // Gives every part an entry up front. Later set-ups empty these values in place and do not
    // erase the keys.
    for (int32_t i = 0; i < kPartCount; ++i) {
        emittingPresetDic[Part(i)] = std::string();
        emitAttrDic[Part(i)] = EmitAttr();
        battleAttrDic[Part(i)] = BattleAttr();
    }
    if (auto* audio = GetComponent<Veltrane::AudioManager>())
        co_yield audio->InitAsync(std::nullopt, nullptr, 0);
    // Audio and battle are both optional here: without them the routine still ends as initialised,
    // and CreatePlayer and CreateEnemies then return without creating anything.
    if (SimpleBattleController* battle = battleController()) co_yield battle->InitAsync();
    co_yield nullptr;
    isInitialized = true;
    initializing_ = false;
}

// Starts the routine without waiting for it, and does nothing when a run is under way or done. A
// caller that needs the result has to await InitAsync or watch isInitialized.
void SimpleBattleInitializer::Initialize() {
    if (!isInitialized && !initializing_) StartCoroutine(InitAsync());
}

// ---- assets ----

EmittingSystemPreset* SimpleBattleInitializer::LoadEmittingPreset(const std::string& name) const {
    // A part without a preset name gets a null preset, which SetupPlayer passes on after clearing
    // the part's old one.
    if (name.empty()) return nullptr;
    return Veltrane::ResourceManager::LoadAsset<EmittingSystemPreset>(CombineDanmakuPath(name));
}

engine::GameObject* SimpleBattleInitializer::LoadUnitTemplate(const std::string& path) const {
    return Veltrane::ResourceManager::LoadAsset<engine::GameObject>(path);
}

// ---- the fighter ----

PlayerAircraft* SimpleBattleInitializer::CreatePlayer(const SimpleBattleUnitParam& unitParam) {
    // Only the address is kept, and every form change reads the record again, so the caller's
    // record must stay alive and in place until Clear or the next CreatePlayer.
    currPlayerParam = &unitParam;
    SimpleBattleController* battle = battleController();
    if (battle == nullptr) return nullptr;
    engine::GameObject* drones[3] = {nullptr, nullptr, nullptr};
    const std::vector<std::string>& prefabs = unitParam.ESPrefabs;
    // The order matches the left drone, right drone and armour arguments of the battle's
    // CreatePlayer, while the values index the prefab list. A list too short for a place, or a
    // blank name there, leaves that slot null.
    const int32_t places[3] = {static_cast<int32_t>(EmittingPartType::UAV_L),
                               static_cast<int32_t>(EmittingPartType::UAV_R),
                               static_cast<int32_t>(EmittingPartType::Armor)};
    for (int32_t i = 0; i < 3; ++i) {
        const auto at = static_cast<size_t>(places[i]);
        if (at < prefabs.size() && !prefabs[at].empty())
            drones[i] = LoadUnitTemplate(CombineUnitPath(prefabs[at]));
    }
    engine::GameObject* fighterTemplate = LoadUnitTemplate(CombinePlayerUnitPath(unitParam.prefabName));
    // No presets are handed over here: SetupPlayer sets them once the extra skills have had their
    // chance to replace them.
    PlayerAircraft* fighter = battle->CreatePlayer(BattleObjectId::Null(), fighterTemplate, nullptr,
                                                   drones[0], drones[1], drones[2]);
    // Stored before SetupPlayer, which works on this member and not on an argument. A failed
    // creation also replaces the earlier fighter with null.
    player = fighter;
    if (fighter == nullptr) return nullptr;
    SetupPlayer(true);
    // Comes after the set-up, so HP is checked with the inherent attributes already in place.
    fighter->CheckHP(true, false);
    fighter->SetState(BattleUnit::State::Ready);
    fighter->SetState(BattleUnit::State::Normal);
    // Release and finish share one handler because the form can change at both ends of a
    // transform. listening_ records the registration so that Clear removes it just once.
    fighter->onActiveSkillReleased().AddListener<&SimpleBattleInitializer::OnActiveSkillChanged>(this);
    fighter->onActiveSkillFinished().AddListener<&SimpleBattleInitializer::OnActiveSkillChanged>(this);
    listening_ = true;
    if (!unitParam.autoFire) fighter->SetShooting(false);
    return fighter;
}

// Fills tmpExtraSkills with pointers into the current record's skill list, in list order. The
// buffer is shared by the pet and active skill set-ups, so a loop over it must not call this
// again. The used equipment data takes part in the conditions, so the choice can change with the
// fighter's form.
void SimpleBattleInitializer::SelectExtraSkills(SkillTrigger trigger,
                                                std::initializer_list<BattleSkillType> types) {
    tmpExtraSkills.clear();
    tmpSkillTypes.assign(types.begin(), types.end());
    if (currPlayerParam == nullptr) return;
    for (const BattleExtraSkill& skill : currPlayerParam->extraSkills)
        if (CommonDefsExt::ValidateConditions(skill, trigger, tmpSkillTypes, usedEquipData))
            tmpExtraSkills.push_back(&skill);
}

// Undoes what SetupPlayer adds: battle and special attributes on the fighter, emit and battle
// attributes on each part. It runs at the start of every set-up, so that a form change does not
// stack a second copy of the layers.
void SimpleBattleInitializer::ClearInherentLayers(PlayerAircraft& fighter) {
    BattleExtensions::ClearBattleAttrsBySource(fighter, kInherent);
    BattleExtensions::ClearSpecialAttrsBySource(fighter, kInherent);
    for (int32_t i = 0; i < kPartCount; ++i) {
        fighter.ClearESEmitAttrsBySource(Part(i), kInherent);
        fighter.ClearESBattleAttrsBySource(Part(i), kInherent);
    }
}

void SimpleBattleInitializer::FetchAttributesAndBuffs() {
    battleAttr.Clear();
    specialAttr.Clear();
    for (auto& [part, attr] : battleAttrDic) attr.Clear();
    for (auto& [part, attr] : emitAttrDic) attr.Clear();
    // Emptied here, not only filled: a form change sets the fighter up again, and its buffs must not be
    // collected twice.
    fighterEntityBuffs.clear();
    fighterEmitterBuffDic.clear();
    petBuffs.clear();
    // Without a record the tables stay emptied, so nothing from an earlier fighter is carried
    // over.
    if (currPlayerParam == nullptr) return;
    const SimpleBattleUnitParam& param = *currPlayerParam;
    battleAttr.Add(&param.unitBattleAttr);
    // Positions are parts: three entries fill parts 0 to 2 and the other parts stay cleared.
    // Entries beyond kPartCount are ignored, which keeps the map to real parts.
    for (size_t i = 0; i < param.ESEmitAttrs.size() && i < static_cast<size_t>(kPartCount); ++i)
        emitAttrDic[Part(static_cast<int32_t>(i))].Add(&param.ESEmitAttrs[i]);
    for (size_t i = 0; i < param.ESBattleAttrs.size() && i < static_cast<size_t>(kPartCount); ++i)
        battleAttrDic[Part(static_cast<int32_t>(i))].Add(&param.ESBattleAttrs[i]);
    // Skill bonuses go on top of the record's base values. Attributes are asked for with the
    // battle-start trigger and the current equipment data, while buff ids are collected without
    // either.
    for (const BattleExtraSkill& skill : param.extraSkills) {
        CommonDefsExt::AddToBattleAttr(skill, SkillTrigger::BattleStart, usedEquipData, battleAttr);
        CommonDefsExt::AddToSpecialAttr(skill, SkillTrigger::BattleStart, usedEquipData, specialAttr);
        CommonDefsExt::AddToBattleBuffIds(skill, &fighterEntityBuffs, &fighterEmitterBuffDic, &petBuffs);
        for (int32_t i = 0; i < kPartCount; ++i)
            CommonDefsExt::AddToESAttrs(skill, SkillTrigger::BattleStart, Part(i), usedEquipData,
                                        battleAttrDic[Part(i)], &emitAttrDic[Part(i)]);
    }
}

// Takes the record's preset names first and lets the skills replace them afterwards; in the other
// order the base names would wipe out the overrides. Parts without a name end up blank.
void SimpleBattleInitializer::FetchEmittingPresets() {
    for (auto& [part, name] : emittingPresetDic) name.clear();
    if (currPlayerParam == nullptr) return;
    const std::vector<std::string>& presets = currPlayerParam->emittingPresets;
    for (size_t i = 0; i < presets.size() && i < static_cast<size_t>(kPartCount); ++i)
        emittingPresetDic[Part(static_cast<int32_t>(i))] = presets[i];
    for (const BattleExtraSkill& skill : currPlayerParam->extraSkills)
        CommonDefsExt::OverrideEmittingPresets(skill, SkillTrigger::BattleStart, usedEquipData,
                                               emittingPresetDic);
}

// The full set-up, run at creation and again after each form change. Old layers come off before
// the tables are rebuilt, then attributes, presets, buffs and pets go on. setActiveSkill is true
// only at creation: the active skill records outlast a form change, and adding them again would
// give the fighter duplicates. Without a fighter only the tables are refreshed.
void SimpleBattleInitializer::SetupPlayer(bool setActiveSkill) {
    PlayerAircraft* fighter = player.get();
    if (fighter != nullptr) ClearInherentLayers(*fighter);
    FetchAttributesAndBuffs();
    FetchEmittingPresets();
    if (fighter == nullptr) return;

    BattleExtensions::AddBattleAttr(*fighter, &battleAttr, kInherent);
    BattleExtensions::AddSpecialAttr(*fighter, &specialAttr, kInherent);
    for (int32_t i = 0; i < kPartCount; ++i) {
        const EmittingPartType part = Part(i);
        fighter->ClearEmittingPreset(part);
        fighter->SetEmittingPreset(part, LoadEmittingPreset(emittingPresetDic[part]));
        fighter->AddESEmitAttr(part, &emitAttrDic[part], kInherent);
        fighter->AddESBattleAttr(part, &battleAttrDic[part], kInherent);
    }

    fighter->AddBuffs(fighterEntityBuffs, SenderOf(*fighter));
    for (const auto& [part, ids] : fighterEmitterBuffDic)
        fighter->AddEsPartBuffs(part, ids, SenderOf(*fighter));

    // Has to precede SetupPets, which frees the data the old pets were given by raw pointer and
    // skips any id the fighter still has.
    fighter->ClearAllPets();
    SetupPets(*fighter);
    fighter->SetPetsToReadyState();

    if (setActiveSkill) SetupActiveSkills();
}

void SimpleBattleInitializer::SetupPets(PlayerAircraft& fighter) {
    // The controllers that held these groups are gone with ClearAllPets.
    petDatas_.clear();
    petConfigs_.clear();
    SelectExtraSkills(SkillTrigger::BattleStart, {BattleSkillType::Assist, BattleSkillType::Pet});
    // Runs from the last skill to the first, and an id already present is skipped, so the later
    // skill wins: if entries 0 and 2 both ask for pet 7, entry 2 makes it and entry 0 is passed
    // over. An empty list ends the loop at once.
    for (size_t i = tmpExtraSkills.size(); i-- > 0;) {
        const BattleExtraSkill& skill = *tmpExtraSkills[i];
        // Assist is tested first, so a skill of both types is handled as an assist and its pet
        // variables are not read.
        if (skill.ContainsType(BattleSkillType::Assist)) {
            std::shared_ptr<const AssistSkillConfig> config = GetAssistSkillConfig(skill.assistConfigId);
            fighter.SetInherentAssistSkill(config);
            // The assist has been handed to the fighter by now, whatever its type; only a hornet
            // also needs a pet. The type check is what makes the static cast below valid.
            if (!config || config->type() != BattleAssistSkillType::HornetPet) continue;
            const auto& hornet = static_cast<const PetConfig&>(*config);
            if (fighter.HasPet(hornet.uniqueId)) continue;
            auto pet = std::make_unique<PetData>();
            pet->uniqueId = hornet.uniqueId;
            pet->type = PetType::Hornet;
            pet->count = kHornetPetCount;
            pet->unitRes = hornet.petRes;
            pet->battleAttr.hpMAX = kPetHpMax;
            pet->battleAttr.atk = 0;
            fighter.SetupPet(pet.get(), static_cast<int32_t>(PetType::Hornet), &hornet);
            // Moving the unique_ptr does not move the PetData, so the pointer given to SetupPet
            // stays good. The configuration is kept as well, since the fighter received its plain
            // address.
            petDatas_.push_back(std::move(pet));
            petConfigs_.push_back(std::move(config));
        } else if (skill.ContainsType(BattleSkillType::Pet)) {
            // This kind of pet has no configuration object: its id, type, count, renewal time and
            // unit come from the skill's variables, and SetupPet gets null for the configuration.
            const int32_t uniqueId = KeyVariantPairExt::GetIntValue(skill.reqVars, "uniqueId");
            if (fighter.HasPet(uniqueId)) continue;
            auto pet = std::make_unique<PetData>();
            pet->uniqueId = uniqueId;
            pet->type = static_cast<PetType>(KeyVariantPairExt::GetIntValue(skill.reqVars, "petType"));
            pet->count = KeyVariantPairExt::GetIntValue(skill.reqVars, "petCount");
            pet->duration = skill.duration;
            pet->renewCd = KeyVariantPairExt::GetIntValue(skill.reqVars, "petRenewCd");
            pet->unitRes = KeyVariantPairExt::GetStringValue(skill.reqVars, "petUnitRes");
            pet->battleAttr.hpMAX = kPetHpMax;
            pet->battleAttr.atk = 1;
            fighter.SetupPet(pet.get(), static_cast<int32_t>(pet->type), nullptr);
            petDatas_.push_back(std::move(pet));
        }
    }
}

// ---- active skills ----

void SimpleBattleInitializer::SetupActiveSkills() {
    if (!player) return;
    SelectExtraSkills(SkillTrigger::Active,
                      {BattleSkillType::Danmaku, BattleSkillType::Transform, BattleSkillType::Assist});
    for (const BattleExtraSkill* skill : tmpExtraSkills) SetupActiveSkill(*skill);
}

// Makes a record filled from the skill and returns a pointer to it, while activeSkillDatas_ owns
// it. Each record has its own allocation, so earlier pointers survive the list's growth; they end
// with Clear. The player must exist, as its id generator is used unchecked.
InternalSkillData* SimpleBattleInitializer::NewActiveSkill(const BattleExtraSkill& skill) {
    auto record = std::make_unique<InternalSkillData>();
    record->uniqueId = player->GenerateActiveSkillId();
    record->enabled = true;
    record->trigger = static_cast<SkillTrigger>(skill.trigger);
    record->cd = static_cast<float>(skill.skillCD);
    record->duration = static_cast<float>(skill.duration);
    // The first icon is the active one and the second the inactive one; with a single icon the
    // inactive name stays blank.
    record->activeIcon = !skill.skillIcons.empty() ? skill.skillIcons[0] : std::string();
    record->deactiveIcon = skill.skillIcons.size() >= 2 ? skill.skillIcons[1] : std::string();
    activeSkillDatas_.push_back(std::move(record));
    return activeSkillDatas_.back().get();
}

// Turns one skill into a record and registers it if it ends up with any skill flag. Phantom and
// Banshee assists complete their records from their configuration and return early; everything
// else reaches the flag check at the end.
void SimpleBattleInitializer::SetupActiveSkill(const BattleExtraSkill& skill) {
    PlayerAircraft* fighter = player.get();
    InternalSkillData* record = NewActiveSkill(skill);
    // A transform skill counts only when the showing allows it. Otherwise its record may end
    // without flags and be dropped below.
    if (skill.ContainsType(BattleSkillType::Transform) && playerUseTransform)
        record->skillIdFlags |= Flag(InternalSkillId::Transform);
    ActiveSkillRecords::AddSkillParts(*record, skill,
                                      [this](const std::string& name) { return LoadEmittingPreset(name); });
    if (skill.ContainsType(BattleSkillType::Assist)) {
        std::shared_ptr<const AssistSkillConfig> config = GetAssistSkillConfig(skill.assistConfigId);
        fighter->SetInherentAssistSkill(config);
        if (config && config->type() == BattleAssistSkillType::Phantom) {
            const auto& phantom = static_cast<const PhantomSkillConfig&>(*config);
            record->skillIdFlags |= Flag(InternalSkillId::Phantom);
            // The configuration's cooldown and icons replace those NewActiveSkill took from the
            // skill.
            record->cd = phantom.phantomCd;
            record->unitRes = phantom.phantomUnitRes;
            record->activeIcon = phantom.phantomActiveIcon;
            record->deactiveIcon = phantom.phantomDeactiveIcon;
            fighter->AddActiveSkill(record);
            return;
        }
        if (config && config->type() == BattleAssistSkillType::Banshee) {
            const auto& banshee = static_cast<const BansheeSkillConfig&>(*config);
            // A Banshee needs two records from the same skill, each with its own id. The first
            // pointer remains valid although the list grows here.
            InternalSkillData* blood = NewActiveSkill(skill);
            ActiveSkillRecords::SetBansheeRecords(*record, *blood, banshee, banshee.transformCd);
            fighter->AddActiveSkill(blood);
            fighter->AddActiveSkill(record);
            return;
        }
    }
    if (record->skillIdFlags != 0)
        fighter->AddActiveSkill(record);
    else
        activeSkillDatas_.pop_back();
}

// Reacts to transform skills alone. The new form is stored first, because the set-up that follows
// uses it to choose skills, attributes and presets.
void SimpleBattleInitializer::OnActiveSkillChanged(InternalSkillData* skill) {
    if (skill == nullptr || !skill->IsSkill(InternalSkillId::Transform) || !player) return;
    usedEquipData.fighterForm = player->currForm();
    SetupPlayer(false);
}

// ---- enemies ----

void SimpleBattleInitializer::CreateEnemies(const std::vector<SimpleBattleUnitParam>& unitParams) {
    SimpleBattleController* battle = battleController();
    if (battle == nullptr) return;
    BattleUnitManager* units = battle->unitManager();
    // The unit manager's transform is the root for the built paths; without a manager the root is
    // null.
    engine::Transform* pathRoot = units != nullptr ? units->transform() : nullptr;
    // Gives null both for a blank name, which simply means no path, and for an asset that cannot
    // be loaded, which is also logged. Either way the enemy is still created.
    auto loadPath = [&](const std::string& name) -> std::shared_ptr<const engine::VertexPath> {
        if (name.empty()) return nullptr;
        const std::string address = CombineVertexPathPath(name);
        engine::Object* asset = Veltrane::ResourceManager::LoadAsset(address);
        if (asset == nullptr) {
            engine::Debug::LogError(engine::Format(UnitPathManager::kNotFoundFormat, address));
            return nullptr;
        }
        return UnitPathManager::BuildVertexPath(name, asset, pathRoot);
    };
    for (const SimpleBattleUnitParam& param : unitParams) {
        const BattleUnitProperty property(0, param.unitBranch, false);
        BattleUnit* unit = battle->CreateUnit(
            BattleObjectId::Null(), LoadUnitTemplate(CombineUnitPath(param.prefabName)), 1, property);
        // One failed unit is skipped and the rest of the list goes on.
        if (unit == nullptr) continue;
        // Set before the launch, which moves a unit that has a path to the start of that path.
        unit->transform()->SetPosition(
            CalcPosInPlane(battle->mainCamera(), param.generateViewPos, param.generatePosY));
        enemyUnits.emplace_back(unit);
        BattleExtensions::AddBattleAttr(*unit, &param.unitBattleAttr, kInherent);
        // Filled after the record's attributes are added, so that full HP is measured with them
        // included.
        unit->CurEntitiesFullHP();

        auto ai = std::make_shared<StandardUnitAIData>();
        ai->unitDuring = -1.0f;
        // One setting drives both look switches, so the enemy faces its target alike when standing
        // and when moving.
        ai->isLook = param.lookAtPlayer;
        ai->isLookOnMoving = param.lookAtPlayer;
        ai->rotationSpeed = param.rotationSpeed;
        ai->walkCD = {0.0f, 0.0f};
        ai->walkType = param.walkType;
        ai->walkVertexPath = loadPath(param.walkPathName);
        ai->enterVertexPath = loadPath(param.enterPathName);
        battle->LaunchUnit(unit, std::move(ai));
        if (!param.autoFire) unit->SetShooting(false);
    }
}

// ---- between showings ----

void SimpleBattleInitializer::Clear() {
    // Back to the default for the next showing: a caller that wants transform skills must set it
    // again before CreatePlayer. isInitialized is left as it is, so InitAsync need not run again.
    playerUseTransform = false;
    currPlayerParam = nullptr;
    enemyUnits.clear();
    // The listeners come off while the player pointer is still set and before the pools are
    // emptied, since afterwards there is no fighter left to unregister from.
    if (PlayerAircraft* fighter = player.get(); fighter != nullptr && listening_) {
        fighter->onActiveSkillReleased().RemoveListener<&SimpleBattleInitializer::OnActiveSkillChanged>(this);
        fighter->onActiveSkillFinished().RemoveListener<&SimpleBattleInitializer::OnActiveSkillChanged>(this);
    }
    listening_ = false;
    player = nullptr;
    // Each manager lets go of its objects before the matching pool is removed, so no manager is
    // left holding units, bullets or effects whose pool is gone.
    if (SimpleBattleController* battle = battleController()) {
        if (BattleUnitManager* units = battle->unitManager()) units->Clear();
        if (BattleUnitPool* pool = battle->unitPool()) pool->RemoveAllPool();
        if (BulletManager* bullets = battle->bulletManager()) bullets->Clear();
        if (BulletPool* pool = battle->bulletPool()) pool->RemoveAllPool();
        if (EffectManager* effects = battle->effectManager()) effects->Clear();
        if (EffectPool* pool = battle->effectPool()) pool->RemoveAllPool();
    }
    // The fighter that ran these is gone with its pool.
    activeSkillDatas_.clear();
    petDatas_.clear();
    petConfigs_.clear();
}
