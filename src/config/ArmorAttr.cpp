/*
 * Sums, removes, clears and compares armour values, so a total can be built from several sets. The
 * numbers are added and subtracted one by one, while the kinds are bit flags that are switched on
 * and off without counting how many sets carried them.
 */
#include "config/ArmorAttr.h"

#include "config/Wrapping.h"
#include "engine/math/Mathf.h"

using engine::Mathf;

void ArmorAttr::Add(const ArmorAttr* other) {
    if (other == nullptr) return;
    types = types | other->types;
    forceDodgeProb += other->forceDodgeProb;
    elecApsRate += other->elecApsRate;
    shockAtkRate += other->shockAtkRate;
    satBulletCount = wrapping::Add(satBulletCount, other->satBulletCount);
    satRotSpeed += other->satRotSpeed;
    satSize += other->satSize;
    satBulletRenewCd += other->satBulletRenewCd;
}

void ArmorAttr::Subtract(const ArmorAttr* other) {
    if (other == nullptr) return;
    // Kinds 5 (force field and shock) minus 4 is 5 & ~4 = 1; a kind the total lacks stays off.
    types = types & ~other->types;
    forceDodgeProb -= other->forceDodgeProb;
    elecApsRate -= other->elecApsRate;
    shockAtkRate -= other->shockAtkRate;
    satBulletCount = wrapping::Sub(satBulletCount, other->satBulletCount);
    satRotSpeed -= other->satRotSpeed;
    satSize -= other->satSize;
    satBulletRenewCd -= other->satBulletRenewCd;
}

void ArmorAttr::Clear() { *this = ArmorAttr{}; }

bool ArmorAttr::ContainsType(ArmorType t) const { return (types & t) == t; }

bool ArmorAttr::Equals(const ArmorAttr* a, const ArmorAttr* b) {
    if (a == nullptr || b == nullptr) return a == b;
    // Kinds and count must match exactly; the floats may differ by rounding left over from adding
    // and subtracting.
    return a->types == b->types && a->satBulletCount == b->satBulletCount &&
           Mathf::Approximately(a->forceDodgeProb, b->forceDodgeProb) &&
           Mathf::Approximately(a->elecApsRate, b->elecApsRate) &&
           Mathf::Approximately(a->shockAtkRate, b->shockAtkRate) &&
           Mathf::Approximately(a->satRotSpeed, b->satRotSpeed) &&
           Mathf::Approximately(a->satSize, b->satSize) &&
           Mathf::Approximately(a->satBulletRenewCd, b->satBulletRenewCd);
}
