#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

#include "battle/actors/PlayerAircraft.h"
#include "config/BattleAttr.h"
#include "engine/core/Event.h"

class BansheeSkillConfig;

// A fighter with two forms that its own pair of active skills switches: in the blood-sucker form every kill
// heals it; in the berserker form it gains attack for the HP it has lost and loses HP every second, never
// below 1.
class BansheeAircraft : public PlayerAircraft {
    ENGINE_COMPONENT_DECLARED(BansheeAircraft)
public:
    enum class FormType : int32_t { BloodSucker = 0, Berserker = 1 };
    using ChangeFormEvent = engine::Event<FormType>;
    static constexpr const char* kReloadTrigger = "Player09Reload";
    static constexpr const char* kTransformTrigger = "Player09Transform";

    ChangeFormEvent onFormChanged;
    float hpLostInterval = 1.0f;

    FormType form() const { return form_; }
    float hpLostTimer() const { return hpLostTimer_; }
    const BattleAttr& skillBattleAttr() const { return skillBattleAttr_; }
    // None without a banshee configuration (also when the fighter's assist skill is of another kind).
    const BansheeSkillConfig* bansheeConfig() const;

    void ResetForm();
    void ChangeForm();

    void UpdateState(float deltaTime) override;
    void Clear() override;
    void InitProperties(const BattleObjectId& objId, const BattleObjectNodePath& nodePath, int32_t unitLevel,
                        const BattleUnitProperty& unitProperty) override;
    void ApplyPrepareDestroyState() override;
    void NotifyHPChanged(BattleEntity* entity, const DamageInfo& damageInfo) override;
    void ReleaseActiveSkill(InternalSkillData* skill) override;
    void Revival(float revivalHpPct) override;
    void OnKillEntity() override;

    // The HP the drain takes from a fighter of this HP maximum each interval; 0 for a rate of 0 or less.
    static int64_t DrainPerInterval(int64_t hpMax, float hpLosePerSec);

    BOOST_DESCRIBE_CLASS(BansheeAircraft, (PlayerAircraft), (hpLostInterval), (), ())

private:
    void SetRootTrigger(const char* name);
    void Drain(float deltaTime);

    FormType form_ = FormType::BloodSucker;
    BattleAttr skillBattleAttr_;
    float hpLostTimer_ = 0.0f;
};
