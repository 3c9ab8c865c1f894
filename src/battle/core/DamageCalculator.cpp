/*
 * Works out the damage of a hit from attack, defence, critical, branch and combat power figures,
 * and rolls dodges. SetBulletProperties stamps the shooter's figures on a bullet beforehand, and
 * the bullet form of Damage later combines them with the target's current attributes. The entity
 * form reads both sides at the moment of the hit. Both forms share the defence and critical step,
 * then apply reductions and the combat power ratio, and saturate to an integer last. Critical and
 * dodge rolls draw from one replaceable random source.
 */
#include "battle/core/DamageCalculator.h"

#include <algorithm>
#include <utility>

#include "battle/core/BattleBullet.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/EmittingSystem.h"
#include "config/ArmorAttr.h"
#include "config/BattleAttrExt.h"
#include "engine/core/Random.h"
#include "engine/core/RunScope.h"
#include "engine/math/Math.h"

namespace {
// A function-local static is built on first call, so sourceEntry can bind to it during static
// initialization.
DamageCalculator::RandomSource& Source() {
    static DamageCalculator::RandomSource source;
    return source;
}
const engine::RunScope::Entry sourceEntry =
    engine::RunScope::Hook("DamageCalculator::RandomSource", Source());
// Zero becomes the neutral 1, which also keeps the ratio usable as a divisor.
float SafeRatio(float ratio) { return ratio == 0.0f ? 1.0f : ratio; }
}  // namespace

void DamageCalculator::SetRandomSource(RandomSource source) { Source() = std::move(source); }

float DamageCalculator::RandomValue() {
    const RandomSource& source = Source();
    return source ? source() : engine::Random::value();
}

// Defence can't push a hit below 1 here: attack 50 against defence 80 gives 1, not -30.
float DamageCalculator::InternalDamage(float atk, float def) { return std::max(1.0f, atk - def); }

float DamageCalculator::Damage(float atk, float def, bool& isCrit, float crit, float critDamage) {
    const float d = InternalDamage(atk, def);
    // The roll is drawn only when the hit can be critical, so crit 0 uses no random draw.
    if (crit > 0.0f && crit > RandomValue()) {
        isCrit = true;
        // The multiplier applies after defence: attack 120, defence 20 and critDamage 1.5 give
        // 150.
        return d * critDamage;
    }
    isCrit = false;
    return d;
}

float DamageCalculator::CalcDamageByCombatPower(float combatPowerRatio, bool attackerIsPlayer, float d) {
    const float k = SafeRatio(combatPowerRatio);
    // The sign picks the favoured side. With d = 100, a ratio of 2 gives 200 from the player and
    // 50 from the enemy; -2 gives 50 and 200.
    if (k >= 0.0f) return attackerIsPlayer ? d * k : d / k;
    return attackerIsPlayer ? d / -k : d * -k;
}

float DamageCalculator::CombatPowerRatioOf(const BattleUnit* unit) {
    if (unit == nullptr || unit->battleManager() == nullptr) return 1.0f;
    return SafeRatio(unit->battleManager()->combatPowerRatio());
}

bool DamageCalculator::Dodge(BattleEntity& damageEntity) {
    const BattleAttr& d = damageEntity.GetCombinedBattleAttr();
    float p = d.dDodgeProb();
    // The force field chance adds to the base one and a single roll decides: 0.1 and 0.2 make 0.3.
    if (d.armor.ContainsType(ArmorType::ForceField) && d.armor.forceDodgeProb > 0.0f)
        p += d.armor.forceDodgeProb;
    return RandomValue() < p;
}

int32_t DamageCalculator::Damage(BattleEntity& atkEntity, BattleEntity& damageEntity, bool& isCrit) {
    const BattleAttr& a = atkEntity.GetCombinedBattleAttr();
    const BattleAttr& d = damageEntity.GetCombinedBattleAttr();
    const auto bA = static_cast<UnitBranch>(atkEntity.unitBranch());
    const auto bD = static_cast<UnitBranch>(damageEntity.unitBranch());
    // Bonuses are picked by the target's branch, and percentages add up before multiplying: (0.2 +
    // 0.1 + 1) * (100 + 20) = 156.
    const float attack = (a.dAtkP() + BattleAttrExt::BranchAtkP(a, bD) + 1.0f) *
                         static_cast<float>(a.dAtk() + BattleAttrExt::BranchAtk(a, bD));
    float v = Damage(attack, static_cast<float>(d.dDef()), isCrit, a.dCrit(), a.dCritDamage());
    // The two reductions multiply: 0.2 and 0.5 leave 0.4 of the damage, not 0.3.
    v = v * (a.dDmgRatio() + 1.0f) *
        ((1.0f - d.dDmgReductionP()) * (1.0f - BattleAttrExt::BranchDmgReductionP(d, bA)));
    BattleUnit* unit = atkEntity.ownerUnit();
    v = CalcDamageByCombatPower(CombatPowerRatioOf(unit), unit != nullptr && unit->m_IsPlayer, v);
    return engine::Math::SaturatingToInt32(v);
}

int32_t DamageCalculator::Damage(const BattleBullet& bullet, BattleEntity& damageEntity, bool& isCrit) {
    const BattleAttr& d = damageEntity.GetCombinedBattleAttr();
    const int32_t bD = damageEntity.unitBranch();
    // bullet.atk already includes the shooter's general percentage, so the branch percentage
    // multiplies on top of it.
    const float attack = (bullet.atk + bullet.BranchAtk(bD)) * (bullet.BranchAtkP(bD) + 1.0f);
    float v = Damage(attack, static_cast<float>(d.dDef()), isCrit, bullet.crit, bullet.critDamage);
    v *= bullet.damageRatio;
    if (bullet.damageByLife) v *= bullet.damageMultipleByLife();
    v = v * (1.0f - d.dDmgReductionP()) *
        (1.0f - BattleAttrExt::BranchDmgReductionP(d, static_cast<UnitBranch>(bullet.unitBranch)));
    // Ratio and side come from the bullet, so the shooter isn't consulted at impact.
    v = CalcDamageByCombatPower(bullet.combatPowerRatio, bullet.isPlayerBullet, v);
    return engine::Math::SaturatingToInt32(v);
}

void DamageCalculator::SetBulletProperties(BattleBullet& bullet, const EmittingSystem* emittingSys,
                                           BattleEntity& entity) {
    BattleUnit* unit = entity.ownerUnit();
    bullet.isPlayerBullet = unit != nullptr && unit->m_IsPlayer;
    bullet.combatPowerRatio = CombatPowerRatioOf(unit);
    bullet.SetLayer(entity.layerBullet);
    bullet.unitBranch = entity.unitBranch();
    const BattleAttr* attr = bullet.GetBattleAttr();
    const EmitAttr* emit = bullet.GetEmitAttr();
    // Without attributes, only the side, ratio, layer and branch set above change.
    if (attr == nullptr) return;
    const float addition = emittingSys != nullptr ? emittingSys->atkAddition() : 1.0f;
    const float raw = (attr->dAtkP() + 1.0f) * static_cast<float>(attr->dAtk()) * addition;
    bullet.atk = static_cast<float>(std::max(1, engine::Math::SaturatingToInt32(raw)));
    bullet.crit = attr->dCrit();
    bullet.critDamage = attr->dCritDamage();
    BattleAttrExt::SetBranchAttrsToBullet(*attr, bullet);
    BattleAttrExt::SetDamageDataToBullet(*attr, bullet);
    if (emit != nullptr) BattleAttrExt::SetHitEffectToBullet(*emit, bullet);
}
