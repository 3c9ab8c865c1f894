#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace Common {

// Bobs its object up and down (local y 0 to 10 and back, 0.8 s each way) while enabled.
class HintAnim : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(HintAnim)
public:
    BOOST_DESCRIBE_CLASS(HintAnim, (engine::MonoBehaviour), (), (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Common
