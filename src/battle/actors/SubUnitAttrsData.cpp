/*
 * Rebuilds the attribute sets that a sub-unit, either a pet controller or a unit, carries under
 * the sources Inherent and Inherited. An Init call picks the owner and binds the parent; each
 * setter then withdraws one source from the owner, refills the member set in place and adds it
 * again. A unit's collectors keep pointers to these member sets, so this object must stay alive
 * while they are listed. Parent values are taken at the moment of the call, so a change in the
 * parent shows only after the setter runs again.
 */
#include "battle/actors/SubUnitAttrsData.h"

#include "battle/core/BattleUnit.h"
#include "config/IBattleAttr.h"

namespace Veltrane::Data {

namespace {

constexpr int32_t kInherent = static_cast<int32_t>(AttrSource::Inherent);
constexpr int32_t kInherited = static_cast<int32_t>(AttrSource::Inherited);

// The common body of the three setters; the callables supply the calls that differ by attribute
// type. A pet owner is preferred to a unit owner, and with neither the call does nothing.
template <class T, class ClearPet, class AddPet, class Coll, class Combined>
void Rebuild(IPetController* pet, BattleUnit* unit, BattleUnit* parent, int32_t source,
             std::span<const T* const> attrs, T& inherent, T& inherited, ClearPet clearPet, AddPet addPet,
             Coll coll, Combined combined) {
    // Clearing comes before refilling because a unit's collector subtracts what the listed set
    // holds at that moment. If a listed 10 were refilled to 15 first, the total would go 10 - 15 +
    // 15 = 10 instead of 15.
    if (pet != nullptr)
        clearPet(*pet, source);
    else if (unit != nullptr)
        coll(*unit).ClearAttrsBySource(source);
    else
        return;
    T* built = nullptr;
    // The inherited set ignores attrs. Without a parent, or a current entity on it, the set stays
    // empty and is still added.
    if (source == kInherited) {
        inherited.Clear();
        if (parent != nullptr)
            if (BattleEntity* part = parent->curEntity()) inherited.Add(&combined(*part));
        built = &inherited;
    } else if (source == kInherent) {
        inherent.Clear();
        // Null entries are skipped; an empty span leaves an empty set.
        for (const T* a : attrs)
            if (a != nullptr) inherent.Add(a);
        built = &inherent;
    }
    // For a source other than these two the call only clears that source on the owner.
    if (built == nullptr) return;
    if (pet != nullptr)
        addPet(*pet, built, source);
    else
        coll(*unit).Add(built, source);
}

}  // namespace

void SubUnitAttrsData::Bind(BattleUnit* parentUnit, bool inheritESAttrs) {
    parentUnit_ = parentUnit;
    if (!inheritESAttrs) return;
    // One empty set per emitting system of the parent's current entity: three systems give the
    // keys 0, 1 and 2. Map nodes do not move when others are inserted, so the addresses handed out
    // later stay valid.
    esBattleAttrDic.clear();
    esEmitAttrDic.clear();
    BattleEntity* part = parentUnit != nullptr ? parentUnit->curEntity() : nullptr;
    const int32_t n = part != nullptr ? static_cast<int32_t>(part->m_EmittingSysList.size()) : 0;
    for (int32_t i = 0; i < n; ++i) {
        esBattleAttrDic[i];
        esEmitAttrDic[i];
    }
}

void SubUnitAttrsData::Init(IPetController* owner, BattleUnit* parentUnit, bool inheritESAttrs) {
    // Setting one owner resets the other, so a reused object never has two.
    petOwner_ = owner;
    unitOwner_ = nullptr;
    Bind(parentUnit, inheritESAttrs);
}

void SubUnitAttrsData::Init(BattleUnit* owner, BattleUnit* parentUnit, bool inheritESAttrs) {
    petOwner_ = nullptr;
    unitOwner_ = owner;
    Bind(parentUnit, inheritESAttrs);
}

void SubUnitAttrsData::SetBattleAttr(int32_t source, std::span<const BattleAttr* const> attrs) {
    Rebuild<BattleAttr>(
        petOwner_, unitOwner_, parentUnit_, source, attrs, inherentBattleAttr, inheritedBattleAttr,
        [](IPetController& p, int32_t s) { p.ClearBattleAttrsBySource(s); },
        [](IPetController& p, const BattleAttr* a, int32_t s) { p.AddBattleAttr(a, s); },
        [](BattleUnit& u) -> BattleAttrCollector& { return u.battleAttrColl(); },
        [](BattleEntity& e) -> const BattleAttr& { return e.GetCombinedBattleAttr(); });
}

void SubUnitAttrsData::SetEmitAttr(int32_t source, std::span<const EmitAttr* const> attrs) {
    Rebuild<EmitAttr>(
        petOwner_, unitOwner_, parentUnit_, source, attrs, inherentEmitAttr, inheritedEmitAttr,
        [](IPetController& p, int32_t s) { p.ClearEmitAttrsBySource(s); },
        [](IPetController& p, const EmitAttr* a, int32_t s) { p.AddEmitAttr(a, s); },
        [](BattleUnit& u) -> EmitAttrCollector& { return u.emitAttrColl(); },
        [](BattleEntity& e) -> const EmitAttr& { return e.GetCombinedEmitAttr(); });
}

void SubUnitAttrsData::SetSpecialAttr(int32_t source, std::span<const SpecialAttr* const> attrs) {
    Rebuild<SpecialAttr>(
        petOwner_, unitOwner_, parentUnit_, source, attrs, inherentSpecialAttr, inheritedSpecialAttr,
        [](IPetController& p, int32_t s) { p.ClearSpecialAttrsBySource(s); },
        [](IPetController& p, const SpecialAttr* a, int32_t s) { p.AddSpecialAttr(a, s); },
        [](BattleUnit& u) -> SpecialAttrCollector& { return u.specialAttrColl(); },
        [](BattleEntity& e) -> const SpecialAttr& { return e.GetCombinedSpecialAttr(); });
}

// Copies the parent's per-emitter sets to the unit for the indices made by Bind. It needs a unit
// owner and a current entity on both sides; a pet owner makes it return at once.
void SubUnitAttrsData::SetInheritedESAttrs() {
    if (unitOwner_ == nullptr || parentUnit_ == nullptr) return;
    BattleEntity* own = unitOwner_->curEntity();
    BattleEntity* parent = parentUnit_->curEntity();
    if (own == nullptr || parent == nullptr) return;
    for (auto& [i, emit] : esEmitAttrDic) {
        // Both sources are withdrawn before their sets are refilled, the same order as in Rebuild.
        own->ClearESEmitAttrsBySource(i, kInherited);
        own->ClearESBattleAttrsBySource(i, kInherited);
        emit.Clear();
        // An index for which the parent has no set is registered with an empty one.
        if (const EmitAttr* src = parent->GetESEmitAttr(i)) emit.Add(src);
        own->AddESEmitAttr(i, &emit, kInherited);
        BattleAttr& battle = esBattleAttrDic[i];
        battle.Clear();
        if (const BattleAttr* src = parent->GetESBattleAttr(i)) battle.Add(src);
        own->AddESBattleAttr(i, &battle, kInherited);
    }
}

// Applies to a unit owner only, and needs its current entity.
void SubUnitAttrsData::SetBattleBuffs(const std::vector<int32_t>& buffIds) {
    if (unitOwner_ == nullptr) return;
    if (BattleEntity* part = unitOwner_->curEntity()) part->AddBuffs(buffIds, unitOwner_);
}

void SubUnitAttrsData::Clear() {
    petOwner_ = nullptr;
    unitOwner_ = nullptr;
    parentUnit_ = nullptr;
    inherentBattleAttr.Clear();
    inherentEmitAttr.Clear();
    inherentSpecialAttr.Clear();
    inheritedBattleAttr.Clear();
    inheritedEmitAttr.Clear();
    inheritedSpecialAttr.Clear();
    // The values go but the keys stay, until a Bind that inherits emitter attributes makes them
    // anew.
    for (auto& [i, a] : esBattleAttrDic) a.Clear();
    for (auto& [i, a] : esEmitAttrDic) a.Clear();
}

}  // namespace Veltrane::Data
