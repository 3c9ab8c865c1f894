#pragma once

#include <cstdint>
#include <functional>

class BattleBullet;
class BattleEntity;
class BattleUnit;
class EmittingSystem;

// The battle's combat formulas: dodge, critical roll, bullet and crash damage, the combat-power scaling and
// the attack a bullet takes from its shooter when it is fired. A bullet's attack is frozen at the shot,
// while the defender's values are read at the moment of the hit. Stateless, apart from the random source.
class DamageCalculator {
public:
    // Uniform floats in [0, 1], both ends included. None (the default) draws from engine::Random, so a seeded
    // run repeats its rolls; tests inject fixed values.
    using RandomSource = std::function<float()>;
    static void SetRandomSource(RandomSource source);

    static bool Dodge(BattleEntity& damageEntity);
    // Crash damage dealt by one part to another.
    static int32_t Damage(BattleEntity& atkEntity, BattleEntity& damageEntity, bool& isCrit);
    static int32_t Damage(const BattleBullet& bullet, BattleEntity& damageEntity, bool& isCrit);
    // Prepares a bullet fired by a system of a part: side, ratio, layer, branch, attack and the damage data
    // of its attributes.
    static void SetBulletProperties(BattleBullet& bullet, const EmittingSystem* emittingSys,
                                    BattleEntity& entity);

    static float InternalDamage(float atk, float def);
    static float Damage(float atk, float def, bool& isCrit, float crit, float critDamage);
    static float CalcDamageByCombatPower(float combatPowerRatio, bool attackerIsPlayer, float d);
    // The battle's ratio seen from a unit: 1 without a host, and 1 in place of 0 (the formulas divide by it).
    static float CombatPowerRatioOf(const BattleUnit* unit);

private:
    static float RandomValue();
};
