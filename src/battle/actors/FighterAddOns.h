#pragma once

// The pooled units the player's fighter carries: the drone, the armour ring, the assist satellite ring and
// the shield.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/core/BattleEffect.h"
#include "battle/core/BattleUnitObjects.h"
#include "config/AssistSkillConfig.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

class BattleBullet;
class PlayerAircraft;

// A drone: one of the fighter's emitting parts, following an anchor beside the fighter at its height.
class UAV : public SkyObject, public ISubBattleUnit {
    ENGINE_COMPONENT_DECLARED(UAV)
public:
    float smoothTime = 0.25f;

    // Throws std::logic_error when the owner part's unit is not a player fighter.
    void SetAsEmittingSys(BattleEntity* owner, int32_t esIndex, bool inheritEntityAttr) override;
    void ToRevival() override {}
    void ResetPos();
    void MoveToPosition(float deltaTime);
    PlayerAircraft* ownerPlayer() const { return ownerPlayer_.get(); }
    engine::Transform* anchor() const { return dummyTrans_.get(); }

    void OnOwnerHpMAXChanged() override {}
    void OnOwnerUnitAttrsChanged() override {}
    void OnOwnerEmittingPresetChanged(EmittingPartType) override {}
    void OnOwnerESAttrsChanged(EmittingPartType) override {}
    void OnOwnerSpecialAttrChanged() override {}
    void SetSubBattleUnitActive(bool active) override { SetActive(active); }

    BOOST_DESCRIBE_CLASS(UAV, (SkyObject), (smoothTime), (), ())

private:
    engine::Ptr<PlayerAircraft> ownerPlayer_;
    engine::Ptr<engine::Transform> dummyTrans_;
    engine::Vector3 curVelocity_;
};

// An armour unit whose bullets orbit the fighter and grow back one cool-down after they are spent.
class ArmorSatellite : public BattleUnit, public ISubBattleUnit {
    ENGINE_COMPONENT_DECLARED(ArmorSatellite)
public:
    engine::Ptr<engine::Transform> m_bulletCont;
    std::string m_BulletResName;
    int32_t m_BulletCount = 3;
    float m_Size = 1.0f;
    float m_Speed = 1.0f;
    float m_BulletRenewCd = 10.0f;
    float rotDelta = 300.0f;

    const std::string& bulletResName() const { return m_BulletResName; }
    void SetBulletResName(const std::string& v);
    int32_t bulletCount() const { return m_BulletCount; }
    void SetBulletCount(int32_t v);
    float size() const { return m_Size; }
    void SetSize(float v);
    float speed() const { return m_Speed; }
    void SetSpeed(float v) { m_Speed = v; }
    float bulletRenewCd() const { return m_BulletRenewCd; }
    void SetBulletRenewCd(float v) { m_BulletRenewCd = v; }
    bool isBulletsDirty() const { return isBulletsDirty_; }
    const std::vector<engine::Ptr<BattleBullet>>& bullets() const { return bullets_; }
    const std::vector<float>& cdElapsed() const { return cdElapsed_; }

    void SetBulletProperty(BattleBullet* bullet);
    void ClearBullets();
    void GenerateBullet(int32_t index);
    void RebuildBullets();
    void UpdateState(float deltaTime) override;
    void Clear() override;

    void OnOwnerHpMAXChanged() override {}
    void OnOwnerUnitAttrsChanged() override {}
    void OnOwnerEmittingPresetChanged(EmittingPartType) override {}
    void OnOwnerESAttrsChanged(EmittingPartType) override {}
    void OnOwnerSpecialAttrChanged() override {}
    void SetSubBattleUnitActive(bool active) override;

    BOOST_DESCRIBE_CLASS(ArmorSatellite, (BattleUnit),
                         (m_bulletCont, m_BulletResName, m_BulletCount, m_Size, m_Speed, m_BulletRenewCd,
                          rotDelta),
                         (), ())

protected:
    void Awake() override;

private:
    std::vector<engine::Ptr<BattleBullet>> bullets_;
    std::vector<float> cdElapsed_;
    bool isBulletsDirty_ = true;
};

// The assist satellite: a ring of persistent bullets spun around the fighter.
class Satellite : public BattleExtensionObj {
    ENGINE_COMPONENT_DECLARED(Satellite)
public:
    engine::Ptr<engine::Transform> m_bulletCont;
    int32_t m_BulletCount = 3;
    float m_Size = 1.0f;
    float m_Speed = 1.0f;
    bool m_RotateSatellite = true;
    float rotDelta = 300.0f;

    void SetSatelliteTemplate(const SatelliteConfig* tmpl);
    // A reading error leaves the satellite without a template, with a red log line.
    void SetSatelliteTemplate(const std::string& jsonConfig);
    void CommitSatelliteTemplate();
    const SatelliteConfig* satelliteTmpl() const { return hasTmpl_ ? &satelliteTmpl_ : nullptr; }
    void SetBulletProperty(BattleBullet* bullet);
    void ToRun() override;
    void StopRun() override { isRunning_ = false; }
    bool isRunning() const { return isRunning_; }
    void UpdateState(float deltaTime) override;
    const std::vector<engine::Ptr<BattleBullet>>& bullets() const { return bullets_; }

    BOOST_DESCRIBE_CLASS(Satellite, (BattleExtensionObj),
                         (m_bulletCont, m_BulletCount, m_Size, m_Speed, m_RotateSatellite, rotDelta), (), ())

protected:
    void Awake() override;

private:
    bool isRunning_ = false;
    bool hasTmpl_ = false;
    SatelliteConfig satelliteTmpl_;
    std::vector<engine::Ptr<BattleBullet>> bullets_;
};

// A shield around the fighter whose effect turns into a warning before it expires.
class Shield : public BattleExtensionObj {
    ENGINE_COMPONENT_DECLARED(Shield)
public:
    enum class ShieldType : int32_t { Normal = 1, Revival = 2 };

    engine::Ptr<engine::Collider> m_Collider;
    engine::Ptr<BattleEffect> m_Effect;
    engine::Ptr<BattleEffect> m_WarningEffect;
    ShieldType shieldType = ShieldType::Normal;

    bool isWarningState() const { return isWarningState_; }
    bool isRunning() const { return isRunning_; }
    void ToRun() override;
    void StopRun() override { isRunning_ = false; }
    void ToWarningState();
    void UpdateState(float deltaTime) override;
    void Clear() override;

    BOOST_DESCRIBE_CLASS(Shield, (BattleExtensionObj), (m_Collider, m_Effect, m_WarningEffect), (), ())

protected:
    void Awake() override;
    void CommitActive() override;

private:
    bool isRunning_ = false;
    bool isWarningState_ = false;
};

// Registers the fighter and its add-on units with the engine's component registry.
void RegisterBattleActorTypes();
