#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweener.h"

namespace Common {

// Two panels that turn for ever while enabled: the first a full turn every 20 s, the second back the other
// way every 30 s.
class CircleAnimationControl : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(CircleAnimationControl)
public:
    engine::Ptr<engine::GameObject> circlePanel1;
    engine::Ptr<engine::GameObject> circlePanel2;
    static constexpr float time1 = 20.0f;
    static constexpr float time2 = 30.0f;

    BOOST_DESCRIBE_CLASS(CircleAnimationControl, (engine::MonoBehaviour), (circlePanel1, circlePanel2), (),
                         ())

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenerPtr tween1_;
    engine::TweenerPtr tween2_;
};

}  // namespace Common
