/*
 * Plays one damage number from spawn to finish. Play restores the state left by the last run,
 * styles the label, places and scatters it, then builds one tween sequence that pops, holds, rises
 * and fades. When the sequence completes, the label is hidden and the caller's end action receives
 * the component, so the same object can be played again. Meanwhile Update keeps turning the text
 * to the camera that Play stored.
 */
#include "battle/actors/BattleDamageText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/text/Number.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

using engine::Vector3;

// Keeps the authored scale, because the pop tween drives the scale from zero and Reset needs a
// value to return to.
void BattleDamageText::Awake() { oriScale = transform()->localScale(); }

void BattleDamageText::Reset() {
    engine::StyledText* label = text.get();
    if (label != nullptr) label->SetEnabled(true);
    transform()->SetLocalPosition(Vector3::zero());
    transform()->SetLocalScale(oriScale);
    if (label != nullptr) label->SetAlpha(1.0f);
}

void BattleDamageText::FaceCamera() {
    const engine::Camera* cam = faceCamera.get();
    if (cam == nullptr) return;
    // Copying the camera's whole rotation keeps the text parallel to the screen, roll included.
    transform()->SetForward(cam->transform()->forward());
    transform()->SetRotation(cam->transform()->rotation());
}

void BattleDamageText::Play(const Vector3& pos, float number, bool isCrit, engine::Camera* faceCam,
                            EndAction endAction) {
    faceCamera = faceCam;
    // Has to run before the tweens are built: the pop ends at whatever scale the transform has
    // then, and the last fade left alpha at 0.
    Reset();
    engine::StyledText* label = text.get();
    if (label != nullptr) {
        const std::string value = engine::FloatToString(number);
        if (isCrit) {
            label->SetFontSize(kCritFontSize);
            label->SetColorGradient(critColor);
            label->SetText("<sprite=0>" + value);
            label->SetSortingOrder(kCritSortingOrder);
        } else {
            label->SetFontSize(kNormalFontSize);
            label->SetColorGradient(normalColor);
            label->SetText(value);
            label->SetSortingOrder(kNormalSortingOrder);
        }
        label->SetEnableVertexGradient(true);
    }
    transform()->SetPosition(pos);
    SetRandomOffset();
    // Taken after the random offset, so the number rises straight along its own up axis from where
    // it really stands.
    const Vector3 endPoint = transform()->position() + transform()->up() * kRiseDistance;

    engine::Transform* t = transform();
    engine::SequencePtr sequence = engine::Tweens::Sequence();
    sequence->SetTarget(gameObject());
    // From() makes zero the start and the current scale the end.
    sequence->Append(
        engine::DOScale(t, Vector3::zero(), kPopDuration)->From().SetEase(engine::Ease::OutBack));
    // Timeline: the pop ends at 0.25 s, the hold at 0.65 s, the rise and fade at 0.95 s.
    sequence->AppendInterval(kHoldDuration);
    sequence->Append(engine::DOMove(t, endPoint, kRiseDuration)->SetEase(engine::Ease::OutSine));
    if (label != nullptr) {
        engine::Ptr<engine::StyledText> held(label);
        engine::TweenerPtr fade = engine::Tweens::To([held] { return held ? held->alpha() : 0.0f; },
                                                     [held](float a) {
                                                         if (held) held->SetAlpha(a);
                                                     },
                                                     0.0f, kRiseDuration);
        fade->SetTarget(label).SetEase(engine::Ease::OutSine);
        // Join starts the fade together with the rise appended just before it.
        sequence->Join(fade);
    }
    engine::Ptr<BattleDamageText> self(this);
    // The end action is skipped if the component is gone by then. The label is hidden before the
    // call, so an end action that calls Play again gets a visible label.
    sequence->OnComplete([self, endAction = std::move(endAction)] {
        BattleDamageText* me = self.get();
        if (me == nullptr) return;
        if (engine::StyledText* l = me->text.get()) l->SetEnabled(false);
        if (endAction) endAction(me);
    });
}

void BattleDamageText::SetRandomOffset() {
    engine::Transform* t = transform();
    // Two separate draws along the text's own axes: with the default range of 0.2 the number lands
    // within a square of 0.4 by 0.4 around the hit position.
    t->SetPosition(t->position() + t->right() * engine::Random::Range(-offsetRange, offsetRange));
    t->SetPosition(t->position() + t->up() * engine::Random::Range(-offsetRange, offsetRange));
}

void BattleDamageText::Update() {
    if (enableTest && engine::Input::GetMouseButtonDown(0))
        Play(transform()->position(), kTestNumber, true, engine::Camera::main(), nullptr);
    // Turned to its camera every frame, so a number stays readable while the camera moves.
    FaceCamera();
}

ENGINE_COMPONENT_DEFINE(BattleDamageText)
