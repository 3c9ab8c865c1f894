#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

#include "config/IBattleAttr.h"

// The emitting parts of a fighter or unit, by which equipment, attributes and bullet patterns are keyed.
enum class EmittingPartType : int32_t {
    Main = 0,
    Sub = 1,
    Assist = 2,
    Missile = 3,
    Unused = 4,
    UAV_L = 5,
    UAV_R = 6,
    Armor = 7,
    UltimateLaser = 8,
    UltimateBomb = 9,
    ActiveSkill = 10,
    FighterPlugin = 11,
    TransformedPlugin = 12,
};

// The attribute set of an emitting system and of the bullets it fires. Like the unit sets it is summed
// into running totals, so Subtract undoes Add for every number; the bullet template choice and the
// damage-over-time flag are the exceptions (see Add and Subtract).
class EmitAttr : public IBattleAttr {
public:
    float bulletSpeed = 0.0f;
    float bulletSpeedP = 0.0f;
    float firingInt = 0.0f;      // addend to the delay between shots
    float firingIntRate = 0.0f;  // the delay becomes (firingInt + delay) / (1 + firingIntRate)
    float emitterInt = 0.0f;
    float emitterIntRate = 0.0f;
    int32_t bulletNum = 0;
    float bulletNumP = 0.0f;
    int32_t bulletWayNum = 0;
    float bulletWayNumP = 0.0f;
    int32_t bulletPrefabIdx = 0;  // 0 or less: the emitter's own bullet; N: its N-th alternative
    int32_t bulletPrefabIdxPrio = 0;
    float bulletLifeValue = 0.0f;
    float seekDis = 0.0f;
    float fireEffectDur = 0.0f;
    bool dot = false;
    float dotCooldown = 0.0f;
    float refractProb = 0.0f;
    int32_t refractCount = 0;
    float refractDis = 0.0f;
    float bulletPierceProb = 0.0f;
    int32_t bulletPierceCount = 0;
    float bullet2PierceProb = 0.0f;
    int32_t bullet2PierceCount = 0;
    float atkOtherBulletProb = 0.0f;
    float bulletBlastProb = 0.0f;

    float dBulletSpeed() const { return bulletSpeed; }
    void SetDBulletSpeed(float v) { bulletSpeed = v; }
    float dBulletSpeedP() const { return bulletSpeedP; }
    void SetDBulletSpeedP(float v) { bulletSpeedP = v; }
    float dFiringInt() const { return firingInt; }
    void SetDFiringInt(float v) { firingInt = v; }
    float dFiringIntRate() const { return firingIntRate; }
    void SetDFiringIntRate(float v) { firingIntRate = v; }
    float dEmitterInt() const { return emitterInt; }
    void SetDEmitterInt(float v) { emitterInt = v; }
    float dEmitterIntRate() const { return emitterIntRate; }
    void SetDEmitterIntRate(float v) { emitterIntRate = v; }
    int32_t dBulletNum() const { return bulletNum; }
    void SetDBulletNum(int32_t v) { bulletNum = v; }
    float dBulletNumP() const { return bulletNumP; }
    void SetDBulletNumP(float v) { bulletNumP = v; }
    int32_t dBulletWayNum() const { return bulletWayNum; }
    void SetDBulletWayNum(int32_t v) { bulletWayNum = v; }
    float dBulletWayNumP() const { return bulletWayNumP; }
    void SetDBulletWayNumP(float v) { bulletWayNumP = v; }

    // The other set's template wins when this set's index is below the other's priority (index against
    // priority, as the stored tables are tuned).
    void Add(const EmitAttr* other);
    // A removed set whose priority reaches this set's index resets the choice to 0, even when the choice
    // came from another set; a removed damage-over-time set switches dot off.
    void Subtract(const EmitAttr* other);
    void Add(const IBattleAttr* other) override;
    void Subtract(const IBattleAttr* other) override;
    void Clear() override;

    // Every field is stored as it is used: no conversion either way.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

    bool Equals(const EmitAttr* other) const { return Equals(this, other); }
    static bool Equals(const EmitAttr* a, const EmitAttr* b);
    friend bool operator==(const EmitAttr& a, const EmitAttr& b) { return Equals(&a, &b); }
};
BOOST_DESCRIBE_STRUCT(EmitAttr, (),
                      (bulletSpeed, bulletSpeedP, firingInt, firingIntRate, emitterInt, emitterIntRate,
                       bulletNum, bulletNumP, bulletWayNum, bulletWayNumP, bulletPrefabIdx,
                       bulletPrefabIdxPrio, bulletLifeValue, seekDis, fireEffectDur, dot, dotCooldown,
                       refractProb, refractCount, refractDis, bulletPierceProb, bulletPierceCount,
                       bullet2PierceProb, bullet2PierceCount, atkOtherBulletProb, bulletBlastProb))
