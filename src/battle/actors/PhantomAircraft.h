#pragma once

#include <boost/describe/class.hpp>

#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/SubUnitAttrsData.h"
#include "battle/core/BattleSeams.h"
#include "config/AssistSkillConfig.h"
#include "config/BattleAttr.h"

// The temporary mirror copy the phantom skill spawns: it stands opposite its owner across the middle of the
// screen, banks the other way, fires the owner's bullet patterns with inherited attributes and a damage
// ratio of its own, and is destroyed once its lifetime of battling time is over.
class PhantomAircraft : public PlayerAircraft, public ISubBattleUnit {
    ENGINE_COMPONENT_DECLARED(PhantomAircraft)
public:
    // Depth of the screen point whose x is the mirror line.
    static constexpr float kMirrorDepth = 10.0f;

    // `skillConfig` none: the skill's defaults, with a log line.
    void InitAircraft(PlayerAircraft* owner, const PhantomSkillConfig* skillConfig);
    void PositionThis();

    PlayerAircraft* owner() const { return owner_.get(); }
    float timer() const { return timer_; }
    float duration() const { return duration_; }
    const BattleAttr& phantomBattleAttr() const { return phantomBattleAttr_; }
    const Veltrane::Data::SubUnitAttrsData& attrsData() const { return attrsData_; }

    void UpdateState(float deltaTime) override;
    void Clear() override;
    // Unlike its owner, the phantom dies without asking for revival.
    void ToRevival() override;

    // ISubBattleUnit
    void OnOwnerHpMAXChanged() override {}
    void OnOwnerUnitAttrsChanged() override;
    void OnOwnerEmittingPresetChanged(EmittingPartType partType) override;
    void OnOwnerESAttrsChanged(EmittingPartType partType) override;
    void OnOwnerSpecialAttrChanged() override;
    void SetSubBattleUnitActive(bool active) override;

    BOOST_DESCRIBE_CLASS(PhantomAircraft, (PlayerAircraft), (), (), ())

private:
    engine::Ptr<PlayerAircraft> owner_;
    engine::Ptr<engine::Transform> ownerTransform;
    engine::Ptr<engine::Transform> ownerMRTransform;
    PhantomSkillConfig skillConfig;
    float timer_ = 0.0f;
    float duration_ = 0.0f;
    Veltrane::Data::SubUnitAttrsData attrsData_;
    BattleAttr phantomBattleAttr_;
};
