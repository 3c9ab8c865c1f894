#pragma once

#include <boost/describe/class.hpp>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

// A walking unit's foot target (the goal of one leg's IK chain). It stays where it was put down until the
// body has carried its rest point too far away, then steps: it lifts, travels along the authored curves to
// the rest point and stomps (effect, a fading crack decal, optionally a small camera shake). The
// component is enabled exactly while a step runs.
class IKTargetJump : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(IKTargetJump)
public:
    static constexpr const char* kCrackName = "Crack";

    engine::Ptr<engine::Transform> _OriTarget;
    float _Speed = 1.0f;
    float _MinDistance = 0.0f;
    float _CrackFadeTime = 2.0f;
    float _CrackFadeDelay = 2.0f;
    bool cameraShake = false;
    engine::AnimationCurve _FlatCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve _UpCurve;
    engine::Ptr<engine::AudioSource> _StompSound;
    engine::Ptr<engine::ParticleSystem> _StompFX;
    engine::Ptr<engine::Transform> stompFXNode;
    engine::Ptr<engine::Transform> newParentNode;
    engine::Ptr<engine::Transform> rootNode;

    engine::Vector3 m_vInitialPosition;
    float m_fPhase = 0.0f;
    engine::Ptr<engine::Transform> m_crack;
    engine::Ptr<engine::Transform> m_oriparent;

    void SetRootNode(engine::Transform* node) { rootNode = node; }
    // Back under the parent the foot had when it was made, at its rest point.
    void ResetState();
    // Hands the foot to the ground the unit stands on: the root node's parent, else `newParentNode`.
    void ResetParent();
    // Starts a step when the foot has drifted more than `_MinDistance` from its rest point on any axis.
    void TestPosition();
    bool IsStepping() const { return enabled(); }
    // The crack copies left by stomps that have not faded out yet.
    int32_t CracksFading() const { return cracksFading_; }

    BOOST_DESCRIBE_CLASS(IKTargetJump, (engine::MonoBehaviour),
                         (_OriTarget, _Speed, _MinDistance, _CrackFadeTime, _CrackFadeDelay, cameraShake,
                          _FlatCurve, _UpCurve, _StompSound, _StompFX, stompFXNode, newParentNode, rootNode),
                         (), ())

protected:
    void Awake() override;
    void Update() override;

private:
    void RememberOriginalParent();
    void Stomp();
    void ShowCrack();

    bool oriParentKnown_ = false;
    int32_t cracksFading_ = 0;
};
