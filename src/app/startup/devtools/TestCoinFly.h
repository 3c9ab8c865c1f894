#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/common/ICoinFlyingAnim.h"

// Tries the coin-flying animation: its button flies the authored number of coins from one rectangle to
// another.
class TestCoinFly : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(TestCoinFly)
public:
    // A component that plays the animation (ICoinFlyingAnim).
    engine::Ptr<engine::Component> flyingAnim;
    engine::Ptr<engine::Button> StartBtn;
    engine::Ptr<engine::RectTransform> startTrans;
    engine::Ptr<engine::RectTransform> endTrans;
    float startScale = 1.0f;
    float endScale = 1.0f;
    int32_t quantity = 10;
    float duration = 0.6f;
    float blastDuration = 0.1f;
    float interval = 1.0f;

    // The button's action; a missing animation or end point is logged and nothing flies.
    void Play();

    BOOST_DESCRIBE_CLASS(TestCoinFly, (engine::MonoBehaviour),
                         (flyingAnim, StartBtn, startTrans, endTrans, startScale, endScale, quantity,
                          duration, blastDuration, interval),
                         (), ())

protected:
    void Start() override;
};
