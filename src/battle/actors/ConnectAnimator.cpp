/*
 * Turns two messages, matched by method name, into SetBool calls on the assigned animator, and
 * passes other names to the base class.
 */
#include "battle/actors/ConnectAnimator.h"

void ConnectAnimator::AnimatorParamBoolTrue(const std::string& Param) {
    if (engine::Animator* a = anim.get()) a->SetBool(Param, true);
}

void ConnectAnimator::AnimatorParamBoolFalse(const std::string& Param) {
    if (engine::Animator* a = anim.get()) a->SetBool(Param, false);
}

bool ConnectAnimator::ReceiveMessage(std::string_view method, const std::any& arg) {
    const bool on = method == "AnimatorParamBoolTrue";
    if (!on && method != "AnimatorParamBoolFalse") return MonoBehaviour::ReceiveMessage(method, arg);
    // The pointer form of any_cast gives null for another type instead of throwing; the message
    // then still counts as handled.
    const std::string* param = std::any_cast<std::string>(&arg);
    const std::string name = param != nullptr ? *param : std::string();
    if (on)
        AnimatorParamBoolTrue(name);
    else
        AnimatorParamBoolFalse(name);
    return true;
}

ENGINE_COMPONENT_DEFINE(ConnectAnimator)
