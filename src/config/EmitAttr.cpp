/*
 * Sums, removes, resets and compares emitter attribute sets, so that a running total can be kept
 * while contributing sets come and go. Add and Subtract walk the same fields and mirror each other
 * for the numbers, while the bullet template and dot follow rules of their own that depend on the
 * order of the calls. The overloads taking the base interface narrow the pointer and forward to
 * the typed ones. A new field needs its line in Add, Subtract, Clear and Equals alike, or totals
 * and comparisons drift apart.
 */
#include "config/EmitAttr.h"

#include "config/Wrapping.h"
#include "engine/math/Mathf.h"

using engine::Mathf;

// A null set contributes nothing, and the IBattleAttr overload relies on that. Float fields are
// plain sums, so a later Subtract restores them only up to rounding.
void EmitAttr::Add(const EmitAttr* other) {
    if (other == nullptr) return;
    bulletSpeed += other->bulletSpeed;
    bulletSpeedP += other->bulletSpeedP;
    firingInt += other->firingInt;
    // Rates add up rather than compound: two sets of 0.25 give 0.5, and with no addend a delay of
    // 3 becomes 3 / 1.5 = 2.
    firingIntRate += other->firingIntRate;
    emitterInt += other->emitterInt;
    emitterIntRate += other->emitterIntRate;
    // Counts go through the wrapping helpers because signed overflow is undefined in C++; the
    // matching Sub in Subtract brings the count back.
    bulletNum = wrapping::Add(bulletNum, other->bulletNum);
    bulletNumP += other->bulletNumP;
    bulletWayNum = wrapping::Add(bulletWayNum, other->bulletWayNum);
    bulletWayNumP += other->bulletWayNumP;
    // The comparison is strict, so a set left at its defaults (priority 0) does not displace a
    // choice of 0 or more. Index and priority are taken over together.
    if (bulletPrefabIdx < other->bulletPrefabIdxPrio) {
        bulletPrefabIdx = other->bulletPrefabIdx;
        bulletPrefabIdxPrio = other->bulletPrefabIdxPrio;
    }
    bulletLifeValue += other->bulletLifeValue;
    seekDis += other->seekDis;
    fireEffectDur += other->fireEffectDur;
    dot = dot || other->dot;
    dotCooldown += other->dotCooldown;
    refractProb += other->refractProb;
    refractCount = wrapping::Add(refractCount, other->refractCount);
    refractDis += other->refractDis;
    bulletPierceProb += other->bulletPierceProb;
    bulletPierceCount = wrapping::Add(bulletPierceCount, other->bulletPierceCount);
    bullet2PierceProb += other->bullet2PierceProb;
    bullet2PierceCount = wrapping::Add(bullet2PierceCount, other->bullet2PierceCount);
    atkOtherBulletProb += other->atkOtherBulletProb;
    bulletBlastProb += other->bulletBlastProb;
}

// Expects a set that was added before with the same values; nothing here checks that, and the
// numbers simply go negative otherwise.
void EmitAttr::Subtract(const EmitAttr* other) {
    if (other == nullptr) return;
    bulletSpeed -= other->bulletSpeed;
    bulletSpeedP -= other->bulletSpeedP;
    firingInt -= other->firingInt;
    firingIntRate -= other->firingIntRate;
    emitterInt -= other->emitterInt;
    emitterIntRate -= other->emitterIntRate;
    bulletNum = wrapping::Sub(bulletNum, other->bulletNum);
    bulletNumP -= other->bulletNumP;
    bulletWayNum = wrapping::Sub(bulletWayNum, other->bulletWayNum);
    bulletWayNumP -= other->bulletWayNumP;
    if (other->bulletPrefabIdxPrio >= bulletPrefabIdx) {
        bulletPrefabIdx = 0;
        bulletPrefabIdxPrio = 0;
    }
    bulletLifeValue -= other->bulletLifeValue;
    seekDis -= other->seekDis;
    fireEffectDur -= other->fireEffectDur;
    if (other->dot) dot = false;
    dotCooldown -= other->dotCooldown;
    refractProb -= other->refractProb;
    refractCount = wrapping::Sub(refractCount, other->refractCount);
    refractDis -= other->refractDis;
    bulletPierceProb -= other->bulletPierceProb;
    bulletPierceCount = wrapping::Sub(bulletPierceCount, other->bulletPierceCount);
    bullet2PierceProb -= other->bullet2PierceProb;
    bullet2PierceCount = wrapping::Sub(bullet2PierceCount, other->bullet2PierceCount);
    atkOtherBulletProb -= other->atkOtherBulletProb;
    bulletBlastProb -= other->bulletBlastProb;
}

// The cast yields null for a null pointer and for a set of another kind, so both end as a no-op in
// the typed overload. The argument's static type picks that overload, so this does not call
// itself.
void EmitAttr::Add(const IBattleAttr* other) { Add(dynamic_cast<const EmitAttr*>(other)); }
void EmitAttr::Subtract(const IBattleAttr* other) { Subtract(dynamic_cast<const EmitAttr*>(other)); }

// Restores the same values the member initialisers give, so a cleared set equals a newly made one.
void EmitAttr::Clear() {
    bulletSpeed = 0.0f;
    bulletSpeedP = 0.0f;
    firingInt = 0.0f;
    firingIntRate = 0.0f;
    emitterInt = 0.0f;
    emitterIntRate = 0.0f;
    bulletNum = 0;
    bulletNumP = 0.0f;
    bulletWayNum = 0;
    bulletWayNumP = 0.0f;
    bulletPrefabIdx = 0;
    bulletPrefabIdxPrio = 0;
    bulletLifeValue = 0.0f;
    seekDis = 0.0f;
    fireEffectDur = 0.0f;
    dot = false;
    dotCooldown = 0.0f;
    refractProb = 0.0f;
    refractCount = 0;
    refractDis = 0.0f;
    bulletPierceProb = 0.0f;
    bulletPierceCount = 0;
    bullet2PierceProb = 0.0f;
    bullet2PierceCount = 0;
    atkOtherBulletProb = 0.0f;
    bulletBlastProb = 0.0f;
}

// Floats match within the tolerance of Mathf::Approximately, integers and dot exactly. A tolerance
// is not transitive, so this equality does not suit hashed or sorted keys.
bool EmitAttr::Equals(const EmitAttr* a, const EmitAttr* b) {
    // Two nulls are equal; a null and a set are not.
    if (a == nullptr || b == nullptr) return a == b;
    return Mathf::Approximately(a->bulletSpeed, b->bulletSpeed) &&
           Mathf::Approximately(a->bulletSpeedP, b->bulletSpeedP) &&
           Mathf::Approximately(a->firingInt, b->firingInt) &&
           Mathf::Approximately(a->firingIntRate, b->firingIntRate) &&
           Mathf::Approximately(a->emitterInt, b->emitterInt) &&
           Mathf::Approximately(a->emitterIntRate, b->emitterIntRate) && a->bulletNum == b->bulletNum &&
           Mathf::Approximately(a->bulletNumP, b->bulletNumP) && a->bulletWayNum == b->bulletWayNum &&
           Mathf::Approximately(a->bulletWayNumP, b->bulletWayNumP) &&
           a->bulletPrefabIdx == b->bulletPrefabIdx && a->bulletPrefabIdxPrio == b->bulletPrefabIdxPrio &&
           Mathf::Approximately(a->bulletLifeValue, b->bulletLifeValue) &&
           Mathf::Approximately(a->seekDis, b->seekDis) &&
           Mathf::Approximately(a->fireEffectDur, b->fireEffectDur) && a->dot == b->dot &&
           Mathf::Approximately(a->dotCooldown, b->dotCooldown) &&
           Mathf::Approximately(a->refractProb, b->refractProb) && a->refractCount == b->refractCount &&
           Mathf::Approximately(a->refractDis, b->refractDis) &&
           Mathf::Approximately(a->bulletPierceProb, b->bulletPierceProb) &&
           a->bulletPierceCount == b->bulletPierceCount &&
           Mathf::Approximately(a->bullet2PierceProb, b->bullet2PierceProb) &&
           a->bullet2PierceCount == b->bullet2PierceCount &&
           Mathf::Approximately(a->atkOtherBulletProb, b->atkOtherBulletProb) &&
           Mathf::Approximately(a->bulletBlastProb, b->bulletBlastProb);
}
