/*
 * Does the arithmetic and comparison of one branch's modifiers; the interface overloads only cast
 * and hand over to the typed ones, which treat null as nothing to combine.
 */
#include "config/BranchAttr.h"

#include "config/Wrapping.h"
#include "engine/math/Mathf.h"

using engine::Mathf;

void BranchAttr::Add(const BranchAttr* other) {
    if (other == nullptr) return;
    atk = wrapping::Add(atk, other->atk);
    atkP += other->atkP;
    dmgReductionP += other->dmgReductionP;
    rndDmgRatio += other->rndDmgRatio;
    rndDmgRatioProb += other->rndDmgRatioProb;
}

void BranchAttr::Subtract(const BranchAttr* other) {
    if (other == nullptr) return;
    atk = wrapping::Sub(atk, other->atk);
    atkP -= other->atkP;
    dmgReductionP -= other->dmgReductionP;
    rndDmgRatio -= other->rndDmgRatio;
    rndDmgRatioProb -= other->rndDmgRatioProb;
}

// The cast yields null for a set of another type, and the typed overload returns on null, so a
// mismatch changes nothing.
void BranchAttr::Add(const IBattleAttr* other) { Add(dynamic_cast<const BranchAttr*>(other)); }
void BranchAttr::Subtract(const IBattleAttr* other) { Subtract(dynamic_cast<const BranchAttr*>(other)); }

void BranchAttr::Clear() {
    branch = 0;
    atk = 0;
    atkP = 0.0f;
    dmgReductionP = 0.0f;
    rndDmgRatio = 0.0f;
    rndDmgRatioProb = 0.0f;
}

bool BranchAttr::Equals(const BranchAttr* a, const BranchAttr* b) {
    // Two nulls are equal, one null is not; past this line both can be dereferenced.
    if (a == nullptr || b == nullptr) return a == b;
    return a->branch == b->branch && a->atk == b->atk && Mathf::Approximately(a->atkP, b->atkP) &&
           Mathf::Approximately(a->dmgReductionP, b->dmgReductionP) &&
           Mathf::Approximately(a->rndDmgRatio, b->rndDmgRatio) &&
           Mathf::Approximately(a->rndDmgRatioProb, b->rndDmgRatioProb);
}
