/*
 * Drives a walking body and the timing of its feet. Each frame the body may move by itself or by
 * player input, then the rest-point group is eased toward a point ahead of it, and at set
 * intervals the next foot in turn tests its position. OnRelease stops all of this through
 * resetTargetTriger, and OnEnable starts it again.
 */
#include "battle/actors/SpiderControl.h"

#include "battle/actors/ConnectAnimator.h"
#include "battle/actors/IKResolver.h"
#include "battle/actors/SpiderHydraulicController.h"
#include "battle/actors/SpiderMoveAdjustor.h"
#include "engine/assets/ComponentFields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ChangeParentEventListener.h"

using engine::Vector3;

void SpiderControl::Start() {
    // The callbacks reach the body through this handle and do nothing once it yields null.
    engine::Ptr<SpiderControl> self(this);
    for (const auto& foot : _LimbEffectors) {
        IKTargetJump* f = foot.get();
        if (f == nullptr) continue;
        f->_Speed = _EffectorJumpSpeed;
        if (engine::Transform* root = rootNode.get()) {
            auto* listener = root->gameObject()->AddComponent<Common::ChangeParentEventListener>();
            listener->OnParentChanged = [self]() {
                if (SpiderControl* body = self.get()) body->OnRootParentChanged();
            };
            f->SetRootNode(root);
        }
        f->ResetParent();
    }
    m_oriPosition = transform()->localPosition();
    m_CoTransform = transform();
    m_vLastPosition = transform()->position();
}

void SpiderControl::ResetTargets() {
    if (_Targets) _Targets->SetLocalPosition(Vector3::zero());
    // Forgets motion made outside Update. Otherwise a jump to a new spawn place would count as one
    // frame's movement and throw the rest points far ahead.
    m_vLastPosition = transform()->position();
    for (const auto& foot : _LimbEffectors)
        if (IKTargetJump* f = foot.get()) f->ResetState();
}

void SpiderControl::PrepareMove() {
    for (const auto& foot : _LimbEffectors)
        if (IKTargetJump* f = foot.get()) f->ResetParent();
}

void SpiderControl::OnEnable() {
    // Lets Update run again. The feet are reset first and only then given their walking parent by
    // PrepareMove.
    resetTargetTriger = false;
    ResetTargets();
    PrepareMove();
}

void SpiderControl::OnRelease() {
    // Update returns at once from here until the next OnEnable.
    resetTargetTriger = true;
    ResetTargets();
    transform()->SetLocalPosition(m_oriPosition);
}

void SpiderControl::OnRootParentChanged() { PrepareMove(); }

void SpiderControl::OnDestroy() {
    // The feet's objects are destroyed one by one because, while walking, they may hang under a
    // parent outside the body and would not go with it.
    for (auto it = _LimbEffectors.rbegin(); it != _LimbEffectors.rend(); ++it)
        if (IKTargetJump* f = it->get()) engine::Object::Destroy(f->gameObject());
}

bool SpiderControl::ReceiveMessage(std::string_view method, const std::any& arg) {
    if (method == "OnRelease") {
        OnRelease();
        return true;
    }
    return MonoBehaviour::ReceiveMessage(method, arg);
}

void SpiderControl::Update() {
    if (resetTargetTriger) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* body = transform();
    if (enableAutoMove) {
        // The body's forward axis in its own space is (0, 0, 1), and it is added to the local
        // position, so this step runs along the parent's z axis whatever way the body is turned. A
        // negative _MoveSpeed walks it backward.
        m_localForward = body->InverseTransformDirection(body->forward());
        body->SetLocalPosition(body->localPosition() + m_localForward * _MoveSpeed * dt);
    }
    if (_EnablePlayerInput) {
        body->SetPosition(body->position() + (body->forward() * engine::Input::GetAxis("Vertical") +
                                              body->right() * engine::Input::GetAxis("Horizontal")) *
                                                 dt * _MoveSpeed);
        body->SetLocalEulerAngles(body->localEulerAngles() +
                                  Vector3::up() * engine::Input::GetAxis("LookHorizontal") * dt * _TurnSpeed);
    }
    const Vector3 position = body->position();
    // The goal leads the body by this frame's movement times _ShiftFactor: a move of 0.1 with a
    // factor of 5 aims 0.5 ahead. A body at rest has no lead. m_vRefTargetPos carries the damping
    // velocity from frame to frame.
    if (engine::Transform* targets = _Targets.get())
        targets->SetPosition(
            Vector3::SmoothDamp(targets->position(), position + (position - m_vLastPosition) * _ShiftFactor,
                                m_vRefTargetPos, kTargetsSmoothTime, engine::Mathf::Infinity, dt));
    // Stored only after the lead is worked out, which needs the previous frame's position.
    m_vLastPosition = position;

    // Also keeps the modulo below from dividing by zero.
    if (_LimbEffectors.empty()) return;
    // The phase counts in intervals: at 0.1 s and frames of 0.04 s it goes 0.4, 0.8, 1.2, so a
    // foot gets its turn on the third frame. The excess is dropped, and at most one foot tests per
    // frame.
    m_fEffectorPhase += dt / _EffectorJumpInterval;
    if (m_fEffectorPhase < 1.0f) return;
    m_fEffectorPhase = 0.0f;
    // Advances before use, so with four feet the first round goes 1, 2, 3, 0. An empty slot still
    // uses up its turn.
    m_nCurrentEffector = (m_nCurrentEffector + 1) % static_cast<int32_t>(_LimbEffectors.size());
    if (IKTargetJump* f = _LimbEffectors[static_cast<size_t>(m_nCurrentEffector)].get()) f->TestPosition();
}

void RegisterLegRigTypes() {
    engine::RegisterComponentType<IKResolver>();
    engine::RegisterComponentType<IKTargetJump>();
    engine::RegisterComponentType<SpiderControl>();
    engine::RegisterComponentType<SpiderHydraulicController>();
    engine::RegisterComponentType<SpiderMoveAdjustor>();
    engine::RegisterComponentType<ConnectAnimator>();
    // The feet author their stomp sound and the crack decal its sprite.
    engine::AttachComponentFieldReader<engine::AudioSource>();
    engine::AttachComponentFieldReader<engine::SpriteRenderer>();
}

ENGINE_COMPONENT_DEFINE(SpiderControl)
