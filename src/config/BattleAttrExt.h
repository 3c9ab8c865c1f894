#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "config/AttrConvertKV.h"
#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/ExtAttr.h"
#include "engine/core/OrderedMap.h"
#include "foundation/MathUtil.h"

// What a fired bullet takes from the attribute sets, the per-branch lookups of the damage calculation,
// the merges of set-valued maps and the attribute conversion map.
//
// The bullet operations take any bullet type with the members they write (the battle core's bullet):
// damageByLife, damageRatio; dot, dotCooldown, pierceCount, pierce2Count, refractCount, refractDis,
// attrAttackOtherBullet, attrCanBlast; branchAtkDic and branchAtkPDic (maps from UnitBranch to float).
class BattleAttrExt {
public:
    // Scratch of AddToBattleAndEmitAttr only; meaningful during one call.
    static BattleAttr tmpBattleAttr;
    static EmitAttr tmpEmitAttr;

    // The damage ratio is 1 + dmgRatio, plus rndDmgRatio when its roll succeeds; no roll without a
    // random ratio.
    template <class Bullet>
    static void SetDamageDataToBullet(const BattleAttr& attr, Bullet& bullet) {
        bullet.damageByLife = attr.damageByLife;
        float ratio = attr.dmgRatio + 1.0f;
        if (attr.rndDmgRatio > 0.0f && Veltrane::MathUtil::RandomProb(attr.rndDmgRatioProb))
            ratio += attr.rndDmgRatio;
        bullet.damageRatio = ratio;
    }

    // Five rolls in a fixed order; a failed roll leaves the bullet's value as it was.
    template <class Bullet>
    static void SetHitEffectToBullet(const EmitAttr& attr, Bullet& bullet) {
        using Veltrane::MathUtil;
        bullet.dot = attr.dot;
        bullet.dotCooldown = attr.dotCooldown;
        if (MathUtil::RandomProb(attr.bulletPierceProb)) bullet.pierceCount = attr.bulletPierceCount;
        if (MathUtil::RandomProb(attr.bullet2PierceProb)) bullet.pierce2Count = attr.bullet2PierceCount;
        if (MathUtil::RandomProb(attr.refractProb)) {
            bullet.refractCount = attr.refractCount;
            bullet.refractDis = attr.refractDis;
        }
        if (MathUtil::RandomProb(attr.atkOtherBulletProb)) bullet.attrAttackOtherBullet = true;
        if (MathUtil::RandomProb(attr.bulletBlastProb)) bullet.attrCanBlast = true;
    }

    // A missing branch entry reads as 0.
    static int32_t BranchAtk(const BattleAttr& attr, UnitBranch unitBranch) {
        return BranchAtk(attr.branchAttrDic, unitBranch);
    }
    static int32_t BranchAtk(const BattleAttr::BranchMap& branchAttrDic, UnitBranch unitBranch);
    static float BranchAtkP(const BattleAttr& attr, UnitBranch unitBranch) {
        return BranchAtkP(attr.branchAttrDic, unitBranch);
    }
    static float BranchAtkP(const BattleAttr::BranchMap& branchAttrDic, UnitBranch unitBranch);
    static float BranchDmgReductionP(const BattleAttr& attr, UnitBranch unitBranch) {
        return BranchDmgReductionP(attr.branchAttrDic, unitBranch);
    }
    static float BranchDmgReductionP(const BattleAttr::BranchMap& branchAttrDic, UnitBranch unitBranch);

    // Positive branch attacks go to the bullet's branch maps, which must not hold the keys yet (the
    // bullet empties them when it is reused): a second add of a key throws engine::ArgumentException.
    template <class Bullet>
    static void SetBranchAttrsToBullet(const BattleAttr& attr, Bullet& bullet) {
        SetBranchAttrsToBullet(attr.branchAttrDic, bullet);
    }
    template <class Bullet>
    static void SetBranchAttrsToBullet(const BattleAttr::BranchMap& branchAttrDic, Bullet& bullet) {
        for (const auto& [branch, entry] : branchAttrDic) {
            if (entry->atk > 0) AddUnique(bullet.branchAtkDic, branch, static_cast<float>(entry->atk));
            if (entry->atkP > 0.0f) AddUnique(bullet.branchAtkPDic, branch, entry->atkP);
        }
    }

    // A sub-bullet inherits the parent's attack numbers and branch map; an absent parent adds nothing.
    static void AddFromParentBullet(BattleAttr& attr, const BattleAttr* parentAttr);

    // Set-valued map merges (maps from a key to a shared set implementing IBattleAttr). Entries of the
    // other map are only read, never stored here.
    template <class Map>
    static void Add(Map& selfDic, const Map& otherDic) {
        for (const auto& [key, entry] : otherDic) GetOrAddValue(selfDic, key)->Add(entry.get());
    }
    // Keys only the other map has are ignored; entries are never removed.
    template <class Map>
    static void Subtract(Map& selfDic, const Map& otherDic) {
        for (const auto& [key, entry] : otherDic) {
            auto it = selfDic.find(key);
            if (it != selfDic.end()) it->second->Subtract(entry.get());
        }
    }
    // The entry under the key, a new empty set stored there when there is none.
    template <class Map>
    static typename Map::mapped_type& GetOrAddValue(Map& selfDic, const typename Map::key_type& key) {
        auto it = selfDic.find(key);
        if (it != selfDic.end()) return it->second;
        using Set = typename Map::mapped_type::element_type;
        return selfDic.try_emplace(key, std::make_shared<Set>()).first->second;
    }
    // Same size, and every key of the other map holds the very same entry object here.
    template <class Map>
    static bool DicEquals(const Map& selfDic, const Map& otherDic) {
        if (selfDic.size() != otherDic.size()) return false;
        for (const auto& [key, entry] : otherDic) {
            auto it = selfDic.find(key);
            if (it == selfDic.end() || it->second != entry) return false;
        }
        return true;
    }

    // By-name access to the numeric members of the sets: field names and, where the sets have them,
    // accessor names ("dAtk"). Values travel as doubles; a write converts to the member's type (integers
    // round half to even and saturate, bools are "not 0"). None, or false, for a name the set lacks.
    static std::optional<double> GetMemberValue(const ExtAttr& obj, std::string_view memberName);
    static std::optional<double> GetMemberValue(const BattleAttr& obj, std::string_view memberName);
    static std::optional<double> GetMemberValue(const EmitAttr& obj, std::string_view memberName);
    static bool SetMemberValue(ExtAttr& obj, std::string_view memberName, double value);
    static bool SetMemberValue(BattleAttr& obj, std::string_view memberName, double value);
    static bool SetMemberValue(EmitAttr& obj, std::string_view memberName, double value);

    // Each pair reads the ExtAttr member `from` and writes it into the member `to` of both scratch sets
    // (a later pair with the same `to` wins); then both scratch sets are added. Not re-entrant.
    static void AddToBattleAndEmitAttr(const ExtAttr& extAttr, BattleAttr& battleAttr, EmitAttr& emitAttr,
                                       std::span<const AttrConvertKV> kvMap);

private:
    template <class M, class K, class V>
    static void AddUnique(M& map, const K& key, V value) {
        if (!map.try_emplace(key, value).second)
            throw engine::ArgumentException("An item with the same key has already been added.");
    }
};
