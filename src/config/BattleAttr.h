#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/ArmorAttr.h"
#include "config/BranchAttr.h"
#include "config/ExtAttr.h"
#include "config/IBattleAttr.h"
#include "engine/core/OrderedMap.h"

// The base values shared by unit and pet sets. Every value also answers to its accessor name ("d" and
// the capitalised field name), which code and scripts use; the configuration texts use the field names.
class BattleAttrBase {
public:
    BattleAttrBase() = default;
    virtual ~BattleAttrBase() = default;
    BattleAttrBase(const BattleAttrBase&) = default;
    BattleAttrBase& operator=(const BattleAttrBase&) = default;

    int64_t hpMAX = 0;
    float hpMAXP = 0.0f;  // HP max is (1 + hpMAXP) * hpMAX
    int32_t atk = 0;
    float atkP = 0.0f;  // attack is (1 + atkP) * atk
    int32_t def = 0;
    float defP = 0.0f;
    float crit = 0.0f;  // critical-hit chance, 0..1
    float critDamage = 0.0f;

    int64_t dHpMAX() const { return hpMAX; }
    void SetDHpMAX(int64_t v) { hpMAX = v; }
    float dHpMAXP() const { return hpMAXP; }
    void SetDHpMAXP(float v) { hpMAXP = v; }
    int32_t dAtk() const { return atk; }
    void SetDAtk(int32_t v) { atk = v; }
    float dAtkP() const { return atkP; }
    void SetDAtkP(float v) { atkP = v; }
    int32_t dDef() const { return def; }
    void SetDDef(int32_t v) { def = v; }
    float dDefP() const { return defP; }
    void SetDDefP(float v) { defP = v; }
    float dCrit() const { return crit; }
    void SetDCrit(float v) { crit = v; }
    float dCritDamage() const { return critDamage; }
    void SetDCritDamage(float v) { critDamage = v; }

    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}
    // The eight base values only, whatever the argument's own kind; an absent argument does nothing.
    void Add(const BattleAttrBase* other);
    void Subtract(const BattleAttrBase* other);
    virtual void Clear();

    // Base values only.
    static bool Equals(const BattleAttrBase* a, const BattleAttrBase* b);
    static bool NotEquals(const BattleAttrBase* a, const BattleAttrBase* b) { return !Equals(a, b); }

protected:
    void ClearBase();
};
BOOST_DESCRIBE_STRUCT(BattleAttrBase, (), (hpMAX, hpMAXP, atk, atkP, def, defP, crit, critDamage))

// Modifiers for the pets of one type (`type` is the key of the set in a pet map and is not compared).
class PetBattleAttr : public BattleAttrBase, public IBattleAttr {
public:
    int32_t type = 0;  // the pet type; 2 is the hornet pet

    void Add(const PetBattleAttr* other) { BattleAttrBase::Add(other); }
    void Subtract(const PetBattleAttr* other) { BattleAttrBase::Subtract(other); }
    void Add(const IBattleAttr* other) override;
    void Subtract(const IBattleAttr* other) override;
    void Clear() override;

    bool Equals(const PetBattleAttr* other) const { return Equals(this, other); }
    static bool Equals(const PetBattleAttr* a, const PetBattleAttr* b) {
        return BattleAttrBase::Equals(a, b);
    }
    friend bool operator==(const PetBattleAttr& a, const PetBattleAttr& b) { return Equals(&a, &b); }
};
BOOST_DESCRIBE_STRUCT(PetBattleAttr, (BattleAttrBase), (type))

// The unit attribute set. Totals are kept incrementally, so Subtract undoes Add field by field; flags
// are switched off by any removed set that has them.
//
// Branch and pet modifiers live in maps whose entries are objects of their own. Equality compares those
// entries by identity, so a copy of a set (which gets new entries) is unequal to the original as soon as
// it has any. The lists are the stored form only: filled from the maps before a write, folded into the
// maps and emptied after a read.
class BattleAttr : public BattleAttrBase, public IBattleAttr {
public:
    using BranchMap = engine::OrderedMap<UnitBranch, std::shared_ptr<BranchAttr>>;
    using PetMap = engine::OrderedMap<int32_t, std::shared_ptr<PetBattleAttr>>;

    BattleAttr() = default;
    BattleAttr(const BattleAttr& other);
    BattleAttr& operator=(const BattleAttr& other);
    BattleAttr(BattleAttr&&) noexcept = default;
    BattleAttr& operator=(BattleAttr&&) noexcept = default;

    float dmgRatio = 0.0f;       // damage * (1 + dmgRatio)
    float dmgReductionP = 0.0f;  // damage-taken reduction
    float rndDmgRatio = 0.0f;    // extra damage given to a bullet by chance
    float rndDmgRatioProb = 0.0f;
    bool damageByLife = false;  // the target's life-damage multiplier applies to this unit's bullets
    float speed = 0.0f;
    float speedP = 0.0f;
    float dodgeProb = 0.0f;
    int32_t levelUpHpRegen = 0;  // HP restored at each in-battle level-up
    int32_t itemHpRegenAdd = 0;
    float itemHpRegenAddP = 0.0f;
    bool readyReward = false;    // the battle opens with the preparation skill choice
    bool readyMcReward = false;  // the same choice from the other reward source; wins over readyReward
    bool godMode = false;
    ArmorAttr armor;
    std::vector<BranchAttr> branchAttrs;  // stored form of branchAttrDic
    BranchMap branchAttrDic;
    std::vector<PetBattleAttr> petAttrs;  // stored form of petAttrDic
    PetMap petAttrDic;
    ExtAttr fighterExtAttr;  // never stored

    float dDmgRatio() const { return dmgRatio; }
    void SetDDmgRatio(float v) { dmgRatio = v; }
    float dDmgReductionP() const { return dmgReductionP; }
    void SetDDmgReductionP(float v) { dmgReductionP = v; }
    float dRndDmgRatio() const { return rndDmgRatio; }
    void SetDRndDmgRatio(float v) { rndDmgRatio = v; }
    float dRndDmgRatioProb() const { return rndDmgRatioProb; }
    void SetDRndDmgRatioProb(float v) { rndDmgRatioProb = v; }
    float dDodgeProb() const { return dodgeProb; }
    void SetDDodgeProb(float v) { dodgeProb = v; }

    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;

    void Add(const BattleAttr* other);
    void Subtract(const BattleAttr* other);
    // A PetBattleAttr or an EmitAttr is not a BattleAttr: through this entry they change nothing.
    void Add(const IBattleAttr* other) override;
    void Subtract(const IBattleAttr* other) override;
    // Every number and flag, the armour and the fighter values become 0; the lists and maps are emptied.
    void Clear() override;

    bool Equals(const BattleAttr* other) const { return Equals(this, other); }
    static bool Equals(const BattleAttr* a, const BattleAttr* b);
    friend bool operator==(const BattleAttr& a, const BattleAttr& b) { return Equals(&a, &b); }
};
BOOST_DESCRIBE_STRUCT(BattleAttr, (BattleAttrBase),
                      (dmgRatio, dmgReductionP, rndDmgRatio, rndDmgRatioProb, damageByLife, speed, speedP,
                       dodgeProb, levelUpHpRegen, itemHpRegenAdd, itemHpRegenAddP, readyReward, readyMcReward,
                       godMode, armor, branchAttrs, petAttrs))
