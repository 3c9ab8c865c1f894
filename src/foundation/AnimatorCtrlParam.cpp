/*
 * Pushes an authored parameter list into an animator in list order, so of two entries with the
 * same name and type the later is applied last. A null or destroyed animator is left alone without
 * an error.
 */
#include "foundation/AnimatorCtrlParam.h"

namespace Common {

void AnimatorCtrlParamList::ApplyToAnimator(engine::Animator* animator) const {
    if (!engine::IsAlive(animator)) return;
    for (const AnimatorCtrlParam& p : m_Parameters) {
        switch (p.type) {
            case engine::AnimatorControllerParameterType::Float:
                animator->SetFloat(p.name, p.floatValue);
                break;
            case engine::AnimatorControllerParameterType::Int:
                animator->SetInteger(p.name, p.intValue);
                break;
            case engine::AnimatorControllerParameterType::Trigger:
                animator->SetTrigger(p.name);
                break;
            default:
                break;
        }
    }
}

}  // namespace Common
