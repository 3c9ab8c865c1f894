/*
 * Does the arithmetic on the bonus sets SpecialAttr and TrainingAttr: adding, subtracting,
 * clearing and comparing field by field. The operations change the object in place and treat a
 * null operand as nothing to do. A new field has to be added to each of these methods, or it would
 * be left out of totals, resets or comparisons.
 */
#include "config/SpecialAttr.h"

#include "config/Wrapping.h"
#include "engine/math/Mathf.h"

using engine::Mathf;

void SpecialAttr::Add(const SpecialAttr* other) {
    if (other == nullptr) return;
    suctionRange += other->suctionRange;
    revivalShieldDur += other->revivalShieldDur;
    revivalShieldWarningDur += other->revivalShieldWarningDur;
    bsStarBonusP += other->bsStarBonusP;
    // The count is an integer and goes through the wrapping helper, since plain signed overflow is
    // undefined in C++; the float fields need no such care.
    extraRevivalCount = wrapping::Add(extraRevivalCount, other->extraRevivalCount);
    extraRevivalHpP += other->extraRevivalHpP;
    usPowerRecoverP += other->usPowerRecoverP;
}

void SpecialAttr::Subtract(const SpecialAttr* other) {
    if (other == nullptr) return;
    suctionRange -= other->suctionRange;
    revivalShieldDur -= other->revivalShieldDur;
    revivalShieldWarningDur -= other->revivalShieldWarningDur;
    bsStarBonusP -= other->bsStarBonusP;
    extraRevivalCount = wrapping::Sub(extraRevivalCount, other->extraRevivalCount);
    extraRevivalHpP -= other->extraRevivalHpP;
    usPowerRecoverP -= other->usPowerRecoverP;
}

// The cast yields null for an attribute set of another type, and the typed overload then returns
// without a change. Mixed sets can therefore be passed through the base interface.
void SpecialAttr::Add(const IBattleAttr* other) { Add(dynamic_cast<const SpecialAttr*>(other)); }
void SpecialAttr::Subtract(const IBattleAttr* other) { Subtract(dynamic_cast<const SpecialAttr*>(other)); }

// Sets exact zeros, which subtracting earlier additions may not reach because of float rounding.
void SpecialAttr::Clear() {
    suctionRange = 0.0f;
    revivalShieldDur = 0.0f;
    revivalShieldWarningDur = 0.0f;
    bsStarBonusP = 0.0f;
    extraRevivalCount = 0;
    extraRevivalHpP = 0.0f;
    usPowerRecoverP = 0.0f;
}

bool SpecialAttr::Equals(const SpecialAttr* a, const SpecialAttr* b) {
    // Two null pointers are equal; a null and an object are not, even if the object's fields are
    // all zero.
    if (a == nullptr || b == nullptr) return a == b;
    // The count must match exactly, while floats are compared with a tolerance, so that rounding
    // left by additions and subtractions does not make equal sets differ.
    return a->extraRevivalCount == b->extraRevivalCount &&
           Mathf::Approximately(a->suctionRange, b->suctionRange) &&
           Mathf::Approximately(a->revivalShieldDur, b->revivalShieldDur) &&
           Mathf::Approximately(a->revivalShieldWarningDur, b->revivalShieldWarningDur) &&
           Mathf::Approximately(a->bsStarBonusP, b->bsStarBonusP) &&
           Mathf::Approximately(a->extraRevivalHpP, b->extraRevivalHpP) &&
           Mathf::Approximately(a->usPowerRecoverP, b->usPowerRecoverP);
}

void TrainingAttr::Add(const TrainingAttr* other) {
    if (other == nullptr) return;
    offlineRewardAdd = wrapping::Add(offlineRewardAdd, other->offlineRewardAdd);
    offlineRewardAddP += other->offlineRewardAddP;
}

void TrainingAttr::Clear() {
    offlineRewardAdd = 0;
    offlineRewardAddP = 0.0f;
}
