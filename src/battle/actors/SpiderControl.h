#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/actors/IKTargetJump.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// The body of a walking unit: carries the group of its feet's rest points along, a little ahead of its
// motion, and lets one foot at a time test whether it must step. Reused by the unit pool: release freezes
// it and puts the feet back under their first parents; enabling it hands the feet to the ground again.
class SpiderControl : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(SpiderControl)
public:
    // How long the rest points take to catch up with the body.
    static constexpr float kTargetsSmoothTime = 0.25f;

    engine::Ptr<engine::Transform> _Targets;
    engine::Ptr<engine::Transform> rootNode;
    float _ShiftFactor = 0.0f;
    float _MoveSpeed = 0.0f;
    float _TurnSpeed = 0.0f;
    std::vector<engine::Ptr<IKTargetJump>> _LimbEffectors;
    float _EffectorJumpInterval = 0.1f;
    float _EffectorJumpSpeed = 1.0f;
    bool _EnablePlayerInput = false;
    bool enableAutoMove = false;

    bool resetTargetTriger = false;
    engine::Vector3 m_vLastPosition;
    engine::Ptr<engine::Transform> m_CoTransform;
    engine::Vector3 m_vRefTargetPos;
    float m_fEffectorPhase = 0.0f;
    int32_t m_nCurrentEffector = 0;
    engine::Vector3 m_localForward;
    engine::Vector3 m_oriPosition;

    void ResetTargets();
    void PrepareMove();
    void OnRootParentChanged();
    void OnRelease();

    BOOST_DESCRIBE_CLASS(SpiderControl, (engine::MonoBehaviour),
                         (_Targets, rootNode, _ShiftFactor, _MoveSpeed, _TurnSpeed, _LimbEffectors,
                          _EffectorJumpInterval, _EffectorJumpSpeed, _EnablePlayerInput, enableAutoMove),
                         (), ())

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool ReceiveMessage(std::string_view method, const std::any& arg) override;
};

// Registers the leg rig's component types (the IK chain, the feet, the body and its mechanics) so unit
// templates can author them.
void RegisterLegRigTypes();
