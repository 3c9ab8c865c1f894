#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

// A marker for test scenes: it does nothing by itself.
class Debugger : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(Debugger)
public:
    BOOST_DESCRIBE_CLASS(Debugger, (engine::MonoBehaviour), (), (), ())
};
