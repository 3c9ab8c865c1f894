#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

// A hydraulic strut of a walking unit's body: it aims at `target` and stretches its stretch part so that
// the part reaches the target, never shrinking below its rest length.
class SpiderHydraulicController : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(SpiderHydraulicController)
public:
    engine::Ptr<engine::Transform> target;
    engine::Ptr<engine::Transform> headPos;
    engine::Ptr<engine::Transform> stretchPart;
    // Rest distance from the stretch part to the head.
    float halfSize = 0.0f;

    BOOST_DESCRIBE_CLASS(SpiderHydraulicController, (engine::MonoBehaviour), (target, headPos, stretchPart),
                         (), ())

protected:
    void Awake() override;
    void Update() override;
};
