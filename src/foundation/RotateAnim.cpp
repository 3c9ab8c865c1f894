/*
 * Starts a rotation tween on the object's transform from the authored fields, and kills it on
 * request.
 */
#include "foundation/RotateAnim.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"

namespace Common {

void RotateAnim::StartRotate() {
    // The draw overwrites animTime, so the authored duration is gone afterwards.
    if (useRandomTime) animTime = engine::Random::Range(minAnimTime, maxAnimTime);
    engine::DORotate(transform(), endRotatetion, animTime, rotateMode)
        ->SetEase(ease)
        .SetLoops(loop)
        .SetDelay(delay)
        .SetRelative(isRelative);
}

void RotateAnim::StopRotate() { engine::DOKill(transform()); }

}  // namespace Common

ENGINE_COMPONENT_DEFINE(Common::RotateAnim)
