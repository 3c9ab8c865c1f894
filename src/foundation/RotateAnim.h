/*
 * Holds the authored settings of a rotation that starts each time the component is enabled.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Common {

// Turns its object to an authored rotation when enabled.
class RotateAnim : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(RotateAnim)
public:
    // When true, each start draws animTime between minAnimTime and maxAnimTime; when false,
    // animTime is used as it stands and the two bounds are ignored.
    bool useRandomTime = false;
    float minAnimTime = 0.0f;
    float maxAnimTime = 0.0f;
    float animTime = 1.0f;
    engine::Vector3 endRotatetion;
    engine::Ease ease = engine::Ease::Linear;
    int32_t loop = 1;
    engine::RotateMode rotateMode = engine::RotateMode::Fast;
    float delay = 0.0f;
    bool isRelative = false;

    void StartRotate();
    void StopRotate();

    // A new field must be added to this list too, or code that walks the description won't see it.
    BOOST_DESCRIBE_CLASS(RotateAnim, (engine::MonoBehaviour),
                         (useRandomTime, minAnimTime, maxAnimTime, animTime, endRotatetion, ease, loop,
                          rotateMode, delay, isRelative),
                         (), ())

protected:
    void OnEnable() override { StartRotate(); }
};

}  // namespace Common
