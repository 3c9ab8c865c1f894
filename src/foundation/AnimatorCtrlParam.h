#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Animator.h"

namespace Common {

// One animator parameter value as a designer sets it.
struct AnimatorCtrlParam {
    std::string name;
    engine::AnimatorControllerParameterType type = engine::AnimatorControllerParameterType::Float;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    bool boolValue = false;
};
BOOST_DESCRIBE_STRUCT(AnimatorCtrlParam, (), (name, type, floatValue, intValue, boolValue))

// An authored list of animator parameter values, applied in one call.
struct AnimatorCtrlParamList {
    std::vector<AnimatorCtrlParam> m_Parameters;

    const std::vector<AnimatorCtrlParam>& parameters() const { return m_Parameters; }
    void SetParameters(std::vector<AnimatorCtrlParam> parameters) { m_Parameters = std::move(parameters); }
    // Floats, integers and triggers reach the animator; bool parameters are not applied.
    void ApplyToAnimator(engine::Animator* animator) const;
    bool IsValid() const { return !m_Parameters.empty(); }
};
BOOST_DESCRIBE_STRUCT(AnimatorCtrlParamList, (), (m_Parameters))

}  // namespace Common
