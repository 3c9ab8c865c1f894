/*
 * Computes combat power by collecting attributes from the other models into scratch sets and
 * weighing them into one number. A figure clears the scratch it needs, lets the contributors add
 * to it, weighs health, defence and attack, and then adds the fixed extra power of skills, levels
 * or gems. One set holds the unit's own attributes, and a map holds one set per emitting part,
 * each part with its own attack weight. Init has to run first, since it finds the contributors and
 * creates the part sets that the total and gem figures loop over. The scratch is shared by the
 * methods, so its contents last only until the next figure is computed.
 */
#include "data/CombatPowerModel.h"

#include "config/CommonDefsExt.h"
#include "config/EquipExtensions.h"
#include "data/DataSeams.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/IActorModel.h"
#include "data/TalentModel.h"
#include "foundation/GameContext.h"

using Veltrane::Data::EquipExtensions;

namespace {
// The loops cast 0 up to this count back to the enum, so the parts must be numbered without gaps
// from zero, and a part numbered after TransformedPlugin would get no set.
constexpr int32_t kPartCount = static_cast<int32_t>(EmittingPartType::TransformedPlugin) + 1;

// The percentage fields are fractions added to one. With hpMAX 1000, hpMAXP 0.2, def 50 and defP
// 0, health gives 1.2 * 1000 * 1.25 = 1500, defence gives 50 * 10 = 500, and the result is 2000.
float HpDefPower(const BattleAttr& attr) {
    return (1.0f + attr.hpMAXP) * static_cast<float>(attr.hpMAX) * CombatPowerModel::hpMAXRatio +
           (1.0f + attr.defP) * static_cast<float>(attr.def) * CombatPowerModel::defRatio;
}
}  // namespace

void CombatPowerModel::DeclareInjection(InjectionTable<CombatPowerModel>& t) {
    t.Inject<EquipModel>("equipModel", &CombatPowerModel::equipModel);
    t.Inject<TalentModel>("talentModel", &CombatPowerModel::talentModel);
}

CombatPowerModel::CombatPowerModel() {
    using P = EmittingPartType;
    // Attack weights by part. A part at zero adds no attack power whatever its set holds.
    equipRatioDic = {{P::Main, 4.0f},        {P::Sub, 0.0f},           {P::Assist, 2.0f},
                     {P::Missile, 2.0f},     {P::Armor, 0.0f},         {P::UAV_L, 1.0f},
                     {P::UAV_R, 1.0f},       {P::UltimateBomb, 2.0f},  {P::UltimateLaser, 2.0f},
                     {P::ActiveSkill, 0.0f}, {P::FighterPlugin, 0.0f}, {P::TransformedPlugin, 0.0f},
                     {P::Unused, 0.0f}};
}

void CombatPowerModel::Init(std::shared_ptr<ModelData> /*modelData*/) {
    GameContext::Resolve(this);
    actorModel = FindSeam<IActorModel>();
    fighterModel = FindSeam<IFighterContribution>();
    gemModel = FindSeam<IGemContribution>();
    fighterEntities = FindSeam<FighterModel>();
    gemEntities = FindSeam<GemModel>();
    esBattleAttrDic.clear();
    // The bare index creates an empty set for each part. Later loops visit only the parts found in
    // this map, so a part left out here would be missing from the total and the gem figures.
    for (int32_t part = 0; part < kPartCount; ++part) esBattleAttrDic[static_cast<EmittingPartType>(part)];
}

// A part without an entry weighs nothing. The lookup uses find because indexing would insert into
// the map, which a const method cannot do.
float CombatPowerModel::Ratio(EmittingPartType part) const {
    const auto it = equipRatioDic.find(part);
    return it == equipRatioDic.end() ? 0.0f : it->second;
}

// Empties the sets but keeps the keys, which the later loops depend on.
void CombatPowerModel::ClearPartSets() {
    for (auto& [part, set] : esBattleAttrDic) set.Clear();
}

// With atk 100 and atkP 0.5 the attack share is 1.5 * 100 * 12 = 1800. The cast drops the fraction
// of the sum.
int64_t CombatPowerModel::CalcBattleAttrPower(const BattleAttr& attr) {
    const float power = (1.0f + attr.atkP) * static_cast<float>(attr.atk) * atkTotalRatio + HpDefPower(attr);
    return static_cast<int64_t>(power);
}

// The two attack percentages are added to each other, not multiplied. With atk 100 and 50, atkP
// 0.1 and 0.2 and a ratio of 4, attack gives 1.3 * 150 * 4 = 780. Health and defence count from
// attr alone; those in esAttr are ignored.
int64_t CombatPowerModel::CalcEquipPower(const BattleAttr& attr, const BattleAttr& esAttr, float atkRatio) {
    const float power =
        (attr.atkP + 1.0f + esAttr.atkP) * static_cast<float>(attr.atk + esAttr.atk) * atkRatio +
        HpDefPower(attr);
    return static_cast<int64_t>(power);
}

int64_t CombatPowerModel::CalcSkillsExtraPower(const std::vector<SkillPtr>& skills) {
    int64_t sum = 0;
    for (const auto& skill : skills)
        if (skill) sum += skill->extraCombatPower;
    return sum;
}

// Works in three steps: the contributors fill the unit set and the part sets, these are weighed
// into one sum, and the extra power of talents, skills and gems is added. A model that is missing
// just adds nothing.
int64_t CombatPowerModel::GetTotalPower() {
    tmpBattleAttr.Clear();
    tmpESBattleAttr.Clear();
    tmpExtraSkills.clear();
    ClearPartSets();
    // The loadout starts afresh each time, so a place emptied since the last total no longer counts.
    usedEquipData.Clear();
    // Every part starts with id 0, meaning no piece, and the equipment model then fills in the
    // parts in use. The check on the id further down depends on this.
    for (int32_t part = 0; part < kPartCount; ++part)
        usedEquipData.equipCompDic[static_cast<EmittingPartType>(part)] = 0;
    if (equipModel) equipModel->GetUsedEquipCompIds(usedEquipData.equipCompIds, &usedEquipData.equipCompDic);
    const int32_t fighterId = fighterModel ? fighterModel->GetUsedFighterId() : 0;
    usedEquipData.fighterId = fighterId;
    const int32_t actorId = actorModel ? actorModel->GetUsedActorId() : 0;

    BattleAttr& unit = tmpBattleAttr;
    if (talentModel) talentModel->AddAllToAttrs(unit, nullptr);
    // Armor is the only equipment place asked for unit attributes here; equipment otherwise counts
    // through the part sets below.
    if (equipModel) equipModel->AddToUnitBattleAttr(QVConfig::EquipData::PlaceId::Armor, usedEquipData, unit);
    if (fighterModel) fighterModel->AddToUnitBattleAttr(fighterId, usedEquipData, unit);
    if (gemModel) gemModel->AddGemSystemToBattleAttr(unit);
    if (actorModel && actorId > 0) actorModel->AddToUnitBattleAttr(actorId, usedEquipData, unit);

    for (auto& [part, set] : esBattleAttrDic) {
        if (equipModel) equipModel->AddToESAttrs(part, usedEquipData, set, nullptr);
        if (fighterModel) fighterModel->AddToESAttrs(fighterId, part, usedEquipData, set, nullptr);
        if (gemModel) gemModel->AddGemSystemToESBattleAttr(part, set);
        if (actorModel && actorId > 0) {
            // The pilot's call needs an emit set to write to. It is emptied for each part and
            // plays no part in the figure.
            tmpEmitAttr.Clear();
            actorModel->AddToESAttrs(actorId, part, usedEquipData, set, tmpEmitAttr);
        }
    }

    // Health and defence come from the unit set alone; the part sets add only attack.
    float power = HpDefPower(unit);
    for (const auto& [part, set] : esBattleAttrDic) {
        // The laser stays out of the total although it has a weight, which the figures for single
        // pieces and gems do use.
        if (part == EmittingPartType::UltimateLaser) continue;
        int32_t attack = unit.atk;
        // The part's flat attack counts only with a piece in place, while its percentage always
        // does. With unit atk 200 and atkP 0.1, a part set of atk 100 and atkP 0.2, and weight 4,
        // a fitted part gives 1.3 * 300 * 4 = 1560 and an empty one 1.3 * 200 * 4 = 1040.
        if (usedEquipData.GetEquipCompId(part) >= 1) attack += set.atk;
        power += (unit.atkP + set.atkP + 1.0f) * static_cast<float>(attack) * Ratio(part);
    }
    if (talentModel) {
        std::vector<std::pair<TalentSkillType, TalentModel::LevelPtr>> levels;
        talentModel->GetAllTalentSkillLevel(levels);
        for (const auto& [type, row] : levels)
            if (row) power += static_cast<float>(row->pointExtraCombatPower);
    }
    // Fighter and equipment skills gather in one list, summed once below. The pilot's skills come
    // as values, not pointers, and so need their own list and loop.
    if (fighterModel) fighterModel->GetUnlockedExtraSkill(fighterId, tmpExtraSkills);
    int64_t skillPower = 0;
    if (actorModel && actorId > 0) {
        tmpActorSkills.clear();
        actorModel->GetActivatedExtraSkill(actorId, tmpActorSkills);
        for (const auto& skill : tmpActorSkills) skillPower += skill.extraCombatPower;
    }
    if (equipModel) equipModel->GetUnlockedExtraSkill(tmpExtraSkills);
    skillPower += CalcSkillsExtraPower(tmpExtraSkills);
    power += static_cast<float>(skillPower);
    if (gemModel) {
        power += gemModel->GetAllUsedGemsExtraCombatPower();
        power += static_cast<float>(gemModel->GetAllGroupExtraCombatPower());
    }
    return static_cast<int64_t>(power);
}

// Rates a piece as if it were the only one worn, at its current or next level. The talent model's
// enhancement factor applies to both levels and is 1 without that model.
int64_t CombatPowerModel::EquipPower(const QVConfig::EquipData::CompEntity& entity, bool nextLevel) {
    tmpBattleAttr.Clear();
    tmpESBattleAttr.Clear();
    EquipExtensions::AttributeLevelPtr row;
    const float f = talentModel ? talentModel->GetEquipEnhancedValue() : 1.0f;
    if (nextLevel) {
        row = EquipExtensions::GetNextAttrLevel(entity);
        // With no further level there is nothing to rate, and the result is 0.
        if (!row) return 0;
        EquipExtensions::AddToUnitBattleAttrWithNextLevel(&entity, f, tmpBattleAttr);
        EquipExtensions::AddToESAttrsWithNextLevel(&entity, f, tmpESBattleAttr, nullptr);
    } else {
        row = EquipExtensions::GetAttrLevel(entity);
        EquipExtensions::AddToUnitBattleAttr(&entity, f, tmpBattleAttr);
        EquipExtensions::AddToESAttrs(&entity, f, tmpESBattleAttr, nullptr);
    }
    const auto part = static_cast<EmittingPartType>(EquipExtensions::GetAffectedEmittingPart(entity));
    // Holds just this piece, so the fighter's bonus below cannot depend on the other equipment
    // worn. It does depend on the fighter in use, so the same piece can rate differently after a
    // change of fighter.
    tmpEquipData.Clear();
    tmpEquipData.equipCompIds.push_back(entity.compId);
    tmpEquipData.equipCompDic[part] = entity.compId;
    const int32_t fighterId = fighterModel ? fighterModel->GetUsedFighterId() : 0;
    tmpEquipData.fighterId = fighterId;
    if (fighterModel) fighterModel->AddToESAttrs(fighterId, part, tmpEquipData, tmpESBattleAttr, nullptr);
    return CalcEquipPower(tmpBattleAttr, tmpESBattleAttr, Ratio(part)) +
           (row ? row->pointExtraCombatPower : 0);
}

int64_t CombatPowerModel::GetEquipPower(const QVConfig::EquipData::CompEntity& entity) {
    return EquipPower(entity, false);
}

int64_t CombatPowerModel::GetEquipNextLevelPower(const QVConfig::EquipData::CompEntity& entity) {
    return EquipPower(entity, true);
}

int64_t CombatPowerModel::GetFighterPower(int32_t fighterId) {
    tmpBattleAttr.Clear();
    tmpExtraSkills.clear();
    tmpEquipData.Clear();
    if (!fighterModel) return 0;
    // The equipment passed is empty, so the fighter is rated without any gear.
    fighterModel->AddToUnitBattleAttr(fighterId, tmpEquipData, tmpBattleAttr);
    fighterModel->GetUnlockedExtraSkill(fighterId, tmpExtraSkills);
    return CalcBattleAttrPower(tmpBattleAttr) + CalcSkillsExtraPower(tmpExtraSkills);
}

int64_t CombatPowerModel::GetDefaultFighterPower(int32_t fighterId) {
    tmpBattleAttr.Clear();
    tmpExtraSkills.clear();
    tmpEquipData.Clear();
    const auto entity = fighterEntities ? fighterEntities->GetDefaultEntity(fighterId) : nullptr;
    if (!entity) return 0;
    fighterEntities->GetSharedUnlockedExtraSkill(fighterId, tmpExtraSkills);
    EquipExtensions::GetAllUnlockedExtraSkill(*entity, tmpExtraSkills);
    EquipExtensions::AddToBattleAttrWithBase(*entity, tmpBattleAttr);
    // A skill counts in two ways: through the attributes it changes at battle start, and through
    // its own extra power in the sum below.
    for (const auto& skill : tmpExtraSkills)
        if (skill)
            CommonDefsExt::AddToBattleAttr(*skill, SkillTrigger::BattleStart, usedEquipData, tmpBattleAttr);
    return CalcBattleAttrPower(tmpBattleAttr) + CalcSkillsExtraPower(tmpExtraSkills);
}

int64_t CombatPowerModel::GetActorPower(int32_t aid) {
    tmpBattleAttr.Clear();
    tmpEquipData.Clear();
    tmpActorSkills.clear();
    if (!actorModel) return 0;
    actorModel->AddToUnitBattleAttr(aid, tmpEquipData, tmpBattleAttr);
    actorModel->GetActivatedExtraSkill(aid, tmpActorSkills);
    int64_t skills = 0;
    for (const auto& skill : tmpActorSkills) skills += skill.extraCombatPower;
    return CalcBattleAttrPower(tmpBattleAttr) + skills;
}

// Expects the sets to be filled by the caller. The unit set is weighed first, its fraction
// dropped, and each part then adds its attack: atk 50 and atkP 0.1 on a part of weight 2 add 1.1 *
// 50 * 2 = 110.
float CombatPowerModel::GemSetsPower() const {
    // Every part counts here, the laser too: a gem's figure is its own, not the fighter's total.
    float power = static_cast<float>(CalcBattleAttrPower(tmpBattleAttr));
    for (const auto& [part, set] : esBattleAttrDic)
        power += (1.0f + set.atkP) * static_cast<float>(set.atk) * Ratio(part);
    return power;
}

int64_t CombatPowerModel::GetGemPower(const GemData::GemEntity& gem) {
    tmpBattleAttr.Clear();
    // Without this the attributes left by the previous figure would be counted into this gem's.
    ClearPartSets();
    gem.AddToBattleAttr(tmpBattleAttr);
    for (auto& [part, set] : esBattleAttrDic) gem.AddToESBattleAttr(part, set);
    float power = GemSetsPower();
    power += static_cast<float>(gem.GetExtraCombatPower());
    return static_cast<int64_t>(power);
}

// Rates a gem generated one level up, with the same type. Returns 0 at the highest level, without
// the gem model, or when no such gem can be generated.
int64_t CombatPowerModel::GetGemNextLevelPower(const GemData::GemEntity& gem) {
    if (gem.IsMaxLevel() || !gemEntities) return 0;
    const auto next = gemEntities->GenerateGemEntity(gem.GetGemType(), gem.level + 1);
    return next ? GetGemPower(*next) : 0;
}

int64_t CombatPowerModel::GetGemSystemPower() {
    tmpBattleAttr.Clear();
    ClearPartSets();
    if (!gemModel) return 0;
    gemModel->AddGemSystemToBattleAttr(tmpBattleAttr);
    for (auto& [part, set] : esBattleAttrDic) gemModel->AddGemSystemToESBattleAttr(part, set);
    float power = GemSetsPower();
    power += gemModel->GetAllUsedGemsExtraCombatPower();
    power += static_cast<float>(gemModel->GetAllGroupExtraCombatPower());
    return static_cast<int64_t>(power);
}

// Recomputes the whole total on each call, which also overwrites the scratch sets.
int32_t CombatPowerModel::GetDisplayRank(int64_t targetPower) {
    const int64_t total = GetTotalPower();
    return total > targetPower ? 1 : (total == targetPower ? 2 : 3);
}

// Stores the total as it stands now, so it must be called before the equipment changes. The figure
// stays until the next call; SetCompose(false) lowers only the flag.
void CombatPowerModel::SetComposeOldPower() {
    equipCompose = true;
    composeOldPower = GetTotalPower();
}
