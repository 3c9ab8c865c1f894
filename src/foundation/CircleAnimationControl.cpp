#include "foundation/CircleAnimationControl.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"

namespace Common {

namespace {
engine::TweenerPtr Spin(engine::GameObject* panel, float turn, float seconds) {
    if (panel == nullptr) return nullptr;
    engine::TweenerPtr tween = engine::DOLocalRotate(panel->transform(), engine::Vector3(0.0f, 0.0f, turn),
                                                     seconds, engine::RotateMode::FastBeyond360);
    tween->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
    return tween;
}
}  // namespace

void CircleAnimationControl::OnEnable() {
    tween1_ = Spin(circlePanel1.get(), 360.0f, time1);
    tween2_ = Spin(circlePanel2.get(), -360.0f, time2);
}

void CircleAnimationControl::OnDisable() {
    if (tween1_) tween1_->Kill();
    if (tween2_) tween2_->Kill();
    tween1_.reset();
    tween2_.reset();
}

}  // namespace Common

ENGINE_COMPONENT_DEFINE(Common::CircleAnimationControl)
