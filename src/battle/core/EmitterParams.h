#pragma once

// The authored records of a bullet pattern's emitters, stored inside the pattern presets, and the
// enumerations bullets, emitters and emitting systems share. Angles are in degrees, times in seconds,
// distances in battle units and speeds in units per second.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

// The plane bullets travel in: X_AND_Y along their local up axis turning about Z, X_AND_Z along their
// local forward axis turning about Y.
enum class AXIS : int32_t { X_AND_Y = 0, X_AND_Z = 1 };
BOOST_DESCRIBE_ENUM(AXIS, X_AND_Y, X_AND_Z)
enum class LifeWay : int32_t { Unlimited = 0, Time = 1, Travelled = 2 };
BOOST_DESCRIBE_ENUM(LifeWay, Unlimited, Time, Travelled)
// Tested as bits.
enum class BlastTrigger : int32_t { HitTarget = 1, EndOfLife = 2 };
enum class ShiftPattern : int32_t { None = 0, Sin = 1, Custom = 99 };
BOOST_DESCRIBE_ENUM(ShiftPattern, None, Sin, Custom)
enum class TurnSpeedPattern : int32_t { None = 0, Homing = 1, Sin = 2, CustomCurve = 3 };
BOOST_DESCRIBE_ENUM(TurnSpeedPattern, None, Homing, Sin, CustomCurve)
enum class HomingRestrictType : int32_t { None = 0, Range = 1, Time = 2 };
BOOST_DESCRIBE_ENUM(HomingRestrictType, None, Range, Time)
enum class LockTargetPattern : int32_t { Closest = 1, Random = 2, ViaScripting = 3 };
BOOST_DESCRIBE_ENUM(LockTargetPattern, Closest, Random, ViaScripting)

namespace EmitterParams {

struct RangeFloat {
    float min = 0.0f;
    float max = 0.0f;
};
BOOST_DESCRIBE_STRUCT(RangeFloat, (), (min, max))
struct RangeInt {
    int32_t min = 0;
    int32_t max = 0;
};
BOOST_DESCRIBE_STRUCT(RangeInt, (), (min, max))

// The line (0, 1)-(1, 1): a factor that changes nothing over a bullet's life.
inline engine::AnimationCurve FlatCurve() { return engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f); }

struct Base {
    std::string m_emitRoot;
    engine::Ptr<engine::GameObject> m_bulletPrefab;
    std::vector<engine::Ptr<engine::GameObject>> m_bulletPrefabSet;
    int32_t m_bulletNum = 10;  // negative: unlimited; 0 refuses to shoot
    float m_bulletSpeed = 2.0f;
    float m_accelerationSpeed = 0.0f;
    bool m_useMaxSpeed = false;
    float m_maxSpeed = 0.0f;
    bool m_useMinSpeed = false;
    float m_minSpeed = 0.0f;
    float m_releaseDuration = 0.0f;
    LifeWay m_lifeWay = LifeWay::Unlimited;
    float m_lifetime = 1.0f;
    float m_lifeTravelled = 1.0f;
    bool m_speedOverLTEnabled = false;
    engine::AnimationCurve m_speedCurveOverLT = FlatCurve();
    bool m_sizeOverLTEnabled = false;
    engine::AnimationCurve m_sizeCurveOverLT = FlatCurve();
    bool m_colorOverLTEnabled = false;
    engine::Gradient m_colorGradientOverLT;
    bool m_damageOverLTEnabled = false;
    engine::AnimationCurve m_damageCurveOverLT = FlatCurve();
};
BOOST_DESCRIBE_STRUCT(Base, (),
                      (m_emitRoot, m_bulletPrefab, m_bulletPrefabSet, m_bulletNum, m_bulletSpeed,
                       m_accelerationSpeed, m_useMaxSpeed, m_maxSpeed, m_useMinSpeed, m_minSpeed,
                       m_releaseDuration, m_lifeWay, m_lifetime, m_lifeTravelled, m_speedOverLTEnabled,
                       m_speedCurveOverLT, m_sizeOverLTEnabled, m_sizeCurveOverLT, m_colorOverLTEnabled,
                       m_colorGradientOverLT, m_damageOverLTEnabled, m_damageCurveOverLT))

struct DistParam {
    float m_betweenAngle = 2.0f;
    float m_betweenPos = 0.1f;
};
BOOST_DESCRIBE_STRUCT(DistParam, (), (m_betweenAngle, m_betweenPos))

// The custom curves are carried but add nothing: only Sin patterns add waves.
struct ShiftParam {
    float m_angle = 10.0f;
    ShiftPattern m_anglePattern = ShiftPattern::Sin;
    float m_angleWaveRange = 40.0f;
    float m_angleWaveSpeed = 5.0f;
    bool m_angleSinWaveInverse = false;
    engine::AnimationCurve m_angleCustomCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float m_speed = 0.5f;
    ShiftPattern m_speedPattern = ShiftPattern::Sin;
    float m_speedWaveRange = 1.0f;
    float m_speedWaveSpeed = 5.0f;
    engine::AnimationCurve m_speedCustomCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
};
BOOST_DESCRIBE_STRUCT(ShiftParam, (),
                      (m_angle, m_anglePattern, m_angleWaveRange, m_angleWaveSpeed, m_angleSinWaveInverse,
                       m_angleCustomCurve, m_speed, m_speedPattern, m_speedWaveRange, m_speedWaveSpeed,
                       m_speedCustomCurve))

struct RandomParam {
    RangeFloat m_speedRange{5.0f, 10.0f};
    RangeFloat m_posRange{-0.1f, 0.1f};
    RangeFloat m_angleRange{-2.0f, 2.0f};
    RangeFloat m_delayRange{0.01f, 0.1f};
};
BOOST_DESCRIBE_STRUCT(RandomParam, (), (m_speedRange, m_posRange, m_angleRange, m_delayRange))

// Lock targets are always the closest, whatever the pattern says.
struct AimingParam {
    bool m_aimingPlayer = false;
    bool m_lockTarget = false;
    LockTargetPattern m_lockPattern = LockTargetPattern::Closest;
};
BOOST_DESCRIBE_STRUCT(AimingParam, (), (m_aimingPlayer, m_lockTarget, m_lockPattern))

struct TurnParam {
    float m_accelerationSpeed = 0.0f;  // turn rate, degrees per second
    TurnSpeedPattern m_speedPattern = TurnSpeedPattern::None;
    float m_sinWaveSpeed = 5.0f;
    float m_sinWaveRange = 10.0f;
    bool m_sinWaveInverse = false;
    engine::AnimationCurve m_waveCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float m_homingAngleSpeed = 90.0f;
    HomingRestrictType m_homingRestrictType = HomingRestrictType::None;
    float m_homingRadius = 1.0f;
    float m_homingEscapedRadius = 0.5f;
    float m_homingTime = 3.0f;
};
BOOST_DESCRIBE_STRUCT(TurnParam, (),
                      (m_accelerationSpeed, m_speedPattern, m_sinWaveSpeed, m_sinWaveRange, m_sinWaveInverse,
                       m_waveCurve, m_homingAngleSpeed, m_homingRestrictType, m_homingRadius,
                       m_homingEscapedRadius, m_homingTime))

struct ChainParam {
    engine::Ptr<engine::GameObject> m_linePrefab;         // line of the first segment
    engine::Ptr<engine::GameObject> m_breakedLinePrefab;  // line of later segments
    float m_capOver = 0.1f;                               // extension of the first segment
    engine::Ptr<engine::GameObject> m_refractEffectPrefab;
};
BOOST_DESCRIBE_STRUCT(ChainParam, (), (m_linePrefab, m_breakedLinePrefab, m_capOver, m_refractEffectPrefab))

struct RestrictionParam {
    bool m_allInLine = false;
    bool m_followEmitter = false;
    bool m_targetedLaser = false;
};
BOOST_DESCRIBE_STRUCT(RestrictionParam, (), (m_allInLine, m_followEmitter, m_targetedLaser))

struct WarningParam {
    bool m_warningAlways = false;
    float m_timePoint = 2.0f;  // remaining time before a shot at which the warning starts
    float m_duration = 1.8f;
    engine::Ptr<engine::GameObject> m_effectPrefab;
};
BOOST_DESCRIBE_STRUCT(WarningParam, (), (m_warningAlways, m_timePoint, m_duration, m_effectPrefab))

struct Param : Base {
    float m_angle = 180.0f;
    float m_pos = 0.0f;
    float m_betweenDelay = 0.1f;
    bool m_useShift = false;
    ShiftParam m_shiftParam;
    bool m_multiWay = false;
    int32_t m_wayNum = 2;
    DistParam m_distParam;
    bool m_atRandom = false;
    RandomParam m_randomParam;
    bool m_aimTarget = false;
    AimingParam m_aimingParam;
    bool m_useTurn = false;
    TurnParam m_turnParam;
    bool m_linkBullets = false;
    ChainParam m_chainParam;
    bool m_useRestriction = false;
    RestrictionParam m_restrictionParam;
    bool m_useWarning = false;
    WarningParam m_warningParam;

    // The count with a negative (unlimited) one read as the 32-bit maximum.
    int32_t bulletNum() const { return m_bulletNum < 0 ? std::numeric_limits<int32_t>::max() : m_bulletNum; }
};
BOOST_DESCRIBE_STRUCT(Param, (Base),
                      (m_angle, m_pos, m_betweenDelay, m_useShift, m_shiftParam, m_multiWay, m_wayNum,
                       m_distParam, m_atRandom, m_randomParam, m_aimTarget, m_aimingParam, m_useTurn,
                       m_turnParam, m_linkBullets, m_chainParam, m_useRestriction, m_restrictionParam,
                       m_useWarning, m_warningParam))

}  // namespace EmitterParams

// One entry of a pattern's queue: an emitter and the pause after it has fired.
struct EmitterQueue {
    EmitterParams::Param m_emitParam;
    float m_afterDelay = 0.0f;
};
BOOST_DESCRIBE_STRUCT(EmitterQueue, (), (m_emitParam, m_afterDelay))
