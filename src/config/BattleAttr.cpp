/*
 * Adds, removes, copies and compares battle values, so that a total can be built from several sets
 * and have them taken out again. A BattleAttr passes each operation on to its shared base fields,
 * armour, fighter values and the maps of branch and pet entries. The maps hold shared pointers, so
 * copying and merging create new entries instead of sharing the other set's. For serialization the
 * maps are flattened into plain lists, and afterwards they are rebuilt from those lists.
 */
#include "config/BattleAttr.h"

#include "config/Wrapping.h"
#include "engine/math/Mathf.h"

using engine::Mathf;

namespace {

// Entries of a merged map are always this set's own objects; the other set's entries are only read.
template <class Map, class Entry>
void MergeAdd(Map& mine, const Map& theirs) {
    for (const auto& [key, entry] : theirs) {
        auto it = mine.find(key);
        if (it != mine.end()) {
            it->second->Add(entry.get());
        } else {
            // A new entry is filled by Add instead of storing the other set's pointer; with a
            // shared pointer, a later Add or Subtract on this set would change the other set too.
            auto fresh = std::make_shared<Entry>();
            fresh->Add(entry.get());
            mine.Add(key, std::move(fresh));
        }
    }
}

// Keys only the other set has are ignored, and entries stay even when they reach zero.
template <class Map>
void MergeSubtract(Map& mine, const Map& theirs) {
    for (const auto& [key, entry] : theirs) {
        auto it = mine.find(key);
        if (it != mine.end()) it->second->Subtract(entry.get());
    }
}

// Copying the map itself would copy only the pointers. Each entry is dereferenced here, so the map
// must not hold a null one.
template <class Map>
Map DeepCopy(const Map& source) {
    Map copy;
    for (const auto& [key, entry] : source) {
        using Entry = typename Map::mapped_type::element_type;
        copy.Add(key, std::make_shared<Entry>(*entry));
    }
    return copy;
}

// Same size, and every key of the other map holds the very same object here.
template <class Map>
bool SameEntries(const Map& mine, const Map& theirs) {
    // Keys are unique, so with equal sizes it is enough to look up one side's keys in the other.
    // Entries left at zero by MergeSubtract count as well: a set that gained a key and had it
    // subtracted again still differs in size from before.
    if (mine.size() != theirs.size()) return false;
    for (const auto& [key, entry] : theirs) {
        auto it = mine.find(key);
        if (it == mine.end() || it->second != entry) return false;
    }
    return true;
}

}  // namespace

// Null is accepted and changes nothing. The integers go through the wrapping helpers and the
// floats are added directly, so taking the same set out again can leave a small rounding remainder
// in the floats.
void BattleAttrBase::Add(const BattleAttrBase* other) {
    if (other == nullptr) return;
    hpMAX = wrapping::Add(hpMAX, other->hpMAX);
    hpMAXP += other->hpMAXP;
    atk = wrapping::Add(atk, other->atk);
    atkP += other->atkP;
    def = wrapping::Add(def, other->def);
    defP += other->defP;
    crit += other->crit;
    critDamage += other->critDamage;
}

void BattleAttrBase::Subtract(const BattleAttrBase* other) {
    if (other == nullptr) return;
    hpMAX = wrapping::Sub(hpMAX, other->hpMAX);
    hpMAXP -= other->hpMAXP;
    atk = wrapping::Sub(atk, other->atk);
    atkP -= other->atkP;
    def = wrapping::Sub(def, other->def);
    defP -= other->defP;
    crit -= other->crit;
    critDamage -= other->critDamage;
}

void BattleAttrBase::Clear() { ClearBase(); }

// The Clear methods of PetBattleAttr and BattleAttr call this first and then reset their own
// fields, so a new base field has to be reset here to be covered in both.
void BattleAttrBase::ClearBase() {
    hpMAX = 0;
    hpMAXP = 0.0f;
    atk = 0;
    atkP = 0.0f;
    def = 0;
    defP = 0.0f;
    crit = 0.0f;
    critDamage = 0.0f;
}

bool BattleAttrBase::Equals(const BattleAttrBase* a, const BattleAttrBase* b) {
    // Two nulls are equal and a null differs from any set; after this line both pointers can be
    // read.
    if (a == nullptr || b == nullptr) return a == b;
    return a->hpMAX == b->hpMAX && a->atk == b->atk && a->def == b->def &&
           Mathf::Approximately(a->hpMAXP, b->hpMAXP) && Mathf::Approximately(a->atkP, b->atkP) &&
           Mathf::Approximately(a->defP, b->defP) && Mathf::Approximately(a->crit, b->crit) &&
           Mathf::Approximately(a->critDamage, b->critDamage);
}

// The cast picks the overload for the concrete type, so this does not call itself. A set of
// another kind arrives there as null.
void PetBattleAttr::Add(const IBattleAttr* other) { Add(dynamic_cast<const PetBattleAttr*>(other)); }
void PetBattleAttr::Subtract(const IBattleAttr* other) {
    Subtract(dynamic_cast<const PetBattleAttr*>(other));
}

void PetBattleAttr::Clear() {
    ClearBase();
    // The type is also the entry's key in BattleAttr's pet map; OnBeforeSerialize writes it back
    // from the key for entries that are in the map.
    type = 0;
}

// Written out by hand because the two maps need DeepCopy; a member-wise copy would leave both sets
// changing the same entries. A new field must be listed here, or copies silently get its default,
// and it needs a place in Add, Subtract, Clear and Equals as well.
BattleAttr::BattleAttr(const BattleAttr& other)
    : BattleAttrBase(other),
      IBattleAttr(other),
      dmgRatio(other.dmgRatio),
      dmgReductionP(other.dmgReductionP),
      rndDmgRatio(other.rndDmgRatio),
      rndDmgRatioProb(other.rndDmgRatioProb),
      damageByLife(other.damageByLife),
      speed(other.speed),
      speedP(other.speedP),
      dodgeProb(other.dodgeProb),
      levelUpHpRegen(other.levelUpHpRegen),
      itemHpRegenAdd(other.itemHpRegenAdd),
      itemHpRegenAddP(other.itemHpRegenAddP),
      readyReward(other.readyReward),
      readyMcReward(other.readyMcReward),
      godMode(other.godMode),
      armor(other.armor),
      branchAttrs(other.branchAttrs),
      branchAttrDic(DeepCopy(other.branchAttrDic)),
      petAttrs(other.petAttrs),
      petAttrDic(DeepCopy(other.petAttrDic)),
      fighterExtAttr(other.fighterExtAttr) {}

// The copy is completed before anything is replaced, so if allocating an entry throws, this set is
// unchanged. The last step relies on a move assignment; without one the operator would call
// itself.
BattleAttr& BattleAttr::operator=(const BattleAttr& other) {
    if (this != &other) {
        BattleAttr copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The maps are the source and the lists a snapshot by value, rebuilt from empty on each call so
// that repeated saves do not pile up rows.
void BattleAttr::OnBeforeSerialize() {
    BattleAttrBase::OnBeforeSerialize();
    branchAttrs.clear();
    for (auto& [key, entry] : branchAttrDic) {
        // The map key decides: it overwrites whatever branch the entry holds, because the list has
        // no keys and OnAfterDeserialize files each row by this field.
        entry->branch = static_cast<int32_t>(key);
        branchAttrs.push_back(*entry);
    }
    petAttrs.clear();
    for (auto& [key, entry] : petAttrDic) {
        entry->type = key;
        petAttrs.push_back(*entry);
    }
}

void BattleAttr::OnAfterDeserialize() {
    BattleAttrBase::OnAfterDeserialize();
    // Rows of the same branch or pet type are summed into one entry.
    branchAttrDic.clear();
    for (BranchAttr& item : branchAttrs) {
        // Rows for branches 1, 2, 1 give two entries: the first two rows are moved into the map
        // and the third is added to the entry for 1.
        const auto key = static_cast<UnitBranch>(item.branch);
        auto it = branchAttrDic.find(key);
        if (it != branchAttrDic.end())
            it->second->Add(&item);
        else
            branchAttrDic.Add(key, std::make_shared<BranchAttr>(std::move(item)));
    }
    // The rows moved into the map are only husks now, so the list is emptied; the maps are what
    // the other methods work on.
    branchAttrs.clear();
    petAttrDic.clear();
    for (PetBattleAttr& item : petAttrs) {
        auto it = petAttrDic.find(item.type);
        if (it != petAttrDic.end())
            it->second->Add(&item);
        else
            petAttrDic.Add(item.type, std::make_shared<PetBattleAttr>(std::move(item)));
    }
    petAttrs.clear();
}

void BattleAttr::Add(const BattleAttr* other) {
    if (other == nullptr) return;
    // The qualified name runs the base version for the shared fields; an unqualified call would
    // come back to this overload.
    BattleAttrBase::Add(other);
    dmgRatio += other->dmgRatio;
    dmgReductionP += other->dmgReductionP;
    rndDmgRatio += other->rndDmgRatio;
    rndDmgRatioProb += other->rndDmgRatioProb;
    speed += other->speed;
    speedP += other->speedP;
    dodgeProb += other->dodgeProb;
    levelUpHpRegen = wrapping::Add(levelUpHpRegen, other->levelUpHpRegen);
    itemHpRegenAdd = wrapping::Add(itemHpRegenAdd, other->itemHpRegenAdd);
    itemHpRegenAddP += other->itemHpRegenAddP;
    // The flags are joined by "or" and keep no count of the sets that switched them on.
    damageByLife = damageByLife || other->damageByLife;
    readyReward = readyReward || other->readyReward;
    readyMcReward = readyMcReward || other->readyMcReward;
    godMode = godMode || other->godMode;
    armor.Add(&other->armor);
    // Adding a set to itself only meets keys it already has, so the maps never grow while they are walked.
    MergeAdd<BranchMap, BranchAttr>(branchAttrDic, other->branchAttrDic);
    MergeAdd<PetMap, PetBattleAttr>(petAttrDic, other->petAttrDic);
    fighterExtAttr.Add(&other->fighterExtAttr);
}

void BattleAttr::Subtract(const BattleAttr* other) {
    if (other == nullptr) return;
    BattleAttrBase::Subtract(other);
    dmgRatio -= other->dmgRatio;
    dmgReductionP -= other->dmgReductionP;
    rndDmgRatio -= other->rndDmgRatio;
    rndDmgRatioProb -= other->rndDmgRatioProb;
    speed -= other->speed;
    speedP -= other->speedP;
    dodgeProb -= other->dodgeProb;
    levelUpHpRegen = wrapping::Sub(levelUpHpRegen, other->levelUpHpRegen);
    itemHpRegenAdd = wrapping::Sub(itemHpRegenAdd, other->itemHpRegenAdd);
    itemHpRegenAddP -= other->itemHpRegenAddP;
    // If two sets with the flag were added, removing one switches it off although the other is
    // still in the total. A set without the flag leaves it as it is.
    if (other->damageByLife) damageByLife = false;
    if (other->readyReward) readyReward = false;
    if (other->readyMcReward) readyMcReward = false;
    if (other->godMode) godMode = false;
    armor.Subtract(&other->armor);
    MergeSubtract(branchAttrDic, other->branchAttrDic);
    MergeSubtract(petAttrDic, other->petAttrDic);
    fighterExtAttr.Subtract(&other->fighterExtAttr);
}

// A null or a set of another kind casts to null, which the BattleAttr overload ignores, so the
// total stays unchanged.
void BattleAttr::Add(const IBattleAttr* other) { Add(dynamic_cast<const BattleAttr*>(other)); }
void BattleAttr::Subtract(const IBattleAttr* other) { Subtract(dynamic_cast<const BattleAttr*>(other)); }

void BattleAttr::Clear() {
    ClearBase();
    dmgRatio = 0.0f;
    dmgReductionP = 0.0f;
    rndDmgRatio = 0.0f;
    rndDmgRatioProb = 0.0f;
    damageByLife = false;
    speed = 0.0f;
    speedP = 0.0f;
    dodgeProb = 0.0f;
    levelUpHpRegen = 0;
    itemHpRegenAdd = 0;
    itemHpRegenAddP = 0.0f;
    readyReward = false;
    readyMcReward = false;
    godMode = false;
    armor.Clear();
    // The lists are cleared along with the maps; rows left in them would come back as entries at
    // the next OnAfterDeserialize.
    branchAttrs.clear();
    branchAttrDic.clear();
    petAttrs.clear();
    petAttrDic.clear();
    fighterExtAttr.Clear();
}

// The lists are not compared, since they only mirror the maps around serialization. Map entries
// must be the same objects, so a copy made by the copy constructor equals its source only while
// both maps are empty.
bool BattleAttr::Equals(const BattleAttr* a, const BattleAttr* b) {
    if (a == nullptr || b == nullptr) return a == b;
    // The chain stops at the first difference, so the map walks at its end run only when all the
    // plain values match.
    return BattleAttrBase::Equals(a, b) && Mathf::Approximately(a->dmgRatio, b->dmgRatio) &&
           Mathf::Approximately(a->dmgReductionP, b->dmgReductionP) &&
           Mathf::Approximately(a->rndDmgRatio, b->rndDmgRatio) &&
           Mathf::Approximately(a->rndDmgRatioProb, b->rndDmgRatioProb) &&
           a->damageByLife == b->damageByLife && Mathf::Approximately(a->speed, b->speed) &&
           Mathf::Approximately(a->speedP, b->speedP) && Mathf::Approximately(a->dodgeProb, b->dodgeProb) &&
           a->levelUpHpRegen == b->levelUpHpRegen && a->itemHpRegenAdd == b->itemHpRegenAdd &&
           Mathf::Approximately(a->itemHpRegenAddP, b->itemHpRegenAddP) && a->readyReward == b->readyReward &&
           a->readyMcReward == b->readyMcReward && a->godMode == b->godMode &&
           ArmorAttr::Equals(&a->armor, &b->armor) &&
           ExtAttr::Equals(&a->fighterExtAttr, &b->fighterExtAttr) &&
           SameEntries(a->branchAttrDic, b->branchAttrDic) && SameEntries(a->petAttrDic, b->petAttrDic);
}
