#pragma once

#include <any>
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

// Attaches any value to a scene object. The value is runtime state: a copy of the object starts empty.
class DataCarrier : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(DataCarrier)
public:
    std::any data;

    BOOST_DESCRIBE_CLASS(DataCarrier, (engine::MonoBehaviour), (), (), ())
};
