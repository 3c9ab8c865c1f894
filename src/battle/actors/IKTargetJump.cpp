/*
 * Moves one foot through a step, with the component's enabled flag as the only step state.
 * TestPosition arms a step by storing the start position, zeroing the phase and enabling the
 * component; Update then advances the phase until it reaches 1, stomps and disables itself. As
 * Update does nothing for a resting foot, TestPosition has to be polled from outside. Reparenting
 * is separate and relies on the first parent being remembered before any change.
 */
#include "battle/actors/IKTargetJump.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

using engine::Transform;
using engine::Vector3;

namespace {

// The small camera shake of one stomp.
constexpr float kShakeDuration = 0.1f;
constexpr float kShakeStrength = 0.05f;
constexpr int32_t kShakeVibrato = 20;
constexpr float kShakeRandomness = 90.0f;

// Searches depth first and returns the first match; the start node itself is not tested.
Transform* FindDescendant(Transform* node, std::string_view name) {
    for (Transform* child : node->children()) {
        if (child->gameObject()->name() == name) return child;
        if (Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void IKTargetJump::RememberOriginalParent() {
    // A flag rather than a null test, because having no parent is a valid original state that must
    // also be kept.
    if (oriParentKnown_) return;
    m_oriparent = transform()->parent();
    oriParentKnown_ = true;
}

void IKTargetJump::Awake() {
    // The body may hand the foot around before the foot itself wakes; the first parent is what counts.
    RememberOriginalParent();
    SetEnabled(false);
    if (engine::ParticleSystem* fx = _StompFX.get()) {
        m_crack = FindDescendant(fx->transform(), kCrackName);
        fx->Stop();
    }
}

void IKTargetJump::ResetParent() {
    RememberOriginalParent();
    Transform* ground = nullptr;
    if (rootNode && rootNode->parent() != nullptr)
        ground = rootNode->parent();
    else if (newParentNode)
        ground = newParentNode.get();
    transform()->SetParent(ground, true);
}

void IKTargetJump::ResetState() {
    RememberOriginalParent();
    transform()->SetParent(m_oriparent.get(), true);
    if (_OriTarget) transform()->SetPosition(_OriTarget->position());
}

void IKTargetJump::TestPosition() {
    if (enabled() || !_OriTarget) return;
    const Vector3 offset = transform()->position() - _OriTarget->position();
    // Tested per axis, not by length: with _MinDistance 0.5 an offset of (0.4, 0.4, 0.4) stays put
    // although it is about 0.69 long.
    if (std::fabs(offset.x) <= _MinDistance && std::fabs(offset.y) <= _MinDistance &&
        std::fabs(offset.z) <= _MinDistance)
        return;
    m_vInitialPosition = transform()->position();
    m_fPhase = 0.0f;
    SetEnabled(true);
    if (engine::AudioSource* sound = _StompSound.get())
        if (sound->clip() != nullptr) sound->PlayOneShot(sound->clipShared());
}

void IKTargetJump::Update() {
    if (!_OriTarget) {
        SetEnabled(false);
        return;
    }
    // The phase runs from 0 to 1, so _Speed is steps per second: at 2 a step takes half a second.
    m_fPhase += engine::Time::deltaTime() * _Speed;
    // The rest point is read again each frame, so the foot lands where the body has carried it by
    // then.
    transform()->SetPosition(
        Vector3::Lerp(m_vInitialPosition, _OriTarget->position(), _FlatCurve.Evaluate(m_fPhase)) +
        Vector3::up() * _UpCurve.Evaluate(m_fPhase));
    if (m_fPhase < 1.0f) return;
    Stomp();
    SetEnabled(false);
}

void IKTargetJump::Stomp() {
    engine::ParticleSystem* fx = _StompFX.get();
    // Without an effect there is no crack and no shake either.
    if (fx == nullptr) return;
    if (newParentNode) fx->transform()->SetParent(newParentNode.get(), true);
    Transform* at = stompFXNode ? stompFXNode.get() : transform();
    fx->transform()->SetPosition(at->position());
    fx->Play();
    // Comes after the effect is placed, since the crack template sits below it and lends the copy
    // its position.
    ShowCrack();
    if (cameraShake)
        if (engine::Camera* cam = engine::Camera::main())
            engine::DOShakePosition(cam->transform(), kShakeDuration, kShakeStrength, kShakeVibrato,
                                    kShakeRandomness, false, true);
}

void IKTargetJump::ShowCrack() {
    Transform* crack = m_crack.get();
    if (crack == nullptr) return;
    engine::GameObject* copy = engine::Instantiate(crack->gameObject(), crack->position(), crack->rotation());
    copy->transform()->SetLocalScale(crack->localScale());
    copy->SetActive(true);
    copy->transform()->SetParent(newParentNode.get(), true);
    engine::SpriteRenderer* sprite = copy->GetComponent<engine::SpriteRenderer>();
    engine::Ptr<engine::GameObject> handle(copy);
    ++cracksFading_;
    // The foot or the copy may be destroyed before the fade ends, so the callback holds handles
    // and checks both.
    engine::Ptr<IKTargetJump> self(this);
    auto done = [handle, self]() {
        if (IKTargetJump* owner = self.get()) --owner->cracksFading_;
        if (engine::GameObject* go = handle.get()) engine::Object::Destroy(go);
    };
    if (sprite == nullptr) {
        // With nothing to fade, the copy just stays for the same total time, 2 + 2 = 4 seconds by
        // default.
        engine::Tweens::DelayedCall(_CrackFadeDelay + _CrackFadeTime, done, false);
        return;
    }
    engine::Ptr<engine::SpriteRenderer> target(sprite);
    engine::Tweens::ToAlpha(
        [target]() { return target ? target->color() : engine::Color(1.0f, 1.0f, 1.0f, 0.0f); },
        [target](engine::Color c) {
            if (target) target->SetColor(c);
        },
        0.0f, _CrackFadeTime)
        ->SetTarget(sprite)
        .SetDelay(_CrackFadeDelay)
        .OnComplete(done);
}

ENGINE_COMPONENT_DEFINE(IKTargetJump)
