#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Animator.h"

// Lets the authored events of a walking unit's clips switch bool parameters of an animator.
class ConnectAnimator : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(ConnectAnimator)
public:
    engine::Ptr<engine::Animator> anim;

    void AnimatorParamBoolTrue(const std::string& Param);
    void AnimatorParamBoolFalse(const std::string& Param);

    BOOST_DESCRIBE_CLASS(ConnectAnimator, (engine::MonoBehaviour), (anim), (), ())

protected:
    bool ReceiveMessage(std::string_view method, const std::any& arg) override;
};
