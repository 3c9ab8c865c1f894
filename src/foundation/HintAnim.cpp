/*
 * Runs an endless tween while enabled; disabling kills it before zeroing the whole local position,
 * or the tween would move the object again.
 */
#include "foundation/HintAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"

namespace Common {

void HintAnim::OnEnable() {
    engine::DOLocalMoveY(transform(), 10.0f, 0.8f)
        ->SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void HintAnim::OnDisable() {
    engine::DOKill(transform());
    transform()->SetLocalPosition(engine::Vector3::zero());
}

}  // namespace Common

ENGINE_COMPONENT_DEFINE(Common::HintAnim)
