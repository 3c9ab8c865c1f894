#pragma once

#include <boost/describe/class.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/AnimationClip.h"

// Four animated numbers.
struct AnimatableValue {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AnimatableValue, (), (x, y, z, w))

// Numbers a screen's clip animates for the screen to read (the settlement's reveal and fills). Clip
// curves write "valueA" .. "valueD" and "valobjX.x" .. "valobjW.w"; the component raises
// `onApplyAnimationProperties` each time the animation has applied its values, and when a clip's event
// calls its "ShowRewardItem".
class AnimatableComponent : public engine::MonoBehaviour, public engine::IAnimatedProperties {
    ENGINE_COMPONENT_DECLARED(AnimatableComponent)
public:
    float valueA = 0.0f;
    float valueB = 0.0f;
    float valueC = 0.0f;
    float valueD = 0.0f;
    AnimatableValue valobjX;
    AnimatableValue valobjY;
    AnimatableValue valobjZ;
    AnimatableValue valobjW;

    engine::Event<> onApplyAnimationProperties;

    bool SetAnimatedProperty(std::string_view property, float value) override;
    void OnDidApplyAnimationProperties() override { onApplyAnimationProperties.Invoke(); }
    void ShowRewardItem() { onApplyAnimationProperties.Invoke(); }
    bool ReceiveMessage(std::string_view method, const std::any& arg) override;

    BOOST_DESCRIBE_CLASS(AnimatableComponent, (engine::MonoBehaviour),
                         (valueA, valueB, valueC, valueD, valobjX, valobjY, valobjZ, valobjW), (), ())
};
