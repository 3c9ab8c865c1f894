#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

// Keeps its object turned the way the main camera is (a billboard).
class FaceCamera : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(FaceCamera)
public:
    BOOST_DESCRIBE_CLASS(FaceCamera, (engine::MonoBehaviour), (), (), ())

protected:
    void Update() override;
};
